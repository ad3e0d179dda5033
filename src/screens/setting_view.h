#pragma once
// The settings screen: the music and effect switches (applied at once, stored with the next save of
// every record), the language (Korean, English, Japanese: the records are saved and the scene is
// built anew, so every text is looked up again), the terms-of-use and privacy links (addresses from
// data/settings.json), the cloud save and load behind the lock view (setting_view_cloud.cpp) and the
// cloud-load button's five-hour cool-down, counted down once a second while the screen is open.
//
// Every button of the screen is tinted by one rule: white when its state is the one in force, grey
// otherwise. The cloud widgets are optional: a layout without them shows no countdown.

#include "platform/scene/handle.h"
#include "records/system_language.h"
#include "screens/base_view_escape_static.h"
#include "shell/i_late_start.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velkora {

class GameObject;
class Image;
class Task;
class Text;

class SettingView final : public BaseViewEscapeStatic<SettingView>, public ILateStart {
  VELKORA_COMPONENT(SettingView)

 public:
  static constexpr std::string_view kCloudLoadReadyText = "불러오기\n(5h)";
  static constexpr std::string_view kCountdownFormat = "({0}h {1}m {2}s)";
  static constexpr std::string_view kCloudSavingText = "저장하는 중입니다. 잠시만 기다려주세요.";
  static constexpr std::string_view kCloudLoadingText = "불러오는 중입니다. 잠시만 기다려주세요.";
  static constexpr std::string_view kCloudLoadRefusedText = "아직 불러올 수 없습니다. 남은 시간을 기다려 주세요.";
  // The codes the language buttons pass, in the order of `languageButtons`.
  static constexpr std::array<SystemLanguage, 3> kLanguages = {SystemLanguage::Korean, SystemLanguage::English,
                                                               SystemLanguage::Japanese};

  // Index 0 the "on" button, 1 the "off" button.
  std::vector<Ref<Image>> bgmOnOffButtons;
  std::vector<Ref<Image>> soundFxOnOffButtons;
  // One per entry of kLanguages.
  std::vector<Ref<Image>> languageButtons;
  Ref<Image> cloudLoadImage;
  Ref<Text> cloudLoadText;

  void Fields(FieldVisitor& v) override;
  void Validate(std::vector<std::string>& faults) const override;
  static void Operations(OperationList& ops);

  void LateStart() override;
  void Open() override;
  // Also stops the countdown.
  void Close() override;
  void RefreshView();

  void ButtonBgmOnOff(bool onOff);
  void ButtonSoundFxOnOff(bool onOff);
  void ButtonLanguage(int num);
  void ButtonTermsOfUse();
  void ButtonPrivacyPolicy();
  // Every record to the cloud slot, the screen locked until the service answers.
  void ButtonCloudSave();
  // Refused during the cool-down; otherwise the slot's records replace the player's, the screen locked
  // until the service answers, and the scene is built anew on success so they become the live ones.
  void ButtonCloudLoad();

  // Shows whether a cloud load is allowed now and, while it is not, counts the time left down once a
  // second until it is or the screen closes.
  void CheckAllowCloundLoad();

  // The time left of a cool-down as the button shows it: hours (of the day), minutes and seconds,
  // whole; a cool-down a day or more away shows its hours within the day.
  static std::string CountdownText(int64_t remainingTicks);

 private:
  // True (and the button white) once the cool-down is over.
  bool ShowCloudLoadState();
  Task CountDown();
};

}  // namespace velkora
