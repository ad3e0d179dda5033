/*
 * Connects a button to the toggle system: it joins at LateStart and reports each click there,
 * leaving the response to the system. TargetView finds the view the button belongs to, and
 * Validate uses the same lookup to report a wrong target.
 */
#include "screens/toggle_button_base.h"

#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "screens/toggle_button_system.h"
#include "screens/toggle_view_base.h"

namespace velkora {

void ToggleButtonBase::Fields(FieldVisitor& v) {
  v("number", number);
  v("toggleGroupName", toggleGroupName);
  v("targetToggleView", targetToggleView);
}

void ToggleButtonBase::Validate(std::vector<std::string>& faults) const {
  // An unset target is accepted; only one that is set but leads to no toggle view is a fault.
  if (targetToggleView && !TargetView()) {
    faults.push_back("targetToggleView: " + targetToggleView->gameObject().Path() + " holds no toggle view");
  }
}

IToggleViewBase* ToggleButtonBase::TargetView() const {
  Component* target = targetToggleView.Get();
  if (!target) return nullptr;
  // The target may itself be the toggle view; otherwise any component on its object that
  // implements the interface is used.
  if (auto* view = dynamic_cast<IToggleViewBase*>(target)) return view;
  return target->gameObject().GetComponent<IToggleViewBase>();
}

void ToggleButtonBase::LateStart() {
  if (ToggleButtonSystem* system = ToggleButtonSystem::Inst()) {
    system->AddToggleButton(*this);
  } else {
    Log::Format("{}: no ToggleButtonSystem to join group \"{}\"", gameObject().Path(), toggleGroupName);
  }
}

void ToggleButtonBase::OnPointerClick(const PointerEvent&) {
  // Without a system the click is ignored; the missing system was logged at LateStart.
  if (ToggleButtonSystem* system = ToggleButtonSystem::Inst()) system->ClickToggleButton(*this);
}

}  // namespace velkora
