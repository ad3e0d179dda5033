/*
 * Shows a notice in one of two layouts and queues those that arrive meanwhile. The two-argument
 * Open queues or displays, and Close takes the oldest waiting notice back through it.
 */
#include "screens/simple_popup_view.h"

#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <utility>

namespace velkora {

namespace {

// Returns the widget even when it has just been disabled, so callers test the layout again before
// filling it. An unset handle gives null.
template <class T>
T* Enable(const Ref<T>& widget, bool enabled) {
  T* w = widget.Get();
  if (w) w->SetEnabled(enabled);
  return w;
}

}  // namespace

void SimplePopupView::Fields(FieldVisitor& v) {
  BaseViewEscapeStatic::Fields(v);
  v("topText", topText);
  v("centerImageBack", centerImageBack);
  v("centerImage", centerImage);
  v("centerText", centerText);
}

void SimplePopupView::Validate(std::vector<std::string>& faults) const {
  BaseViewEscapeStatic::Validate(faults);
  RequireViewField(topText, "topText", faults);
  RequireViewField(centerImageBack, "centerImageBack", faults);
  RequireViewField(centerImage, "centerImage", faults);
  RequireViewField(centerText, "centerText", faults);
}

void SimplePopupView::Open(const std::string& text, SpriteId iconImage) {
  if (IsActive()) {
    noticeList.push_back({text, iconImage});
    return;
  }
  Open();
  // Decides the layout: a picture enables topText and both images and disables centerText, no
  // picture does the reverse. Each widget is set either way, so nothing remains from the previous
  // notice.
  const bool withPicture = iconImage != kNoSprite;
  if (Text* top = Enable(topText, withPicture); top && withPicture) top->SetText(text);
  Enable(centerImageBack, withPicture);
  if (Image* picture = Enable(centerImage, withPicture); picture && withPicture) picture->SetSprite(iconImage);
  if (Text* center = Enable(centerText, !withPicture); center && !withPicture) center->SetText(text);
}

void SimplePopupView::Close() {
  // Precedes the reopening, because Open would put the notice back in the queue while the popup is
  // still active.
  BaseViewEscapeStatic::Close();
  if (noticeList.empty()) return;
  NoticeData next = std::move(noticeList.front());
  noticeList.pop_front();
  Open(next.text, next.iconImage);
}

}  // namespace velkora
