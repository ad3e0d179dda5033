#pragma once
// What an Animator drives besides the Transform: the sprite and tint of whatever draws its object (a
// sprite renderer, an Image widget). A drawing component implements it; the Animator finds the first
// one on its own object.

#include "platform/geometry.h"

#include <string_view>

namespace velkora {

class AnimatedVisual {
 public:
  virtual ~AnimatedVisual() = default;

  // Shows the sprite of that name instead of the visual's own, until the next call.
  virtual void SetAnimatedSprite(std::string_view spriteName) = 0;
  // Multiplies the visual's own colour; white when no playing clip tints it.
  virtual void SetAnimatedTint(Color tint) = 0;
};

}  // namespace velkora
