#pragma once
// Moves a widget up the screen while it is shown, as a damage number drifts off the enemy it hit; its
// clip fades and pops it, since clips move only world objects.

#include "platform/scene/component.h"

namespace velkora {

class RisingText final : public Component {
  VELKORA_COMPONENT(RisingText)

 public:
  float riseSpeed = 60;  // canvas units per second

  void Fields(FieldVisitor& v) override;
  void Update() override;
};

}  // namespace velkora
