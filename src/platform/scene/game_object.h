#pragma once
// A named node of the scene: active flag, parent and ordered children, a Transform, a layer and
// components. Made and destroyed only through its Scene.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

namespace velkora {

class Scene;

class GameObject final : public Handled {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  Scene& scene() const { return scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // True from the moment Destroy takes hold of this object (or an ancestor) until it is gone.
  bool IsBeingDestroyed() const { return beingDestroyed_; }

  GameObject* Parent() const { return parent_; }
  // Moves this object under `parent` (null: a root), at the end of its children. With
  // `keepWorldPosition` the world position is kept, otherwise the local one.
  void SetParent(GameObject* parent, bool keepWorldPosition = false);
  size_t ChildCount() const { return children_.size(); }
  GameObject* Child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  const std::vector<GameObject*>& Children() const { return children_; }
  size_t SiblingIndex() const;
  void SetSiblingIndex(size_t index);
  bool IsDescendantOf(const GameObject& ancestor) const;
  // Path from the scene root, "A/B/C".
  std::string Path() const;

  // Direct child by name (first match), or null.
  GameObject* FindChild(std::string_view name) const;
  // Descendant by relative path "A/B/C", or null.
  GameObject* Find(std::string_view path) const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  // Adds a component made from its registered type; null when the type cannot be made.
  Component* AddComponent(const ComponentType& type);
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  // Every T on this object and its descendants in depth-first pre-order, appended to `out` (which is
  // not cleared, so a caller may reuse its capacity). Hidden subtrees only with `includeHidden`.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeHidden = false) const {
    if (!includeHidden && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const GameObject* child : children_) child->GetComponentsInChildren(out, includeHidden);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeHidden = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeHidden);
    return out;
  }

 private:
  friend class Scene;
  friend class Transform;
  friend class ObjectReader;

  Component* Attach(std::unique_ptr<Component> component);

  Scene& scene_;
  std::string name_;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool beingDestroyed_ = false;
  bool persistent_ = false;
  bool isTemplate_ = false;
};

inline const Handled* AsHandled(const GameObject& object) { return &object; }
template <class T>
const T* FindComponentOn(const GameObject& object) {
  return object.GetComponent<T>();
}

}  // namespace velkora
