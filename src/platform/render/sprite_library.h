#pragma once
// Sprites by name. Sheets are folders of PNGs (a sprite's name is its file name without extension) or
// an atlas image with an index of named rects. "sheet/name" finds a sprite in one sheet; a name alone
// finds it in the first sheet that has it (icon sheets share names such as "12"). A missing name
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
  float pixelsPerUnit = 100.0f;  // image pixels per world unit, for sprites drawn in the world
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
