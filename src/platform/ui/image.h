#pragma once
// A sprite (by name, through the SpriteLibrary) stretched over the object's rect and tinted by its
// colour; with no sprite, a plain rect of the colour (panels, dimmers, the touch panel).
//
// Filled images draw a part of the sprite: from the left (Horizontal) or the bottom (Vertical) up to
// `fillAmount`, or a pie from the top (Radial360) as cool-downs do. A plain rect can be filled
// horizontally or vertically; a radial fill needs a sprite. The pointer hits the whole rect either way.

#include "platform/render/draw_list.h"
#include "platform/ui/graphic.h"

#include <string>
#include <string_view>

namespace velkora {

class SpriteLibrary;

class Image final : public Graphic {
  VELKORA_COMPONENT(Image)

 public:
  std::string sprite;  // a sprite's name; empty draws the rect
  FillMethod fillMethod = FillMethod::Simple;
  float fillAmount = 1.0f;  // 0..1, values outside are clamped when drawn
  bool fillClockwise = true;
  bool preserveAspect = false;  // fit the sprite's proportions inside the rect, centred

  void Fields(FieldVisitor& v) override;

  void SetSprite(std::string_view name) { sprite = name; }
  // Takes the name the library gives the id; kNoSprite clears it.
  void SetSprite(SpriteId id);
  // The id of `sprite` in SpriteLibrary::Current(), looked up again only when either changes.
  SpriteId Sprite() const;

  void Draw(DrawList& list, const CanvasNode& node) override;

 private:
  mutable SpriteId resolved_ = kNoSprite;
  mutable std::string resolvedName_;
  mutable const SpriteLibrary* resolvedIn_ = nullptr;
};

}  // namespace velkora
