/*
 * Lists a widget's fields and multiplies its drawing colour; the node's alpha scales only the
 * alpha channel.
 */
#include "platform/ui/graphic.h"

namespace velkora {

void Graphic::Fields(FieldVisitor& v) {
  v("color", color);
  v("raycastTarget", raycastTarget);
}

Color Graphic::DrawColor(const CanvasNode& node) const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * node.alpha};
}

}  // namespace velkora
