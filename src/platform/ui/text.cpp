/*
 * Describes a text component to the field visitor and turns it into one draw command per drawn
 * node. The two name tables tie the words a layout uses to the enum values.
 */
#include "platform/ui/text.h"

#include <cmath>

namespace velkora {

namespace {

constexpr EnumName kAlignNames[] = {{"Left", static_cast<int32_t>(TextAlign::Left)},
                                    {"Center", static_cast<int32_t>(TextAlign::Center)},
                                    {"Right", static_cast<int32_t>(TextAlign::Right)}};
constexpr EnumName kVerticalAlignNames[] = {{"Top", static_cast<int32_t>(TextVerticalAlign::Top)},
                                            {"Middle", static_cast<int32_t>(TextVerticalAlign::Middle)},
                                            {"Bottom", static_cast<int32_t>(TextVerticalAlign::Bottom)}};

}  // namespace

void Text::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v("text", text);
  v("fontSize", fontSize);
  v("alignment", alignment, kAlignNames);
  v("verticalAlignment", verticalAlignment, kVerticalAlignNames);
  v("wrap", wrap);
}

void Text::Draw(DrawList& list, const CanvasNode& node) {
  Color drawn = DrawColor(node);
  // Leaves the list untouched when nothing would show: no text, fully transparent, or a size of
  // zero or less.
  if (text.empty() || drawn.a <= 0.0f || fontSize <= 0.0f) return;
  DrawTextCommand command;
  command.text = text;
  command.box = node.rect;
  // The size follows the vertical scale without its sign, so a flipped node keeps a positive size:
  // 24 at a scale of -2 gives 48.
  command.size = fontSize * std::abs(node.space.scale.y);
  command.color = drawn;
  command.align = alignment;
  command.verticalAlign = verticalAlignment;
  command.wrap = wrap;
  list.Add(std::move(command));
}

}  // namespace velkora
