#pragma once
// Views that toggle buttons switch on and off as a group (see ToggleButtonSystem).

#include "screens/base_view_static.h"

namespace velkora {

class IToggleViewBase {
 public:
  virtual ~IToggleViewBase() = default;
  virtual bool ActiveSelf() = 0;
  virtual void ActiveAction() = 0;
  virtual void InactiveAction() = 0;
};

// A view a toggle button shows and hides; no place on the back key's list.
template <class T>
class ToggleViewBase : public BaseViewStatic<T>, public IToggleViewBase {
 public:
  bool ActiveSelf() override { return this->IsActive(); }
  void ActiveAction() override { SetViewRootActive(*this, this->rootView, true); }
  void InactiveAction() override { SetViewRootActive(*this, this->rootView, false); }
};

}  // namespace velkora
