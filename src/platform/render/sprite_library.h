#pragma once
// Sprites by name. Sheets are folders of PNGs (a sprite's name is its file name without extension) or
// an atlas image with an index of named rects; every name is unique across sheets. A missing name
// resolves to kNoSprite and is logged once.

#include <string>
#include <string_view>

#include "platform/geometry.h"
#include "platform/render/draw_list.h"

namespace velkora {

struct SpriteInfo {
  std::string name;
  std::string sheet;
  Vec2 size;  // pixels of the source image, which are canvas units at scale 1
};

class SpriteLibrary {
 public:
  virtual ~SpriteLibrary() = default;
  virtual SpriteId Find(std::string_view name) = 0;
  virtual const SpriteInfo* Info(SpriteId id) const = 0;

  // The library the running game draws with; tests may install their own.
  static SpriteLibrary& Current();
  static void SetCurrent(SpriteLibrary* library);
};

}  // namespace velkora
