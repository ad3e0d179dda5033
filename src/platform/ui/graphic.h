#pragma once
// The base of the widgets that draw something (Image, Text): a colour, and whether the pointer can
// hit them. The colour drawn is `color` times the tint a Button applies times the CanvasGroups' alpha.

#include "platform/geometry.h"
#include "platform/scene/component.h"
#include "platform/ui/canvas_element.h"

namespace velkora {

class Graphic : public Component, public CanvasElement {
 public:
  Color color;
  // A raycast target takes the pointer where it is drawn (even fully transparent, as a touch panel).
  bool raycastTarget = true;

  void Fields(FieldVisitor& v) override;

  // A multiplier kept apart from `color`, so game code and a Button can each set theirs.
  void SetTint(Color tint) { tint_ = tint; }
  Color Tint() const { return tint_; }

  // `color` x tint x alpha.
  Color DrawColor(const CanvasNode& node) const;

 private:
  Color tint_;
};

}  // namespace velkora
