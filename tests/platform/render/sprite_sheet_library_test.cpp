/*
 * Loads sprite sheets from folders of PNG files and JSON indexes and checks the names, sizes,
 * scales and images that SpriteSheetLibrary then reports. Most tests write their input to a
 * scratch folder, call LoadSheets on it, find a sprite id by name, and follow that id to its info,
 * its source rect and the shared image. Missing sprites and a missing root are expected in the
 * captured log, whereas broken indexes and images are expected as exceptions that name the file.
 * One test also switches the process-wide current library and has to put it back.
 */
#include "platform/render/sprite_sheet_library.h"

#include "platform/data/json.h"
#include "platform/log.h"
#include "platform/render/screen.h"
#include "render_test_support.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace velkora {
namespace {

namespace fs = std::filesystem;
using test::MakeSurface;
using test::ScratchDir;

// ASSERT needs a function returning void, and on failure it leaves just this helper; the calling
// test carries on.
void WritePng(const fs::path& file, int width, int height, uint32_t argb = 0xFFFFFFFF) {
  fs::create_directories(file.parent_path());
  ASSERT_EQ(IMG_SavePNG(MakeSurface(width, height, argb).get(), file.string().c_str()), 0) << IMG_GetError();
}

void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

class SpriteSheetLibraryTest : public ::testing::Test {
 protected:
  ScratchDir scratch{"sprites"};
  SpriteSheetLibrary library;
  // Starts capturing with the fixture, so messages from LoadSheets are included.
  LogCapture log;
};

TEST_F(SpriteSheetLibraryTest, TheBuiltArtHasTheBasicSprites) {
  library.LoadSheets(BuiltArtDir());
  struct Expected {
    std::string name;
    Vec2 size;
  };
  for (const Expected& e : std::vector<Expected>{{"white", {16, 16}}, {"circle", {64, 64}}, {"panel", {96, 96}}}) {
    const SpriteId id = library.Find(e.name);
    ASSERT_NE(id, kNoSprite) << e.name;
    EXPECT_EQ(library.Info(id)->name, e.name);
    EXPECT_EQ(library.Info(id)->sheet, "art");
    EXPECT_EQ(library.Info(id)->size, e.size) << e.name;
    // The plain name and the name with its sheet in front lead to the same id.
    EXPECT_EQ(library.Find("art/" + e.name), id);
  }
  // The circle is round: its corner is clear, its centre opaque white.
  const SpriteSource* circle = library.Source(library.Find("circle"));
  // PixelAt reads 32-bit ARGB, so this also relies on the library holding its images in that
  // format.
  const SDL_Surface& image = *library.Image(circle->image);
  EXPECT_EQ(test::PixelAt(image, 1, 1) >> 24, 0u);
  EXPECT_EQ(test::PixelAt(image, 32, 32), 0xFFFFFFFFu);
}

TEST_F(SpriteSheetLibraryTest, FoldersAndAtlasesAreSheets) {
  // An image directly in the root belongs to a sheet named after the root folder itself.
  WritePng(scratch.Path() / "loose.png", 4, 4);
  WritePng(scratch.Path() / "units" / "enemy.png", 64, 32);
  // Sets the scale for the sprites of its folder; without such a file the default applies, as for
  // the loose image.
  WriteText(scratch.Path() / "units" / "sheet.json", R"({"pixelsPerUnit": 32})");
  WritePng(scratch.Path() / "icons.png", 20, 10);
  WriteText(scratch.Path() / "icons.atlas.json", R"({"pixelsPerUnit": 10, "sprites": [
      {"name": "Gem_Yellow", "x": 0, "y": 0, "width": 10, "height": 10},
      {"name": "Gem_Violet", "x": 10, "y": 0, "width": 10, "height": 10}]})");
  library.LoadSheets(scratch.Path());

  // One loose image, one enemy and two gems. The atlas image does not count as a sprite of its
  // own, even though it lies in the root.
  EXPECT_EQ(library.SpriteCount(), 4u);
  const SpriteInfo* loose = library.Info(library.Find("loose"));
  ASSERT_TRUE(loose);
  EXPECT_EQ(loose->sheet, scratch.Path().filename().string());
  EXPECT_EQ(loose->pixelsPerUnit, SpriteSheetLibrary::kDefaultPixelsPerUnit);
  const SpriteInfo* enemy = library.Info(library.Find("units/enemy"));
  ASSERT_TRUE(enemy);
  EXPECT_EQ(enemy->pixelsPerUnit, 32.0f);
  EXPECT_EQ(enemy->size, Vec2(64, 32));

  const SpriteId violet = library.Find("Gem_Violet");
  ASSERT_NE(violet, kNoSprite);
  EXPECT_EQ(library.Info(violet)->sheet, "icons");
  EXPECT_EQ(library.Info(violet)->pixelsPerUnit, 10.0f);
  const SpriteSource& source = *library.Source(violet);
  EXPECT_EQ(source.image, library.Source(library.Find("Gem_Yellow"))->image) << "an atlas is one image";
  EXPECT_EQ(source.x, 10);
  EXPECT_EQ(source.width, 10);
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(SpriteSheetLibraryTest, AMissingSpriteIsLoggedOnce) {
  library.LoadSheets(BuiltArtDir());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(library.Find("Potion9"), kNoSprite);
  EXPECT_EQ(library.Find("Potion8"), kNoSprite);
  EXPECT_EQ(log.Count("Potion9"), 1);
  EXPECT_EQ(log.Count("Potion8"), 1);
  EXPECT_EQ(library.Find(""), kNoSprite);
  // The two are Potion9 and Potion8; the search for an empty name added none.
  EXPECT_EQ(log.Count("is in no sheet"), 2) << "no name at all is no fault";
  EXPECT_EQ(library.Info(kNoSprite), nullptr);
  // The count used as an id is one past the end and must give null, not a read beyond the list.
  const auto pastTheLast = static_cast<SpriteId>(library.SpriteCount());
  EXPECT_EQ(library.Info(pastTheLast), nullptr);
  EXPECT_EQ(library.Source(pastTheLast), nullptr);
}

TEST_F(SpriteSheetLibraryTest, ANameInTwoSheetsFindsTheFirstAloneAndEachByItsSheet) {
  // Written before the relic folder, so the result below cannot come from the order of creation:
  // relicIcons wins by sorting first.
  WritePng(scratch.Path() / "weaponIcons" / "12.png", 8, 8);
  WritePng(scratch.Path() / "relicIcons" / "12.png", 6, 6);
  library.LoadSheets(scratch.Path());
  const SpriteId relic = library.Find("relicIcons/12");
  const SpriteId weapon = library.Find("weaponIcons/12");
  ASSERT_NE(relic, kNoSprite);
  ASSERT_NE(weapon, kNoSprite);
  EXPECT_NE(relic, weapon);
  EXPECT_EQ(library.Find("12"), relic) << "sheets load in name order";
  EXPECT_TRUE(log.Lines().empty()) << "sheets keyed by numbers share names by design";
}

TEST_F(SpriteSheetLibraryTest, SpritesMadeInMemory) {
  const SpriteId id = library.AddSprite("icon", "captured", MakeSurface(3, 5, 0xFF00FF00).release(), 50);
  EXPECT_EQ(library.Find("icon"), id);
  EXPECT_EQ(library.Info(id)->size, Vec2(3, 5));
  EXPECT_EQ(library.Info(id)->pixelsPerUnit, 50.0f);
  // A second sprite with the same sheet and name does not replace the first; the caller gets the
  // existing id.
  EXPECT_EQ(library.AddSprite("icon", "captured", MakeSurface(1, 1, 0).release()), id) << "the first one stays";
  // A null surface is refused without a new entry.
  EXPECT_EQ(library.AddSprite("none", "captured", nullptr), kNoSprite);
}

TEST_F(SpriteSheetLibraryTest, AMissingRootAddsNothing) {
  // A missing folder is logged and not thrown, so the program can go on without sprites.
  library.LoadSheets(scratch.Path() / "nowhere");
  EXPECT_EQ(library.SpriteCount(), 0u);
  EXPECT_EQ(log.Count("No sprite sheets"), 1);
}

struct BrokenSheetCase {
  std::string name;
  std::string index;  // of an atlas over a 20x10 image
  std::string message;
};

TEST_F(SpriteSheetLibraryTest, BrokenIndexesStopWithTheFileAndField) {
  // Each index breaks one rule, and the message must hold the path of the field at fault. In the
  // "outside" case the rect ends at x 15 + 10 = 25, past the image's width of 20.
  const std::vector<BrokenSheetCase> cases = {
      {"not JSON", R"({"sprites": [)", "icons.atlas.json:1:"},
      {"no sprites", R"({"pixelsPerUnit": 10})", "sprites: expected a list"},
      {"no name", R"({"sprites": [{"x": 0, "y": 0, "width": 1, "height": 1}]})", "sprites[0].name"},
      {"negative", R"({"sprites": [{"name": "a", "x": -1, "y": 0, "width": 1, "height": 1}]})", "sprites[0].x"},
      {"fraction", R"({"sprites": [{"name": "a", "x": 0.5, "y": 0, "width": 1, "height": 1}]})", "sprites[0].x"},
      {"missing height", R"({"sprites": [{"name": "a", "x": 0, "y": 0, "width": 1}]})", "sprites[0].height: missing"},
      {"outside", R"({"sprites": [{"name": "a", "x": 15, "y": 0, "width": 10, "height": 10}]})", "outside the 20x10"},
      {"empty rect", R"({"sprites": [{"name": "a", "x": 0, "y": 0, "width": 0, "height": 10}]})", "is empty"},
      {"bad scale", R"({"pixelsPerUnit": 0, "sprites": []})", "pixelsPerUnit: expected a number above 0"},
  };
  WritePng(scratch.Path() / "icons.png", 20, 10);
  for (const BrokenSheetCase& c : cases) {
    WriteText(scratch.Path() / "icons.atlas.json", c.index);
    // A new library for each case, so nothing from a load that stopped halfway reaches the next.
    SpriteSheetLibrary fresh;
    try {
      fresh.LoadSheets(scratch.Path());
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find("icons.atlas.json"), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

TEST_F(SpriteSheetLibraryTest, AnImageThatIsNoPngStopsNamingIt) {
  WriteText(scratch.Path() / "broken.png", "not a picture");
  // The file has the right extension but no image data; this raises RenderError, while a bad index
  // raises DataError.
  try {
    library.LoadSheets(scratch.Path());
    FAIL() << "loaded";
  } catch (const RenderError& e) {
    EXPECT_NE(std::string(e.what()).find("broken.png"), std::string::npos) << e.what();
  }
}

TEST_F(SpriteSheetLibraryTest, CurrentIsAnEmptyLibraryUntilOneIsInstalled) {
  EXPECT_EQ(SpriteLibrary::Current().Find("white"), kNoSprite);
  SpriteLibrary::SetCurrent(&library);
  EXPECT_EQ(&SpriteLibrary::Current(), &library);
  // The current library is global and holds a plain pointer to this fixture's member, so it must
  // be reset before the test ends. The first check above likewise needs earlier tests to have left
  // none installed.
  SpriteLibrary::SetCurrent(nullptr);
  EXPECT_NE(&SpriteLibrary::Current(), &library);
}

}  // namespace
}  // namespace velkora
