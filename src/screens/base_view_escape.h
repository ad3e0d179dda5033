#pragma once
// A panel that needs no code of its own, with a place on the back key's list while open: any number of
// them may stand in the scene (it is no singleton). Its root object is found as a view's is and is
// always hidden at creation; a layout binds its controls to Open and Close.

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "screens/escape_system.h"

#include <string>
#include <vector>

namespace velkora {

class GameObject;

class BaseViewEscape : public Component {
  VELKORA_COMPONENT(BaseViewEscape)

 public:
  Ref<GameObject> rootView;

  void Fields(FieldVisitor& v) override;
  void Validate(std::vector<std::string>& faults) const override;
  static void Operations(OperationList& ops);

  void Awake() override;
  virtual void Open();
  virtual void Close();

  EscapeAction CloseAction() { return EscapeAction::Of<BaseViewEscape>(*this, &BaseViewEscape::Close); }
};

}  // namespace velkora
