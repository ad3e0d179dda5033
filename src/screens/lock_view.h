#pragma once
// Covers the screen while a long operation runs (the cloud save and load), with a message in the
// middle. The caller closes it when the operation ends; the back key leaves it alone.

#include "screens/base_view_static.h"

#include <string>
#include <vector>

namespace velkora {

class Text;

class LockView final : public BaseViewStatic<LockView> {
  VELKORA_COMPONENT(LockView)

 public:
  Ref<Text> centerText;

  void Fields(FieldVisitor& v) override;
  void Validate(std::vector<std::string>& faults) const override;

  // Shows the lock with `text` as given.
  void InitOpen(const std::string& text);
};

}  // namespace velkora
