#pragma once
// Toggle groups: buttons by group name, each switching a view, of which one at a time is chosen.
//
// Every walk goes over a group's buttons in the order they joined and leaves a button without a view
// untouched. A group name with no buttons does nothing, and so does a number no button of the group
// carries. A button that is asked for by itself (ActiveToggleButton, InactiveToggleButton) changes
// its own look even when it has no view.

#include "platform/scene/handle.h"
#include "shell/simple_static_mono.h"

#include <map>
#include <string>
#include <vector>

namespace velkora {

class ToggleButtonBase;

class ToggleButtonSystem final : public SimpleStaticMono<ToggleButtonSystem> {
  VELKORA_COMPONENT(ToggleButtonSystem)

 public:
  std::map<std::string, std::vector<Ref<ToggleButtonBase>>, std::less<>> toggleButtons;

  // Gives the button its unchosen look (its view is left as it is) and appends it to its group. A
  // button already in the group keeps its place: a button the late start reaches twice joins once.
  void AddToggleButton(ToggleButtonBase& button);
  // The button and its view chosen, every other button of its group and its view not; a click on a
  // button without a view changes nothing in its group.
  void ClickToggleButton(ToggleButtonBase& target);
  // The same over the named group, where every button carrying `number` counts as chosen.
  void ActiveToggleViewByNameNumber(const std::string& groupName, int number);
  // The first button of the group carrying `number`, and its view, chosen; the others are untouched.
  void ActiveToggleButton(const std::string& groupName, int number);
  void InactiveToggleButton(ToggleButtonBase& button);
  void InactiveAllToggleBy(const std::string& groupName);

 private:
  // The group's live buttons, with those destroyed since they joined dropped; null for no group.
  std::vector<Ref<ToggleButtonBase>>* Group(std::string_view groupName);
};

}  // namespace velkora
