/*
 * Resolves which sprite a world object shows, how large it is and in what colour, combining its
 * own fields with what an animation has set.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/render/camera.h"
#include "platform/render/sprite_library.h"
#include "platform/scene/component_type.h"

namespace velkora {

void SpriteRenderer::Fields(FieldVisitor& v) {
  v("sprite", sprite);
  v("color", color);
  v("flipX", flipX);
  v("flipY", flipY);
  v("sortingLayer", sortingLayer);
  v("sortingOrder", sortingOrder);
}

void SpriteRenderer::RegisterComponentTypes() {
  ComponentRegistry::Register<SpriteRenderer>();
  ComponentRegistry::Register<Camera>();
}

SpriteId SpriteRenderer::CurrentSprite() {
  const std::string& name = animatedSprite_.empty() ? sprite : animatedSprite_;
  SpriteLibrary& library = SpriteLibrary::Current();
  // Also compares the library, since an id means nothing in another one. A missing name is
  // remembered as well, so it is not looked up again until the name or library changes.
  if (&library != resolvedIn_ || name != resolvedName_) {
    resolvedIn_ = &library;
    resolvedName_ = name;
    resolved_ = library.Find(name);
  }
  return resolved_;
}

Vec2 SpriteRenderer::WorldSize() {
  const SpriteId id = CurrentSprite();
  const SpriteInfo* info = id == kNoSprite ? nullptr : SpriteLibrary::Current().Info(id);
  // Guards the division below; 200 pixels at 100 per unit make 2 world units.
  if (!info || !(info->pixelsPerUnit > 0.0f)) return {};
  return info->size / info->pixelsPerUnit;
}

// Channels multiply, so an alpha of 0.5 under an animated 0.5 gives 0.25.
Color SpriteRenderer::DrawColor() const {
  return {color.r * animatedTint_.r, color.g * animatedTint_.g, color.b * animatedTint_.b, color.a * animatedTint_.a};
}

void SpriteRenderer::SetAnimatedSprite(std::string_view spriteName) { animatedSprite_.assign(spriteName); }

}  // namespace velkora
