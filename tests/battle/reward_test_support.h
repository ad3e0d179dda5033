/*
 * Builds the fixture in a fixed order: shared services are pointed at test doubles, component
 * types are registered, then the catalogue, the battle controller and the screens are created in
 * one scene. A test calls WinStage to pay a stage and fill the controller's reward list, then
 * opens the result screen and compares the inventory or its stored form. The services are shared
 * by the whole process, so TearDown has to detach them before the fixture's members go away.
 */
#pragma once
// A small world for the victory rewards and the result screen: a catalogue of its own (weapons 1 and 2
// of rarity 1, 3 of rarity 2, 4 of rarity 3; relics and traps 1 of rarity 1 and 2 of rarity 2), the
// player's records in an in-memory store, a battle controller kept hidden so only what a test calls
// runs, the wallet, the weapon, relic and trap screens, and the result screen as the game lays it out.

#include "battle/battle_component_types.h"
#include "battle/battle_view.h"
#include "battle/result_view.h"
#include "battle/reward_content_child.h"
#include "battle/trap_behaviour.h"
#include "battle_test_records.h"
#include "content/game_data_base.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render/sprite_library.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_loader.h"
#include "platform/ui/text.h"
#include "records/data_base_root.h"
#include "records/user_battle_data_base.h"
#include "records/user_info_data_base.h"
#include "records/user_inventory_data_base.h"
#include "screens/escape_system.h"
#include "screens/money_view.h"
#include "screens/relic_view.h"
#include "screens/trap_view.h"
#include "screens/weapon_view.h"
#include "shell/color_system.h"
#include "shell/sound_system.h"
#include "shell/sprite_system.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace velkora::test {

// Every icon the small catalogue can ask for, by its qualified name.
class RewardSprites final : public SpriteLibrary {
 public:
  // An item added to the catalogue needs its icon name here too, or Find answers kNoSprite for it.
  RewardSprites() {
    for (const char* name :
         {"ui_icons/Potion1", "ui_icons/Potion2", "weapon_icons/1", "weapon_icons/2", "weapon_icons/3",
          "weapon_icons/4", "relic_icons/1", "relic_icons/2", "trap_icons/1", "trap_icons/2"}) {
      infos_.push_back({name, "", {64, 64}});
    }
  }
  // The id is the position in the list, so "weapon_icons/1" is 2. The list does not change after
  // construction, which keeps ids and the pointers from Info valid for as long as the library
  // lives.
  SpriteId Find(std::string_view name) override {
    for (size_t i = 0; i < infos_.size(); ++i) {
      if (infos_[i].name == name) return static_cast<SpriteId>(i);
    }
    return kNoSprite;
  }
  // Negative ids are turned away before the cast, which would otherwise make them huge positive
  // numbers. Ids past the end give null too.
  const SpriteInfo* Info(SpriteId id) const override {
    return id >= 0 && static_cast<size_t>(id) < infos_.size() ? &infos_[static_cast<size_t>(id)] : nullptr;
  }

 private:
  std::vector<SpriteInfo> infos_;
};

// Indexed by rarity. The catalogue uses 1 to 3, and all entries differ, so a card with the wrong
// rarity shows a wrong color.
inline const std::vector<Color> kRarityColors = {
    {0.1f, 0.1f, 0.1f, 1}, {0.2f, 0.8f, 0.2f, 1}, {0.2f, 0.4f, 0.9f, 1}, {0.7f, 0.3f, 0.9f, 1}};

class RewardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    // Drops records that an earlier test may have left in memory, so the next access reads from
    // this fixture's store.
    DataBaseRoot::UnloadUserData();
    Clock::Shared() = Clock::Fixed(639336168000000000);
    DataBaseRoot::UseStore(&store);
    // A fixed seed makes the reward rolls the same on each run.
    Random::Shared().Seed(5);
    SpriteLibrary::SetCurrent(&sprites);
    // Types are registered before the layouts below are loaded, since the loader builds components
    // from them.
    Canvas::RegisterComponentTypes();
    SoundSystem::RegisterComponentTypes();
    EscapeSystem::RegisterComponentTypes();
    BattleComponentTypes::Register();

    GameObject* systems = scene.CreateObject("Systems");
    catalogue = systems->AddComponent<GameDataBase>();
    // The same table the card tests compare with.
    systems->AddComponent<ColorSystem>()->rarityColors = kRarityColors;
    systems->AddComponent<SpriteSystem>();
    escape = systems->AddComponent<EscapeSystem>();
    AddWeapon(1, 1);
    AddWeapon(2, 1);
    AddWeapon(3, 2);
    AddWeapon(4, 3);
    AddRelic(1, 1);
    AddRelic(2, 2);
    AddTrap(1, 1);
    AddTrap(2, 2);

    GameObject* battleObject = scene.CreateObject("Battle");
    // Hidden before the component is added, so the scene does not wake or tick the controller.
    battleObject->SetActive(false);
    battle = battleObject->AddComponent<BattleView>();
    // Registers the controller as the one instance, which a hidden object does not do by itself.
    // The qualified name calls this base's Awake directly and passes over any override in
    // BattleView.
    battle->SimpleStaticMono<BattleView>::Awake();

    weaponView = AddView<WeaponView>("WeaponView");
    relicView = AddView<RelicView>("RelicView");
    trapView = AddView<TrapView>("TrapView");

    canvas = scene.CreateObject("MainCanvas");
    canvas->AddComponent<Canvas>();
    money = LayoutLoader::Load(scene, DataFile("ui/money_view.json"), canvas)->GetComponent<MoneyView>();
    result = LayoutLoader::Load(scene, DataFile("ui/result_view.json"), canvas)->GetComponent<ResultView>();
  }

  // Runs before the members are destroyed. The sprite library and the store are members, so the
  // shared pointers to them must be cleared here or they would dangle into the next test.
  void TearDown() override {
    SpriteLibrary::SetCurrent(nullptr);
    DataBaseRoot::UseStore(nullptr);
    DataBaseRoot::UnloadUserData();
    Clock::Shared() = Clock();
    Log::SetEchoToStderr(true);
  }

  static std::string DataFile(const std::string& name) { return std::string(VELKORA_SOURCE_DIR) + "/data/" + name; }

  template <class T>
  T* AddTemplate(const std::string& name) {
    // The object hangs under the scene's template root, and the scene owns it; callers borrow the
    // pointer.
    return scene.CreateObject(name, &scene.TemplateRoot())->AddComponent<T>();
  }
  // Rarity decides which reward rolls can pick the weapon. The catalogue is filled by hand, so
  // each idx should be used once.
  void AddWeapon(int32_t idx, int32_t rarity) {
    auto* weapon = AddTemplate<WeaponDataBehaviour>("Weapon" + std::to_string(idx));
    weapon->idx = idx;
    weapon->rarity = rarity;
    catalogue->weapons.push_back(weapon);
  }
  void AddRelic(int32_t idx, int32_t rarity) {
    auto* relic = AddTemplate<RelicDataBehaviour>("Relic" + std::to_string(idx));
    relic->idx = idx;
    relic->rarity = rarity;
    catalogue->relics.push_back(relic);
  }
  void AddTrap(int32_t idx, int32_t rarity) {
    auto* trap = AddTemplate<TrapBehaviour>("Trap" + std::to_string(idx));
    trap->idx = idx;
    trap->rarity = rarity;
    catalogue->traps.push_back(trap);
  }
  // A view with its root object, awake as a layout would make it.
  template <class V>
  V* AddView(const std::string& name) {
    // The RootView child is made before the component, so it is already there when the view wakes.
    GameObject* object = scene.CreateObject(name, nullptr);
    scene.CreateObject("RootView", object);
    return object->AddComponent<V>();
  }

  // The stage won next pays these entries.
  void WinStage(int32_t stage, std::vector<StageRewardListData> rewards) {
    battle->curStageIdx = stage;
    // The integer division puts ten stages under one idx: stages 1 to 10 give 1 and stage 11 gives
    // 20 / 10 = 2.
    battle->curStageData = StageData{.idx = (stage + 9) / 10, .rewardTypes = std::move(rewards), .enemys = {}};
    // Pays the inventory and adds to the run's reward list, so calls add up until a test clears
    // the list. The gems are paid even when no reward entries are given.
    battle->AddWinRewards();
  }

  static UserInventoryDataBase& Inventory() { return UserInventoryDataBase::Inst(); }
  // The inventory as the store holds it now.
  UserInventoryDataBase Stored() {
    // Forgetting the records in memory forces the next access to read the store. Copy the live
    // inventory before calling this, and fetch pointers into it again afterwards.
    DataBaseRoot::UnloadUserData();
    return UserInventoryDataBase::Inst();
  }
  static std::string TextOf(const Ref<Text>& text) { return text ? text->GetText() : "(no text)"; }

  // Members are destroyed in reverse order, so the scene goes first, while the store and the
  // sprites still exist. The raw pointers below belong to the scene.
  KeyValueStore store = KeyValueStore::OpenInMemory();
  RewardSprites sprites;
  Scene scene;
  GameDataBase* catalogue = nullptr;
  EscapeSystem* escape = nullptr;
  BattleView* battle = nullptr;
  WeaponView* weaponView = nullptr;
  RelicView* relicView = nullptr;
  TrapView* trapView = nullptr;
  GameObject* canvas = nullptr;
  MoneyView* money = nullptr;
  ResultView* result = nullptr;
};

inline StageRewardListData Reward(RewardType type, std::vector<RarityListData> rarities) {
  return {.rewardType = type, .rarities = std::move(rarities)};
}
// A percent of 100 makes the entry certain, and equal minimum and maximum fix its count: Chance(2,
// 100, 2, 2) pays two of an item of rarity 2.
inline RarityListData Chance(int32_t rarity, float percent, float minCount, float maxCount) {
  return {.rarity = rarity, .percent = percent, .minCount = minCount, .maxCount = maxCount};
}

}  // namespace velkora::test
