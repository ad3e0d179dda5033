/*
 * Hands an animated tint's alpha to the CanvasGroup beside it, looking the group up anew on each
 * call.
 */
#include "screens/canvas_group_fade.h"

#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"

namespace velkora {

void CanvasGroupFade::Validate(std::vector<std::string>& faults) const {
  if (!gameObject().GetComponent<CanvasGroup>()) faults.push_back("needs a CanvasGroup on its object");
}

void CanvasGroupFade::SetAnimatedSprite(std::string_view spriteName) {
  Log::Format("{}.CanvasGroupFade: a panel has no sprite to show \"{}\" on", gameObject().Path(), spriteName);
}

void CanvasGroupFade::SetAnimatedTint(Color tint) {
  // Without a group the tint is dropped silently; Validate is where that lack is reported.
  if (CanvasGroup* group = gameObject().GetComponent<CanvasGroup>()) group->alpha = tint.a;
}

}  // namespace velkora
