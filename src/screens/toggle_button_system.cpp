/*
 * Turns requests about a toggle group into ActiveAction and InactiveAction calls on its buttons
 * and their views. A group comes into being in the map when its first button is added, and later
 * requests look it up through Group. Requests for a whole group go through Switch with a predicate
 * that picks the chosen buttons, while the single-button calls act on their button directly.
 */
#include "screens/toggle_button_system.h"

#include "screens/toggle_button_base.h"
#include "screens/toggle_view_base.h"

#include <algorithm>

namespace velkora {

namespace {

void Choose(ToggleButtonBase& button, IToggleViewBase& view) {
  button.ActiveAction();
  view.ActiveAction();
}

void Unchoose(ToggleButtonBase& button, IToggleViewBase& view) {
  button.InactiveAction();
  view.InactiveAction();
}

// Every button of `group` that has a view: chosen where `chosen` says so, else not.
template <class Chosen>
void Switch(const std::vector<Ref<ToggleButtonBase>>& group, Chosen chosen) {
  // A copy: a button's look or view may make or remove buttons.
  const std::vector<Ref<ToggleButtonBase>> buttons = group;
  for (const Ref<ToggleButtonBase>& ref : buttons) {
    ToggleButtonBase* button = ref.Get();
    // The handle is checked again although Group has dropped the dead ones: the action of an
    // earlier button in this same walk may have destroyed this one.
    IToggleViewBase* view = button ? button->TargetView() : nullptr;
    if (!view) continue;
    if (chosen(*button)) {
      Choose(*button, *view);
    } else {
      Unchoose(*button, *view);
    }
  }
}

}  // namespace

// Returns the map's own vector, so the dead handles dropped here stay dropped. An unknown name
// gives null and makes no entry; a group whose buttons are all gone gives an empty vector.
std::vector<Ref<ToggleButtonBase>>* ToggleButtonSystem::Group(std::string_view groupName) {
  auto found = toggleButtons.find(groupName);
  if (found == toggleButtons.end()) return nullptr;
  std::erase_if(found->second, [](const Ref<ToggleButtonBase>& button) { return !button; });
  return &found->second;
}

void ToggleButtonSystem::AddToggleButton(ToggleButtonBase& button) {
  button.InactiveAction();
  // The first button with a new group name creates the group here.
  std::vector<Ref<ToggleButtonBase>>& group = toggleButtons[button.toggleGroupName];
  const Ref<ToggleButtonBase> ref(&button);
  if (std::find(group.begin(), group.end(), ref) == group.end()) group.push_back(ref);
}

void ToggleButtonSystem::ClickToggleButton(ToggleButtonBase& target) {
  // A button with nothing to show keeps its group as it is.
  if (!target.TargetView()) return;
  if (auto* group = Group(target.toggleGroupName)) {
    // Compared by address, so another button of the group with the same number is still switched
    // off.
    Switch(*group, [&target](const ToggleButtonBase& button) { return &button == &target; });
  }
}

void ToggleButtonSystem::ActiveToggleViewByNameNumber(const std::string& groupName, int number) {
  if (auto* group = Group(groupName)) {
    Switch(*group, [number](const ToggleButtonBase& button) { return button.number == number; });
  }
}

void ToggleButtonSystem::ActiveToggleButton(const std::string& groupName, int number) {
  auto* group = Group(groupName);
  if (!group) return;
  for (const Ref<ToggleButtonBase>& ref : *group) {
    if (ref->number != number) continue;
    ToggleButtonBase& button = *ref;
    button.ActiveAction();
    if (IToggleViewBase* view = button.TargetView()) view->ActiveAction();
    // Leaving right after the actions matters: they may add or remove buttons, and the loop walks
    // the group's own vector, not a copy.
    return;
  }
}

void ToggleButtonSystem::InactiveToggleButton(ToggleButtonBase& button) {
  button.InactiveAction();
  if (IToggleViewBase* view = button.TargetView()) view->InactiveAction();
}

void ToggleButtonSystem::InactiveAllToggleBy(const std::string& groupName) {
  if (auto* group = Group(groupName)) {
    Switch(*group, [](const ToggleButtonBase&) { return false; });
  }
}

}  // namespace velkora
