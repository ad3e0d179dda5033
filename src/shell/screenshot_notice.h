#pragma once
// The short line that tells the player whether F12's screenshot was saved, and why not when it was not:
// its object shows for a few seconds after each screenshot (the picture itself is taken before, so the
// line is never in it).

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace velkora {

class GameObject;
class Text;

class ScreenshotNotice final : public Component {
  VELKORA_COMPONENT(ScreenshotNotice)

 public:
  static constexpr std::string_view kSavedText = "스크린샷을 저장했습니다";
  static constexpr std::string_view kFailedText = "스크린샷을 저장하지 못했습니다: {0}";
  static constexpr double kShownSeconds = 2.0;
  // A cause takes longer to read than "saved".
  static constexpr double kFailureShownSeconds = 5.0;

  Ref<GameObject> noticeObj;  // hidden until a screenshot is taken
  Ref<Text> noticeText;       // the line on it

  void Fields(FieldVisitor& v) override;
  static void RegisterComponentTypes();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  // `error` empty: the picture was saved.
  void OnScreenshot(const std::string& error);

 private:
  double shownUntil_ = -1;
};

}  // namespace velkora
