// The whole program under hostile conditions: few file handles, little memory, a full disk, content
// past its bounds. Each run ends with a clear line and exit 1, never an abort, a hang or a silent 0,
// and what was stored stays.

#include "program_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace velkora {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class HostileRunTest : public ::testing::Test {
 protected:
  ProgramRun Velkora(std::vector<std::string> args, const ProgramSetup& setup = {}, const std::string& input = "") {
    return RunProgram(VELKORA_BINARY, std::move(args), input, scratch_.Path(), setup);
  }
  std::string DataDir() const { return (scratch_.Path() / "data").string(); }
  std::string StoreBytes() const { return SlurpFile(scratch_.Path() / "data" / "prefs.sqlite"); }

  ScratchFolder scratch_;
};

// Every error is one line naming what failed; the rest of stderr is the debug log.
void ExpectOneClearLine(const ProgramRun& run) {
  EXPECT_EQ(run.signal, 0) << run.err;
  std::vector<std::string> lines;
  std::istringstream err(run.err);
  for (std::string line; std::getline(err, line);) {
    if (line.starts_with("velkora: ")) lines.push_back(line);
  }
  EXPECT_EQ(lines.size(), 1u) << run.err.substr(0, 4000);
}

// The sanitizers' runtime reserves address space and opens files of its own, which the limits below
// would take from it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

TEST_F(HostileRunTest, StartingWithFewFileHandlesEndsCleanlyOrPlays) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers' runtime needs file handles of its own";
  ASSERT_EQ(Velkora({"play", "--headless", "--quit-after", "0.5", "--data-dir", DataDir()}).exitCode, 0);
  const std::string stored = StoreBytes();
  for (rlim_t handles = 4; handles <= 16; ++handles) {
    SCOPED_TRACE("file handles: " + std::to_string(handles));
    ProgramSetup setup;
    setup.limits = {{RLIMIT_NOFILE, handles}};
    ProgramRun run = Velkora({"play", "--headless", "--quit-after", "0.5", "--data-dir", DataDir()}, setup);
    ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.exitCode << " " << run.err.substr(0, 4000);
    if (run.exitCode == 1) {
      ExpectOneClearLine(run);
      EXPECT_EQ(StoreBytes(), stored);
    }
  }
}

// A list far past what a record may hold, as JSON in the inspector's shape.
std::string HugeInventoryJson(int weapons) {
  std::string json = R"({"class": "UserInventoryDataBase", "weaponList": [)";
  for (int i = 0; i < weapons; ++i) {
    if (i > 0) json += ", ";
    json += R"({"idx": 1, "number": 0, "grade": 1, "materialCount": 0})";
  }
  json += R"(], "curEquipedWeaponIdx": 1, "relicList": [], "trapList": [], "gold": 0, "dia": 0, "potion1": 10,)"
          R"( "potion2": 10, "lastNumber": 1})";
  return json;
}

TEST_F(HostileRunTest, RunningOutOfMemorySaysSoAndLeavesTheStoreAsItWas) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers reserve more address space than the limit leaves";
  ASSERT_EQ(Velkora({"save", "decode", "--data-dir", DataDir()}).exitCode, 0);
  const std::string stored = StoreBytes();
  ProgramSetup setup;
  setup.limits = {{RLIMIT_AS, rlim_t{160} << 20}};
  ProgramRun run = Velkora({"save", "encode", "UserInventoryDataBase", "--data-dir", DataDir()}, setup,
                           HugeInventoryJson(1'000'000));
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_THAT(run.err, HasSubstr("velkora: out of memory"));
  EXPECT_EQ(StoreBytes(), stored);
}

TEST_F(HostileRunTest, TheEncoderRefusesARecordTheReaderWouldRefuse) {
  ASSERT_EQ(Velkora({"save", "decode", "--data-dir", DataDir()}).exitCode, 0);
  const std::string stored = StoreBytes();
  // Even --force, which stores values the game never makes, stores nothing the reader would refuse.
  ProgramRun run = Velkora({"save", "encode", "UserInventoryDataBase", "--force", "--data-dir", DataDir()}, {},
                           HugeInventoryJson(70'000));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.err.substr(0, 2000), HasSubstr("more than 65536 objects"));
  EXPECT_EQ(StoreBytes(), stored);
}

// The game checks its content as `content check` does before it starts: a copy of the data with a
// weapon idx given twice stops it with the check's own line, and nothing is made in the data dir.
TEST_F(HostileRunTest, PlayRefusesContentTheCheckRefuses) {
  const std::filesystem::path data = scratch_.Path() / "game-data";
  std::filesystem::copy(std::filesystem::path(VELKORA_SOURCE_DIR) / "data", data,
                        std::filesystem::copy_options::recursive);
  const std::filesystem::path weapons = data / "content" / "weapons.json";
  std::string json = SlurpFile(weapons);
  const size_t second = json.find("\"idx\": 2,");
  ASSERT_NE(second, std::string::npos);
  json.replace(second, 9, "\"idx\": 1,");
  std::ofstream(weapons, std::ios::binary | std::ios::trunc) << json;

  ProgramRun run = Velkora({"play", "--headless", "--quit-after", "1", "--game-data", data.string(), "--data-dir",
                            DataDir()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.err, HasSubstr(weapons.string() + ":"));
  EXPECT_THAT(run.err, HasSubstr(": duplicate weapon idx 1 (first at line "));
  ExpectOneClearLine(run);
  EXPECT_FALSE(std::filesystem::exists(DataDir()));
}

// HOME and XDG_DATA_HOME decide the default data dir; a relative XDG_DATA_HOME is not a base directory.
TEST_F(HostileRunTest, WithoutAHomeTheProgramAsksForADataDir) {
  const std::filesystem::path home = scratch_.Path() / "home";
  std::filesystem::create_directories(home);
  struct Case {
    std::optional<std::string> home;
    std::optional<std::string> xdg;
    int exitCode;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, 1},
      {std::nullopt, "relative/data", 1},
      {home.string(), "relative/data", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.home.value_or("(no HOME)") + " " + c.xdg.value_or("(no XDG_DATA_HOME)"));
    ProgramSetup setup;
    setup.environment = {{"HOME", c.home}, {"XDG_DATA_HOME", c.xdg}, {"VELKORA_DATA_DIR", std::nullopt}};
    ProgramRun run = Velkora({"save", "check"}, setup);
    if (c.exitCode == 1) {
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_THAT(run.err, HasSubstr("--data-dir"));
    } else {
      EXPECT_THAT(run.err, HasSubstr((home / ".local/share/velkora").string()));
    }
    EXPECT_FALSE(std::filesystem::exists(scratch_.Path() / "relative"));
  }
}

}  // namespace
}  // namespace velkora
