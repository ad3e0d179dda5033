/*
 * Checks how ToggleButtonSystem walks a named group of buttons, switching each button's look and
 * the view it targets. ToggleWorld builds a scene with the system in it, and AddButton creates a
 * button and joins it to its group. State turns looks and views into one string and clears the
 * looks, so a call reports only the looks written since the previous one. GroupWalks runs a table
 * of actions through that string, with a new world for each case; the other tests cover joining,
 * separate groups, destroyed buttons, pointer clicks and layout validation.
 */
#include "screens/toggle_button_system.h"

#include "platform/scene/scene.h"
#include "screens/toggle_button_base.h"
#include "screens/toggle_view_base.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

// Adds no behaviour to the base; the tests need only a concrete view whose shown state can be
// read.
class TabView final : public ToggleViewBase<TabView> {
  VELKORA_COMPONENT(TabView)
};

// Writes its looks as "+" (chosen) or "-" (not chosen) into `looks`.
class TabButton final : public ToggleButtonBase {
  VELKORA_COMPONENT(TabButton)

 public:
  std::string looks;
  void ActiveAction() override { looks += "+"; }
  void InactiveAction() override { looks += "-"; }
};

// Groups of buttons, each with its own view unless told otherwise.
class ToggleWorld {
 public:
  ToggleWorld() { scene.CreateObject("ToggleButtonSystem")->AddComponent<ToggleButtonSystem>(); }

  // Returns the button already joined to its group and with its looks cleared. The two lists grow
  // together, with null for a missing view, because State pairs them by index.
  TabButton* AddButton(const std::string& group, int number, bool withView = true) {
    // The running count keeps names apart: the first two buttons of "Tabs" become Tabs0Button and
    // Tabs1Button.
    const std::string name = group + std::to_string(buttons.size());
    TabButton* button = scene.CreateObject(name + "Button")->AddComponent<TabButton>();
    button->toggleGroupName = group;
    button->number = number;
    if (withView) {
      GameObject* holder = scene.CreateObject(name + "View");
      GameObject* root = scene.CreateObject("RootView", holder);
      TabView* view = holder->AddComponent<TabView>();
      // Shown, so the switching, not the start, decides what shows.
      root->SetActive(true);
      button->targetToggleView = view;
      views.push_back(view);
    } else {
      views.push_back(nullptr);
    }
    buttons.push_back(button);
    // Called by hand, as no frames run here. Joining writes the unchosen look, which is wiped next
    // so that it does not show up in a later State.
    button->LateStart();
    button->looks.clear();
    return button;
  }

  // One letter per button: its looks since the last call, then "V" (view shown), "v" (hidden) or "."
  // (no view), separated by spaces.
  std::string State() {
    std::string out;
    for (size_t i = 0; i < buttons.size(); ++i) {
      if (!out.empty()) out += " ";
      // A chosen button with a shown view gives "+V", an unchosen one without a view "-.", and an
      // untouched one just "V".
      out += buttons[i]->looks + (views[i] ? (views[i]->ActiveSelf() ? "V" : "v") : ".");
      buttons[i]->looks.clear();
    }
    return out;
  }

  ToggleButtonSystem& System() { return *ToggleButtonSystem::Inst(); }

  Scene scene;
  std::vector<TabButton*> buttons;
  std::vector<TabView*> views;
};

TEST(ToggleButtonSystem, JoiningGivesTheUnchosenLookAndLeavesTheViewAlone) {
  ToggleWorld world;
  TabButton* button = world.AddButton("Tabs", 1);
  button->LateStart();  // the second pass of the late start
  EXPECT_EQ(world.State(), "-V");
  ASSERT_EQ(world.System().toggleButtons.at("Tabs").size(), 1u) << "one place however often it joins";
}

struct ToggleCase {
  std::string name;
  std::vector<bool> withView;  // the buttons of group "Tabs", numbered 1, 2, 3...
  std::string action;          // "click N", "number N", "active N", "inactive N", "all", "all Other"
  std::string state;
};

TEST(ToggleButtonSystem, GroupWalks) {
  // A missing sign in the expected state, as in "V . V", means that neither look was applied to
  // the button, which is stricter than its ending up unchosen.
  const std::vector<ToggleCase> cases = {
      {"a click chooses that button and its view, the others not", {true, true, true}, "click 2", "-v +V -v"},
      {"a click on a button without a view changes nothing", {true, false, true}, "click 2", "V . V"},
      {"buttons without a view are left out of a click on another", {true, false, true}, "click 1", "+V . -v"},
      {"by number: every button carrying it is chosen", {true, true, true}, "number 3", "-v -v +V"},
      {"by a number nobody carries: all unchosen", {true, true}, "number 7", "-v -v"},
      {"one button by number, the others untouched", {true, true, true}, "active 2", "V +V V"},
      {"one button by a number nobody carries", {true, true}, "active 9", "V V"},
      {"one button by number, without a view: its look only", {false, true}, "active 1", "+. V"},
      {"one button unchosen", {true, true}, "inactive 1", "-v V"},
      {"one button without a view unchosen: its look only", {false, true}, "inactive 1", "-. V"},
      {"all of a group unchosen", {true, false, true}, "all", "-v . -v"},
      {"a group with no buttons: nothing", {true, true}, "all Other", "V V"},
  };
  for (const ToggleCase& c : cases) {
    ToggleWorld world;
    // Numbers follow position from 1, so button 2 is buttons[1] and also carries number 2.
    for (size_t i = 0; i < c.withView.size(); ++i) world.AddButton("Tabs", static_cast<int>(i) + 1, c.withView[i]);
    // The result is dropped; the call only clears the looks, so the comparison sees the action
    // alone.
    world.State();
    const std::string verb = c.action.substr(0, c.action.find(' '));
    // A bare "all" leaves this empty and later falls back to "Tabs", while "all Other" names a
    // group that no button joined.
    const std::string rest = c.action.find(' ') == std::string::npos ? "" : c.action.substr(c.action.find(' ') + 1);
    ToggleButtonSystem& system = world.System();
    if (verb == "click") {
      system.ClickToggleButton(*world.buttons[std::stoul(rest) - 1]);
    } else if (verb == "number") {
      system.ActiveToggleViewByNameNumber("Tabs", std::stoi(rest));
    } else if (verb == "active") {
      system.ActiveToggleButton("Tabs", std::stoi(rest));
    } else if (verb == "inactive") {
      system.InactiveToggleButton(*world.buttons[std::stoul(rest) - 1]);
    } else {
      system.InactiveAllToggleBy(rest.empty() ? "Tabs" : rest);
    }
    EXPECT_EQ(world.State(), c.state) << c.name;
  }
}

TEST(ToggleButtonSystem, GroupsDoNotTouchEachOther) {
  ToggleWorld world;
  world.AddButton("Tabs", 1);
  world.AddButton("Tabs", 2);
  // Carries the same number as the first tab, so only the group name tells them apart.
  world.AddButton("Sort", 1);
  world.State();
  world.System().ClickToggleButton(*world.buttons[0]);
  EXPECT_EQ(world.State(), "+V -v V");
}

TEST(ToggleButtonSystem, AButtonDestroyedAfterJoiningDropsOut) {
  ToggleWorld world;
  world.AddButton("Tabs", 1);
  world.AddButton("Tabs", 2);
  world.scene.Destroy(&world.buttons[1]->gameObject());
  world.scene.FlushDestroyed();
  // These lists hold raw pointers, so both entries must go before State would read the destroyed
  // button.
  world.buttons.pop_back();
  world.views.pop_back();
  world.State();
  world.System().ActiveToggleViewByNameNumber("Tabs", 1);
  EXPECT_EQ(world.State(), "+V");
  EXPECT_EQ(world.System().toggleButtons.at("Tabs").size(), 1u);
}

TEST(ToggleButtonSystem, APointerClickOnTheButtonSwitchesItsGroup) {
  ToggleWorld world;
  world.AddButton("Tabs", 1);
  TabButton* second = world.AddButton("Tabs", 2);
  world.State();
  second->OnPointerClick({});
  EXPECT_EQ(world.State(), "-v +V");
}

TEST(ToggleButtonSystem, ATargetWithoutAToggleViewIsALayoutFault) {
  ToggleWorld world;
  TabButton* button = world.AddButton("Tabs", 1, false);
  // The field accepts a component that is not a toggle view, so the mismatch is reported only when
  // Validate runs.
  button->targetToggleView = world.scene.CreateObject("Plain")->AddComponent<ToggleButtonSystem>();
  std::vector<std::string> faults;
  button->Validate(faults);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0], "targetToggleView: Plain holds no toggle view");
}

}  // namespace
}  // namespace velkora
