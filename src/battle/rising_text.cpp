/*
 * Each update takes riseSpeed times the frame's delta off the anchored y, so at speed 60 a 0.02 s
 * frame moves the widget 1.2 units.
 */
#include "battle/rising_text.h"

#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/ui/rect_transform.h"

namespace velkora {

void RisingText::Fields(FieldVisitor& v) { v("riseSpeed", riseSpeed); }

void RisingText::Update() {
  // Canvas y grows downwards.
  if (auto* rect = gameObject().GetComponent<RectTransform>()) rect->anchoredPosition.y -= riseSpeed * time().deltaTime;
}

}  // namespace velkora
