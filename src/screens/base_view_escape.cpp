/*
 * Shows and hides a panel's root object and keeps the back key's list in step with it. Awake has
 * to run first, because Open and Close use the root reference it stores.
 */
#include "screens/base_view_escape.h"

#include "platform/log.h"
#include "screens/base_view_static.h"

namespace velkora {

void BaseViewEscape::Fields(FieldVisitor& v) { v("rootView", rootView); }

void BaseViewEscape::Validate(std::vector<std::string>& faults) const { ValidateViewRoot(*this, rootView, faults); }

void BaseViewEscape::Operations(OperationList& ops) {
  ops.Add("Open", &BaseViewEscape::Open);
  ops.Add("Close", &BaseViewEscape::Close);
}

void BaseViewEscape::Awake() {
  rootView = FindViewRoot(*this, rootView);
  SetViewRootActive(*this, rootView, false);
}

void BaseViewEscape::Open() {
  SetViewRootActive(*this, rootView, true);
  if (EscapeSystem* escape = EscapeSystem::Inst()) {
    escape->AddView(CloseAction());
  } else {
    Log::Format("{}: no EscapeSystem, so the back key will not close it", gameObject().Path());
  }
}

void BaseViewEscape::Close() {
  SetViewRootActive(*this, rootView, false);
  // This action is built anew, yet it matches the one Open added, because actions compare by view
  // and operation.
  if (EscapeSystem* escape = EscapeSystem::Inst()) escape->RemoveView(CloseAction());
}

}  // namespace velkora
