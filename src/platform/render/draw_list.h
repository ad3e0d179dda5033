#pragma once
// One frame's drawing, in order: world sprites first (already placed through the camera), then the
// interface in hierarchy order. Producers (sprite renderers, widgets) append; a Renderer consumes it.
// Coordinates are reference-canvas units (1280x720), origin at the top left, y downwards; the renderer
// scales them into the letterboxed output.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/geometry.h"

namespace velkora {

// Index of a sprite in the SpriteLibrary; kNoSprite draws nothing.
using SpriteId = int32_t;
inline constexpr SpriteId kNoSprite = -1;

enum class FillMethod : uint8_t { Simple, Horizontal, Vertical, Radial360 };

struct DrawSpriteCommand {
  SpriteId sprite = kNoSprite;
  Rect dest;  // x, y = top-left corner on the canvas; width, height in canvas units
  Vec2 pivot{0.5f, 0.5f};  // rotation centre, as a fraction of dest
  float rotation = 0.0f;  // degrees, clockwise on screen
  bool flipX = false;
  bool flipY = false;
  Color tint;
  FillMethod fill = FillMethod::Simple;
  float fillAmount = 1.0f;  // 0..1 for the filled methods (cool-downs)
  bool fillClockwise = true;
};

struct DrawRectCommand {
  Rect dest;
  Color color;
};

enum class TextAlign : uint8_t { Left, Center, Right };
enum class TextVerticalAlign : uint8_t { Top, Middle, Bottom };

struct DrawTextCommand {
  std::string text;  // UTF-8
  Rect box;
  float size = 24.0f;  // the font's size (its em) in canvas units; lines are spaced as the font sets them
  Color color;
  TextAlign align = TextAlign::Center;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
  bool wrap = true;
};

// Everything after a PushClip and before its PopClip is cut to the rect (scroll lists).
struct PushClipCommand {
  Rect rect;
};
struct PopClipCommand {};

using DrawCommand = std::variant<DrawSpriteCommand, DrawRectCommand, DrawTextCommand, PushClipCommand, PopClipCommand>;

class DrawList final {
 public:
  // Built in place: no command is copied or moved on the way in.
  template <class Command>
  void Add(Command&& command) {
    commands_.emplace_back(std::forward<Command>(command));
  }
  // Keeps the capacity, so a steady frame does not allocate.
  void Clear() { commands_.clear(); }
  const std::vector<DrawCommand>& Commands() const { return commands_; }

 private:
  std::vector<DrawCommand> commands_;
};

}  // namespace velkora
