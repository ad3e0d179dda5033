#pragma once
// Lets an animation clip fade a whole panel: the alpha of the clip's tint becomes the alpha of the
// CanvasGroup on the same object, so the panel and everything on it fade together (the loading cover,
// the popups' pop-in). The tint's colour is not used, and a clip's sprite keys have nothing to show.

#include "platform/anim/animated_visual.h"
#include "platform/scene/component.h"

#include <string>
#include <string_view>
#include <vector>

namespace velkora {

class CanvasGroupFade final : public Component, public AnimatedVisual {
  VELKORA_COMPONENT(CanvasGroupFade)

 public:
  void Validate(std::vector<std::string>& faults) const override;

  void SetAnimatedSprite(std::string_view spriteName) override;
  void SetAnimatedTint(Color tint) override;
};

}  // namespace velkora
