#pragma once
// Sits on an enemy's "TargetingArea" child, whose box trigger is the enemy's attack range, and tells
// the enemy up its parent chain what enters and leaves it. The physics world sends the exits of an
// object hidden or destroyed inside the range, so a trap that falls there leaves the enemy's list.

#include "platform/scene/component.h"

namespace velkora {

class TargetingArea final : public Component {
  VELKORA_COMPONENT(TargetingArea)

 public:
  void OnTriggerEnter2D(Area2D& other) override;
  void OnTriggerExit2D(Area2D& other) override;
};

}  // namespace velkora
