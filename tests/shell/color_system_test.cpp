/*
 * Pins how ColorSystem turns a rarity number into a colour and how it takes a new list of colours
 * from a JSON file. The fixture makes the component in a scene; tests either fill rarityColors
 * directly or load a file, often one written to the temp directory. Lookups outside the list fall
 * back and log, while a bad file throws DataError.
 */
#include "shell/color_system.h"

#include "platform/data/json.h"
#include "platform/log.h"
#include "platform/scene/scene.h"

#include <climits>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace velkora {
namespace {

const std::string kShippedColors = std::string(VELKORA_SOURCE_DIR) + "/data/content/colors.json";

class ColorSystemTest : public ::testing::Test {
 protected:
  // No frame is run: adding the component to an active object wakes it, which already sets Inst().
  void SetUp() override { colors = scene.CreateObject("ColorSystem")->AddComponent<ColorSystem>(); }

  std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + "color_system_test_" + name + ".json";
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the path is returned.
    std::ofstream(path) << text;
    return path;
  }

  Scene scene;
  ColorSystem* colors = nullptr;
};

TEST_F(ColorSystemTest, IsTheSingletonOnceAwake) { EXPECT_EQ(ColorSystem::Inst(), colors); }

TEST_F(ColorSystemTest, ShippedColoursCoverRaritiesZeroToSixEachItsOwn) {
  colors->LoadRarityColors(kShippedColors);
  ASSERT_GE(colors->rarityColors.size(), 7u);
  for (size_t r = 0; r < colors->rarityColors.size(); ++r) {
    EXPECT_EQ(colors->rarityColors[r].a, 1.0f) << "rarity " << r;
    for (size_t other = 0; other < r; ++other) EXPECT_NE(colors->rarityColors[r], colors->rarityColors[other]);
  }
}

struct RarityCase {
  int rarity;
  size_t entry;  // the colour it gets
  bool logged;
};

TEST_F(ColorSystemTest, RarityOutsideTheColoursTakesTheNearestEndAndSaysSoOnce) {
  colors->rarityColors = {{0.1f, 0.1f, 0.1f, 1.0f}, {0.2f, 0.2f, 0.2f, 1.0f}, {0.3f, 0.3f, 0.3f, 1.0f}};
  const std::vector<RarityCase> cases = {
      {0, 0, false}, {1, 1, false}, {2, 2, false}, {3, 2, true}, {-1, 0, true}, {INT_MAX, 2, true}, {INT_MIN, 0, true},
  };
  for (const RarityCase& c : cases) {
    // A fresh capture for each case, so the counts below start from zero.
    LogCapture log;
    EXPECT_EQ(colors->GetRarityColor(c.rarity), colors->rarityColors[c.entry]) << "rarity " << c.rarity;
    EXPECT_EQ(log.Count("ColorSystem: no colour for rarity " + std::to_string(c.rarity)), c.logged ? 1 : 0)
        << "rarity " << c.rarity;
    // Cards of the same rarity ask again on every reload; one line is enough.
    colors->GetRarityColor(c.rarity);
    EXPECT_EQ(log.Lines().size(), c.logged ? 1u : 0u) << "rarity " << c.rarity;
  }
}

TEST_F(ColorSystemTest, NoColoursAtAllGiveWhiteWithALogLine) {
  LogCapture log;
  EXPECT_EQ(colors->GetRarityColor(2), Color::White());
  EXPECT_EQ(log.Count("no rarity colours"), 1);
}

TEST_F(ColorSystemTest, LoadedColoursReplaceTheOldOnesAndReportAgain) {
  colors->rarityColors = {{0.5f, 0.5f, 0.5f, 1.0f}};
  // Uses up the one report for rarity 9; the load must forget it, or the last check would see no
  // line.
  colors->GetRarityColor(9);
  colors->LoadRarityColors(WriteFile("two", R"({"rarityColors": [[1, 0, 0], "#00FF0080"]})"));
  ASSERT_EQ(colors->rarityColors.size(), 2u);
  EXPECT_EQ(colors->GetRarityColor(0), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
  // The alpha digits 80 are hexadecimal for 128, so 128 / 255, about 0.502.
  EXPECT_NEAR(colors->GetRarityColor(1).a, 128.0f / 255.0f, 1e-6f);
  LogCapture log;
  EXPECT_EQ(colors->GetRarityColor(9), colors->rarityColors[1]);
  EXPECT_EQ(log.Lines().size(), 1u);
}

struct BrokenFile {
  std::string name;
  std::string text;  // empty: no file at all
  std::string message;
};

TEST_F(ColorSystemTest, BrokenColourFileIsRefusedWithItsPlaceAndKeepsTheColours) {
  const std::vector<BrokenFile> cases = {
      {"syntax", "{\"rarityColors\": [\n  \"#FFFFFF\",\n", ""},
      {"missing", "{}", "missing required field \"rarityColors\""},
      {"empty", "{\"rarityColors\": []}", "at least one colour"},
      {"bad_colour", "{\"rarityColors\": [\"#12\"]}", "rarityColors[0]"},
      {"unknown_field", "{\"rarityColours\": [\"#FFFFFF\"]}", "unknown field \"rarityColours\""},
      {"not_an_object", "[\"#FFFFFF\"]", "expected an object"},
      {"no_file", "", "cannot open"},
  };
  const std::vector<Color> before = {{0.25f, 0.5f, 0.75f, 1.0f}};
  for (const BrokenFile& c : cases) {
    // Set anew for each case, so damage done by one cannot show up in the next.
    colors->rarityColors = before;
    const std::string file =
        c.text.empty() ? ::testing::TempDir() + "color_system_test_absent.json" : WriteFile(c.name, c.text);
    try {
      colors->LoadRarityColors(file);
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const DataError& e) {
      const std::string what = e.what();
      // rfind from position 0 matches only at the start, so the message has to open with the
      // file's path and a colon.
      EXPECT_EQ(what.rfind(file + ":", 0), 0u) << c.name << ": " << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << c.name << ": " << what;
      // A file that cannot be opened has no line to point at; the others must give one above 0.
      if (!c.text.empty()) {
        EXPECT_GT(e.Pos().line, 0) << c.name << ": " << what;
      }
    }
    // A refused load leaves the whole list as it was, even when the fault is inside an entry.
    EXPECT_EQ(colors->rarityColors, before) << c.name;
  }
}

}  // namespace
}  // namespace velkora
