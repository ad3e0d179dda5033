/*
 * Feeds bad command lines to the sim subcommand and checks how each one is refused. A table of
 * cases supplies the arguments and a piece of the expected message; the fixture registers the
 * command on a fresh parser, parses, and turns a thrown CommandExit into a return code. Whatever
 * goes to stderr meanwhile lands in the fixture's err stream, which the test reads after the run.
 */
#include "sim/sim_command.h"

#include "platform/command.h"
#include "platform/settings.h"

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace velkora {
namespace {

struct UsageCase {
  std::vector<std::string> args;
  std::string message;
};

// The command line as the program parses it, with stderr caught.
class SimUsageTest : public ::testing::TestWithParam<UsageCase> {
 protected:
  int Run(std::vector<std::string> args) {
    LaunchSettings settings;
    CLI::App app;
    app.fallthrough();
    RegisterSimCommand(app, settings);
    args.insert(args.begin(), {"velkora", "sim"});
    // The pointers refer to the strings held in args, so args must not change from here until
    // parse returns.
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    // cerr writes into err while parsing; the saved buffer has to go back before the fixture, and
    // err with it, is destroyed.
    std::streambuf* saved = std::cerr.rdbuf(err.rdbuf());
    int code = kExitOk;
    try {
      app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CommandExit& e) {
      code = e.code;
    }
    std::cerr.rdbuf(saved);
    return code;
  }

  std::ostringstream err;
};

TEST_P(SimUsageTest, ExitsTwoWithOneLineNamingTheFault) {
  EXPECT_EQ(Run(GetParam().args), kExitUsage);
  const std::string text = err.str();
  EXPECT_NE(text.find(GetParam().message), std::string::npos) << text;
  // The first line break must be the last character. Empty text would also match here, since npos
  // equals 0 - 1, but then the search for the message above has already failed.
  EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line: " << text;
  EXPECT_EQ(text.rfind("velkora sim: ", 0), 0u) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Args, SimUsageTest,
    ::testing::Values(UsageCase{{"--stages", "5-2"}, "--stages 5-2: expected A-B"},
                      UsageCase{{"--stages", "zero"}, "--stages zero: expected A-B"},
                      UsageCase{{"--runs", "0"}, "--runs must be 1 or more, not 0"},
                      UsageCase{{"--profile", "veteran"}, "unknown profile \"veteran\""},
                      UsageCase{{"--data-dir", "/nonexistent/velkora-player"},
                                "no data dir at /nonexistent/velkora-player"},
                      UsageCase{{"--profile", "new", "--data-dir", "/tmp"}, "either --profile or --data-dir"},
                      UsageCase{{"--stages", "1-1000"}, "past the content's last stage"},
                      UsageCase{{"--life", "--stages", "0-3"}, "--stages 0-3: expected A-B"},
                      UsageCase{{"--life", "--stages", "1-1000"}, "past the content's last stage"},
                      UsageCase{{"--life", "--profile", "mid"}, "--life plays a new player's life"},
                      UsageCase{{"--life", "--data-dir", "/tmp"}, "--life plays a new player's life"},
                      UsageCase{{"--life", "--runs", "3"}, "--life plays one life: leave out --runs"},
                      UsageCase{{"--life", "--wall-hours", "0"}, "--wall-hours must be above 0"}));

}  // namespace
}  // namespace velkora
