// The whole start-up of the game's scene, run again by a reload as a change of language or a cloud load
// asks for. It lives beside the screens because the game's layouts name their components.

#include "battle/enemy_behaviour.h"
#include "battle/trap_behaviour.h"
#include "content/game_data_base.h"
#include "platform/anim/anim_clip_library.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/text.h"
#include "records/data_base_root.h"
#include "records/record_codec.h"
#include "records/user_battle_data_base.h"
#include "records/user_info_data_base.h"
#include "records/user_inventory_data_base.h"
#include "screens/popup_view.h"
#include "shell/application.h"
#include "shell/main_system.h"
#include "shell/sound_system.h"
#include "view_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace velkora {
namespace {

// Builds the game's scene over stand-alone sprites and an in-memory store, runs two frames so that
// its start-up loads the records, then reloads it and checks what is new and what stays. The
// record list, the store binding and the quit and pause handlers are static and outlive a scene,
// so the fixture resets them around each test. Tests change the live record through Inst() and
// read the store separately, which tells a saved value from an unsaved one.
class GameSceneReloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SpriteLibrary::SetCurrent(&sprites);
    EscapeSystem::RegisterComponentTypes();
    DataBaseRoot::userDataBaseList = {};
    // The store is bound before the scene runs because the start-up loads the records from it.
    DataBaseRoot::UseStore(&store);
    scene.SetBuilder([](Scene& s) { GameScene::Build(s, test::DataDir()); });
    GameScene::Build(scene, test::DataDir());
    Frames(2);
  }
  void TearDown() override {
    // The handlers and the pointers below are static, while the scene, the store and the sprites
    // are members destroyed after TearDown, so the statics let go first.
    Application::SetOnQuit(nullptr);
    Application::SetOnPause(nullptr);
    DataBaseRoot::UseStore(nullptr);
    DataBaseRoot::userDataBaseList = {};
    SpriteLibrary::SetCurrent(nullptr);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      // The clock runs on across a reload, so time does not start again at 0 for the new scene.
      now += 1.0 / 30.0;
      scene.RunFrame(now, now);
    }
  }
  // The reload happens at the end of the frame that asks for it; the new start-up takes two more.
  void ReloadAndStart() {
    scene.Reload();
    Frames(3);
  }

  std::vector<std::string> ListedClasses() const {
    std::vector<std::string> names;
    for (const RecordPtr& record : DataBaseRoot::userDataBaseList) names.emplace_back(record->ClassName());
    return names;
  }
  std::vector<std::string> CanvasTexts() const {
    std::vector<Text*> texts;
    MainSystem::Inst()->mainCanvas.Get()->GetComponentsInChildren(texts, true);
    std::vector<std::string> out;
    for (const Text* text : texts) out.push_back(text->text);
    return out;
  }
  int32_t StoredHighestStage() const {
    // Decodes the stored record afresh, so an unsaved change does not show. The record must
    // already be in the store, as the result of Get is dereferenced at once.
    const RecordPtr record = RecordCodec::DecodeRecord(*store.Get("UserBattleDataBase"), "UserBattleDataBase");
    return std::static_pointer_cast<UserBattleDataBase>(record)->highestStage;
  }

  test::FakeSprites sprites;
  KeyValueStore store = KeyValueStore::OpenInMemory();
  Scene scene;
  double now = 0.0;
};

TEST_F(GameSceneReloadTest, TheDesktopSceneAsksTheLoopForSixtyFramesAndTheFlagForItsOwn) {
  EXPECT_EQ(MainSystem::Inst()->frameRate, 60);
  EXPECT_EQ(scene.TargetFrameRate(), 60);
  // The override is set before the reload because the start-up reads it, and cleared before the
  // checks so that later tests do not inherit it; the scene keeps the 45 it took.
  MainSystem::SetFrameRateOverride(45);
  ReloadAndStart();
  MainSystem::SetFrameRateOverride(std::nullopt);
  EXPECT_EQ(MainSystem::Inst()->frameRate, 45);
  EXPECT_EQ(scene.TargetFrameRate(), 45);
}

TEST_F(GameSceneReloadTest, AReloadLoadsTheThreeRecordsAgainAndTheLastLoadedAreWhatASaveLeaves) {
  ASSERT_TRUE(MainSystem::Inst() && MainSystem::Inst()->IsStarted());
  ASSERT_EQ(DataBaseRoot::userDataBaseList.size(), 3u);
  // Holding this pointer keeps the first record alive, so the address comparison below cannot be
  // fooled by reused memory.
  const RecordPtr firstBattle = DataBaseRoot::userDataBaseList[1];
  UserBattleDataBase::Inst().SetHighestStageNum(5);

  ReloadAndStart();
  ASSERT_TRUE(MainSystem::Inst() && MainSystem::Inst()->IsStarted()) << "the new scene ran its start-up";
  EXPECT_EQ(ListedClasses(),
            (std::vector<std::string>{"UserInfoDataBase", "UserBattleDataBase", "UserInventoryDataBase",
                                      "UserInfoDataBase", "UserBattleDataBase", "UserInventoryDataBase"}));
  EXPECT_EQ(DataBaseRoot::userDataBaseList[1], firstBattle) << "the records loaded before stay in the list";
  EXPECT_NE(&UserBattleDataBase::Inst(), firstBattle.get()) << "the live record is the one loaded again";
  EXPECT_EQ(UserBattleDataBase::Inst().highestStage, 1) << "loaded from the store, without the unsaved change";

  UserBattleDataBase::Inst().SetHighestStageNum(9);
  // The list holds two battle records under one key: index 1 with stage 5 is written first, then
  // index 4 with stage 9 over it.
  DataBaseRoot::SaveUserDataAll();
  EXPECT_EQ(StoredHighestStage(), 9) << "each type's record loaded last writes last";
}

TEST_F(GameSceneReloadTest, TheReloadedSceneIsTheSameAsTheFirst) {
  const GameDataBase* catalogue = GameDataBase::Inst();
  ASSERT_NE(catalogue, nullptr);
  const size_t enemies = catalogue->enemys.size();
  const size_t weapons = catalogue->weapons.size();
  const size_t stages = catalogue->normalStageDatas.size();
  const size_t localisations = catalogue->localizationsDatas.size();
  const size_t templates = scene.TemplateRoot().Children().size();
  const size_t objects = scene.ObjectCount();
  const std::vector<std::string> texts = CanvasTexts();
  const Ref<MainSystem> firstSystem = MainSystem::Inst();

  ReloadAndStart();
  catalogue = GameDataBase::Inst();
  ASSERT_NE(catalogue, nullptr);
  EXPECT_EQ(firstSystem.Get(), nullptr) << "the first scene's system went with it";
  EXPECT_NE(MainSystem::Inst(), nullptr);
  EXPECT_EQ(catalogue->enemys.size(), enemies);
  EXPECT_EQ(catalogue->weapons.size(), weapons);
  EXPECT_EQ(catalogue->normalStageDatas.size(), stages);
  EXPECT_EQ(catalogue->localizationsDatas.size(), localisations);
  // Equal counts would not reveal references to destroyed templates of the first scene, so each
  // one is checked for a live object.
  for (const Ref<EnemyBehaviour>& enemy : catalogue->enemys) ASSERT_NE(enemy.Get(), nullptr);
  EXPECT_EQ(scene.TemplateRoot().Children().size(), templates) << "the old templates went with the old scene";
  EXPECT_EQ(scene.ObjectCount(), objects);
  EXPECT_EQ(CanvasTexts(), texts) << "every text localised once, from its key";
  EXPECT_NE(SoundSystem::Inst(), nullptr);
  EXPECT_NE(PopupView::Inst(), nullptr);
  for (const char* clip : {"PopupOpen", "LoadingViewOpen"}) {
    EXPECT_NE(AnimClipLibrary::Shared().Find(clip), nullptr) << clip;
  }
}

TEST_F(GameSceneReloadTest, PauseAndQuitSaveThroughTheReloadedScene) {
  ReloadAndStart();
  ReloadAndStart();
  // Three start-ups, the first and two reloads, each add three records.
  ASSERT_EQ(DataBaseRoot::userDataBaseList.size(), 9u);

  UserBattleDataBase::Inst().SetHighestStageNum(12);
  Application::NotifyPause(false);
  // The live record holds 12 here, so reading 1 proves that nothing was written.
  EXPECT_EQ(StoredHighestStage(), 1) << "resuming saves nothing";
  Application::NotifyPause(true);
  EXPECT_EQ(StoredHighestStage(), 12);
  UserBattleDataBase::Inst().SetHighestStageNum(13);
  Application::NotifyQuit();
  EXPECT_EQ(StoredHighestStage(), 13);
}

TEST_F(GameSceneReloadTest, QuittingRightAfterTheReloadStillSaves) {
  // The window may close in the very frame that reloads, before the new scene has had a frame of its own.
  UserBattleDataBase::Inst().SetHighestStageNum(7);
  scene.Reload();
  // One frame performs the reload at its end but gives the new scene no start-up, so the live
  // record is still the old one with stage 7. With the start-up run, Inst() would be a record
  // loaded from the store.
  Frames(1);
  Application::NotifyQuit();
  EXPECT_EQ(StoredHighestStage(), 7);
}

}  // namespace
}  // namespace velkora
