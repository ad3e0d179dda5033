#pragma once
// A UTF-8 text drawn in the object's rect by the renderer's font (which has the Korean and Japanese
// glyphs): size, alignment, wrapping and colour. A layout's texts are localisation keys; the widget
// keeps whatever it was given until the start-up (or game code) sets the shown text.
//
// Not a raycast target unless a layout says so: labels let presses through to their button anyway,
// and a stray full-screen caption should not swallow the battle's touches.

#include "platform/render/draw_list.h"
#include "platform/ui/graphic.h"

#include <string>

namespace velkora {

class Text final : public Graphic {
  VELKORA_COMPONENT(Text)

 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 24.0f;  // canvas units per line
  TextAlign alignment = TextAlign::Center;
  TextVerticalAlign verticalAlignment = TextVerticalAlign::Middle;
  bool wrap = true;

  void Fields(FieldVisitor& v) override;

  const std::string& GetText() const { return text; }
  void SetText(std::string value) { text = std::move(value); }

  void Draw(DrawList& list, const CanvasNode& node) override;
};

}  // namespace velkora
