#include "shell/auto_inactive.h"

#include "platform/loop/main_loop.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace velkora {
namespace {

// Unpaced virtual time: frame n runs at exactly n / 30 game seconds.
class StillClock final : public RealClock {
 public:
  int64_t NowNanoseconds() override { return 0; }
  void SleepUntil(int64_t) override {}
};

enum class Action { Show, Hide, HideAndShow, ReenableComponent };

struct Step {
  int64_t afterFrame;  // done between this frame and the next, as game code of that frame would
  Action action;
};

struct HideCase {
  std::string name;
  float inactiveTime;
  std::vector<Step> steps;
  int64_t hiddenFromFrame;  // after the last step: shown up to the frame before, hidden from this one on
  bool viaParent = false;   // shown and hidden through its parent, the hint itself starting active
  friend void PrintTo(const HideCase& c, std::ostream* out) { *out << c.name; }
};

class AutoInactiveTest : public ::testing::TestWithParam<HideCase> {};

TEST_P(AutoInactiveTest, HidesItsObjectInactiveTimeAfterTheLatestShowing) {
  const HideCase& c = GetParam();
  Scene scene;
  GameObject* parent = scene.CreateObject("Popup");
  GameObject* hint = scene.CreateObject("Hint", parent);
  GameObject* shown = c.viaParent ? parent : hint;
  shown->SetActive(false);
  auto* autoInactive = hint->AddComponent<AutoInactive>();
  autoInactive->inactiveTime = c.inactiveTime;
  StillClock clock;
  MainLoop loop(scene, LoopSettings{ClockMode::Virtual, 30}, clock);

  size_t next = 0;
  for (int64_t frame = 0; frame <= c.hiddenFromFrame + 10; ++frame) {
    loop.RunFrame();
    if (next == c.steps.size() && frame > c.steps.back().afterFrame) {
      EXPECT_EQ(hint->ActiveSelf(), frame < c.hiddenFromFrame) << "frame " << frame;
    }
    for (; next < c.steps.size() && c.steps[next].afterFrame == frame; ++next) {
      switch (c.steps[next].action) {
        case Action::Show:
          shown->SetActive(true);
          break;
        case Action::Hide:
          shown->SetActive(false);
          break;
        case Action::HideAndShow:
          shown->SetActive(false);
          shown->SetActive(true);
          break;
        case Action::ReenableComponent:
          autoInactive->SetEnabled(false);
          autoInactive->SetEnabled(true);
          break;
      }
    }
  }
  // Only its own object is hidden.
  EXPECT_TRUE(parent->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Showings, AutoInactiveTest,
    ::testing::Values(
        HideCase{"ShownOnce", 0.3f, {{0, Action::Show}}, 9},
        // 0.2 s after the first showing, the 0.3 s count again from the second.
        HideCase{"ShownAgainWithinTheWait", 0.3f, {{0, Action::Show}, {6, Action::HideAndShow}}, 15},
        HideCase{"HiddenByOthersThenShownAgain", 0.3f, {{0, Action::Show}, {3, Action::Hide}, {6, Action::Show}}, 15},
        HideCase{"ShownAgainAfterItHid", 0.3f, {{0, Action::Show}, {12, Action::Show}}, 21},
        // Activating an object that is already shown is no new showing.
        HideCase{"ActivatedWhileShown", 0.3f, {{0, Action::Show}, {6, Action::Show}}, 9},
        HideCase{"ShownWithItsParent", 0.3f, {{0, Action::Show}}, 9, true},
        // Disabling the component alone keeps its wait running; enabling it again must not leave two.
        HideCase{"ComponentEnabledAgain", 0.3f, {{0, Action::Show}, {6, Action::ReenableComponent}}, 15},
        HideCase{"LongerTime", 1.0f, {{0, Action::Show}}, 30}),
    [](const ::testing::TestParamInfo<HideCase>& info) { return info.param.name; });

}  // namespace
}  // namespace velkora
