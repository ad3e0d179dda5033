/*
 * Runs the life of every object and component, from creation and deep copies to deferred
 * destruction and rebuild. A component attached outside the templates enters the tick lists and
 * the awake queue, wakes when the outermost construction scope closes, is enabled if its object is
 * active, and gets Start from the next RunPendingStarts, after which ticks reach it. Destroy only
 * queues; FlushDestroyed carries it out at the end of a step or frame. The queues hold handles
 * that are resolved on use, since hooks can remove a target in between, while tick lists hold raw
 * pointers that must be taken out before a component is freed.
 */
#include "platform/scene/scene.h"

#include "platform/log.h"
#include "platform/scene/field_copier.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <typeinfo>

namespace velkora {

Scene::Scene() {
  // Built directly instead of through CreateObject, so it is neither in roots_ nor counted in
  // objectCount_. Find and FindAll start from roots_ and therefore do not reach templates.
  templateRootOwner_ = std::make_unique<GameObject>(*this, "Templates");
  templateRoot_ = templateRootOwner_.get();
  templateRoot_->activeSelf_ = false;
  templateRoot_->activeInHierarchy_ = false;
  templateRoot_->isTemplate_ = true;
}

// The lists are read anew on each turn, so a root that a hook creates during teardown is taken
// down too. The template root itself is freed later, by its unique_ptr.
Scene::~Scene() {
  // Everything goes through the normal destruction path so OnDisable/OnDestroy run and tasks stop.
  while (!roots_.empty()) DestroyNow(roots_.back());
  while (!templateRoot_->children_.empty()) DestroyNow(templateRoot_->children_.back());
  tasks_.StopEverything();
}

// Returns null when the parent belongs to another scene. The scene owns the new object through raw
// pointers in the sibling lists, and DestroyNow is where it is deleted.
GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  if (parent && &parent->scene_ != this) {
    Log::Line("CreateObject refused: the parent of " + name + " lives in another scene");
    return nullptr;
  }
  auto* object = new GameObject(*this, std::move(name));
  ++objectCount_;
  Link(object, parent, parent ? parent->children_.size() : roots_.size());
  // An active object under an inactive parent starts out inactive in the hierarchy, so its
  // components are not enabled until the parent is.
  object->activeInHierarchy_ = object->activeSelf_ && (!parent || parent->activeInHierarchy_);
  return object;
}

// An index past the end appends. The object must not be in a sibling list already: Link does not
// take it out of the old one, that is Unlink's part.
void Scene::Link(GameObject* object, GameObject* parent, size_t index) {
  auto& siblings = parent ? parent->children_ : roots_;
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), object);
  object->parent_ = parent;
  bool wasTemplate = object->isTemplate_;
  bool isTemplate = parent && parent->isTemplate_;
  // The template flag is shared by a whole subtree, so if it is unchanged at the top, nothing
  // below needs updating.
  if (wasTemplate == isTemplate) return;
  // An object moved out of the templates joins the living scene: its components tick and wake.
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->isTemplate_ = isTemplate;
    for (const auto& c : o->components_) {
      if (isTemplate) continue;
      JoinTickLists(*c);
      if (!c->awoken_) pendingAwake_.push_back(c.get());
    }
    for (GameObject* child : o->children_) stack.push_back(child);
  }
  // With no scope open this drains the awake queue at once; otherwise the closing of the outermost
  // scope does it.
  if (constructionDepth_ == 0) EndConstruction();
}

void Scene::Unlink(GameObject* object) {
  auto& siblings = object->parent_ ? object->parent_->children_ : roots_;
  // From the back: objects made last tend to go first (projectiles, teardown), so this stays short.
  auto it = std::find(siblings.rbegin(), siblings.rend(), object);
  // The base of a reverse iterator lies one element further on, hence the std::next. For siblings
  // [A, B, C] and object B, it.base() is C and std::next(it).base() is B.
  if (it != siblings.rend()) siblings.erase(std::next(it).base());
  object->parent_ = nullptr;
}

void Scene::OnComponentAttached(Component& component) {
  component.order_ = nextOrder_++;
  // A component on a template gets its order number but neither ticks nor wakes; Link makes up for
  // both when the object leaves the templates.
  if (component.owner_->isTemplate_) return;
  JoinTickLists(component);
  pendingAwake_.push_back(&component);
  if (constructionDepth_ == 0) EndConstruction();
}

// Closes one scope, or just drains the queue when none is open. With two nested scopes the inner
// end takes the depth from 2 to 1 and returns; the outer one reaches 0 and wakes everything.
void Scene::EndConstruction() {
  if (constructionDepth_ > 0) --constructionDepth_;
  if (constructionDepth_ > 0) return;
  // Awake may attach more components; they join the end of the queue and wake in this same pass.
  for (size_t i = 0; i < pendingAwake_.size(); ++i) {
    // If an Awake attaches a component while no scope is open, EndConstruction runs again inside
    // this call. The inner run starts from the front, skips what is already awake, wakes the
    // newcomer and clears the queue, which also ends the outer loop.
    if (Component* c = pendingAwake_[i].Get()) Wake(*c);
  }
  pendingAwake_.clear();
}

void Scene::Wake(Component& component) {
  if (component.awoken_ || component.destroyed_ || component.owner_->isTemplate_) return;
  // Set before the hook, because an Awake that attaches components can walk the queue again and
  // would otherwise wake this one twice.
  component.awoken_ = true;
  component.Awake();
  UpdateEnabled(component);
}

// enabledNotified_ holds what the component was last told, so OnEnable and OnDisable alternate
// strictly and calling this without a real change does nothing.
void Scene::UpdateEnabled(Component& c) {
  bool should = c.IsActiveAndEnabled() && !c.owner_->isTemplate_;
  if (should == c.enabledNotified_) return;
  c.enabledNotified_ = should;
  if (should) {
    c.OnEnable();
    // A component switched off and on again before its Start is queued twice; the started_ check
    // in RunPendingStarts makes the second entry harmless.
    if (!c.started_) pendingStart_.push_back(&c);
  } else {
    c.OnDisable();
  }
}

// The argument is the top of the changed subtree, not necessarily a scene root. Without a parent,
// the parent counts as active.
void Scene::NotifyActivity(GameObject& root) {
  bool parentActive = root.parent_ ? root.parent_->activeInHierarchy_ : true;
  RefreshActivity(root, parentActive);
}

void Scene::RefreshActivity(GameObject& object, bool parentActive) {
  // The template root stays inactive whatever its own flag says, and so does everything under it.
  bool active = object.activeSelf_ && parentActive && &object != templateRoot_;
  bool changed = active != object.activeInHierarchy_;
  object.activeInHierarchy_ = active;
  if (changed) {
    // Hooks may add or remove components and children; walk by index and re-check bounds.
    for (size_t i = 0; i < object.components_.size(); ++i) {
      Component& c = *object.components_[i];
      // Tasks stop when the object goes inactive, even those of a component that was already
      // disabled. UpdateEnabled on its own does not stop tasks.
      if (!active) tasks_.StopAll(c);
      UpdateEnabled(c);
    }
  }
  // Children follow only their parent's effective state, so an unchanged one leaves them as they are.
  if (!changed) return;
  for (size_t i = 0; i < object.children_.size(); ++i) RefreshActivity(*object.children_[i], active);
}

// Works in three phases: the tree is built, then fields are copied, then the scope closes on
// return and the copies wake. Fields have to wait for the complete remap, since a first child may
// refer to a sibling that is copied after it.
GameObject* Scene::Instantiate(const GameObject& original, GameObject* parent) {
  ConstructionScope scope(*this);
  std::vector<std::pair<const Component*, Component*>> copies;
  std::vector<std::pair<const Handled*, Handled*>> remap;
  GameObject* copy = CopyTree(original, parent, copies, remap);
  std::sort(remap.begin(), remap.end());
  for (auto& [from, to] : copies) CopyFields(*from, *to, remap);
  return copy;
}

GameObject* Scene::CopyTree(const GameObject& original, GameObject* parent,
                            std::vector<std::pair<const Component*, Component*>>& copies,
                            std::vector<std::pair<const Handled*, Handled*>>& remap) {
  GameObject* copy = CreateObject(original.name_, parent);
  copy->activeSelf_ = original.activeSelf_;
  // CreateObject worked this out from the new object's default flag, so it is repeated with the
  // original's. The new parent decides, not the old one: a copy of an active template placed at
  // the root becomes active.
  copy->activeInHierarchy_ = copy->activeSelf_ && (!parent || parent->activeInHierarchy_);
  copy->layer_ = original.layer_;
  copy->transform_.localPosition_ = original.transform_.localPosition_;
  copy->transform_.localRotation_ = original.transform_.localRotation_;
  copy->transform_.localScale_ = original.transform_.localScale_;
  // The local values were written past the setters, so the cached world placement has to be marked
  // stale by hand.
  copy->transform_.MarkDirty();
  remap.emplace_back(&original, copy);
  for (const auto& c : original.components_) {
    if (c->destroyed_) continue;
    const ComponentType& type = c->Type();
    // A type without a factory is logged and left out, while the rest of the tree is still copied.
    if (!type.GetFactory()) {
      Log::Line("Instantiate: " + std::string(type.Name()) + " on " + original.Path() + " cannot be copied");
      continue;
    }
    std::unique_ptr<Component> made = type.GetFactory()();
    made->enabled_ = c->enabled_;
    Component* attached = copy->Attach(std::move(made));
    copies.emplace_back(c.get(), attached);
    remap.emplace_back(c.get(), attached);
  }
  for (const GameObject* child : original.children_) {
    if (!child->beingDestroyed_) CopyTree(*child, copy, copies, remap);
  }
  return copy;
}

void Scene::Destroy(GameObject* object, float delaySeconds) {
  if (!object) return;
  if (object == templateRoot_) {
    Log::Line("Destroy refused: the template root lives as long as the scene");
    return;
  }
  // Without a delay the due time is minus infinity, so the next flush takes the object whatever
  // the clock says. At time 10 a delay of 0.5 gives 10.5, compared with the frame's time even when
  // a fixed step flushes.
  double due = delaySeconds > 0 ? time_.time + delaySeconds : -std::numeric_limits<double>::infinity();
  pendingDestroy_.push_back({object, due});
}

void Scene::Destroy(Component* component) {
  if (component) pendingComponentDestroy_.push_back(component);
}

void Scene::MarkPersistent(GameObject* root) {
  if (!root) return;
  if (root->parent_) {
    Log::Line("MarkPersistent refused: " + root->Path() + " is not a root object");
    return;
  }
  root->persistent_ = true;
}

void Scene::RemoveSystem(SceneSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

GameObject* Scene::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  // Roots may share a name. For "A/B", if the first A has no B, the next A is tried.
  for (GameObject* root : roots_) {
    if (root->name_ != head || root->beingDestroyed_) continue;
    if (slash == std::string_view::npos) return root;
    if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Scene::RunPendingStarts() {
  // Start may enable further components; they queue behind and start in this same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].Get();
    // Dropping an entry that is disabled right now loses nothing, because UpdateEnabled queues it
    // again when it is next enabled.
    if (!c || c->started_ || !c->enabledNotified_) continue;
    c->started_ = true;
    c->Start();
  }
  pendingStart_.clear();
}

void Scene::JoinTickLists(Component& component) {
  const ComponentType& type = component.Type();
  // A subclass without a type of its own answers with its base's, whose hooks may not be all it has.
  const bool ownType = typeid(component) == type.Info();
  for (size_t h = 0; h < kTickHookCount; ++h) {
    if (ownType && !type.Ticks(static_cast<TickHook>(h))) continue;
    TickList& list = tickLists_[h];
    // The remembered position lets LeaveTickLists find the entry without a search.
    component.tickIndex_[h] = list.components.size();
    list.components.push_back(&component);
  }
}

// Leaves a null hole instead of erasing, so the positions stored in other components stay right
// and a running walk is not disturbed. The comparison with the component covers hooks it never
// joined and makes a second call do nothing.
void Scene::LeaveTickLists(Component& component) {
  for (size_t h = 0; h < kTickHookCount; ++h) {
    TickList& list = tickLists_[h];
    const size_t index = component.tickIndex_[h];
    if (index < list.components.size() && list.components[index] == &component) {
      list.components[index] = nullptr;
      ++list.holes;
    }
  }
}

// Walks a snapshot, so components attached by a hook do not tick in this pass and the growing list
// cannot break the loop. The flags are read just before each call, so a component disabled by an
// earlier one is skipped. The snapshot is a single member, so a hook must not start another Tick.
template <class Call>
void Scene::Tick(TickHook hook, Call call) {
  CompactTickList(hook);
  const std::vector<Component*>& list = tickLists_[hook].components;
  tickSnapshot_.assign(list.begin(), list.end());
  for (Component* c : tickSnapshot_) {
    // Destruction is deferred, so every pointer of the snapshot is still alive here.
    if (c && c->started_ && c->enabledNotified_) call(*c);
  }
}

// Closes the holes in place and keeps the order: [A, null, C] becomes [A, C], and C's stored
// position changes from 2 to 1.
void Scene::CompactTickList(TickHook hook) {
  TickList& list = tickLists_[hook];
  if (list.holes == 0) return;
  size_t kept = 0;
  for (Component* c : list.components) {
    if (!c) continue;
    c->tickIndex_[hook] = kept;
    list.components[kept++] = c;
  }
  list.components.resize(kept);
  list.holes = 0;
}

void Scene::RunFixedStep() {
  time_.inFixedStep = true;
  // Multiplied from the step count instead of summed up, so rounding errors do not pile up over a
  // long run.
  time_.fixedTime = static_cast<double>(time_.fixedStepCount) * Time::kFixedDeltaTime;
  RunPendingStarts();
  Tick(kFixedUpdateHook, [](Component& c) { c.FixedUpdate(); });
  for (SceneSystem* system : systems_) system->OnFixedStep(*this);
  // Counted before tasks resume, so they see a count that includes this step, while fixedTime
  // still gives its start.
  ++time_.fixedStepCount;
  tasks_.ResumeAfterFixedStep();
  FlushDestroyed();
  time_.inFixedStep = false;
}

void Scene::RunFrame(double gameTime, double realtimeSinceStartup) {
  // Must come before time_.time is overwritten. The subtraction is done in double and only the
  // small difference is narrowed to float, which keeps it precise late in a long session.
  time_.deltaTime = static_cast<float>(gameTime - time_.time);
  time_.time = gameTime;
  time_.realtimeSinceStartup = realtimeSinceStartup;
  ++time_.frameCount;
  RunPendingStarts();
  Tick(kUpdateHook, [](Component& c) { c.Update(); });
  tasks_.ResumeAfterUpdate();
  Tick(kLateUpdateHook, [](Component& c) { c.LateUpdate(); });
  for (SceneSystem* system : systems_) system->OnLateFrame(*this);
  FlushDestroyed();
  if (reloadRequested_) {
    // Cleared before the rebuild, so a Reload requested by a teardown hook or the builder is kept
    // for the next frame.
    reloadRequested_ = false;
    RebuildNow();
  }
}

void Scene::FlushDestroyed() {
  // OnDestroy may destroy more; those take effect in this same flush. The scratch lists keep their
  // capacity, so a steady game with timed removals does not allocate here.
  for (;;) {
    bool any = false;
    componentScratch_.clear();
    // The swap leaves the pending list empty, so hooks can queue more components while this batch
    // is walked.
    componentScratch_.swap(pendingComponentDestroy_);
    for (auto& ref : componentScratch_) {
      if (Component* c = ref.Get()) {
        DestroyComponentNow(c);
        any = true;
      }
    }
    dueScratch_.clear();
    size_t kept = 0;
    for (auto& entry : pendingDestroy_) {
      // A microsecond of slack, so a delay of k frames is never missed by a rounding of the clock.
      if (entry.dueTime <= time_.time + 1e-6) {
        // Due objects are only collected here. Destroying them inside the loop would let hooks
        // append to the list being walked, and the resize below could drop those new entries.
        dueScratch_.push_back(entry.object);
      } else {
        pendingDestroy_[kept++] = entry;
      }
    }
    pendingDestroy_.resize(kept);
    for (auto& ref : dueScratch_) {
      if (GameObject* o = ref.Get()) {
        DestroyNow(o);
        any = true;
      }
    }
    if (!any) break;
  }
}

void Scene::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  tasks_.StopAll(*c);
  bool wasEnabled = c->enabledNotified_;
  // Marked before the hooks run, so a repeated request during them stops at the first check.
  c->destroyed_ = true;
  if (wasEnabled) {
    c->enabledNotified_ = false;
    c->OnDisable();
  }
  // A component that never woke gets no OnDestroy, which keeps it paired with Awake.
  if (c->awoken_) c->OnDestroy();
  LeaveTickLists(*c);
  auto& list = c->owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  // This frees the component, so tasks and tick lists must have let go of it by now. It is
  // searched for after the hooks because they may have changed the list.
  if (it != list.end()) list.erase(it);
}

void Scene::DestroyNow(GameObject* object) {
  if (object->beingDestroyed_) return;
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->beingDestroyed_ = true;
    subtree.push_back(o);
    // Pushed in reverse so that the first child is popped first: a parent with children A and B is
    // visited as parent, A, B.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  // Pre-order: every OnDisable first, then every OnDestroy, so no OnDestroy sees a half-torn tree.
  for (GameObject* o : subtree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      tasks_.StopAll(c);
      if (c.enabledNotified_) {
        c.enabledNotified_ = false;
        c.OnDisable();
      }
    }
  }
  for (GameObject* o : subtree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.destroyed_) continue;
      c.destroyed_ = true;
      if (c.awoken_) c.OnDestroy();
    }
  }
  // Done after the hooks, so they can still reach the parent and siblings.
  Unlink(object);
  // Children created by the hooks above joined the tree late; they go too.
  std::vector<GameObject*> doomed{object};
  while (!doomed.empty()) {
    GameObject* o = doomed.back();
    doomed.pop_back();
    for (GameObject* child : o->children_) doomed.push_back(child);
    for (const auto& c : o->components_) {
      LeaveTickLists(*c);
      // Stopped a second time because the hooks may have started new tasks, which must not outlive
      // the component.
      tasks_.StopAll(*c);
    }
    o->components_.clear();
    o->children_.clear();
    delete o;
    --objectCount_;
  }
}

void Scene::RebuildNow() {
  std::vector<GameObject*> doomed;
  // Collected first, because DestroyNow removes entries from roots_ and would upset a walk over
  // it.
  for (GameObject* root : roots_) {
    if (!root->persistent_) doomed.push_back(root);
  }
  for (GameObject* root : doomed) DestroyNow(root);
  while (!templateRoot_->children_.empty()) DestroyNow(templateRoot_->children_.back());
  pendingDestroy_.clear();
  pendingComponentDestroy_.clear();
  if (builder_) builder_(*this);
}

}  // namespace velkora
