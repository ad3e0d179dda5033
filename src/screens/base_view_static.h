#pragma once
// The base of the game's views: a component that stays active for the whole scene, with everything it
// shows under one child, its root object. Showing the view activates the root object and hiding it
// deactivates it, so the component keeps its frame callbacks and stays reachable while hidden. Each
// concrete view type is a scene singleton (its T::Inst()).
//
// The root object is `rootView` when the layout sets it, else the direct child named "RootView", else
// the first child. A view with none of these is refused when its layout loads; one built in code
// without a root logs each time its Open or Close finds nothing to show or hide.

#include "platform/scene/game_object.h"
#include "platform/scene/handle.h"
#include "shell/simple_static_mono.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkora {

// The root object `view` shows and hides, as found above; null when it has none.
GameObject* FindViewRoot(const Component& view, const Ref<GameObject>& rootView);
// The layout fault of a view without a root object, if it is one.
void ValidateViewRoot(const Component& view, const Ref<GameObject>& rootView, std::vector<std::string>& faults);
// Shows or hides `rootView` (found at wake-up); a view without one logs instead.
void SetViewRootActive(const Component& view, const Ref<GameObject>& rootView, bool active);
// The layout fault of a widget field the view cannot work without, if it is left unset.
template <class W>
void RequireViewField(const Ref<W>& field, std::string_view name, std::vector<std::string>& faults) {
  if (!field) faults.push_back(std::string(name) + " is not set");
}
// The same for every entry of a list field, and its length when `count` is given.
template <class W>
void RequireViewFields(const std::vector<Ref<W>>& fields, std::string_view name, std::vector<std::string>& faults,
                       std::optional<size_t> count = std::nullopt) {
  if (count && fields.size() != *count) {
    faults.push_back(std::string(name) + " holds " + std::to_string(fields.size()) + " entries; it needs " +
                     std::to_string(*count));
  }
  for (size_t i = 0; i < fields.size(); ++i) {
    if (!fields[i]) faults.push_back(std::string(name) + "[" + std::to_string(i) + "] is not set");
  }
}

template <class T>
class BaseViewStatic : public SimpleStaticMono<T> {
 public:
  // Whether the root object is shown when the scene starts.
  bool startActive = false;
  Ref<GameObject> rootView;

  void Fields(FieldVisitor& v) override {
    v("startActive", startActive);
    v("rootView", rootView);
  }

  void Validate(std::vector<std::string>& faults) const override { ValidateViewRoot(*this, rootView, faults); }

  // Buttons of a layout may open and close any view.
  static void Operations(OperationList& ops) {
    ops.Add("Open", &BaseViewStatic::Open);
    ops.Add("Close", &BaseViewStatic::Close);
  }

  void Awake() override {
    SimpleStaticMono<T>::Awake();
    rootView = FindViewRoot(*this, rootView);
    SetViewRootActive(*this, rootView, startActive);
  }

  virtual void Open() { SetViewRootActive(*this, rootView, true); }
  virtual void Close() { SetViewRootActive(*this, rootView, false); }

  // The root object's own flag: a view counts as open even while a parent of it is hidden.
  bool IsActive() const { return rootView && rootView->ActiveSelf(); }
};

}  // namespace velkora
