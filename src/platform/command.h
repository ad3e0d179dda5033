#pragma once
// Modules that own a subcommand register it on the program's command line through this one hook.

namespace CLI {
class App;
}

namespace velkora {

struct LaunchSettings;

// Exit codes of every command: success, the job failed (an expectation, a check), bad usage.
enum ExitCode : int { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

// Thrown by a command's callback to end the program with `code` after its message was printed.
struct CommandExit {
  int code;
};

}  // namespace velkora
