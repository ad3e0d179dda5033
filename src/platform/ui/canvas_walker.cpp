/*
 * Works out one object's node from its parent's: clip, alpha and pointer flags flow down, and the
 * object's own components narrow them and set its place. Root and Child both end in Place, Root
 * with a stand-alone parent node that covers the reference canvas, so the walk and NodeOf share
 * one set of rules. Nodes have to be made from the top down, since each needs its parent's
 * finished node.
 */
#include "platform/ui/canvas_walker.h"

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <utility>

namespace velkora {

namespace {

// On an active object only awake, live components count; a hidden object's are asked as they are set.
bool Counts(const Component& c, const GameObject& object) {
  return c.Enabled() && (!object.ActiveInHierarchy() || c.IsActiveAndEnabled());
}

// What a component type is to the walk. Found once per type: the walk meets the same few types every
// frame, and a cross-cast to CanvasElement costs more than the rest of a node.
enum class Role { None, Rect, Canvas, Group, Element };

Role RoleOf(const Component& c) {
  // Keyed by the address of the type's descriptor. An answer is kept once found, None included, so
  // a type without a role is not cast again either.
  static std::vector<std::pair<const ComponentType*, Role>> known;
  const ComponentType* type = &c.Type();
  for (const auto& [t, role] : known) {
    if (t == type) return role;
  }
  Role role = Role::None;
  if (type == &ComponentType::Of<RectTransform>()) {
    role = Role::Rect;
  } else if (type == &ComponentType::Of<Canvas>()) {
    role = Role::Canvas;
  } else if (type == &ComponentType::Of<CanvasGroup>()) {
    role = Role::Group;
  } else if (dynamic_cast<const CanvasElement*>(&c)) {
    role = Role::Element;
  }
  known.emplace_back(type, role);
  return role;
}

Rect Intersect(Rect a, Rect b) {
  float left = std::max(a.x, b.x);
  float top = std::max(a.y, b.y);
  float right = std::min(a.x + a.width, b.x + b.width);
  float bottom = std::min(a.y + a.height, b.y + b.height);
  // Rects that do not meet give an empty one, not a negative size: 0..10 against 20..30 has left
  // 20 and right 10, so the width is 0.
  return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

CanvasNode Place(const CanvasNode& parent, GameObject& object, std::vector<CanvasElement*>* elements) {
  CanvasNode node;
  node.object = &object;
  node.alpha = parent.alpha;
  node.blocksRaycasts = parent.blocksRaycasts;
  node.interactable = parent.interactable;
  node.clipped = parent.clipped || parent.clipsChildren;
  if (parent.clipsChildren) {
    // Nested clips only shrink: a parent spanning 0..100 that is itself clipped to 50..200 leaves
    // its children 50..100.
    node.clip = parent.clipped ? Intersect(parent.clip, parent.rect) : parent.rect;
  } else {
    node.clip = parent.clip;
  }

  const RectTransform* rect = nullptr;
  bool isCanvas = false;
  for (const auto& owned : object.Components()) {
    Component* c = owned.get();
    switch (RoleOf(*c)) {
      case Role::None:
        break;
      case Role::Rect:
        if (!rect) rect = static_cast<const RectTransform*>(c);
        break;
      case Role::Canvas:
        isCanvas = true;
        break;
      case Role::Group:
        if (Counts(*c, object)) {
          const auto* group = static_cast<const CanvasGroup*>(c);
          // Alphas multiply, so a group at 0.5 inside another at 0.5 draws at 0.25. The two flags
          // can only be taken away: a group cannot give back what an ancestor refused.
          node.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
          node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
          node.interactable = node.interactable && group->interactable;
        }
        break;
      case Role::Element:
        if (Counts(*c, object)) {
          // Component and CanvasElement are separate bases of a widget, so a static_cast cannot
          // cross from one to the other.
          auto* element = dynamic_cast<CanvasElement*>(c);
          if (elements) elements->push_back(element);
          node.clipsChildren = node.clipsChildren || element->ClipsChildren();
        }
        break;
    }
  }

  // A canvas starts a fresh space and rotation whatever lies above it, but keeps the clip, alpha
  // and flags it inherited.
  if (isCanvas) {
    node.space = UiSpace::CanvasRoot();
    node.rotation = 0.0f;
  } else {
    node.space =
        rect ? rect->PlaceIn(parent.space) : RectTransform::Stretch(parent.space, object.transform().LocalScale());
    // Transforms turn counter-clockwise; the canvas has y downwards, where that reads clockwise-negative.
    node.rotation = parent.rotation - object.transform().LocalRotation();
  }
  node.rect = node.space.CanvasRect();
  if (rect && !isCanvas) node.pivot = rect->pivot;
  return node;
}

CanvasNode ReferenceCanvas() {
  CanvasNode root;
  root.space = UiSpace::CanvasRoot();
  root.rect = root.space.rect;
  return root;
}

}  // namespace

CanvasNode CanvasWalker::Root(GameObject& top, std::vector<CanvasElement*>* elements) {
  return Place(ReferenceCanvas(), top, elements);
}

CanvasNode CanvasWalker::Child(const CanvasNode& parent, GameObject& object, std::vector<CanvasElement*>* elements) {
  return Place(parent, object, elements);
}

CanvasNode CanvasWalker::NodeOf(const GameObject& object) {
  std::vector<GameObject*> chain;
  for (auto* o = const_cast<GameObject*>(&object); o; o = o->Parent()) {
    chain.push_back(o);
    if (o->GetComponent<Canvas>()) break;
  }
  CanvasNode node = Root(*chain.back());
  // Root has used the last entry, so the loop goes from the one before it down to the object. With
  // three entries the body sees 1, then 0; with one it does not run.
  for (size_t i = chain.size() - 1; i-- > 0;) node = Child(node, *chain[i]);
  return node;
}

}  // namespace velkora
