/*
 * Checks how the back key works through the list of open views. Opening a view appends its close
 * action to EscapeSystem's list and closing it removes that action; a released key runs the latest
 * action, or opens the exit popup when none is left. EscapeWorld supplies the game's views plus
 * two plain ones, and scripted steps compare the list after each action.
 */
#include "screens/escape_system.h"

#include "platform/log.h"
#include "screens/base_view_escape_static.h"
#include "screens/escape_popup_view.h"
#include "screens/lock_view.h"
#include "view_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace velkora {
namespace {

class ViewA final : public BaseViewEscapeStatic<ViewA> {
  VELKORA_COMPONENT(ViewA)
};
class ViewB final : public BaseViewEscapeStatic<ViewB> {
  VELKORA_COMPONENT(ViewB)
};

// The game's views and the two test views A and B.
class EscapeWorld : public test::ViewWorld {
 public:
  EscapeWorld() {
    a = AddView<ViewA>("ViewA");
    b = AddView<ViewB>("ViewB");
  }

  template <class V>
  V* AddView(const std::string& name) {
    GameObject* holder = scene.CreateObject(name, canvas);
    // The child is made before the component is added, because it is the part a view shows and
    // hides.
    scene.CreateObject("RootView", holder);
    return holder->AddComponent<V>();
  }

  // The back key's list by view: "A B" when A was opened before B.
  std::string Stack() const {
    static const std::map<std::string_view, std::string> names = {
        {"ViewA", "A"}, {"ViewB", "B"}, {"EscapePopupView", "Exit"}};
    std::string out;
    for (const EscapeAction& action : EscapeSystem::Inst()->escapeActions) {
      if (!out.empty()) out += " ";
      out += action.view ? names.at(action.view->Type().Name()) : "(gone)";
    }
    return out;
  }

  void Run(const std::string& step) {
    if (step == "back") {
      Back();
    } else if (step == "open A") {
      a->Open();
    } else if (step == "open B") {
      b->Open();
    } else if (step == "close A") {
      a->Close();
    } else if (step == "lock") {
      LockView::Inst()->InitOpen("잠시만 기다려 주세요");
    } else if (step == "destroy B") {
      scene.Destroy(&b->gameObject());
      // Destroy alone is not enough: the flush completes the removal, after which the action's
      // reference to the view reads as null. The member b dangles from here on and must not be
      // used by a later step.
      scene.FlushDestroyed();
    } else {
      FAIL() << "unknown step " << step;
    }
  }

  ViewA* a = nullptr;
  ViewB* b = nullptr;
};

class EscapeSystemTest : public ::testing::Test, public EscapeWorld {};

struct Step {
  std::string action;
  std::string stackAfter;
};

struct BackKeyCase {
  std::string name;
  std::vector<Step> steps;
};

TEST(EscapeSystem, BackKeyOrders) {
  const std::vector<BackKeyCase> cases = {
      {"no view open: the exit popup opens, the next press closes it", {{"back", "Exit"}, {"back", ""}}},
      {"views close in reverse order of opening, then the exit popup opens",
       {{"open A", "A"}, {"open B", "A B"}, {"back", "A"}, {"back", ""}, {"back", "Exit"}}},
      {"opening an open view does not move it up",
       {{"open A", "A"}, {"open B", "A B"}, {"open A", "A B"}, {"back", "A"}, {"back", ""}}},
      {"a view closed by its own button leaves the list",
       {{"open A", "A"}, {"open B", "A B"}, {"close A", "B"}, {"back", ""}}},
      {"closing a closed view changes nothing", {{"open B", "B"}, {"close A", "B"}, {"back", ""}}},
      {"the lock is not on the list, and the key acts on the views beneath it",
       {{"open A", "A"}, {"lock", "A"}, {"back", ""}}},
      {"a view destroyed while open does not keep the key",
       {{"open A", "A"}, {"open B", "A B"}, {"destroy B", "A (gone)"}, {"back", ""}}},
  };
  for (const BackKeyCase& c : cases) {
    // Each case gets a world of its own, so no list or open view carries over.
    EscapeWorld world;
    for (const Step& step : c.steps) {
      world.Run(step.action);
      EXPECT_EQ(world.Stack(), step.stackAfter) << c.name << ", after " << step.action;
    }
    // The views must agree with the list at the end. Searching for single names works because
    // neither "B", "Exit" nor "(gone)" contains an 'A'.
    EXPECT_EQ(world.a->IsActive(), world.Stack().find('A') != std::string::npos) << c.name;
    EXPECT_EQ(EscapePopupView::Inst()->IsActive(), world.Stack().find("Exit") != std::string::npos) << c.name;
  }
}

TEST_F(EscapeSystemTest, ViewsShowWhatTheListSays) {
  a->Open();
  b->Open();
  EXPECT_TRUE(Visible("ViewA/RootView"));
  EXPECT_TRUE(Visible("ViewB/RootView"));
  Back();
  EXPECT_TRUE(Visible("ViewA/RootView"));
  EXPECT_FALSE(Visible("ViewB/RootView"));
  // The view component itself stays active and keeps ticking while hidden.
  EXPECT_TRUE(b->gameObject().ActiveInHierarchy());
}

TEST_F(EscapeSystemTest, TheKeyActsWhenItComesUp) {
  PushKey(SDL_KEYDOWN);
  Frame();
  EXPECT_FALSE(EscapePopupView::Inst()->IsActive()) << "held down";
  PushKey(SDL_KEYUP);
  Frame();
  EXPECT_TRUE(EscapePopupView::Inst()->IsActive()) << "released";
  // A frame without new events: if the release still counted, the popup would close again.
  Frame();
  EXPECT_TRUE(EscapePopupView::Inst()->IsActive()) << "a release counts in its own frame only";
}

TEST_F(EscapeSystemTest, SeveralReleasesInOneFrameActOnce) {
  a->Open();
  b->Open();
  // Two releases with two views open: acting once per release would empty the list, while acting
  // once per frame leaves A.
  PushKey(SDL_KEYUP);
  PushKey(SDL_KEYUP);
  Frame();
  EXPECT_EQ(Stack(), "A");
}

// Both systems stay in the scene. If each acted on the key, the first would open the exit popup
// and the second would close it at once, so an open popup shows that only one did.
TEST_F(EscapeSystemTest, OnlyTheLatestEscapeSystemActs) {
  EscapeSystem* first = EscapeSystem::Inst();
  GameObject* second = scene.CreateObject("SecondEscapeSystem", canvas);
  second->AddComponent<EscapeSystem>();
  ASSERT_NE(EscapeSystem::Inst(), first);
  Back();
  EXPECT_TRUE(EscapePopupView::Inst()->IsActive());
  EXPECT_EQ(Stack(), "Exit");
}

TEST_F(EscapeSystemTest, EqualActionsNameTheSameViewAndOperation) {
  EXPECT_EQ(a->CloseAction(), a->CloseAction());
  EXPECT_FALSE(a->CloseAction() == b->CloseAction());
  // The same view with a different operation, which shows that equality looks at both parts.
  EscapeAction open = EscapeAction::Of<BaseViewStatic<ViewA>>(*a, &BaseViewStatic<ViewA>::Open);
  EXPECT_FALSE(a->CloseAction() == open);
}

// The list is a convenience for the key, not a condition for opening: without a system the view
// still opens and closes, and the log says once what is missing.
TEST_F(EscapeSystemTest, ViewsWithoutAnEscapeSystemStillOpenAndSayWhy) {
  LogCapture log;
  scene.Destroy(&EscapeSystem::Inst()->gameObject());
  scene.FlushDestroyed();
  ASSERT_EQ(EscapeSystem::Inst(), nullptr);
  a->Open();
  EXPECT_TRUE(a->IsActive());
  EXPECT_EQ(log.Count("no EscapeSystem"), 1);
  a->Close();
  EXPECT_FALSE(a->IsActive());
}

}  // namespace
}  // namespace velkora
