/*
 * Answers what the groups on an object's path add up to by climbing its parents at each call and
 * folding every enabled group into one value. With no group on the path the results are 1, true
 * and true.
 */
#include "platform/ui/canvas_group.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"

#include <algorithm>

namespace velkora {

namespace {

// Calls `fn` for every enabled group from `object` up to its canvas.
template <class Fn>
void ForEachGroupAbove(const GameObject& object, Fn&& fn) {
  for (const GameObject* o = &object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      // Scans all components rather than fetching one, so several groups on the same object all
      // count.
      if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->Enabled()) fn(*group);
    }
    // Checked after the canvas object's own groups were visited; groups above it have no effect.
    if (o->GetComponent<Canvas>()) break;
  }
}

}  // namespace

void CanvasGroup::Fields(FieldVisitor& v) {
  v("alpha", alpha);
  v("interactable", interactable);
  v("blocksRaycasts", blocksRaycasts);
}

float CanvasGroup::AlphaAt(const GameObject& object) {
  float alpha = 1.0f;
  // Clamping each factor stops an alpha of 1.5 from brightening a faded parent: with 0.5 above,
  // the result stays 0.5.
  ForEachGroupAbove(object, [&](const CanvasGroup& g) { alpha *= std::clamp(g.alpha, 0.0f, 1.0f); });
  return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
  bool interactable = true;
  ForEachGroupAbove(object, [&](const CanvasGroup& g) { interactable = interactable && g.interactable; });
  return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
  bool blocks = true;
  ForEachGroupAbove(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
  return blocks;
}

}  // namespace velkora
