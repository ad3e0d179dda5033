/*
 * Resolves the clips a template's Animator would play and tests the events in them, for the enemy
 * and trap checks to share. ClipOfState turns a state name into a clip, CheckEvent examines that
 * clip, and CheckBlastClip uses both on an explosion. Findings go out through TemplateReport,
 * which places each at the template's entry, so a check can report one and carry on.
 */
#include "battle/template_check.h"

#include "check/content_checker.h"
#include "platform/anim/anim_clip.h"
#include "platform/anim/anim_clip_library.h"
#include "platform/anim/animator.h"
#include "platform/scene/game_object.h"

#include <fmt/format.h>

#include <algorithm>

namespace velkora {

void TemplateReport::Error(const std::string& message) const {
  c_.Error(file_.path, entry_.json->Pos(), fmt::format("{} {}: {}", kind_, idx_, message));
}

std::shared_ptr<const AnimClip> ClipOfState(const Animator& animator, std::string_view state) {
  std::string clip(state);
  auto named = std::find_if(animator.states.begin(), animator.states.end(),
                            [state](const AnimatorState& s) { return s.name == state; });
  // A state without a clip of its own keeps its name as the clip's name. A name that is neither a
  // state nor among the Animator's clips gives null.
  if (named != animator.states.end()) {
    if (!named->clip.empty()) clip = named->clip;
  } else if (std::find(animator.clips.begin(), animator.clips.end(), clip) == animator.clips.end()) {
    return nullptr;
  }
  return AnimClipLibrary::Shared().Find(clip);
}

void CheckEvent(const TemplateReport& report, const AnimClip& clip, std::string_view operation, bool atEnd) {
  auto event = std::find_if(clip.events.begin(), clip.events.end(),
                            [operation](const AnimEvent& e) { return e.operation == operation; });
  if (event == clip.events.end()) {
    report.Error(fmt::format("clip \"{}\" never calls {}", clip.name, operation));
  } else if (atEnd && event->time < clip.length) {
    // With a length of 0.5 s, a call at 0.4 s is reported and one at 0.5 s passes.
    report.Error(fmt::format("clip \"{}\" calls {} at {} s, before its end at {} s", clip.name, operation, event->time,
                             clip.length));
  }
}

void CheckBlastClip(const TemplateReport& report, const GameObject& explosion) {
  const auto* animator = explosion.GetComponent<Animator>();
  if (!animator || animator->clips.empty()) {
    report.Error("the explosion has no clip to play");
    return;
  }
  const std::string& clipName = animator->defaultState.empty() ? animator->clips.front() : animator->defaultState;
  if (auto clip = ClipOfState(*animator, clipName)) {
    CheckEvent(report, *clip, "OnThrowDamage", false);
    CheckEvent(report, *clip, "OnExplosionEnd", true);
  }
}

}  // namespace velkora
