#include "platform/ui/image.h"

#include "platform/render/sprite_library.h"

#include <algorithm>

namespace velkora {

namespace {

constexpr EnumName kFillMethodNames[] = {{"Simple", static_cast<int32_t>(FillMethod::Simple)},
                                         {"Horizontal", static_cast<int32_t>(FillMethod::Horizontal)},
                                         {"Vertical", static_cast<int32_t>(FillMethod::Vertical)},
                                         {"Radial360", static_cast<int32_t>(FillMethod::Radial360)}};

// The largest rect of the sprite's proportions inside `box`, centred.
Rect FitAspect(Rect box, Vec2 spriteSize) {
  if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || box.width <= 0.0f || box.height <= 0.0f) return box;
  float scale = std::min(box.width / spriteSize.x, box.height / spriteSize.y);
  Vec2 size = spriteSize * scale;
  return {box.x + (box.width - size.x) * 0.5f, box.y + (box.height - size.y) * 0.5f, size.x, size.y};
}

}  // namespace

void Image::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v("sprite", sprite);
  v("fillMethod", fillMethod, kFillMethodNames);
  v("fillAmount", fillAmount);
  v("fillClockwise", fillClockwise);
  v("preserveAspect", preserveAspect);
}

void Image::SetSprite(SpriteId id) {
  SpriteLibrary& library = SpriteLibrary::Current();
  const SpriteInfo* info = id == kNoSprite ? nullptr : library.Info(id);
  // Icon sheets share names ("1" is a weapon and a relic), so the name kept is the one that finds this
  // very sprite again after a copy or a reload.
  sprite = info ? (info->sheet.empty() ? info->name : info->sheet + "/" + info->name) : std::string();
  resolved_ = info ? id : kNoSprite;
  resolvedName_ = sprite;
  resolvedIn_ = &library;
}

SpriteId Image::Sprite() const {
  const SpriteLibrary& library = SpriteLibrary::Current();
  if (&library != resolvedIn_ || sprite != resolvedName_) {
    resolved_ = sprite.empty() ? kNoSprite : SpriteLibrary::Current().Find(sprite);
    resolvedName_ = sprite;
    resolvedIn_ = &library;
  }
  return resolved_;
}

void Image::Draw(DrawList& list, const CanvasNode& node) {
  Color drawn = DrawColor(node);
  Rect dest = node.rect;
  if (drawn.a <= 0.0f || dest.width <= 0.0f || dest.height <= 0.0f) return;
  float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  SpriteId id = Sprite();

  if (id == kNoSprite) {
    // A named sprite that the library lacks draws nothing (the library logs the name); only an image
    // without a sprite is a plain rect.
    if (!sprite.empty()) return;
    switch (fillMethod) {
      case FillMethod::Simple:
        break;
      case FillMethod::Horizontal:
        dest.width *= amount;
        break;
      case FillMethod::Vertical:
        dest.y += dest.height * (1.0f - amount);
        dest.height *= amount;
        break;
      case FillMethod::Radial360:
        return;
    }
    if (dest.width <= 0.0f || dest.height <= 0.0f) return;
    list.Add(DrawRectCommand{dest, drawn});
    return;
  }

  if (preserveAspect) {
    if (const SpriteInfo* info = SpriteLibrary::Current().Info(id)) dest = FitAspect(dest, info->size);
  }
  DrawSpriteCommand command;
  command.sprite = id;
  command.dest = dest;
  command.pivot = node.pivot;
  command.rotation = node.rotation;
  command.flipX = node.space.scale.x < 0.0f;
  command.flipY = node.space.scale.y < 0.0f;
  command.tint = drawn;
  command.fill = fillMethod;
  command.fillAmount = amount;
  command.fillClockwise = fillClockwise;
  list.Add(command);
}

}  // namespace velkora
