#pragma once
// Plays clips on its object: one state at a time, by name, advanced every frame by the frame's
// deltaTime times its speed.
//
// States. Each clip listed in `clips` is a state of its own name; `states` adds states of other names
// ("Attack" playing "GoblinAttack"), so game code can name states that every enemy shares. A name is
// looked up among `states` first, then among the clips. `defaultState` plays whenever the Animator
// becomes active (empty: the first of `states`, else the first clip), unless Play was called while it
// was inactive, in which case that state plays. Time advances only while the Animator is active.
//
// Events. An event calls its operation on every component of this object whose type has it (in the
// order of the components), once per pass through the clip: when a step reaches the event's time,
// landing exactly on it included (events at 0 fire on the first step after Play, even a step of 0). A
// step that jumps over several events fires them all in time order; a looping clip that wraps fires
// the rest of the pass and then the start of the next; a step over whole loops fires the events of up
// to kMaxPassesPerAdvance whole passes, skips the further whole passes without their events (a hitch
// should not turn into thousands of calls) and goes on with the pass it lands in. A non-looping clip
// stops at its end, fires the events at its end, holds its last pose and reports IsFinished. An event
// that plays a state, or hides the object, ends the step: later events of the old pass do not fire.
//
// Binding. When it wakes, the Animator resolves its clips in AnimClipLibrary::Shared() and checks that
// every event names an operation some component here has (with a fitting argument) and that a clip
// with sprite or tint keys has an AnimatedVisual to drive. Faults are logged, one line each; a tree
// read from data refuses to load with them (Validate), and the content check calls Check. Because
// binding looks at the other components, an object built in code adds them (and sets the fields)
// inside a Scene::ConstructionScope or before the Animator.
//
// Tracks. Position, rotation and scale move the Transform relative to its rest pose. A change the
// object's own code makes in between (a step of a walk, a flip) moves the rest pose by as much, so an
// animated enemy still walks; a rest pose is best set while no clip moves that channel. Leaving a clip
// that moved a channel puts that channel back at rest.

#include "platform/anim/anim_clip.h"
#include "platform/scene/component.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velkora {

class AnimClipLibrary;
class AnimatedVisual;

struct AnimatorState {
  std::string name;
  std::string clip;  // empty: the clip named like the state

  void Fields(FieldVisitor& v) {
    v("name", name, FieldFlags::Required);
    v("clip", clip);
  }
};

class Animator final : public Component {
  VELKORA_COMPONENT(Animator)

 public:
  static constexpr int kMaxPassesPerAdvance = 64;

  std::vector<std::string> clips;
  std::vector<AnimatorState> states;
  std::string defaultState;

  void Fields(FieldVisitor& v) override {
    v("clips", clips);
    v("states", states);
    v("defaultState", defaultState);
  }

  // Lets layouts and templates name "Animator".
  static void RegisterComponentTypes();

  // Every binding fault of this Animator on its object against `library`, one message each (those
  // about an event start with its file:line:column). Works on templates, which never wake.
  std::vector<std::string> Check(const AnimClipLibrary& library) const;
  // The same against the shared library, so a layout or template with a faulty Animator fails to load.
  void Validate(std::vector<std::string>& faults) const override;

  // Restarts the state or clip `name` from 0 (also when it is playing already). False, with a log line,
  // for a name this Animator does not have.
  bool Play(std::string_view name);
  // The state playing or last played ("" when there is none).
  const std::string& CurrentState() const { return stateName_; }
  const AnimClip* CurrentClip() const { return clip_.get(); }
  // The current state or its clip is named `name` and has not finished.
  bool IsPlaying(std::string_view name) const;
  // A non-looping clip reached its end.
  bool IsFinished() const { return finished_; }
  // Passes completed plus the fraction of the current one: 0 at the start, 1 at the end of a
  // non-looping clip, 2.5 halfway through the third pass of a looping one.
  double NormalizedTime() const;
  // The length in seconds of the clip of a state or clip; 0, with a log line, for an unknown name.
  float ClipLength(std::string_view name) const;
  bool HasState(std::string_view name) const { return FindState(name) != nullptr; }

  // Called once when a non-looping clip finishes, after the events at its end (not when one of those
  // events played another state).
  void SetOnFinished(std::function<void(Animator&)> onFinished) { onFinished_ = std::move(onFinished); }

  // How fast frames move the current state on: 1 as authored, 0 holds it where it stands (no event
  // fires, not even one at 0 after a Play) until the speed comes back; below 0 counts as 0. Advance
  // ignores it. Kept out of the fields: a copy starts at 1 whatever its original's speed.
  void SetSpeed(float speed) { speed_ = speed > 0.0f ? speed : 0.0f; }
  float Speed() const { return speed_; }

  // Moves the current state on by `seconds` of game time, firing its events and posing the object. Update
  // calls it with the frame's deltaTime; tests call it directly. Nothing happens while inactive.
  void Advance(double seconds);

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  struct BoundState {
    std::string name;
    std::shared_ptr<const AnimClip> clip;
  };
  // The rest pose seen through what the Animator itself last wrote, per Transform channel.
  struct Pose {
    Vec2 restPosition, writtenPosition, offset;
    float restRotation = 0.0f, writtenRotation = 0.0f, angle = 0.0f;
    Vec2 restScale{1, 1}, writtenScale{1, 1}, factor{1, 1};
    bool position = false, rotation = false, scale = false;
  };

  std::vector<std::string> Resolve(const AnimClipLibrary& library, std::vector<BoundState>& bound) const;
  const BoundState* FindState(std::string_view name) const;
  const BoundState* DefaultState() const;
  void EnterState(const BoundState& state);
  // Fires the unfired events of the current pass up to `time`; false when one of them ended the step.
  bool FireUpTo(const AnimClip& clip, double time, uint64_t serial);
  void FireEvent(const AnimEvent& event);
  void ApplyPose();
  void ApplyTransform(const AnimClip& clip, double time);
  void ApplyVisual(const AnimClip& clip, double time);
  void FindVisual();

  std::vector<BoundState> bound_;
  bool isBound_ = false;
  std::string stateName_;
  std::shared_ptr<const AnimClip> clip_;
  std::shared_ptr<const AnimClip> retired_;
  double time_ = 0.0;  // seconds into the current pass
  int64_t completedPasses_ = 0;
  size_t nextEvent_ = 0;  // the first event of the current pass not fired yet
  bool finished_ = false;
  uint64_t playSerial_ = 0;  // bumped by every state change, so a step notices one made by an event
  bool advancing_ = false;
  bool playedWhileInactive_ = false;
  float speed_ = 1.0f;
  std::function<void(Animator&)> onFinished_;

  Pose pose_;
  // Looked up when the Animator becomes active or plays a state, and again if that component goes.
  AnimatedVisual* visual_ = nullptr;
  Component* visualComponent_ = nullptr;
  Ref<Component> visualOwner_;
  size_t spriteIndex_ = SIZE_MAX;  // the sprite key shown last; SIZE_MAX pushes the next one
  bool tinted_ = false;
  Color tint_;
};

}  // namespace velkora
