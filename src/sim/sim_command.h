#pragma once
// `velkora sim`: the headless balance simulator. It plays each stage of --stages on its own, --runs
// times, as an automatic player with a built-in profile (--profile) or a real player's records
// (--data-dir, read only), on the same battle code the game runs, and prints per stage what it
// measured (--json for machines). The same seed gives the same numbers. A line on stderr shows the
// progress of long simulations.

#include "sim/sim_options.h"

#include <iosfwd>

namespace CLI {
class App;
}

namespace velkora {

struct LaunchSettings;

void RegisterSimCommand(CLI::App& app, LaunchSettings& settings);

// The simulation itself, for the command and its tests; returns the exit code.
int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace velkora
