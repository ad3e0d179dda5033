#pragma once
// Runs a program without a shell, with a given standard input, and collects its exit code and output;
// optionally with limits (file handles, memory, file size) and changes to its environment, applied in
// the child only.

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace velkora {

struct ProgramRun {
  int exitCode = -1;  // -1 when it did not start or did not exit normally
  int signal = 0;     // the signal that ended it, if one did
  std::string out;
  std::string err;
};

struct ProgramSetup {
  // RLIMIT_NOFILE, RLIMIT_AS, ... and the soft and hard limit they get.
  std::vector<std::pair<int, rlim_t>> limits;
  // A variable set to a value, or removed (nullopt).
  std::vector<std::pair<std::string, std::optional<std::string>>> environment;
};

inline std::string SlurpFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The environment of this process with `setup`'s changes.
inline std::vector<std::string> ChildEnvironment(const ProgramSetup& setup) {
  std::vector<std::string> variables;
  for (char** entry = environ; *entry; ++entry) {
    const std::string variable(*entry);
    bool changed = false;
    for (const auto& [name, value] : setup.environment) changed = changed || variable.starts_with(name + "=");
    if (!changed) variables.push_back(variable);
  }
  for (const auto& [name, value] : setup.environment) {
    if (value) variables.push_back(name + "=" + *value);
  }
  return variables;
}

// `program ARGS` with `input` on stdin; `scratch` holds the files that carry the three streams.
inline ProgramRun RunProgram(const std::string& program, std::vector<std::string> args, const std::string& input,
                             const std::filesystem::path& scratch, const ProgramSetup& setup = {}) {
  std::filesystem::path in = scratch / "stdin", out = scratch / "stdout", err = scratch / "stderr";
  std::ofstream(in, std::ios::binary) << input;
  args.insert(args.begin(), program);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables = ChildEnvironment(setup);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  // Everything the child needs is made before the fork; after it, only system calls.
  const int inFd = open(in.c_str(), O_RDONLY | O_CLOEXEC);
  const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ProgramRun run;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(inFd, 0);
    dup2(outFd, 1);
    dup2(errFd, 2);
    // Only the three streams go along, so a limit on file handles counts the program's own.
    close_range(3, ~0U, 0);
    for (const auto& [resource, limit] : setup.limits) {
      const rlimit value{limit, limit};
      setrlimit(resource, &value);
    }
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  close(inFd);
  close(outFd);
  close(errFd);
  if (pid < 0) {
    ADD_FAILURE() << "cannot start " << program;
    return run;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  run.out = SlurpFile(out);
  run.err = SlurpFile(err);
  return run;
}

// A fresh folder for one test, removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "velkora-records-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make " << pattern;
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace velkora
