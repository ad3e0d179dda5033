/*
 * Opens the cover and puts the caller's message on it.
 */
#include "screens/lock_view.h"

#include "platform/ui/text.h"

namespace velkora {

void LockView::Fields(FieldVisitor& v) {
  BaseViewStatic::Fields(v);
  v("centerText", centerText);
}

void LockView::Validate(std::vector<std::string>& faults) const {
  BaseViewStatic::Validate(faults);
  RequireViewField(centerText, "centerText", faults);
}

// A missing text widget does not stop the cover from opening; only the message is left out.
void LockView::InitOpen(const std::string& text) {
  Open();
  if (Text* message = centerText.Get()) message->SetText(text);
}

}  // namespace velkora
