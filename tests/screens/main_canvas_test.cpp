// The game's main canvas as data/ui lays it out: every view there once, hidden at the start, and a
// layout that does not fit refused with its file and place.

#include "platform/data/json.h"
#include "platform/log.h"
#include "screens/escape_popup_view.h"
#include "screens/loading_view.h"
#include "screens/lock_view.h"
#include "screens/popup_view.h"
#include "screens/rate_popup_view.h"
#include "screens/simple_popup_view.h"
#include "screens/toggle_button_system.h"
#include "view_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace velkora {
namespace {

// The body is empty because the scene, the canvas and the frame stepping used below all come from
// the base fixture.
class MainCanvasTest : public test::ViewTest {};

// Checks one view type. A failed ASSERT_EQ returns from this helper only: front() is then never
// called on an empty list, and the calling test still goes on to its next view.
template <class V>
void ExpectOneHiddenView(const Scene& scene, const char* name) {
  std::vector<V*> found;
  scene.FindAll(found, true);
  ASSERT_EQ(found.size(), 1u) << name;
  // Compares addresses, so an Inst() that points at some other object than the one in the scene
  // fails even though it is not null.
  EXPECT_EQ(V::Inst(), found.front()) << name;
  // Hidden and inactive are two different things here. IsActive() must be false while the view's
  // own object is still active in the hierarchy, so a view is not to be hidden by switching off
  // its whole object.
  EXPECT_FALSE(found.front()->IsActive()) << name;
  EXPECT_TRUE(found.front()->gameObject().ActiveInHierarchy()) << name << ": the view itself stays active";
}

TEST_F(MainCanvasTest, HoldsEveryViewOnceAndHidden) {
  EXPECT_EQ(canvas->Name(), "MainCanvas");
  ExpectOneHiddenView<PopupView>(scene, "PopupView");
  ExpectOneHiddenView<SimplePopupView>(scene, "SimplePopupView");
  ExpectOneHiddenView<EscapePopupView>(scene, "EscapePopupView");
  ExpectOneHiddenView<RatePopupView>(scene, "RatePopupView");
  ExpectOneHiddenView<LockView>(scene, "LockView");
  ExpectOneHiddenView<LoadingView>(scene, "LoadingView");
  EXPECT_NE(EscapeSystem::Inst(), nullptr);
  EXPECT_NE(ToggleButtonSystem::Inst(), nullptr);
  // Building the canvas must open nothing through the back key's list, or the first press of the
  // back key would act on a view the player never opened.
  EXPECT_TRUE(EscapeSystem::Inst()->escapeActions.empty());
}

// Compares only the two ends of the child list: the first two names and the last seven. Screens in
// between may be added or reordered without touching this test, but a new child placed after
// RatePopupView has to be written into the expected tail.
TEST_F(MainCanvasTest, ViewsDrawInTheOrderOfTheirLayouts) {
  std::vector<std::string> order;
  for (const GameObject* child : canvas->Children()) order.push_back(child->Name());
  // Guards the iterator arithmetic below, since begin() + 2 and end() - 7 must stay inside the
  // vector. With exactly 8 children the two ranges would share index 1, which cannot be both
  // ToggleButtonSystem and RatePopupView, so a passing canvas has at least 9.
  ASSERT_GE(order.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 2),
            (std::vector<std::string>{"EscapeSystem", "ToggleButtonSystem"}));
  // The popups above every screen, the lock and the loading cover above them, and F12's line on top.
  EXPECT_EQ(std::vector<std::string>(order.end() - 7, order.end()),
            (std::vector<std::string>{"RatePopupView", "SimplePopupView", "PopupView", "EscapePopupView", "LockView",
                                      "LoadingView", "ScreenshotNotice"}));
}

TEST_F(MainCanvasTest, AReloadBuildsItAgainWithAnEmptyBackKeyList) {
  // Gives the scene the builder that Reload() uses to fill it again, with the same data folder as
  // the rest of the tests.
  scene.SetBuilder([](Scene& s) { GameScene::Build(s, test::DataDir()); });
  // Two messages are opened without closing the first, so there is popup state before the reload
  // that must not survive it.
  PopupView::Inst()->OpenTextPopup("곧 사라질 메시지", true);
  PopupView::Inst()->OpenTextPopup("대기 중", true);
  scene.Reload();
  Frame();
  // Inst() is asked again after the reload instead of keeping a pointer from before it, because
  // the view found now belongs to the newly built scene.
  ASSERT_NE(PopupView::Inst(), nullptr);
  EXPECT_FALSE(PopupView::Inst()->IsActive());
  EXPECT_TRUE(PopupView::Inst()->textPopupStacks.empty());
  EXPECT_TRUE(EscapeSystem::Inst()->escapeActions.empty());
  // Exactly one popup view shows that the old canvas is gone and not merely covered by the new
  // one.
  std::vector<PopupView*> popups;
  scene.FindAll(popups, true);
  EXPECT_EQ(popups.size(), 1u);
}

// A copy of the game's data with one layout replaced.
class BrokenData {
 public:
  // Clears the folder first, because a run that was cut short may have left it behind, and copying
  // onto existing files without an overwrite option is an error. The stream is a temporary: it
  // truncates the copied layout, writes the text, and is flushed and closed at the end of the
  // statement, before a build reads the file.
  BrokenData(const std::string& layout, const std::string& text) {
    std::filesystem::remove_all(dir);
    std::filesystem::copy(test::DataDir(), dir, std::filesystem::copy_options::recursive);
    std::ofstream(dir / "ui" / layout) << text;
  }
  ~BrokenData() { std::filesystem::remove_all(dir); }
  // Its initialiser runs before the constructor's body, which already uses it. The name is fixed,
  // so only one BrokenData may live at a time: a second one would wipe the folder of the first.
  const std::filesystem::path dir = std::filesystem::path(VELKORA_TEST_BINARY_DIR) / "broken_views_data";
};

// Builds the whole game scene once for each broken layout and expects a DataError. The other
// layouts in the copied folder are left as they are, so the replaced file is the one the error has
// to name.
TEST(MainCanvasLayouts, AViewThatDoesNotFitStopsTheBuildWithItsFileAndPlace) {
  struct Case {
    std::string name;
    std::string layout;
    std::string text;
    // Only a part of the expected error text, looked up with find(), so whatever the error puts in
    // front of the file name does not matter.
    std::string message;
  };
  // The raw strings keep their line breaks and indentation, and the expected positions count them.
  // In the "Explode" case the third line starts with 13 spaces, which puts its brace in column 14
  // and the operation's value in column 74, hence 3:74. Re-indenting that text changes the
  // message. The count errors point at 1:1, where the layout's root object starts.
  const std::vector<Case> cases = {
      {"a view without a root object", "lock_view.json",
       R"({"name": "LockView", "components": [{"type": "LockView", "centerText": null}]})",
       "lock_view.json:1:1: MainCanvas/LockView.LockView: no root object"},
      {"a popup missing a widget", "popup_view.json",
       "{\"name\": \"PopupView\",\n \"components\": [{\"type\": \"PopupView\"}],\n \"children\": [{\"name\": "
       "\"RootView\"}]}",
       "popup_view.json:1:1: MainCanvas/PopupView.PopupView: animator is not set"},
      {"a button bound to an operation the view lacks", "escape_popup_view.json",
       R"({"name": "EscapePopupView", "components": [{"type": "EscapePopupView"}], "children": [{"name": "RootView",
           "components": [{"type": "Button", "onClick": [
             {"target": "", "component": "EscapePopupView", "operation": "Explode"}]}]}]})",
       "escape_popup_view.json:3:74: MainCanvas/EscapePopupView/RootView.Button.onClick[0].operation: "
       "EscapePopupView has no operation \"Explode\""},
      {"a box's reward view with nine cells", "purchase_reward_view.json",
       R"({"name": "PurchaseRewardView", "components": [{"type": "PurchaseRewardView", "childsRootTrans": "RootView"}],
           "children": [{"name": "RootView", "children": [{"name": "C1"}, {"name": "C2"}, {"name": "C3"},
             {"name": "C4"}, {"name": "C5"}, {"name": "C6"}, {"name": "C7"}, {"name": "C8"}, {"name": "C9"}]}]})",
       "purchase_reward_view.json:1:1: MainCanvas/PurchaseRewardView.PurchaseRewardView: childsRootTrans holds 9 "
       "cells; a box needs 10"},
      {"a shop with more tab buttons than pages", "shop_view.json",
       R"({"name": "ShopView", "components": [{"type": "ShopView", "toggleButtons": ["RootView/A", "RootView/B"],
           "toggleViews": ["RootView/A"], "goldRewardPointText1": "RootView/T", "goldRewardPointText2": "RootView/T"}],
           "children": [{"name": "RootView", "children": [{"name": "A", "components": [{"type": "Image"}]},
             {"name": "B", "components": [{"type": "Image"}]}, {"name": "T", "components": [{"type": "Text"}]}]}]})",
       "shop_view.json:1:1: MainCanvas/ShopView.ShopView: toggleButtons holds 2 entries; it needs 1"},
      {"a settings screen without its Japanese button", "setting_view.json",
       R"({"name": "SettingView", "components": [{"type": "SettingView", "bgmOnOffButtons": ["RootView", "RootView"],
           "soundFxOnOffButtons": ["RootView", "RootView"], "languageButtons": ["RootView", "RootView"]}],
           "children": [{"name": "RootView", "components": [{"type": "Image"}]}]})",
       "setting_view.json:1:1: MainCanvas/SettingView.SettingView: languageButtons holds 2 entries; it needs 3"},
  };
  LogCapture log;
  for (const Case& c : cases) {
    // Set up again in each round because the sprites live only for that round. Component types are
    // registered before the build, since layouts name their components by type. The scene is
    // declared after the data, so it is destroyed before the folder is removed.
    test::FakeSprites sprites;
    SpriteLibrary::SetCurrent(&sprites);
    EscapeSystem::RegisterComponentTypes();
    BrokenData data(c.layout, c.text);
    Scene scene;
    try {
      GameScene::Build(scene, data.dir.string());
      // Reached only when the broken layout was accepted. The failure is not fatal, so the
      // remaining cases still run.
      ADD_FAILURE() << c.name << ": built";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
    // Takes the pointer back before the round's sprites go out of scope.
    SpriteLibrary::SetCurrent(nullptr);
  }
}

}  // namespace
}  // namespace velkora
