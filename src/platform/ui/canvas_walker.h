#pragma once
// The walk that drawing, hit tests and visibility share: from a canvas down, every active object's
// place, clip, alpha and CanvasGroup flags, with the components that take part in drawing. One walker
// is kept per canvas so a steady frame does not allocate.

#include "platform/scene/game_object.h"
#include "platform/ui/canvas_element.h"

#include <cstddef>
#include <vector>

namespace velkora {

class CanvasWalker final {
 public:
  // The node of a canvas's own object (or of any object taken as the top of a tree), and its elements.
  static CanvasNode Root(GameObject& top, std::vector<CanvasElement*>* elements = nullptr);
  // A child's node from its parent's.
  static CanvasNode Child(const CanvasNode& parent, GameObject& object,
                          std::vector<CanvasElement*>* elements = nullptr);
  // Any object's node, worked out along its ancestors from its canvas (or its topmost ancestor), hidden
  // objects included.
  static CanvasNode NodeOf(const GameObject& object);

  // Calls enter(node, elements) for `top` and then, if it returns true, for each active child in
  // order, and leave(node, elements) once the children are done. Hooks may change the tree: children
  // are re-read by index.
  template <class Enter, class Leave>
  void Walk(GameObject& top, Enter&& enter, Leave&& leave) {
    depth_ = 0;
    Visit(top, nullptr, enter, leave);
  }

 private:
  template <class Enter, class Leave>
  void Visit(GameObject& object, const CanvasNode* parent, Enter& enter, Leave& leave) {
    if (scratch_.size() <= depth_) scratch_.resize(depth_ + 1);
    std::vector<CanvasElement*>& elements = scratch_[depth_];
    elements.clear();
    const CanvasNode node = parent ? Child(*parent, object, &elements) : Root(object, &elements);
    if (!enter(node, elements)) return;
    ++depth_;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
      GameObject* child = object.Child(i);
      if (child && child->ActiveInHierarchy() && !child->IsBeingDestroyed()) Visit(*child, &node, enter, leave);
    }
    --depth_;
    // A child's visit reused deeper buffers only, so this level's list is intact.
    leave(node, scratch_[depth_]);
  }

  std::vector<std::vector<CanvasElement*>> scratch_;
  size_t depth_ = 0;
};

}  // namespace velkora
