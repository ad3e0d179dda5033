/*
 * Finds a view's root object, reports a layout fault when there is none, and switches the root on
 * or off.
 */
#include "screens/base_view_static.h"

#include "platform/log.h"

namespace velkora {

GameObject* FindViewRoot(const Component& view, const Ref<GameObject>& rootView) {
  if (GameObject* root = rootView.Get()) return root;
  const GameObject& holder = view.gameObject();
  if (GameObject* named = holder.FindChild("RootView")) return named;
  return holder.Child(0);
}

void ValidateViewRoot(const Component& view, const Ref<GameObject>& rootView, std::vector<std::string>& faults) {
  if (!FindViewRoot(view, rootView)) {
    faults.push_back("no root object: set rootView, or give the view's object a child (named \"RootView\" or first)");
  }
}

void SetViewRootActive(const Component& view, const Ref<GameObject>& rootView, bool active) {
  GameObject* root = rootView.Get();
  // The search is not repeated here: an empty reference is only logged, even when the view has a
  // child that would serve as root.
  if (!root) {
    Log::Format("{}.{}: no root object to {}", view.gameObject().Path(), view.Type().Name(), active ? "show" : "hide");
    return;
  }
  root->SetActive(active);
}

}  // namespace velkora
