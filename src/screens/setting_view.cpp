/*
 * Runs the settings screen from the player's information record: a button writes its choice there,
 * and RefreshView tints the buttons from what the record then holds. A sound switch is passed on
 * to the sound system at once, while a language change saves the records and reloads the scene.
 * The cloud-load button has its own path: opening the screen draws its state and, during a
 * cool-down, starts a task that redraws it each second. Closing the screen stops that task.
 */
#include "screens/setting_view.h"

#include "content/localized_text.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/loop/task_scheduler.h"
#include "platform/scene/scene.h"
#include "platform/text/number_format.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/url_opener.h"
#include "records/user_info_data_base.h"
#include "shell/build_settings.h"
#include "shell/main_system.h"
#include "shell/sound_system.h"

#include <algorithm>

namespace velkora {

namespace {

// Derived from kTicksPerSecond, so a cool-down in ticks can be split by whole division in
// CountdownText.
constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;

// An unset image is skipped, which is what lets a layout leave out the cloud widgets.
void Tint(const Ref<Image>& image, bool on) {
  if (Image* found = image.Get()) found->color = on ? Color::White() : Color::Grey();
}

// Button 0 white when the switch is on, button 1 when it is off.
void TintSwitch(const std::vector<Ref<Image>>& buttons, bool on) {
  // The sizes are checked because the lists come from the layout and may be shorter than two.
  if (!buttons.empty()) Tint(buttons[0], on);
  if (buttons.size() > 1) Tint(buttons[1], !on);
}

void ApplySoundSwitches() {
  if (SoundSystem* sound = SoundSystem::Inst()) sound->RefreshSoundOnOff();
}

// A page the build gives no address for is logged by name, and nothing is opened.
void OpenAddress(const std::string& url, std::string_view page) {
  if (url.empty()) {
    Log::Format("SettingView: the build names no {} page", page);
    return;
  }
  UrlOpener::Current().Open(url);
}

}  // namespace

void SettingView::Fields(FieldVisitor& v) {
  BaseViewEscapeStatic::Fields(v);
  v("bgmOnOffButtons", bgmOnOffButtons);
  v("soundFxOnOffButtons", soundFxOnOffButtons);
  v("languageButtons", languageButtons);
  v("cloudLoadImage", cloudLoadImage);
  v("cloudLoadText", cloudLoadText);
}

void SettingView::Validate(std::vector<std::string>& faults) const {
  BaseViewEscapeStatic::Validate(faults);
  RequireViewFields(bgmOnOffButtons, "bgmOnOffButtons", faults, 2);
  RequireViewFields(soundFxOnOffButtons, "soundFxOnOffButtons", faults, 2);
  RequireViewFields(languageButtons, "languageButtons", faults, kLanguages.size());
}

void SettingView::Operations(OperationList& ops) {
  BaseViewEscapeStatic::Operations(ops);
  ops.Add("RefreshView", &SettingView::RefreshView);
  ops.Add("ButtonBgmOnOff", &SettingView::ButtonBgmOnOff);
  ops.Add("ButtonSoundFxOnOff", &SettingView::ButtonSoundFxOnOff);
  ops.Add("ButtonLanguage", &SettingView::ButtonLanguage);
  ops.Add("ButtonTermsOfUse", &SettingView::ButtonTermsOfUse);
  ops.Add("ButtonPrivacyPolicy", &SettingView::ButtonPrivacyPolicy);
  ops.Add("CheckAllowCloundLoad", &SettingView::CheckAllowCloundLoad);
  ops.Add("ButtonCloudSave", &SettingView::ButtonCloudSave);
  ops.Add("ButtonCloudLoad", &SettingView::ButtonCloudLoad);
}

void SettingView::LateStart() { RefreshView(); }

void SettingView::Open() {
  BaseViewEscapeStatic::Open();
  // Runs on each opening because closing stopped the countdown and the time left has moved on
  // since.
  CheckAllowCloundLoad();
}

void SettingView::Close() {
  BaseViewEscapeStatic::Close();
  // Stops whatever task this view has running, so a task that must outlive the screen cannot be
  // started on it.
  StopAllTasks();
}

void SettingView::RefreshView() {
  // LateStart may come before the records are loaded; the buttons then keep the layout's colours.
  if (!UserInfoDataBase::IsLoaded()) return;
  const UserInfoDataBase& info = UserInfoDataBase::Inst();
  TintSwitch(bgmOnOffButtons, info.soundBgmOn);
  TintSwitch(soundFxOnOffButtons, info.soundEffectOn);
  // Bounded by both lists, as button i stands for kLanguages[i]. A record holding some other
  // language leaves the buttons grey.
  for (size_t i = 0; i < languageButtons.size() && i < kLanguages.size(); ++i) {
    Tint(languageButtons[i], info.language == kLanguages[i]);
  }
}

void SettingView::ButtonBgmOnOff(bool onOff) {
  // The record is written first: RefreshView tints from it, and the call to the sound system
  // carries no value of its own.
  UserInfoDataBase::Inst().soundBgmOn = onOff;
  RefreshView();
  ApplySoundSwitches();
}

void SettingView::ButtonSoundFxOnOff(bool onOff) {
  UserInfoDataBase::Inst().soundEffectOn = onOff;
  RefreshView();
  ApplySoundSwitches();
}

void SettingView::ButtonLanguage(int num) {
  const auto language = static_cast<SystemLanguage>(num);
  // The number comes from the button's binding and the cast accepts any int, so it is looked up
  // before it can reach the record.
  if (std::find(kLanguages.begin(), kLanguages.end(), language) == kLanguages.end()) {
    Log::Format("SettingView: language code {} is not one the game has; the language stays", num);
    return;
  }
  // Set before the save, so that the reloaded scene finds the new language in the store.
  UserInfoDataBase::Inst().language = language;
  // Every record, not the information record alone: the scene built anew loads all three from the
  // store, and a weapon equipped or a trap placed since the last save would otherwise be lost.
  MainSystem::SaveAll("a change of language");
  Log::Format("Language {}: the scene Main loads anew", num);
  // Last, after the save, because the reload replaces the scene this view belongs to.
  scene().Reload();
}

void SettingView::ButtonTermsOfUse() { OpenAddress(BuildSettings::Current().termsOfUseUrl, "terms-of-use"); }

void SettingView::ButtonPrivacyPolicy() { OpenAddress(BuildSettings::Current().privacyPolicyUrl, "privacy-policy"); }

void SettingView::CheckAllowCloundLoad() {
  // A second opening restarts the count instead of running two side by side.
  StopAllTasks();
  // Without the cloud buttons (a build without the game service) there is nothing to count on.
  if (!cloudLoadImage && !cloudLoadText) return;
  // ShowCloudLoadState also draws the button, so the state is right at once, and the countdown
  // starts only if a load is not allowed yet. The loaded check comes first because drawing reads
  // the record.
  if (!UserInfoDataBase::IsLoaded() || ShowCloudLoadState()) return;
  StartTask(CountDown());
}

// Draws the button's present state and returns whether a load is allowed; CountDown uses the
// result to know when to end.
bool SettingView::ShowCloudLoadState() {
  const UserInfoDataBase& info = UserInfoDataBase::Inst();
  const bool allowed = info.AllowCloudLoad();
  Tint(cloudLoadImage, allowed);
  if (Text* text = cloudLoadText.Get()) {
    // cloudLoadCoolTime is the moment the cool-down ends, so the time left is that moment minus
    // now. It is worked out afresh on each call, so a late tick adds no drift.
    text->SetText(allowed ? LocalizedText(kCloudLoadReadyText)
                          : CountdownText(info.cloudLoadCoolTime.Ticks() - Clock::Shared().NowTicks()));
  }
  return allowed;
}

Task SettingView::CountDown() {
  for (;;) {
    // Waits before drawing, since CheckAllowCloundLoad has just drawn the state. The call that
    // finds the load allowed also writes the ready text, so nothing is left to do on the way out.
    co_await WaitSeconds(1.0);
    if (ShowCloudLoadState()) co_return;
  }
}

// Whole division drops fractions of a second. 12,307 seconds give 3 hours, 205 % 60 = 25 minutes
// and 7 seconds, "(3h 25m 7s)"; 26 hours give "(2h 0m 0s)".
std::string SettingView::CountdownText(int64_t remainingTicks) {
  const int64_t hours = remainingTicks / kTicksPerHour % 24;
  const int64_t minutes = remainingTicks / kTicksPerMinute % 60;
  const int64_t seconds = remainingTicks / kTicksPerSecond % 60;
  return FormatComposite(kCountdownFormat, {std::to_string(hours), std::to_string(minutes), std::to_string(seconds)});
}

}  // namespace velkora
