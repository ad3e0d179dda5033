#pragma once
// Hides its own object `inactiveTime` game seconds after the object was last shown: a flash of a hint
// or a hit mark that needs no one to take it down. Showing it again before then starts the wait anew.
// "Shown" means becoming visible (the object or a parent activated, or this component enabled);
// activating an object that is already visible changes nothing, as it does for every component.

#include "platform/scene/component.h"

namespace velkora {

class Task;

class AutoInactive final : public Component {
  VELKORA_COMPONENT(AutoInactive)

 public:
  float inactiveTime = 0.3f;

  void Fields(FieldVisitor& v) override;

  void OnEnable() override;

 private:
  Task HideAfterWait();
};

}  // namespace velkora
