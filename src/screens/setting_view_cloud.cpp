// The settings screen's cloud buttons: the cloud save and load of every record through the game
// service, behind the lock view.

#include "content/localized_text.h"
#include "platform/log.h"
#include "platform/scene/scene.h"
#include "records/user_info_data_base.h"
#include "screens/lock_view.h"
#include "screens/popup_view.h"
#include "screens/setting_view.h"
#include "shell/google_service_system.h"

namespace velkora {

namespace {

// A missing LockView is passed over, so a save or load still runs where there is no lock view.
void Lock(std::string_view text) {
  if (LockView* lock = LockView::Inst()) lock->InitOpen(LocalizedText(text));
}

void Unlock() {
  if (LockView* lock = LockView::Inst()) lock->Close();
}

}  // namespace

void SettingView::ButtonCloudSave() {
  GoogleServiceSystem* service = GoogleServiceSystem::Inst();
  if (!service) return;
  // The lock opens before the request, since a callback that ran before SaveGameData returned
  // would otherwise close it too early and leave it open afterwards.
  Lock(kCloudSavingText);
  service->SaveGameData([](bool) { Unlock(); });
}

void SettingView::ButtonCloudLoad() {
  // Refused before the lock opens, so this exit has nothing to unlock.
  if (!UserInfoDataBase::Inst().AllowCloudLoad()) {
    if (PopupView* popup = PopupView::Inst()) popup->OpenTextPopup(LocalizedText(kCloudLoadRefusedText), true);
    return;
  }
  GoogleServiceSystem* service = GoogleServiceSystem::Inst();
  if (!service) return;
  Lock(kCloudLoadingText);
  const Ref<SettingView> self(this);
  service->LoadGameData([self](bool loaded) {
    // Unlocks on failure too. The view may be gone by now, so the callback holds a Ref and tests
    // it for null.
    Unlock();
    SettingView* view = self.Get();
    if (!loaded || !view) return;
    Log::Line("Cloud load: the scene Main loads anew");
    view->scene().Reload();
  });
}

}  // namespace velkora
