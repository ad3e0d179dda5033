/*
 * Runs MainSystem in a bare scene against an in-memory store and checks its start-up, its saves,
 * the window size it asks for and the first-run language. The fixture points DataBaseRoot at its
 * own store and steps the scene by hand, so a test decides how many frames the start-up gets. The
 * records, the application's hooks and the current window are reached through statics, so whatever
 * a test sets there has to be put back before the object behind it dies. What was saved is read
 * from the store, not from the live records.
 */
#include "shell/main_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"
#include "records/data_base_root.h"
#include "records/record_codec.h"
#include "records/user_battle_data_base.h"
#include "records/user_info_data_base.h"
#include "records/user_inventory_data_base.h"
#include "shell/application.h"
#include "shell/game_window.h"
#include "shell/i_late_start.h"

namespace velkora {
namespace {

// One list shared by all LateStarter components, so the order of calls across different objects
// can be compared; SetUp empties it because it outlives a test.
std::vector<std::string>& LateStarts() {
  static std::vector<std::string> calls;
  return calls;
}

class LateStarter : public Component, public ILateStart {
  VELKORA_COMPONENT(LateStarter)
 public:
  void LateStart() override { LateStarts().push_back(gameObject().Name()); }
};

class MainSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LateStarts().clear();
    DataBaseRoot::UseStore(&store);
  }
  // The store is a member of the fixture, so DataBaseRoot must let go of its pointer before the
  // fixture is destroyed. The hooks are static and would otherwise carry over into the next test.
  void TearDown() override {
    Application::SetOnQuit(nullptr);
    Application::SetOnPause(nullptr);
    DataBaseRoot::UseStore(nullptr);
  }
  // The counter goes up before the frame, so the first frame runs at 1/30 s and not at 0.
  void Frame() {
    scene.RunFixedStep();
    ++frames;
    scene.RunFrame(frames / 30.0, frames / 30.0);
  }
  // The application object with the system, and a main canvas beside it.
  MainSystem* Build() {
    GameObject* app = scene.CreateObject("App");
    auto* system = app->AddComponent<MainSystem>();
    GameObject* hidden = scene.CreateObject("HiddenSystem", app);
    // Hidden before the component is added, so the LateStarter is never on an active object.
    hidden->SetActive(false);
    hidden->AddComponent<LateStarter>();
    GameObject* canvas = scene.CreateObject("Canvas");
    GameObject* view = scene.CreateObject("View", canvas);
    view->AddComponent<LateStarter>();
    // A hidden child below View, so the late start has to go down more than one level under the
    // canvas.
    GameObject* closed = scene.CreateObject("ClosedView", view);
    closed->SetActive(false);
    closed->AddComponent<LateStarter>();
    // The canvas is not a child of the application object. The pointer must be set before the
    // first Frame, because the late start runs in that frame.
    system->mainCanvas = canvas;
    return system;
  }

  // Declared before the scene and so destroyed after it: the components never outlive the store.
  KeyValueStore store = KeyValueStore::OpenInMemory();
  Scene scene;
  int frames = 0;
};

TEST_F(MainSystemTest, LateStartReachesHiddenComponentsInTwoPassesThenWaitsAFrame) {
  MainSystem* system = Build();
  Frame();
  EXPECT_EQ(LateStarts(), (std::vector<std::string>{"HiddenSystem", "View", "ClosedView"}))
      << "the application object first, then the main canvas, hidden ones included";
  EXPECT_FALSE(system->IsStarted()) << "one frame passes between the late start and the lobby";
  Frame();
  EXPECT_TRUE(system->IsStarted());
  EXPECT_EQ(LateStarts().size(), 3u) << "the late start runs once";
  EXPECT_TRUE(store.Has("UserInfoDataBase") && store.Has("UserBattleDataBase") && store.Has("UserInventoryDataBase"))
      << "the records were loaded, and a new player's written";
}

TEST_F(MainSystemTest, PauseSavesResumeDoesNotQuitSaves) {
  Build();
  Frame();
  Frame();
  // Gives the encoded record as text; a missing record reads as an empty string, so the
  // comparisons below need no extra check.
  auto stored = [&] { return store.Get("UserBattleDataBase").value_or(""); };
  const std::string before = stored();

  // The record has to differ before each save, 77 here and 78 below, or a save would leave the
  // same text and go unnoticed.
  UserBattleDataBase::Inst().SetHighestStageNum(77);
  Application::NotifyPause(false);
  EXPECT_EQ(stored(), before) << "resuming saves nothing";
  Application::NotifyPause(true);
  const std::string paused = stored();
  EXPECT_NE(paused, before) << "pausing saves every record";

  UserBattleDataBase::Inst().SetHighestStageNum(78);
  Application::NotifyQuit();
  EXPECT_NE(stored(), paused) << "the quit notification saves once more";
}

// A record the reader would refuse is never stored by a save of the game: the save says so and the last
// good records stay, the other records of the same save included; the next save tries again.
TEST_F(MainSystemTest, ARecordPastTheReadersLimitsIsNeverSaved) {
  Build();
  Frame();
  Frame();
  const std::optional<std::string> inventoryBefore = store.Get("UserInventoryDataBase");
  const std::optional<std::string> battleBefore = store.Get("UserBattleDataBase");
  // A small change that could be stored by itself. It marks whether the battle record slips
  // through when the inventory is refused.
  UserBattleDataBase::Inst().SetHighestStageNum(9);
  auto& weapons = UserInventoryDataBase::Inst().weaponList;
  // 70,000 weapons are 4,464 more than the 65,536 objects the reader accepts, before any other
  // object in the record is counted.
  for (int32_t i = 0; i < 70'000; ++i) weapons.Add({.idx = 1, .number = 0, .grade = 1, .materialCount = 0});

  // Taken just before the save, so the comparison below shows that a refused save leaves no
  // half-made change waiting.
  const size_t pending = store.PendingChanges();
  LogCapture log;
  EXPECT_FALSE(MainSystem::SaveAll("a test"));
  EXPECT_EQ(log.Count("Saving on a test failed: cannot be stored, it could not be loaded again: "), 1);
  EXPECT_EQ(log.Count("more than 65536 objects"), 1);
  EXPECT_EQ(store.Get("UserInventoryDataBase"), inventoryBefore);
  EXPECT_EQ(store.Get("UserBattleDataBase"), battleBefore) << "nothing of a refused save is stored";
  EXPECT_EQ(store.PendingChanges(), pending);

  // The next save once the record fits again stores what the refused one held.
  weapons = RecordList<UserInventoryDataBase::UserWeaponData>::Restore(
      std::vector<UserInventoryDataBase::UserWeaponData>(weapons.begin(), weapons.begin() + 1), 4, 1);
  // The list is back to its first weapon, while stage 9 is still in the live battle record, so
  // this save has both to store.
  EXPECT_TRUE(MainSystem::SaveAll("a test"));
  // Decoded from the store, because the live record held 9 all along and would prove nothing.
  const RecordPtr battle = RecordCodec::DecodeRecord(*store.Get("UserBattleDataBase"), "UserBattleDataBase");
  EXPECT_EQ(std::static_pointer_cast<UserBattleDataBase>(battle)->highestStage, 9);
}

// Keeps the sizes it is asked for in order. CurrentWidth stays at the constructor's value, even
// after SetResolution.
class FakeWindow final : public GameWindow {
 public:
  explicit FakeWindow(int width) : width_(width) {}
  int CurrentWidth() const override { return width_; }
  void SetResolution(WindowSize size) override { resolutions.push_back(size); }

  std::vector<WindowSize> resolutions;

 private:
  int width_;
};

TEST_F(MainSystemTest, CreationGivesTheWindowTheSixteenByNineResolutionOfItsWidth) {
  struct Case {
    int width;
    std::vector<std::pair<int, int>> resolutions;
  };
  // The heights follow from whole sixteenths of the width times nine: 2340 / 16 gives 146, and 146
  // * 9 = 1314; 1000 / 16 gives 62, and 62 * 9 = 558. A width of 12 gives 0 sixteenths and so no
  // height.
  const std::vector<Case> cases = {
      {2340, {{2340, 1314}}},
      {2400, {{2400, 1350}}},
      {1000, {{1000, 558}}},
      {12, {}},  // no height left: the window stays as it is
  };
  for (const Case& c : cases) {
    FakeWindow window(c.width);
    // Must come before the component is added: no frame is run here, so the resolution is set
    // during creation.
    GameWindow::SetCurrent(&window);
    Scene own;
    own.CreateObject("App")->AddComponent<MainSystem>();
    GameWindow::SetCurrent(nullptr);
    std::vector<std::pair<int, int>> seen;
    for (const WindowSize& size : window.resolutions) seen.emplace_back(size.width, size.height);
    EXPECT_EQ(seen, c.resolutions) << c.width;
  }
}

TEST_F(MainSystemTest, TheFirstRunLanguageGoesIntoANewPlayersRecordOnly) {
  struct Case {
    const char* name;
    std::optional<SystemLanguage> storedBefore;  // none: a new player
    std::optional<SystemLanguage> flag;
    SystemLanguage language;
    int ignoredLines;
  };
  const std::vector<Case> cases = {
      {"a new player in English", std::nullopt, SystemLanguage::English, SystemLanguage::English, 0},
      {"a new player in Japanese", std::nullopt, SystemLanguage::Japanese, SystemLanguage::Japanese, 0},
      {"a new player without the flag", std::nullopt, std::nullopt, SystemLanguage::Korean, 0},
      {"a player who chose English, told Japanese", SystemLanguage::English, SystemLanguage::Japanese,
       SystemLanguage::English, 1},
      {"a player who chose Japanese, told nothing", SystemLanguage::Japanese, std::nullopt, SystemLanguage::Japanese, 0},
  };
  for (const Case& c : cases) {
    // A store for each case, declared before the scenes that use it, so that no record of an
    // earlier case makes a new player look like a returning one.
    KeyValueStore own = KeyValueStore::OpenInMemory();
    DataBaseRoot::UseStore(&own);
    if (c.storedBefore) {
      UserInfoDataBase before;
      before.language = *c.storedBefore;
      own.Set("UserInfoDataBase", RecordCodec::Encode(before));
    }
    LogCapture log;
    // Set before the system's first frame, in which the record is loaded and the language chosen.
    MainSystem::SetFirstRunLanguage(c.flag);
    Scene first;
    first.CreateObject("App")->AddComponent<MainSystem>();
    first.RunFrame(0.1, 0.1);
    EXPECT_EQ(UserInfoDataBase::Inst().language, c.language) << c.name;
    const RecordPtr stored = RecordCodec::DecodeRecord(*own.Get("UserInfoDataBase"), "UserInfoDataBase");
    EXPECT_EQ(std::static_pointer_cast<UserInfoDataBase>(stored)->language, c.language) << c.name << ": stored";
    EXPECT_EQ(log.Count("--lang ignored"), c.ignoredLines) << c.name;

    // A reload runs the start-up again; the flag was for the first one.
    own.Delete("UserInfoDataBase");
    // With the record deleted the player looks new again, so a flag that was still held would show
    // up here in place of Korean.
    Scene reloaded;
    reloaded.CreateObject("App")->AddComponent<MainSystem>();
    reloaded.RunFrame(0.1, 0.1);
    EXPECT_EQ(UserInfoDataBase::Inst().language, SystemLanguage::Korean) << c.name << ": taken once";
    EXPECT_EQ(log.Count("--lang ignored"), c.ignoredLines) << c.name;
  }
  // The last case's store is gone by now, so DataBaseRoot goes back to the fixture's.
  DataBaseRoot::UseStore(&store);
}

}  // namespace
}  // namespace velkora
