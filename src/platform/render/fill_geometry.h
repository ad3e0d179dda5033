#pragma once
// The triangles of a sprite drawn with a fill (cool-downs, bars): the part of its rect that the fill
// amount uncovers, with the rotation about the pivot and the flips applied. Horizontal fills grow from
// the rect's left edge, vertical ones from its bottom edge, radial ones sweep from twelve o'clock around
// the centre, clockwise on screen unless asked otherwise.

#include "platform/geometry.h"
#include "platform/render/draw_list.h"

#include <vector>

namespace velkora {

struct FillVertex {
  Vec2 position;  // canvas units
  Vec2 uv;        // 0..1 across the sprite's image, (0, 0) its top-left corner
};

struct FillMesh {
  std::vector<FillVertex> vertices;
  std::vector<int> indices;  // three per triangle

  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

// Replaces `mesh` with the visible part of `command`; empty when nothing shows (amount 0 or less, or
// not a number). Amounts above 1 show the whole rect. A Simple command gives the whole rect.
void BuildFillMesh(const DrawSpriteCommand& command, FillMesh& mesh);

}  // namespace velkora
