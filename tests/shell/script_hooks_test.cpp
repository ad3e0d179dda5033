/*
 * Checks what ScriptHooks lets a script see of the running game: records by path, whether a view
 * is open, and the text popup. The record tests read the live singletons, backed by an in-memory
 * store and a fixed clock. The scene tests build a small popup tree and switch its parts on and
 * off. Reading must change nothing: a record that is not loaded gives no value instead of being
 * loaded.
 */
#include "shell/script_hooks.h"

#include "platform/clock.h"
#include "platform/data/json.h"
#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/text.h"
#include "records/data_base_root.h"
#include "records/user_battle_data_base.h"
#include "records/user_info_data_base.h"
#include "records/user_inventory_data_base.h"
#include "shell/application.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace velkora {
namespace test {

// The message popup's fields as scripts read them; the popup itself lives with the screens.
class PopupView : public Component {
  VELKORA_COMPONENT(PopupView)

 public:
  Ref<GameObject> rootView;
  Ref<GameObject> itemPopupRoot;
  Ref<GameObject> textPopupRoot;
  Ref<Text> centerText;

  // ScriptHooks cannot name this class, which is declared here; the field names given to the
  // visitor are how its parts are found.
  void Fields(FieldVisitor& v) override {
    v("rootView", rootView);
    v("itemPopupRoot", itemPopupRoot);
    v("textPopupRoot", textPopupRoot);
    v("centerText", centerText);
  }
};

}  // namespace test

namespace {

class ScriptHooksRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The records are shared by the whole process, so what another test loaded is dropped before
    // and after each one.
    DataBaseRoot::UnloadUserData();
    // Fixed before a record is made: a new player's firstStartTime takes these ticks, and the test
    // below expects them exactly.
    Clock::Shared() = Clock::Fixed(639336168000000000);
    DataBaseRoot::UseStore(&store);
  }
  void TearDown() override {
    DataBaseRoot::UseStore(nullptr);
    DataBaseRoot::UnloadUserData();
    Clock::Shared() = Clock();
  }

  // Whether `path` of the live record holds `expected`, as `expect record` asks it.
  static ::testing::AssertionResult Holds(const std::string& path, const std::string& expected) {
    // The dot stays with the second part: "UserInfoDataBase.books.Enemy" splits into
    // "UserInfoDataBase" and ".books.Enemy". A path without a dot would make the second substr
    // throw.
    const size_t dot = path.find('.');
    const std::string record = path.substr(0, dot);
    const std::optional<ScriptValue> value = ScriptHooks::ReadRecord(record);
    if (!value) return ::testing::AssertionFailure() << "no " << record;
    std::string why;
    const ScriptValue* found = value->Find(path.substr(dot), record, why);
    if (!found) return ::testing::AssertionFailure() << why;
    if (!found->Matches(JsonValue::Parse(expected, "test"))) {
      return ::testing::AssertionFailure() << path << " is " << found->ToText();
    }
    return ::testing::AssertionSuccess();
  }

  KeyValueStore store = KeyValueStore::OpenInMemory();
};

TEST_F(ScriptHooksRecordTest, ReadsTheLiveRecordsAsStored) {
  UserInventoryDataBase& inventory = UserInventoryDataBase::Inst();
  // A new player already owns one weapon, so this one lands at index 1; the grade is set on the
  // live entry through the returned reference.
  inventory.AddWeapon(2, 0).grade = 3;
  // As a double 0.1f is about 0.1000000015, yet it must still match the 0.1 a script writes.
  inventory.gold = 0.1f;
  UserInfoDataBase::Inst().SetCollection(BookType::Enemy, 3);
  // Added after 3 to show that the book keeps the order of adding: [3,1], not sorted.
  UserInfoDataBase::Inst().SetCollection(BookType::Enemy, 1);
  UserBattleDataBase::Inst().SetHighestStageNum(12);

  EXPECT_TRUE(Holds("UserInventoryDataBase.potion1", "10"));
  EXPECT_TRUE(Holds("UserInventoryDataBase.weaponList[0].grade", "1"));
  EXPECT_TRUE(
      Holds("UserInventoryDataBase.weaponList[1]", R"({"idx": 2, "number": 3, "grade": 3, "materialCount": 0})"));
  EXPECT_TRUE(Holds("UserInventoryDataBase.gold", "0.1"));
  EXPECT_TRUE(Holds("UserInfoDataBase.books.Enemy", "[3,1]"));
  EXPECT_TRUE(Holds("UserInfoDataBase.books.Weapon", "[1,2]"));
  EXPECT_TRUE(Holds("UserInfoDataBase.language", "23"));
  EXPECT_TRUE(Holds("UserInfoDataBase.firstStartTime", R"({"ticks": 639336168000000000, "kind": "Local"})"));
  EXPECT_TRUE(Holds("UserBattleDataBase.highestStage", "12"));
  EXPECT_TRUE(Holds("UserBattleDataBase.placedTraps", "[0,0,0,0,0,0,1,0,0,0]"));
  EXPECT_FALSE(Holds("UserInventoryDataBase.weaponList[0].grade", "2"));
}

TEST_F(ScriptHooksRecordTest, NeverLoadsARecordToAnswer) {
  EXPECT_EQ(ScriptHooks::ReadRecord("UserBattleDataBase"), std::nullopt);
  EXPECT_FALSE(UserBattleDataBase::IsLoaded());
  // No key was written either, so asking left no new player's record in the store.
  EXPECT_TRUE(store.Keys().empty());
  UserBattleDataBase::Inst();
  EXPECT_NE(ScriptHooks::ReadRecord("UserBattleDataBase"), std::nullopt);
  EXPECT_EQ(ScriptHooks::ReadRecord("UserDataBase"), std::nullopt);
  EXPECT_EQ(ScriptHooks::ReadRecord(""), std::nullopt);
}

TEST_F(ScriptHooksRecordTest, AnAbsentBookReadsAsNull) {
  // The field is still found, with a null value, instead of failing the lookup.
  UserInfoDataBase::Inst().books.reset();
  EXPECT_TRUE(Holds("UserInfoDataBase.books", "null"));
}

class ScriptHooksSceneTest : public ::testing::Test {
 protected:
  ScriptHooksSceneTest() {
    GameObject* object = scene.CreateObject("PopupView");
    popup = object->AddComponent<test::PopupView>();
    popup->rootView = scene.CreateObject("RootView", object);
    popup->itemPopupRoot = scene.CreateObject("ItemPopup", popup->rootView.Get());
    popup->textPopupRoot = scene.CreateObject("TextPopup", popup->rootView.Get());
    popup->centerText = scene.CreateObject("CenterText", popup->textPopupRoot.Get())->AddComponent<Text>();
    popup->centerText->SetText("골드가 부족합니다");
    popup->rootView->SetActive(false);
  }

  Scene scene;
  test::PopupView* popup = nullptr;
};

TEST_F(ScriptHooksSceneTest, AViewIsOpenWhileItsRootIsShown) {
  // Three answers: false or true from the root's own active flag, and no value for a component
  // that has no root.
  EXPECT_EQ(ScriptHooks::ViewOpen(*popup), false);
  popup->rootView->SetActive(true);
  EXPECT_EQ(ScriptHooks::ViewOpen(*popup), true);
  // A parent hidden does not close it.
  popup->gameObject().SetActive(false);
  EXPECT_EQ(ScriptHooks::ViewOpen(*popup), true);
  // A component without a root is no view.
  EXPECT_EQ(ScriptHooks::ViewOpen(*popup->centerText), std::nullopt);
}

TEST_F(ScriptHooksSceneTest, ReadsTheTextPopupOnlyWhileItShows) {
  EXPECT_EQ(ScriptHooks::TextPopup(scene), std::nullopt);
  popup->rootView->SetActive(true);
  EXPECT_EQ(ScriptHooks::TextPopup(scene), "골드가 부족합니다");
  // An item reward shows in the other layout.
  popup->textPopupRoot->SetActive(false);
  // The popup as a whole is still open here; both its root and the text layout have to be active
  // for an answer.
  EXPECT_EQ(ScriptHooks::TextPopup(scene), std::nullopt);
}

TEST_F(ScriptHooksSceneTest, RegistersWhatTheGameCanAnswer) {
  ScriptDriver::Hooks hooks;
  ScriptHooks::Register(hooks, scene);
  EXPECT_TRUE(hooks.record && hooks.views && hooks.popup);
  // No battle yet to read a state from.
  ASSERT_TRUE(hooks.state);
  EXPECT_EQ(hooks.state(), std::nullopt);
  popup->rootView->SetActive(true);
  EXPECT_EQ(hooks.popup(), "골드가 부족합니다");
  EXPECT_EQ(hooks.views(*popup), true);

  std::vector<bool> notified;
  // The callback holds a reference to `notified`, so it is cleared below before that goes out of
  // scope.
  Application::SetOnPause([&](bool paused) { notified.push_back(paused); });
  hooks.pause(true);
  hooks.pause(false);
  Application::SetOnPause(nullptr);
  EXPECT_EQ(notified, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace velkora
