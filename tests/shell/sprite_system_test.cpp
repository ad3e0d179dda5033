/*
 * Checks that each icon lookup of the sprite system reads its own sheet and gives kNoSprite for a
 * name that sheet lacks. One table pairs every lookup with its sheet and names, and two tests walk
 * it: one over tiny sprites added by hand, one over the built art loaded from disk. The fixture
 * makes its library the current one before the component is created and withdraws it afterwards.
 * The other tests cover the gem sprites, names that only resemble a stored one, and the validation
 * of sheet names.
 */
#include "shell/sprite_system.h"

#include "platform/log.h"
#include "platform/render/sprite_sheet_library.h"
#include "platform/scene/scene.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

using Lookup = SpriteId (SpriteSystem::*)(std::string_view) const;

struct SheetCase {
  std::string operation;
  // A pointer to a const member function, called as (sprites->*lookup)(name), so one loop can
  // drive all six lookups.
  Lookup lookup;
  std::string sheet;               // the folder the operation reads
  std::vector<std::string> names;  // what the callers ask it for
};

const std::vector<SheetCase>& Sheets() {
  // Built on first use and then shared, so callers get a reference and must not change it.
  static const std::vector<SheetCase> sheets = {
      {"GetUIIcons", &SpriteSystem::GetUIIcons, "ui_icons", {"Potion1", "Potion2", "Gem_Yellow", "Gem_Violet"}},
      {"GetEnemyIcons", &SpriteSystem::GetEnemyIcons, "unit_icons", {"1", "2", "3", "4", "5", "6"}},
      {"GetWeaponIcons", &SpriteSystem::GetWeaponIcons, "weapon_icons", {"1", "2", "3", "4", "5", "6"}},
      {"GetForceIcons", &SpriteSystem::GetForceIcons, "force_icons", {"1", "2", "3", "4", "5", "6"}},
      {"GetRelicIcons", &SpriteSystem::GetRelicIcons, "relic_icons", {"1", "2", "3", "4", "5", "6"}},
      {"GetTrapIcons", &SpriteSystem::GetTrapIcons, "trap_icons", {"1", "2", "3", "4", "5", "6"}},
  };
  return sheets;
}

// Makes a new 1x1 surface per call. That is enough here because the tests using it compare ids,
// names and sheets, not pixels.
SDL_Surface* Pixel() { return SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888); }

class SpriteSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SpriteLibrary::SetCurrent(&library);
    sprites = scene.CreateObject("SpriteSystem")->AddComponent<SpriteSystem>();
  }
  // The library is a member of the fixture, so the current pointer is cleared before the library
  // is destroyed.
  void TearDown() override { SpriteLibrary::SetCurrent(nullptr); }

  // Declared before the scene and therefore destroyed after it, so the components never outlive
  // the library.
  SpriteSheetLibrary library;
  Scene scene;
  SpriteSystem* sprites = nullptr;
};

TEST_F(SpriteSystemTest, IsTheSingletonOnceAwake) { EXPECT_EQ(SpriteSystem::Inst(), sprites); }

TEST_F(SpriteSystemTest, EachOperationFindsItsOwnSheetsSpriteWhereSheetsShareNames) {
  LogCapture quiet;
  // The same numbers in every numbered sheet, and one more name in the interface sheet only.
  for (const SheetCase& sheet : Sheets()) {
    for (const std::string& name : sheet.names) library.AddSprite(name, sheet.sheet, Pixel());
  }
  // Only the interface sheet holds "7". A lookup that searched by bare name across sheets would
  // find it and fail the check below.
  library.AddSprite("7", "ui_icons", Pixel());

  for (const SheetCase& sheet : Sheets()) {
    for (const std::string& name : sheet.names) {
      const SpriteInfo* info = library.Info((sprites->*sheet.lookup)(name));
      ASSERT_NE(info, nullptr) << sheet.operation << "(" << name << ")";
      EXPECT_EQ(info->sheet, sheet.sheet) << sheet.operation << "(" << name << ")";
      EXPECT_EQ(info->name, name) << sheet.operation << "(" << name << ")";
    }
    // The interface sheet is left out because it does hold "7".
    if (sheet.sheet != "ui_icons") {
      EXPECT_EQ((sprites->*sheet.lookup)("7"), kNoSprite) << sheet.operation << ": another sheet's sprite";
    }
  }
}

TEST_F(SpriteSystemTest, NameTheSheetDoesNotHoldGivesNoSprite) {
  library.AddSprite("12", "weapon_icons", Pixel());
  LogCapture log;
  // Names have to match the stored text exactly: neither a path to the sprite nor "012" finds
  // "12".
  for (const std::string name : {"13", "", "weapon_icons/12", "../12", "012"}) {
    EXPECT_EQ(sprites->GetWeaponIcons(name), kNoSprite) << "\"" << name << "\"";
  }
  // "12" exists, but in the weapon sheet. The log line names both sheet and sprite, so a caller's
  // mistake can be traced.
  EXPECT_EQ(sprites->GetTrapIcons("12"), kNoSprite);
  EXPECT_EQ(log.Count("trap_icons/12"), 1);
}

TEST_F(SpriteSystemTest, GemSpritesAreTheInterfaceSheetsGems) {
  const SpriteId yellow = library.AddSprite("Gem_Yellow", "ui_icons", Pixel());
  const SpriteId violet = library.AddSprite("Gem_Violet", "ui_icons", Pixel());
  EXPECT_EQ(sprites->GetGemYellowSprite(), yellow);
  EXPECT_EQ(sprites->GetGemVioletSprite(), violet);
  // The sheet name is changed after both gems were found. The next request fails, so the getter
  // follows the current field and not an id kept from before.
  sprites->uiIconAtlas = "other_icons";
  LogCapture quiet;
  EXPECT_EQ(sprites->GetGemYellowSprite(), kNoSprite);
}

TEST_F(SpriteSystemTest, SheetNamesThatCannotBeFoldersAreFaults) {
  std::vector<std::string> faults;
  sprites->Validate(faults);
  EXPECT_TRUE(faults.empty());
  sprites->relicIcons = "";
  sprites->trapIcons = "art/trap_icons";
  sprites->Validate(faults);
  // Validate appends to the list, which was still empty after the first call, so exactly the two
  // changed fields are reported, in the order relic, trap.
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_NE(faults[0].find("relicIcons"), std::string::npos);
  EXPECT_NE(faults[1].find("trapIcons"), std::string::npos);
}

// The icons the build rasterises from data/art: every name the callers ask for is there.
TEST_F(SpriteSystemTest, BuiltArtHoldsEveryIconTheCallersAskFor) {
  LogCapture quiet;
  library.LoadSheets(BuiltArtDir());
  for (const SheetCase& sheet : Sheets()) {
    for (const std::string& name : sheet.names) {
      const SpriteId id = (sprites->*sheet.lookup)(name);
      // Asserted because the next lines look up the id and read through the result.
      ASSERT_NE(id, kNoSprite) << sheet.sheet << "/" << name << " under " << BuiltArtDir();
      const SpriteInfo* info = library.Info(id);
      EXPECT_EQ(info->size, Vec2(128.0f, 128.0f)) << sheet.sheet << "/" << name;
    }
  }
}

}  // namespace
}  // namespace velkora
