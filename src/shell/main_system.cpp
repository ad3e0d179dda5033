#include "shell/main_system.h"

#include "battle/battle_view.h"
#include "content/game_data_base.h"
#include "platform/data/json.h"
#include "platform/log.h"
#include "platform/loop/task_scheduler.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"
#include "platform/store/store_error.h"
#include "platform/text/number_format.h"
#include "screens/popup_view.h"
#include "platform/ui/text.h"
#include "records/data_base_root.h"
#include "records/record_codec.h"
#include "records/user_info_data_base.h"
#include "shell/application.h"
#include "shell/game_window.h"
#include "shell/google_service_system.h"
#include "shell/i_late_start.h"

#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

namespace velkora {

void MainSystem::Fields(FieldVisitor& v) {
  v("mainCamera", mainCamera);
  v("mainCanvas", mainCanvas);
  v("debugText", debugText);
  v("frameRate", frameRate);
}

void MainSystem::RegisterComponentTypes() { ComponentRegistry::Register<MainSystem>(); }

void MainSystem::Awake() {
  SimpleStaticMono::Awake();
  if (frameRateOverride_) frameRate = *frameRateOverride_;
  scene().SetTargetFrameRate(frameRate);
  ApplyResolution();
  // Hooked at creation, not at Start: a reload builds the new scene at the end of a frame, and a quit
  // arriving before the new scene's first frame must still save.
  Application::SetOnQuit([] {
    if (MainSystem* system = Inst()) system->OnApplicationQuit();
  });
  Application::SetOnPause([](bool paused) {
    if (MainSystem* system = Inst()) system->OnApplicationPause(paused);
  });
}

void MainSystem::Start() { StartTask(LateStartRoutine()); }

void MainSystem::ApplyResolution() {
  GameWindow* window = GameWindow::Current();
  if (!window) return;
  const WindowSize size = GameWindow::SixteenByNine(window->CurrentWidth());
  if (size.height <= 0) {
    Log::Format("The screen's width {} leaves no room for a landscape picture; the window keeps its size",
                window->CurrentWidth());
    return;
  }
  window->SetResolution(size);
}

void MainSystem::OnDestroy() {
  // A reload makes a new MainSystem, which hooks the quit again; until then nothing may call this one.
  if (Inst() != this) return;
  Application::SetOnQuit(nullptr);
  Application::SetOnPause(nullptr);
}

void MainSystem::LoadGameData() {
  if (GameDataBase* catalogue = GameDataBase::Inst()) catalogue->Load();
}

void MainSystem::Localization() {
  const GameDataBase* catalogue = GameDataBase::Inst();
  GameObject* canvas = mainCanvas.Get();
  if (!catalogue || !canvas) return;
  // Without the player's records (a scene built without a store) the texts take the first run's language.
  const SystemLanguage language =
      UserInfoDataBase::IsLoaded() ? UserInfoDataBase::Inst().language : SystemLanguage::Korean;
  std::vector<Text*> texts;
  canvas->GetComponentsInChildren(texts, true);
  for (Text* text : texts) text->SetText(catalogue->FindLocalizationsText(text->text, language));
}

Task MainSystem::LateStartRoutine() {
  try {
    LoadGameData();
  } catch (const DataError& e) {
    Application::Fail(e.what());
    co_return;
  }
  // The play command attaches the store; a scene built without one (a tool, a test of the screens)
  // runs without the player's records.
  if (DataBaseRoot::HasStore() && !LoadPlayerRecords()) co_return;
  RunLateStart(gameObject());
  if (GameObject* canvas = mainCanvas.Get()) RunLateStart(*canvas);
  Localization();
  co_await NextFrame();
  // The lobby shows the player's records (stats, placed traps, the switches), so a scene built without
  // them stays as laid out.
  if (BattleView* battle = BattleView::Inst(); battle && DataBaseRoot::HasStore()) battle->OpenView();
  if (Text* text = debugText.Get()) text->SetText(FormatFloat(static_cast<float>(time().realtimeSinceStartup)));
  if (GoogleServiceSystem* service = GoogleServiceSystem::Inst()) service->InitializeLogin();
  started_ = true;
}

bool MainSystem::LoadPlayerRecords() {
  KeyValueStore& store = DataBaseRoot::Store();
  try {
    const bool newPlayer = !store.Has(UserInfoDataBase::kClassName);
    DataBaseRoot::LoadUserData();
    ApplyFirstRunLanguage(newPlayer);
    return true;
  } catch (const StoreError& e) {
    // Some records may be loaded and new ones made: none of it is a whole player, so nothing of it is
    // stored, neither now nor on the quit that follows.
    store.DiscardPending();
    startRefused_ = true;
    Application::Fail(fmt::format("cannot start with the data dir {}: {}; nothing in it was changed",
                                  store.File().parent_path().string(), e.what()));
    return false;
  }
}

void MainSystem::ApplyFirstRunLanguage(bool newPlayer) {
  const std::optional<SystemLanguage> language = std::exchange(firstRunLanguage_, std::nullopt);
  if (!language) return;
  UserInfoDataBase& info = UserInfoDataBase::Inst();
  if (!newPlayer) {
    Log::Format("--lang ignored: the player's language ({}) was chosen before", static_cast<int32_t>(info.language));
    return;
  }
  info.language = *language;
  info.Save();
}

void MainSystem::RunLateStart(GameObject& root) {
  std::vector<Component*> components;
  root.GetComponentsInChildren(components, true);
  for (Component* component : components) {
    if (auto* late = dynamic_cast<ILateStart*>(component)) late->LateStart();
  }
}

void MainSystem::OnApplicationPause(bool pause) {
  if (pause) SaveAll("pause");
}

void MainSystem::OnApplicationQuit() {
  if (SaveAll("quit")) return;
  Application::Fail(fmt::format("the records could not be saved on quit: {}; the store keeps those of the last save",
                                lastSaveFailure_));
}

bool MainSystem::SaveAll(const char* why) {
  if (!DataBaseRoot::HasStore()) return true;
  if (const MainSystem* system = Inst(); system && system->startRefused_) return true;
  try {
    DataBaseRoot::SaveUserDataAll();
    return true;
  } catch (const StoreError& e) {
    ReportSaveFailure(why, e.what(), e.GetCause() == StoreError::Cause::NoSpace ? kNoSpaceText : kCannotWriteText);
  } catch (const RecordError& e) {
    ReportSaveFailure(why, e.what(), kTooLargeText);
  }
  return false;
}

void MainSystem::ReportSaveFailure(const char* why, const std::string& cause, const std::string& causeText) {
  // The records stay in memory and the store keeps its pending changes, so the next save tries again;
  // the player keeps playing.
  lastSaveFailure_ = cause;
  Log::Format("Saving on {} failed: {}", why, cause);
  PopupView* popup = PopupView::Inst();
  if (!popup) return;
  const GameDataBase* catalogue = GameDataBase::Inst();
  const SystemLanguage language =
      UserInfoDataBase::IsLoaded() ? UserInfoDataBase::Inst().language : SystemLanguage::Korean;
  auto localised = [&](const std::string& key) {
    return catalogue ? catalogue->FindLocalizationsText(key, language) : key;
  };
  popup->OpenTextPopup(localised(kSaveFailedText) + "\n" + localised(causeText), false);
}

}  // namespace velkora
