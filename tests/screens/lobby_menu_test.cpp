#include "screens/lobby_menu.h"

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_query.h"
#include "screens/escape_popup_view.h"
#include "screens/escape_system.h"
#include "service_world.h"
#include "text_fit.h"
#include "trap_screen_world.h"
#include "view_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace velkora {
namespace {

// The lobby as a new player first sees it.
class LobbyMenuTest : public ::testing::Test,
                      public test::FreshRecords,
                      public test::SignedInService,
                      public test::ViewWorld {
 protected:
  // The menu's buttons as the layout has them, so a button added later is checked too.
  std::vector<Button*> MenuButtons() const {
    std::vector<Button*> buttons = LobbyMenu::Inst()->rootView->GetComponentsInChildren<Button>(true);
    EXPECT_FALSE(buttons.empty());
    return buttons;
  }

  // The views on the back key's list, from the first opened.
  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (const EscapeAction& action : EscapeSystem::Inst()->escapeActions) {
      names.emplace_back(action.view ? action.view->Type().Name() : "(gone)");
    }
    return names;
  }

  // The game service's buttons and the screens the signed-in service shows.
  static const std::map<std::string, std::string>& ServiceScreens() {
    static const std::map<std::string, std::string> screens = {
        {"GoogleServiceSystem.ShowAchievementsUI", "AchievementView"},
        {"GoogleServiceSystem.ShowLeaderboardUI", "LeaderboardView"}};
    return screens;
  }

  // The component a menu button opens: the one component its binding names, or the service's screen.
  static std::string Opens(const Button& button) {
    const std::vector<std::string> names = button.BoundOperations();
    EXPECT_EQ(names.size(), 1u) << button.gameObject().Path();
    if (names.empty()) return "";
    if (auto shown = ServiceScreens().find(names.front()); shown != ServiceScreens().end()) return shown->second;
    return names.front().substr(0, names.front().find('.'));
  }
};

TEST_F(LobbyMenuTest, EachButtonOpensItsScreenWhichTheBackKeyCloses) {
  ASSERT_TRUE(LobbyMenu::Inst()->IsActive());
  for (Button* button : MenuButtons()) {
    const std::string view = Opens(*button);
    SCOPED_TRACE(view);
    if (!ServiceScreens().contains(button->BoundOperations().front())) {
      EXPECT_EQ(button->BoundOperations(), std::vector<std::string>{view + ".Open"});
    }
    Tap(button->gameObject().Path());
    Frame();
    EXPECT_EQ(Stack(), std::vector<std::string>{view});
    Back();
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(LobbyMenu::Inst()->IsActive());
  }
  Back();
  EXPECT_EQ(Stack(), std::vector<std::string>{"EscapePopupView"});
  EXPECT_TRUE(EscapePopupView::Inst()->IsActive());
}

TEST_F(LobbyMenuTest, ScreensOpenedOneAfterAnotherCloseInReverseOrder) {
  ASSERT_TRUE(Click("ButtonWeapon"));
  ASSERT_TRUE(Click("ButtonRelic"));
  EXPECT_EQ(Stack(), (std::vector<std::string>{"WeaponView", "RelicView"}));
  Back();
  EXPECT_EQ(Stack(), std::vector<std::string>{"WeaponView"});
  EXPECT_FALSE(Visible("RelicView/RootView"));
  EXPECT_TRUE(Visible("WeaponView/RootView"));
  Back();
  EXPECT_TRUE(Stack().empty());
  Back();
  EXPECT_EQ(Stack(), std::vector<std::string>{"EscapePopupView"});
}

// Each label in each language fits on its button's face, as the game's font draws it: a word too wide
// spills over the next button (as "Achievements" did).
TEST_F(LobbyMenuTest, EveryLabelFitsItsButtonInEveryLanguage) {
  test::TextFit fit;
  for (const Button* button : MenuButtons()) {
    const float face = UiQuery::CanvasRect(button->gameObject()).width;
    for (const Text* label : button->gameObject().GetComponentsInChildren<Text>(true)) {
      const auto [width, shown] = fit.Widest(label->GetText(), label->fontSize);
      EXPECT_LE(static_cast<float>(width), face - 4.0f)
          << button->gameObject().Path() << ": \"" << shown << "\" is " << width << " wide";
    }
  }
}

}  // namespace
}  // namespace velkora
