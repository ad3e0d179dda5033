#pragma once
// The base of every behaviour attached to a GameObject.
//
// Lifecycle, in the order the engine calls it:
// - Awake: once, right after the component exists and its fields are set (for an Instantiate or a
//   layout: after the whole tree is built and its references resolved), also when its object is
//   hidden. Components of templates (under the scene's hidden template root) never wake.
// - OnEnable: whenever the component becomes active and enabled (its object and all its parents are
//   active and `enabled` is set); right after Awake if it already is.
// - Start: once, before the first FixedUpdate or Update the component receives.
// - FixedUpdate: every fixed step (0.02 game seconds), before physics runs.
// - Update: every frame; then timed tasks resume; then LateUpdate.
// - OnDisable: whenever it stops being active and enabled, including just before it is destroyed.
// - OnDestroy: once, at the end of the step in which Destroy was called (or its delay ran out).
// Hidden objects do not tick, and their timed tasks stop, but they stay findable.
// OnTriggerEnter2D/Exit2D arrive after the physics step that saw the contact begin or end, on the
// components of the area's own object.

#include "platform/scene/component_type.h"
#include "platform/scene/fields.h"
#include "platform/scene/handle.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velkora {

class Area2D;
class GameObject;
class Scene;
class Task;
class Transform;
struct Time;

class Component : public Handled {
 public:
  Component() = default;
  ~Component() override;

  virtual const ComponentType& Type() const = 0;
  // The serialized fields; see fields.h. `enabled` is handled by the engine and need not be listed.
  virtual void Fields(FieldVisitor&) {}
  // Faults of its data that no single field shows (a clip event naming an operation nobody here has, a
  // button bound to a missing operation), one message each. A tree read from data runs this on every
  // component once it is whole, before anything wakes, and refuses to load when any message comes back.
  virtual void Validate(std::vector<std::string>& /*faults*/) const {}

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;
  const Time& time() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Runs a timed task owned by this component; it stops when the component is destroyed or its object
  // is hidden (disabling the component alone does not stop it).
  void StartTask(Task task);
  void StopAllTasks();

  // Calls a named operation of this component's type; false (and a log line) when it has none.
  bool Invoke(std::string_view operation, const OperationArg& arg = {});

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Area2D& /*other*/) {}
  virtual void OnTriggerExit2D(Area2D& /*other*/) {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class ObjectReader;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;  // OnEnable sent and not yet matched by OnDisable
  bool destroyed_ = false;
  uint64_t order_ = 0;  // creation order: ticks run in it, so runs repeat exactly
  // Position in each of the scene's tick lists (SIZE_MAX: not in it).
  std::array<size_t, kTickHookCount> tickIndex_{SIZE_MAX, SIZE_MAX, SIZE_MAX};
};

}  // namespace velkora
