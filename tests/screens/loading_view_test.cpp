/*
 * Runs the loading cover through simulated time and checks when the action it was given runs.
 * FadeOpen shows the view and starts the fade-in; at its end the action runs once and the fade-out
 * starts, and the view closes when that is over. Action notes the state of the cover at the moment
 * it is called, so runs tells both the order and whether the screen was hidden.
 */
#include "screens/loading_view.h"

#include "platform/anim/animator.h"
#include "platform/log.h"
#include "platform/ui/canvas_group.h"
#include "screens/escape_popup_view.h"
#include "view_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

class LoadingViewTest : public test::ViewTest {
 protected:
  // The base fixture is constructed first, so the view already exists when these references are
  // bound.
  LoadingView& loading = *LoadingView::Inst();
  Animator& ani = *loading.ani;
  // What each action saw of the cover when it ran: "name covered" or "name uncovered".
  std::vector<std::string> runs;

  std::function<void()> Action(const std::string& name) {
    return [this, name] {
      const bool covered = ani.CurrentState() == loading.fadeInAniName && ani.IsFinished() && Alpha() == 1.0f;
      runs.push_back(name + (covered ? " covered" : " uncovered"));
    };
  }
  float Alpha() const { return loading.rootView->GetComponent<CanvasGroup>()->alpha; }
};

TEST_F(LoadingViewTest, TheActionRunsOnceUnderTheFullCoverThenTheCoverLifts) {
  loading.FadeOpen(Action("load"));
  EXPECT_TRUE(loading.IsActive());
  EXPECT_TRUE(runs.empty()) << "the action waits for the fade-in";
  // The fade-in is still going after 0.25 seconds and over by 0.35, so the action must run between
  // the two checks.
  Seconds(0.25);
  EXPECT_TRUE(runs.empty());
  Seconds(0.1);
  EXPECT_EQ(runs, (std::vector<std::string>{"load covered"}));
  EXPECT_FALSE(loading.nextAction);
  EXPECT_LT(Alpha(), 1.0f) << "lifting";
  Seconds(0.4);
  EXPECT_FALSE(loading.IsActive()) << "closed after the fade-out";
  EXPECT_EQ(ani.CurrentState(), loading.fadeOutName);
  EXPECT_EQ(runs.size(), 1u);
}

TEST_F(LoadingViewTest, ASecondRequestWhileOneIsPendingIsRefusedWithTheLogLine) {
  LogCapture log;
  loading.FadeOpen(Action("first"));
  loading.FadeOpen(Action("second"));
  // Long enough for a queued action to run as well: the second one is dropped, not kept for later.
  Seconds(1.0);
  EXPECT_EQ(runs, (std::vector<std::string>{"first covered"}));
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"ssssssssssssssssssss"}));
  EXPECT_FALSE(loading.IsActive());
}

TEST_F(LoadingViewTest, OnceTheActionRanANewRequestCoversTheScreenAgain) {
  loading.FadeOpen(Action("first"));
  // Past the fade-in but before the fade-out ends, so the second request meets a cover that is
  // still lifting.
  Seconds(0.4);
  ASSERT_EQ(runs.size(), 1u);
  // Uncovering now; the new request starts over with the fade-in.
  loading.FadeOpen(Action("second"));
  EXPECT_EQ(ani.CurrentState(), loading.fadeInAniName);
  Seconds(0.35);
  EXPECT_EQ(runs, (std::vector<std::string>{"first covered", "second covered"}));
  Seconds(0.4);
  EXPECT_FALSE(loading.IsActive());
}

TEST_F(LoadingViewTest, TheBackKeyLeavesTheCoverAlone) {
  loading.FadeOpen(Action("load"));
  Back();
  EXPECT_TRUE(loading.IsActive());
  EXPECT_TRUE(EscapePopupView::Inst()->IsActive()) << "the key acts as if the cover were not there";
}

}  // namespace
}  // namespace velkora
