// The command line's answers to values it cannot use: each is one clear line and the exit code of its
// kind (1 for what failed, 2 for bad usage), and help that leads to the rest.

#include "program_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velkora {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct CommandCase {
  const char* name;
  std::vector<std::string> args;  // "DIR" is a fresh data dir, "FILE" a plain file, "MISSING" no file at all
  int exitCode;
  std::string err;  // a part of stderr (stdout for exit 0)
  bool withoutDisplay = false;
};
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class CommandLineTest : public ::testing::TestWithParam<CommandCase> {
 protected:
  ScratchFolder scratch_;
};

TEST_P(CommandLineTest, AnswersWithOneClearLine) {
  const CommandCase& c = GetParam();
  const std::filesystem::path file = scratch_.Path() / "plain.txt";
  std::ofstream(file) << "not a folder\n";
  std::vector<std::string> args = c.args;
  std::string expected = c.err;
  for (std::string& arg : args) {
    if (arg == "DIR") arg = (scratch_.Path() / "data").string();
    if (arg == "FILE") arg = file.string();
    if (arg == "MISSING") arg = (scratch_.Path() / "missing.vks").string();
  }
  if (const size_t at = expected.find("MISSING"); at != std::string::npos) {
    expected.replace(at, 7, (scratch_.Path() / "missing.vks").string());
  }
  ProgramSetup setup;
  if (c.withoutDisplay) {
    setup.environment = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}};
  }
  ProgramRun run = RunProgram(VELKORA_BINARY, args, "", scratch_.Path(), setup);
  EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
  EXPECT_THAT(c.exitCode == 0 ? run.out : run.err, HasSubstr(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    ::testing::Values(
        CommandCase{"no_display", {"play", "--data-dir", "DIR"}, 1, "velkora: no display: use --headless", true},
        CommandCase{"negative_quit_after", {"play", "--headless", "--quit-after", "-1"}, 2, "must be 0 or more"},
        CommandCase{"negative_speed", {"--speed", "-1", "play", "--headless"}, 2, "must be 0 or more"},
        CommandCase{"negative_seed", {"--seed", "-3", "play", "--headless"}, 2, "--seed: must be a whole number"},
        CommandCase{"missing_script",
                    {"play", "--headless", "--script", "MISSING", "--data-dir", "DIR"},
                    1,
                    "velkora: MISSING: No such file or directory"},
        CommandCase{"missing_font",
                    {"play", "--headless", "--font", "/nonexistent/font.ttf", "--data-dir", "DIR"},
                    1,
                    "velkora: /nonexistent/font.ttf: No such file or directory"},
        CommandCase{"check_on_a_file", {"save", "check", "--data-dir", "FILE"}, 1, "is not a folder"},
        CommandCase{"save_alone", {"save"}, 2, "check "},
        CommandCase{"help_leads_to_play_help", {"--help"}, 0, "velkora play --help"},
        CommandCase{"play_help_has_lang", {"play", "--help"}, 0, "--lang"}),
    [](const auto& info) { return std::string(info.param.name); });

// A word of 10 MB with a terminal's colour code, as a command the parser refuses (2) and as the button a
// click looks for in vain (1).
TEST(CommandLineScriptTest, AnErrorLineCutsLongWordsAndEscapesControlBytes) {
  const std::string hostile = "\x1b[31m" + std::string(10'000'000, 'x');
  const std::pair<std::string, int> lines[] = {{hostile, 2}, {"click " + hostile, 1}};
  for (const auto& [line, exitCode] : lines) {
    ScratchFolder scratch;
    const std::filesystem::path script = scratch.Path() / "hostile.vks";
    std::ofstream(script) << "frames 1\n" << line << "\n";
    ProgramRun run = RunProgram(VELKORA_BINARY,
                                {"play", "--headless", "--script", script.string(), "--data-dir",
                                 (scratch.Path() / "d").string()},
                                "", scratch.Path());
    EXPECT_EQ(run.exitCode, exitCode);
    EXPECT_LT(run.err.size(), 4000u);
    EXPECT_THAT(run.err, Not(HasSubstr("\x1b")));
    EXPECT_THAT(run.err, HasSubstr("\\x1b[31m"));
    EXPECT_THAT(run.err, HasSubstr("bytes)"));
  }
}

// A screenshot that cannot be written says so: on quit the program exits 1, in a script the command fails.
TEST(CommandLinePlayTest, AFailedScreenshotIsAFailure) {
  ScratchFolder scratch;
  const std::string data = (scratch.Path() / "d").string();
  // Under a plain file, where no folder can be made.
  const std::filesystem::path plain = scratch.Path() / "plain.txt";
  std::ofstream(plain) << "a file\n";
  const std::string nowhere = (plain / "shot.png").string();
  ProgramRun onQuit = RunProgram(
      VELKORA_BINARY, {"play", "--headless", "--quit-after", "0.1", "--screenshot", nowhere, "--data-dir", data}, "",
      scratch.Path());
  EXPECT_EQ(onQuit.exitCode, 1);
  EXPECT_THAT(onQuit.err, HasSubstr("velkora: screenshot not written: cannot write " + nowhere + ": Not a directory"));

  const std::filesystem::path script = scratch.Path() / "shot.vks";
  std::ofstream(script) << "frames 1\nscreenshot " << nowhere << "\n";
  ProgramRun inScript =
      RunProgram(VELKORA_BINARY, {"play", "--headless", "--script", script.string(), "--data-dir", data}, "",
                 scratch.Path());
  EXPECT_EQ(inScript.exitCode, 1);
  EXPECT_THAT(inScript.err, HasSubstr(script.string() + ":2: screenshot not written: "));
}

TEST(CommandLinePlayTest, ARunThatDrewNothingCountsNoTextures) {
  ScratchFolder scratch;
  ProgramRun run = RunProgram(VELKORA_BINARY,
                              {"play", "--headless", "--quit-after", "0.1", "--data-dir", (scratch.Path() / "d").string()},
                              "", scratch.Path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.err, Not(HasSubstr("Sprite textures")));
}

}  // namespace
}  // namespace velkora
