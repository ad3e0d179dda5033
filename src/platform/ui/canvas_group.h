#pragma once
// Settings for an object and everything under it: `alpha` multiplies the colours drawn (fades), and
// the pointer can be let through (`blocksRaycasts` false: nothing in the group can be hit) or the
// widgets turned off (`interactable` false: buttons and input fields show disabled and ignore clicks).
// Groups nest: alphas multiply, and any group on the path that says no wins.

#include "platform/scene/component.h"

namespace velkora {

class CanvasGroup final : public Component {
  VELKORA_COMPONENT(CanvasGroup)

 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  void Fields(FieldVisitor& v) override;

  // Products and conjunctions of the enabled groups on `object` and its ancestors.
  static float AlphaAt(const GameObject& object);
  static bool InteractableAt(const GameObject& object);
  static bool BlocksRaycastsAt(const GameObject& object);
};

}  // namespace velkora
