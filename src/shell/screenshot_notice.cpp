#include "shell/screenshot_notice.h"

#include "platform/scene/component_type.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "shell/application.h"

namespace velkora {

void ScreenshotNotice::Fields(FieldVisitor& v) { v("noticeObj", noticeObj); }

void ScreenshotNotice::RegisterComponentTypes() { ComponentRegistry::Register<ScreenshotNotice>(); }

void ScreenshotNotice::Awake() {
  const Ref<ScreenshotNotice> self(this);
  Application::SetOnScreenshot([self](const std::string&) {
    if (ScreenshotNotice* notice = self.Get()) notice->OnScreenshotSaved();
  });
}

void ScreenshotNotice::OnDestroy() { Application::SetOnScreenshot(nullptr); }

void ScreenshotNotice::OnScreenshotSaved() {
  shownUntil_ = time().realtimeSinceStartup + kShownSeconds;
  if (GameObject* notice = noticeObj.Get()) notice->SetActive(true);
}

void ScreenshotNotice::Update() {
  if (shownUntil_ < 0 || time().realtimeSinceStartup < shownUntil_) return;
  shownUntil_ = -1;
  if (GameObject* notice = noticeObj.Get()) notice->SetActive(false);
}

}  // namespace velkora
