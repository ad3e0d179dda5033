/*
 * Tests reading the content files into a scene and a catalogue. The fixture registers the
 * component types and loads the animation clips first; each test then lets a ContentLoader fill
 * the catalogue, and some go on to call Load on it before checking order or looking up stages.
 * Faults take one of two routes: without a callback the first one is thrown as a DataError, and
 * with one each fault is handed over while reading goes on.
 */
#include "content/content_loader.h"

#include "battle/enemy_behaviour.h"
#include "battle/trap_behaviour.h"
#include "content/game_data_base.h"
#include "content_data_copy.h"
#include "platform/anim/anim_clip_library.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace velkora {
namespace {

class ContentLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameDataBase::RegisterComponentTypes();
    // The templates animate, and their Animators bind to the clips as they load.
    AnimClipLibrary::Shared().Clear();
    // The clips come from the real data even for tests that read a scratch copy; SetUp runs before
    // any copy exists.
    AnimClipLibrary::Shared().LoadDirectory(GameDataDir() + "/anim");
  }

  Scene scene;
  // Must be declared after the scene, since its initialiser creates an object in it.
  GameDataBase* catalogue = scene.CreateObject("GameDataBase")->AddComponent<GameDataBase>();
};

TEST_F(ContentLoaderTest, ReadsTheGamesContentAsTemplates) {
  ContentLoader(scene, GameDataDir()).Read(*catalogue);
  catalogue->Load();

  // Lower bounds let these lists grow, while the stage figures below are exact: 30 blocks of ten
  // stages end at stage 300.
  EXPECT_GE(catalogue->enemys.size(), 12u);
  EXPECT_GE(catalogue->weapons.size(), 24u);
  EXPECT_GE(catalogue->relics.size(), 15u);
  EXPECT_GE(catalogue->traps.size(), 12u);
  EXPECT_EQ(catalogue->normalStageDatas.size(), 30u);
  EXPECT_EQ(catalogue->GetLastNormalStageIdx(), 300);
  EXPECT_FALSE(catalogue->localizationsDatas.empty());
  for (const auto& weapon : catalogue->weapons) {
    ASSERT_TRUE(weapon);
    EXPECT_TRUE(weapon->gameObject().IsDescendantOf(scene.TemplateRoot())) << weapon->idx;
    ASSERT_FALSE(weapon->baseStats.empty()) << weapon->idx;
    EXPECT_EQ(weapon->baseStats.front().statType, StatType::damage) << weapon->idx;
  }
  // Rarest first after Load.
  EXPECT_EQ(catalogue->weapons.front()->rarity, 6);
  EXPECT_EQ(catalogue->weapons.back()->rarity, 1);
  EXPECT_EQ(catalogue->enemys.front()->idx, 1);
}

TEST_F(ContentLoaderTest, EveryStageFindsItsBlockAndEveryRarityOnOfferHasItems) {
  ContentLoader(scene, GameDataDir()).Read(*catalogue);
  catalogue->Load();
  std::set<int32_t> weaponRarities, relicRarities, trapRarities;
  for (const auto& w : catalogue->weapons) weaponRarities.insert(w->rarity);
  for (const auto& r : catalogue->relics) relicRarities.insert(r->rarity);
  for (const auto& t : catalogue->traps) trapRarities.insert(t->rarity);
  EXPECT_EQ(weaponRarities, (std::set<int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(relicRarities, (std::set<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(trapRarities, (std::set<int32_t>{1, 2, 3, 4, 5}));

  std::set<int32_t> kindsMet;
  // Starting at zero makes the comparison below demand at least one enemy from block 1 as well.
  size_t previousCount = 0;
  for (int32_t stage = 1; stage <= catalogue->GetLastNormalStageIdx(); ++stage) {
    const StageData* block = catalogue->FindNormalSatageData(stage);
    ASSERT_NE(block, nullptr) << "stage " << stage;
    // The lookup above is checked for each stage, but the contents are tallied once per block, at
    // its opening stage: 1, 11, 21 and so on.
    if (stage % 10 != 1) continue;
    size_t count = 0;
    bool boss = false;
    for (const EnemyListData& enemy : block->enemys) {
      ASSERT_NE(catalogue->FindEnemyOfIdx(enemy.idx), nullptr) << "block " << block->idx;
      kindsMet.insert(enemy.idx);
      count += static_cast<size_t>(enemy.count);
      boss = boss || enemy.isMiddleBoss;
    }
    // Block 1 must have no middle boss, and each later block at least one.
    EXPECT_EQ(boss, block->idx >= 2) << "block " << block->idx;
    EXPECT_GT(count, previousCount) << "block " << block->idx;  // every block sends more than the last
    previousCount = count;
  }
  // Each number in the set was found in the catalogue, so equal sizes mean that no enemy is left
  // without a stage.
  EXPECT_EQ(kindsMet.size(), catalogue->enemys.size());
}

TEST_F(ContentLoaderTest, ACopiedEnemyPointsToItsOwnProjectile) {
  ContentLoader(scene, GameDataDir()).Read(*catalogue);
  const EnemyBehaviour* ranged = nullptr;
  for (const auto& enemy : catalogue->enemys) {
    if (enemy->projectileObj) ranged = enemy.Get();
  }
  ASSERT_NE(ranged, nullptr);
  // The projectile has to sit inside the template, or copying would have no child to redirect the
  // reference to.
  ASSERT_TRUE(ranged->projectileObj->IsDescendantOf(ranged->gameObject()));

  GameObject* copy = scene.Instantiate(ranged->gameObject());
  const auto* copied = copy->GetComponent<EnemyBehaviour>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->idx, ranged->idx);
  EXPECT_EQ(copied->attackSpeed, ranged->attackSpeed);
  ASSERT_TRUE(copied->projectileObj);
  // A plain copy of the reference would still lead to the template's projectile, which this rules
  // out.
  EXPECT_TRUE(copied->projectileObj->IsDescendantOf(*copy));
}

TEST_F(ContentLoaderTest, WithoutASinkTheFirstFaultStopsTheRead) {
  ContentDataCopy data;
  ASSERT_TRUE(data.Replace("content/relics.json", "\"rarity\": 1,", "\"rarity\": true,"));
  try {
    ContentLoader(scene, data.Dir().string()).Read(*catalogue);
    // Without this line, a read that throws nothing would pass the test.
    FAIL() << "broken content read";
  } catch (const DataError& error) {
    EXPECT_EQ(error.File(), data.Path("content/relics.json"));
    EXPECT_EQ(error.FieldPath(), "Templates/Relic1.RelicDataBehaviour.rarity");
    EXPECT_EQ(error.Message(), "expected an integer, found a boolean");
  }
}

TEST_F(ContentLoaderTest, WithASinkEveryFaultIsToldAndTheRestIsRead) {
  ContentDataCopy data;
  ASSERT_TRUE(data.Replace("content/weapons.json", "\"idx\": 2, \"displayName\"", "\"idx\": \"2\", \"displayName\""));
  // The line break in the search text picks the block's own number, since the enemy entries carry
  // on with their count on the same line. The edit adds a field that blocks don't have.
  ASSERT_TRUE(data.Replace("content/stages.json", "\"idx\": 4,\n", "\"idx\": 4, \"boss\": 1,\n"));
  std::vector<std::string> faults;
  ContentLoader loader(scene, data.Dir().string());
  loader.Read(*catalogue, [&faults](const DataError& error) { faults.push_back(error.FieldPath()); });

  // Weapon faults arrive before stage faults. The stage path is a position counted from zero, so
  // [3] is block 4.
  EXPECT_EQ(faults, (std::vector<std::string>{"Templates/Weapon2.WeaponDataBehaviour.idx", "[3]"}));
  // The loader keeps an entry for the weapon it could not read, while the catalogue leaves it out.
  EXPECT_EQ(catalogue->weapons.size(), loader.Weapons().entries.size() - 1);
  EXPECT_EQ(catalogue->normalStageDatas.size(), 29u);
  const ContentLoader::Entry& unread = loader.Weapons().entries[1];
  EXPECT_EQ(unread.listIndex, ContentLoader::Entry::kUnread);
  EXPECT_FALSE(unread.idx);  // written as a string
  const ContentLoader::Entry& block = loader.Stages().entries[3];
  EXPECT_EQ(block.listIndex, ContentLoader::Entry::kUnread);
  // The number was legible even though the block was refused, so it is kept, unlike the weapon's
  // above.
  EXPECT_EQ(block.idx, 4);
  // The two indexes drift apart after a skipped block: entries 0 to 2 are at list positions 0 to
  // 2, entry 3 has none, and entry 4 moves up to position 3.
  EXPECT_EQ(loader.Stages().entries[4].listIndex, 3u);
}

TEST_F(ContentLoaderTest, AMissingFileIsAFaultNamingIt) {
  ContentDataCopy data;
  std::filesystem::remove(data.Dir() / "localisation.json");
  std::vector<std::string> faults;
  ContentLoader(scene, data.Dir().string()).Read(*catalogue, [&faults](const DataError& e) {
    faults.push_back(e.what());
  });
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0], data.Path("localisation.json") + ": cannot open the file: No such file or directory");
}

}  // namespace
}  // namespace velkora
