#pragma once
// A button of a toggle group: a click on it makes it and its view the chosen one of the group and
// every other button of the group and its view not chosen (see ToggleButtonSystem). It joins its group
// at the late start, after the records are loaded. Concrete buttons give the chosen and the unchosen
// look.
//
// `targetToggleView` names the object of the view it switches; the view is the first component there
// that is a toggle view. A button without one keeps out of its group's switching.

#include "platform/scene/component.h"
#include "platform/ui/pointer_events.h"
#include "shell/i_late_start.h"

#include <string>
#include <vector>

namespace velkora {

class IToggleViewBase;

class ToggleButtonBase : public Component, public ILateStart, public PointerClickHandler {
 public:
  int number = 1;
  std::string toggleGroupName;
  Ref<Component> targetToggleView;

  void Fields(FieldVisitor& v) override;
  void Validate(std::vector<std::string>& faults) const override;

  virtual void ActiveAction() = 0;
  virtual void InactiveAction() = 0;

  // Null when no view is set or its object holds none.
  IToggleViewBase* TargetView() const;

  void LateStart() override;
  void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace velkora
