#pragma once
// Draws a sprite in the world at its object's position, turned and scaled with it. Its size is the
// sprite's pixels over the sprite's pixels per unit, times the object's scale; a negative scale mirrors
// it. Sprites draw before the interface, ordered by `sortingLayer`, then `sortingOrder`, then hierarchy
// order (see WorldDrawer). An Animator may show another sprite and multiply the tint while a clip plays.

#include "platform/anim/animated_visual.h"
#include "platform/geometry.h"
#include "platform/render/draw_list.h"
#include "platform/scene/component.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace velkora {

class SpriteLibrary;

class SpriteRenderer final : public Component, public AnimatedVisual {
  VELKORA_COMPONENT(SpriteRenderer)

 public:
  std::string sprite;  // a name in SpriteLibrary::Current(); empty draws nothing
  Color color;
  bool flipX = false;
  bool flipY = false;
  int32_t sortingLayer = 0;
  int32_t sortingOrder = 0;

  void Fields(FieldVisitor& v) override;
  // Lets data name SpriteRenderer and Camera.
  static void RegisterComponentTypes();

  // The sprite shown now (the animation's while one sets it), looked up once per name and library.
  SpriteId CurrentSprite();
  // World units at the object's scale 1; zero when no sprite shows.
  Vec2 WorldSize();
  Color DrawColor() const;

  // An empty name returns to `sprite`.
  void SetAnimatedSprite(std::string_view spriteName) override;
  void SetAnimatedTint(Color tint) override { animatedTint_ = tint; }

 private:
  std::string animatedSprite_;
  Color animatedTint_;
  std::string resolvedName_;
  const SpriteLibrary* resolvedIn_ = nullptr;
  SpriteId resolved_ = kNoSprite;
};

}  // namespace velkora
