#pragma once
// A view with a place on the back key's list (see EscapeSystem): opening it puts its close action on
// the list, closing it takes the action away. Neither checks the current state: opening an open view
// shows it again and leaves its place on the list as it was, closing a closed one finds nothing to
// remove. Concrete views override Open and Close to refresh their content and call these first.
//
// A view shown at scene start through `startActive` is not on the list until it is opened.

#include "platform/log.h"
#include "screens/base_view_static.h"
#include "screens/escape_system.h"

namespace velkora {

template <class T>
class BaseViewEscapeStatic : public BaseViewStatic<T> {
 public:
  void Open() override {
    BaseViewStatic<T>::Open();
    if (EscapeSystem* escape = EscapeSystem::Inst()) {
      escape->AddView(CloseAction());
    } else {
      Log::Format("{}: no EscapeSystem, so the back key will not close it", this->Type().Name());
    }
  }

  void Close() override {
    BaseViewStatic<T>::Close();
    if (EscapeSystem* escape = EscapeSystem::Inst()) escape->RemoveView(CloseAction());
  }

  EscapeAction CloseAction() { return EscapeAction::Of<BaseViewEscapeStatic>(*this, &BaseViewEscapeStatic::Close); }
};

}  // namespace velkora
