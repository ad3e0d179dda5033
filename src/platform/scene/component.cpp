/*
 * Passes a component's requests on to its owner's scene and runs its named operations. The scene,
 * time and transform are all reached through `owner_`, so those accessors need an attached
 * component. Invoke looks the name up in the component's type and settles the argument's kind
 * before calling.
 */
#include "platform/scene/component.h"

#include "platform/log.h"
#include "platform/loop/task_scheduler.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace velkora {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
const Time& Component::time() const { return owner_->scene().time(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already changed here, so the scene sees the new state; with no owner only the flag
  // is kept.
  if (owner_) owner_->scene().UpdateEnabled(*this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && awoken_ && !destroyed_ && owner_ && owner_->ActiveInHierarchy();
}

void Component::StartTask(Task task) {
  if (destroyed_ || !owner_ || !owner_->ActiveInHierarchy()) {
    Log::Line("StartTask ignored: " + owner_->Name() + "." + std::string(Type().Name()) + " is hidden or destroyed");
    return;
  }
  owner_->scene().tasks().Start(*this, std::move(task));
}

void Component::StopAllTasks() { owner_->scene().tasks().StopAll(*this); }

bool Component::Invoke(std::string_view operation, const OperationArg& arg) {
  const Operation* op = Type().FindOperation(operation);
  if (!op) {
    Log::Line(std::string(Type().Name()) + " has no operation " + std::string(operation));
    return false;
  }
  OperationArgKind given = KindOf(arg);
  // Kinds must match exactly, since the bound call unpacks with std::get, which throws on another
  // alternative: int 3 for a float operation is refused.
  if (given == op->argKind) {
    op->call(*this, arg);
    return true;
  }
  // An operation bound without its argument receives the type's zero value, as an event with no
  // parameter would pass.
  if (given == OperationArgKind::None) {
    op->call(*this, ZeroArg(op->argKind));
    return true;
  }
  Log::Line(std::string(Type().Name()) + "." + std::string(operation) + " called with the wrong kind of argument");
  return false;
}

}  // namespace velkora
