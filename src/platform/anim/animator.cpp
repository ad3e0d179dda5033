/*
 * Turns clip names into bound states, moves the current one through time, calls its events and
 * writes the resulting pose to the object. Resolve builds the bound list and gathers faults; Awake
 * keeps that list, while Check and Validate want the messages alone. Play and OnEnable choose a
 * state through EnterState, and Update feeds frame time to Advance. Within a step events fire
 * before the pose is written, and a callback may play another state or deactivate the object, so
 * playSerial_ and the active flag are checked again after each one. ApplyPose then combines the
 * sampled tracks with the object's rest pose.
 */
#include "platform/anim/animator.h"

#include "platform/anim/anim_clip_library.h"
#include "platform/anim/animated_visual.h"
#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace velkora {

namespace {

// The argument an operation taking `wanted` receives from an event that gives `given`: an event without
// one passes the zero value, as Component::Invoke does, and an integer serves a float.
std::optional<OperationArg> ArgFor(const OperationArg& given, OperationArgKind wanted) {
  // An event giving integer 3 reaches a float operation as 3.0, but a float never narrows to an
  // integer. An empty result means no fitting argument: Resolve reports it, FireEvent skips the
  // call.
  OperationArgKind kind = KindOf(given);
  if (kind == wanted) return given;
  if (kind == OperationArgKind::Int && wanted == OperationArgKind::Float) {
    return OperationArg(static_cast<float>(std::get<int32_t>(given)));
  }
  if (kind != OperationArgKind::None) return std::nullopt;
  return ZeroArg(wanted);
}

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Seconds(double seconds) { return fmt::format("{} s", seconds); }

// The rest value of one channel: unchanged while the Transform still holds what the Animator wrote,
// else what the object's code set there, less the animated part.
float RestAdd(float current, float written, float offset, float rest) {
  // With rest 2 and offset 0.5 the Animator wrote 2.5; if code then moves the object to 3.5, the
  // rest becomes 3. The exact comparison keeps rounding errors from building up in the rest value
  // while nobody else moves the object.
  return current == written ? rest : current - offset;
}
float RestScale(float current, float written, float factor, float rest) {
  if (current == written) return rest;
  // With rest 2 and factor 1.5 the Animator wrote 3; a flip to -3 gives rest -2. A factor of 0
  // cannot be divided out, so the new value itself becomes the rest.
  return factor != 0.0f ? current / factor : current;
}

}  // namespace

void Animator::RegisterComponentTypes() { ComponentRegistry::Register<Animator>(); }

std::vector<std::string> Animator::Check(const AnimClipLibrary& library) const {
  // The bound list is thrown away, so a check changes nothing in the Animator.
  std::vector<BoundState> bound;
  return Resolve(library, bound);
}

void Animator::Validate(std::vector<std::string>& faults) const {
  for (std::string& fault : Check(AnimClipLibrary::Shared())) faults.push_back(std::move(fault));
}

// Collects faults instead of stopping at the first, and puts into `bound` just the entries that
// can play. FindState and DefaultState depend on the order built here: states first, then clips.
std::vector<std::string> Animator::Resolve(const AnimClipLibrary& library, std::vector<BoundState>& bound) const {
  std::vector<std::string> errors;
  const GameObject& object = gameObject();
  std::string who = object.Path() + ".Animator";
  auto fail = [&](std::string message) { errors.push_back(who + ": " + std::move(message)); };

  std::vector<BoundState> byClip;
  for (const std::string& name : clips) {
    bool listed = false;
    for (const BoundState& earlier : byClip) listed = listed || earlier.name == name;
    if (listed) {
      fail("the clip " + Quote(name) + " is listed twice");
      continue;
    }
    std::shared_ptr<const AnimClip> clip = library.Find(name);
    if (!clip) {
      fail("no clip named " + Quote(name) + " in the clip library");
      continue;
    }
    byClip.push_back({name, std::move(clip)});
  }
  auto clipNamed = [&](std::string_view name) -> std::shared_ptr<const AnimClip> {
    for (const BoundState& s : byClip) {
      if (s.name == name) return s.clip;
    }
    return nullptr;
  };

  bound.clear();
  for (const AnimatorState& state : states) {
    if (state.name.empty()) {
      fail("a state has no name");
      continue;
    }
    bool taken = false;
    for (const BoundState& earlier : bound) taken = taken || earlier.name == state.name;
    if (taken) {
      fail("two states are named " + Quote(state.name));
      continue;
    }
    const std::string& clipName = state.clip.empty() ? state.name : state.clip;
    std::shared_ptr<const AnimClip> clip = clipNamed(clipName);
    if (!clip) {
      // Searches the listed names rather than byClip, which lacks the clips the library did not
      // find.
      bool unknown = std::find(clips.begin(), clips.end(), clipName) == clips.end();
      // A listed clip missing from the library has its own message already.
      if (unknown)
        fail("the state " + Quote(state.name) + " plays " + Quote(clipName) + ", which is not one of its clips");
      continue;
    }
    bound.push_back({state.name, std::move(clip)});
  }
  // With state Attack playing GoblinAttack and clips GoblinAttack and GoblinIdle, the order is
  // Attack, GoblinAttack, GoblinIdle. A clip whose name a state has taken is left out. Entries are
  // moved from byClip, so clipNamed must not be used after this loop.
  for (BoundState& s : byClip) {
    bool shadowed = false;
    for (const BoundState& explicitState : bound) shadowed = shadowed || explicitState.name == s.name;
    if (!shadowed) bound.push_back(std::move(s));
  }
  if (!defaultState.empty()) {
    bool found = false;
    // Looks among what was bound, so a default state that was dropped for a missing clip is
    // reported here too.
    for (const BoundState& s : bound) found = found || s.name == defaultState;
    if (!found) fail("the default state " + Quote(defaultState) + " is neither one of its states nor of its clips");
  }

  bool hasVisual = object.GetComponent<AnimatedVisual>() != nullptr;
  std::vector<const AnimClip*> checked;
  for (const BoundState& s : bound) {
    const AnimClip& clip = *s.clip;
    // Several bound states can share one clip; comparing addresses reports its faults once.
    if (std::find(checked.begin(), checked.end(), &clip) != checked.end()) continue;
    checked.push_back(&clip);
    std::string where = clip.file + ":" + std::to_string(clip.pos.line) + ":" + std::to_string(clip.pos.column) + ": " +
                        who + ": clip " + Quote(clip.name);
    if (clip.DrivesVisual() && !hasVisual) {
      errors.push_back(where + " has sprite or tint keys, but nothing on this object draws them");
    }
    for (const AnimEvent& event : clip.events) {
      std::string at = event.pos.line > 0 ? clip.file + ":" + std::to_string(event.pos.line) + ":" +
                                                std::to_string(event.pos.column) + ": "
                                          : std::string();
      at += who + ": clip " + Quote(clip.name) + ", event " + Quote(event.operation) + " at " + Seconds(event.time);
      bool found = false;
      for (const auto& component : object.Components()) {
        const Operation* op = component->Type().FindOperation(event.operation);
        if (!op) continue;
        // Set even if the argument does not fit, so a mismatch is not also reported as a missing
        // operation. The loop goes on because the event will call each component that has it.
        found = true;
        if (!ArgFor(event.arg, op->argKind)) {
          errors.push_back(at + ": the operation " + Quote(event.operation) + " of " +
                           std::string(component->Type().Name()) + " takes " + std::string(KindName(op->argKind)) +
                           ", the event gives " + std::string(KindName(KindOf(event.arg))));
        }
      }
      if (!found) {
        errors.push_back(at + ": no component of " + object.Name() + " has the operation " + Quote(event.operation));
      }
    }
  }
  return errors;
}

const Animator::BoundState* Animator::FindState(std::string_view name) const {
  // The pointer returned points into bound_ and holds until that list is rebuilt.
  for (const BoundState& s : bound_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

const Animator::BoundState* Animator::DefaultState() const {
  if (bound_.empty()) return nullptr;
  // A default name that did not bind gives null, and the callers then leave the current state as
  // it is.
  return defaultState.empty() ? &bound_.front() : FindState(defaultState);
}

void Animator::Awake() {
  // Faults do not stop the waking: whatever did bind can still be played. No pose is written here;
  // OnEnable does that.
  for (const std::string& error : Resolve(AnimClipLibrary::Shared(), bound_)) Log::Line(error);
  isBound_ = true;
  if (const BoundState* state = DefaultState()) EnterState(*state);
}

void Animator::FindVisual() {
  visual_ = nullptr;
  visualComponent_ = nullptr;
  // AnimatedVisual is not a Component, so the match is kept twice: as the interface to call, and
  // as the component whose handle tells ApplyVisual when it has gone.
  for (const auto& component : gameObject().Components()) {
    if (auto* visual = dynamic_cast<AnimatedVisual*>(component.get())) {
      visual_ = visual;
      visualComponent_ = component.get();
      break;
    }
  }
  visualOwner_ = visualComponent_;
}

void Animator::OnEnable() {
  FindVisual();
  // A state chosen by Play while inactive survives this activation; clearing the flag lets the
  // next one return to the default.
  if (!playedWhileInactive_) {
    if (const BoundState* state = DefaultState()) EnterState(*state);
  }
  playedWhileInactive_ = false;
  // Shows the state's pose at once, without waiting for a step; its events at 0 wait for Advance.
  ApplyPose();
}

void Animator::Update() {
  // A step of 0 seconds would still fire events due at 0, so a stopped Animator must skip the call
  // altogether.
  if (speed_ > 0.0f) Advance(time().deltaTime * speed_);
}

bool Animator::Play(std::string_view name) {
  const BoundState* state = isBound_ ? FindState(name) : nullptr;
  if (!state) {
    Log::Line(gameObject().Path() + ".Animator: no state or clip named " + Quote(name) +
              (isBound_ ? "" : " (it has not woken yet)"));
    return false;
  }
  EnterState(*state);
  if (IsActiveAndEnabled()) {
    // Posing here matters when Play comes from an event: the running Advance then skips its own
    // pose.
    FindVisual();
    ApplyPose();
  } else {
    playedWhileInactive_ = true;
  }
  return true;
}

// If events of one step play B and then C over A, retired_ keeps A, the clip Advance still refers
// to; B can go at once.
void Animator::EnterState(const BoundState& state) {
  stateName_ = state.name;
  // A clip replaced by an event stays alive until the step that is firing its events ends.
  if (advancing_ && !retired_) retired_ = std::move(clip_);
  clip_ = state.clip;
  time_ = 0.0;
  completedPasses_ = 0;
  nextEvent_ = 0;
  finished_ = false;
  // No key has this index, so the first sprite is sent again even when the new clip starts on the
  // same index.
  spriteIndex_ = SIZE_MAX;
  // Counts restarts of the same state as well, which comparing clips would miss.
  ++playSerial_;
}

bool Animator::IsPlaying(std::string_view name) const {
  if (!clip_ || finished_) return false;
  return stateName_ == name || clip_->name == name;
}

double Animator::NormalizedTime() const {
  if (!clip_) return 0.0;
  return static_cast<double>(completedPasses_) + time_ / clip_->length;
}

float Animator::ClipLength(std::string_view name) const {
  if (const BoundState* state = FindState(name)) return static_cast<float>(state->clip->length);
  Log::Line(gameObject().Path() + ".Animator: no state or clip named " + Quote(name) + " to measure");
  return 0.0f;
}

void Animator::Advance(double seconds) {
  if (!clip_ || !IsActiveAndEnabled()) return;
  // A nested step would move time_ and nextEvent_ under the loop that is firing events.
  if (advancing_) {
    Log::Line(gameObject().Path() + ".Animator: Advance from inside one of its own events is ignored");
    return;
  }
  // Negative, NaN and infinite steps become 0, which still fires events already due. The negated
  // comparison is what catches NaN.
  if (!(seconds > 0.0) || !std::isfinite(seconds)) seconds = 0.0;
  const AnimClip& clip = *clip_;
  uint64_t serial = playSerial_;
  advancing_ = true;
  // The lambda gives its early returns one way out, through the resetting of advancing_ and
  // retired_ below. False means a callback changed the state or deactivated the Animator, so this
  // step must not pose.
  bool stepRan = [&] {
    if (finished_) return true;
    if (!clip.loop) {
      // With length 0.6, a step of 0.2 from 0.5 stops at exactly 0.6, so the events at the end are
      // reached.
      time_ = std::min(time_ + seconds, clip.length);
      if (!FireUpTo(clip, time_, serial)) return false;
      if (time_ >= clip.length) {
        // Set before the callback, so that it sees IsFinished as true and a Play inside it can
        // clear the flag again.
        finished_ = true;
        if (onFinished_) onFinished_(*this);
        return playSerial_ == serial && IsActiveAndEnabled();
      }
      return true;
    }
    double target = time_ + seconds;
    int passes = 0;
    // With length 1, a step of 1.5 from 0.75 gives target 2.25: two passes fire to their end, then
    // the third fires its events up to 0.25. Landing exactly on the end completes the pass.
    while (target >= clip.length) {
      time_ = clip.length;
      if (!FireUpTo(clip, clip.length, serial)) return false;
      target -= clip.length;
      ++completedPasses_;
      nextEvent_ = 0;
      time_ = 0.0;
      // With length 0.5 and target 50, 64 passes use up 32 seconds; the remaining 18 count as 36
      // more passes without events, making 100.
      if (++passes == kMaxPassesPerAdvance && target >= clip.length) {
        double skipped = std::floor(target / clip.length);
        completedPasses_ += static_cast<int64_t>(skipped);
        target = std::max(0.0, target - skipped * clip.length);
        // Rounding may leave a whole length over, which would run the loop again.
        if (target >= clip.length) target = 0.0;
      }
    }
    time_ = target;
    return FireUpTo(clip, time_, serial);
  }();
  advancing_ = false;
  retired_.reset();
  if (stepRan) ApplyPose();
}

bool Animator::FireUpTo(const AnimClip& clip, double time, uint64_t serial) {
  while (nextEvent_ < clip.events.size() && clip.events[nextEvent_].time <= time) {
    // The index moves on before the call: if the event plays a state, EnterState's reset to 0
    // stands and the new clip's first event is not skipped.
    FireEvent(clip.events[nextEvent_++]);
    if (playSerial_ != serial || !IsActiveAndEnabled()) return false;
  }
  return true;
}

void Animator::FireEvent(const AnimEvent& event) {
  // Components added by an operation join the end of the list; they wait for the next event.
  const auto& components = gameObject().Components();
  const size_t count = components.size();
  // The size is read again each turn in case an operation shortens the list. A state change does
  // not stop this loop: the remaining components still receive the event.
  for (size_t i = 0; i < count && i < components.size(); ++i) {
    Component& component = *components[i];
    const Operation* op = component.Type().FindOperation(event.operation);
    if (!op) continue;
    // A mismatch was reported when the Animator woke.
    if (std::optional<OperationArg> arg = ArgFor(event.arg, op->argKind)) op->call(component, *arg);
  }
}

void Animator::ApplyPose() {
  if (!clip_) return;
  double time = std::min(time_, clip_->length);
  ApplyTransform(*clip_, time);
  ApplyVisual(*clip_, time);
}

// Each channel recovers its rest value, samples the clip and writes the two combined. A channel
// the previous clip moved is handled once more even without keys, with a neutral value that puts
// it back at rest.
void Animator::ApplyTransform(const AnimClip& clip, double time) {
  Transform& t = transform();
  if (!clip.position.Empty() || pose_.position) {
    Vec2 current = t.LocalPosition();
    if (!pose_.position) {
      pose_.restPosition = current;
    } else {
      // Worked out per axis, so a walk along x leaves the rest value of y untouched.
      pose_.restPosition = {RestAdd(current.x, pose_.writtenPosition.x, pose_.offset.x, pose_.restPosition.x),
                            RestAdd(current.y, pose_.writtenPosition.y, pose_.offset.y, pose_.restPosition.y)};
    }
    // Changed only after the rest is recovered, since that step needs to know whether the last
    // pose moved this channel.
    pose_.position = !clip.position.Empty();
    pose_.offset = pose_.position ? clip.position.Sample(time) : Vec2();
    pose_.writtenPosition = pose_.restPosition + pose_.offset;
    t.SetLocalPosition(pose_.writtenPosition);
  }
  if (!clip.rotation.Empty() || pose_.rotation) {
    float current = t.LocalRotation();
    // With rest 10 and angle -15 the Animator wrote -5; if code turns the object to 15, the rest
    // becomes 30.
    pose_.restRotation =
        pose_.rotation ? RestAdd(current, pose_.writtenRotation, pose_.angle, pose_.restRotation) : current;
    pose_.rotation = !clip.rotation.Empty();
    pose_.angle = pose_.rotation ? clip.rotation.Sample(time) : 0.0f;
    pose_.writtenRotation = pose_.restRotation + pose_.angle;
    t.SetLocalRotation(pose_.writtenRotation);
  }
  if (!clip.scale.Empty() || pose_.scale) {
    Vec2 current = t.LocalScale();
    if (!pose_.scale) {
      pose_.restScale = current;
    } else {
      pose_.restScale = {RestScale(current.x, pose_.writtenScale.x, pose_.factor.x, pose_.restScale.x),
                         RestScale(current.y, pose_.writtenScale.y, pose_.factor.y, pose_.restScale.y)};
    }
    pose_.scale = !clip.scale.Empty();
    pose_.factor = pose_.scale ? clip.scale.Sample(time) : Vec2(1, 1);
    pose_.writtenScale = Vec2::Scale(pose_.restScale, pose_.factor);
    t.SetLocalScale(pose_.writtenScale);
  }
}

void Animator::ApplyVisual(const AnimClip& clip, double time) {
  // A clip without visual keys must still get through once after a tinted one, to clear the tint.
  if (!clip.DrivesVisual() && !tinted_) return;
  // visual_ is a plain pointer, so the handle is compared before it is used.
  if (visualOwner_.Get() != visualComponent_) FindVisual();
  AnimatedVisual* visual = visual_;
  if (!visual) return;
  if (!clip.sprite.Empty()) {
    size_t index = clip.sprite.StepIndex(time);
    // The sprite is sent when the key changes, not on each pose. A following clip without sprite
    // keys leaves the last one showing.
    if (index != spriteIndex_) {
      spriteIndex_ = index;
      visual->SetAnimatedSprite(clip.sprite.keys[index].value);
    }
  }
  if (!clip.tint.Empty()) {
    Color tint = clip.tint.Sample(time);
    if (!tinted_ || tint != tint_) visual->SetAnimatedTint(tint);
    tinted_ = true;
    tint_ = tint;
  } else if (tinted_) {
    visual->SetAnimatedTint(Color::White());
    tinted_ = false;
  }
}

}  // namespace velkora
