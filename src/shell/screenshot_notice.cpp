/*
 * Shows a line of text for a few seconds after each screenshot result that Application passes on.
 * Awake registers the callback, OnScreenshot sets the text and a deadline, and Update hides the
 * object when the deadline passes.
 */
#include "shell/screenshot_notice.h"

#include "platform/scene/component_type.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "content/localized_text.h"
#include "platform/ui/text.h"
#include "shell/application.h"

namespace velkora {

void ScreenshotNotice::Fields(FieldVisitor& v) {
  v("noticeObj", noticeObj);
  v("noticeText", noticeText);
}

void ScreenshotNotice::RegisterComponentTypes() { ComponentRegistry::Register<ScreenshotNotice>(); }

void ScreenshotNotice::Awake() {
  // The callback keeps a Ref and looks it up on each call, so a result that comes after this
  // component is gone is dropped.
  const Ref<ScreenshotNotice> self(this);
  Application::SetOnScreenshot([self](const std::string&, const std::string& error) {
    if (ScreenshotNotice* notice = self.Get()) notice->OnScreenshot(error);
  });
}

void ScreenshotNotice::OnDestroy() { Application::SetOnScreenshot(nullptr); }

void ScreenshotNotice::OnScreenshot(const std::string& error) {
  GameObject* notice = noticeObj.Get();
  if (!notice) return;
  if (Text* line = noticeText.Get()) {
    line->SetText(error.empty() ? LocalizedText(kSavedText) : LocalizedFormat(kFailedText, {error}));
  }
  // A new result replaces the running deadline: at 10.0 a success lasts until 12.0, a failure
  // until 15.0.
  shownUntil_ = time().realtimeSinceStartup + (error.empty() ? kShownSeconds : kFailureShownSeconds);
  notice->SetActive(true);
}

void ScreenshotNotice::Update() {
  // A negative deadline means no line is waiting to be hidden.
  if (shownUntil_ < 0 || time().realtimeSinceStartup < shownUntil_) return;
  shownUntil_ = -1;
  if (GameObject* notice = noticeObj.Get()) notice->SetActive(false);
}

}  // namespace velkora
