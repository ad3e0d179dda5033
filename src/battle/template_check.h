#pragma once
// What the content checks of the battle's templates (enemies, traps) share: a report placed at a
// template's entry of its file, and the clips and events the template's Animator must have.

#include "content/content_loader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace velkora {

struct AnimClip;
class Animator;
class ContentCheckContext;
class GameObject;

class TemplateReport {
 public:
  // `kind` names the template in each message: "enemy 3: ...".
  TemplateReport(ContentCheckContext& c, const ContentLoader::File& file, const ContentLoader::Entry& entry,
                 std::string_view kind, int32_t idx)
      : c_(c), file_(file), entry_(entry), kind_(kind), idx_(idx) {}

  void Error(const std::string& message) const;

 private:
  ContentCheckContext& c_;
  const ContentLoader::File& file_;
  const ContentLoader::Entry& entry_;
  std::string_view kind_;
  int32_t idx_;
};

// The clip an Animator plays for `state` (a state's own clip, else the clip of that name), or null.
std::shared_ptr<const AnimClip> ClipOfState(const Animator& animator, std::string_view state);
// Reports a clip that never calls `operation`, or, with `atEnd`, calls it before its end.
void CheckEvent(const TemplateReport& report, const AnimClip& clip, std::string_view operation, bool atEnd);
// The clip a blast plays as it shows (its default state, else its first clip) must strike, then remove it.
void CheckBlastClip(const TemplateReport& report, const GameObject& explosion);

}  // namespace velkora
