#pragma once
// The short line that tells the player F12's screenshot was saved: its object shows for a few seconds
// after each screenshot (the picture itself is taken before, so the line is never in it).

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace velkora {

class GameObject;

class ScreenshotNotice final : public Component {
  VELKORA_COMPONENT(ScreenshotNotice)

 public:
  static constexpr std::string_view kSavedText = "스크린샷을 저장했습니다";
  static constexpr double kShownSeconds = 2.0;

  Ref<GameObject> noticeObj;  // hidden until a screenshot is saved

  void Fields(FieldVisitor& v) override;
  static void RegisterComponentTypes();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnScreenshotSaved();

 private:
  double shownUntil_ = -1;
};

}  // namespace velkora
