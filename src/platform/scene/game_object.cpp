/*
 * Tree edits, path lookup and component attachment for scene nodes. Reparenting and activity
 * changes end in the scene's NotifyActivity, and attaching a component ends in its
 * OnComponentAttached. A node's siblings are its parent's children_ or, for a root, the scene's
 * roots_.
 */
#include "platform/scene/game_object.h"

#include "platform/log.h"
#include "platform/scene/scene.h"

#include <algorithm>
#include <cassert>

namespace velkora {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  // With asserts compiled out the clamp still bounds the value: 40 becomes 31, -3 becomes 0.
  assert(layer >= 0 && layer < 32 && "layers are 0 to 31");
  layer_ = std::clamp(layer, 0, 31);
  ++scene_.placementEpoch_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  scene_.NotifyActivity(*this);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
  if (parent == parent_) return;
  // A cycle in the parent chain would make Path() and IsDescendantOf() run forever.
  if (parent && (parent == this || parent->IsDescendantOf(*this))) {
    Log::Line("SetParent refused: " + Path() + " cannot move under its own descendant " + parent->Path());
    return;
  }
  if (parent && &parent->scene_ != &scene_) {
    Log::Line("SetParent refused: " + Path() + " and its new parent live in different scenes");
    return;
  }
  // Read before the move, while the old parent still determines the world values. Scale is not
  // carried over.
  Vec2 world = transform_.Position();
  float worldRotation = transform_.Rotation();
  scene_.Unlink(this);
  scene_.Link(this, parent, parent ? parent->children_.size() : scene_.roots_.size());
  transform_.MarkDirty();
  if (keepWorldPosition) {
    transform_.SetPosition(world);
    transform_.SetRotation(worldRotation);
  }
  scene_.NotifyActivity(*this);
}

size_t GameObject::SiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : scene_.roots_;
  return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index counts positions with this object already taken out. In [A, B, C], moving A to 2
// leaves [B, C] and then gives [B, C, A]; an index of 9 is cut to 2 and gives the same.
void GameObject::SetSiblingIndex(size_t index) {
  auto& siblings = parent_ ? parent_->children_ : scene_.roots_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it == siblings.end()) return;
  siblings.erase(it);
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
  for (const GameObject* o = parent_; o; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

std::string GameObject::Path() const {
  if (!parent_) return name_;
  return parent_->Path() + "/" + name_;
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (GameObject* child : children_) {
    if (child->name_ == name && !child->beingDestroyed_) return child;
  }
  return nullptr;
}

// Walks one segment at a time. Empty segments are skipped, so "A//B" equals "A/B" and an empty
// path returns this object.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (at && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    at = head.empty() ? at : at->FindChild(head);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

Component* GameObject::AddComponent(const ComponentType& type) {
  if (!type.GetFactory()) {
    Log::Line("AddComponent refused: " + std::string(type.Name()) + " cannot be made from data");
    return nullptr;
  }
  return Attach(type.GetFactory()());
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // Owner and list entry are set before the scene hears of the component, so it is reachable from
  // both sides by then.
  c->owner_ = this;
  components_.push_back(std::move(component));
  scene_.OnComponentAttached(*c);
  return c;
}

}  // namespace velkora
