#pragma once
// The application object's system: at its creation it gives the window (when there is one) a 16:9
// resolution; once the scene exists it loads the content catalogue and the player's records, gives every
// late-start component under the application object and then under the main canvas (hidden ones
// included) its LateStart, lets one frame pass, opens the battle screen in its lobby state and shows
// the start-up time, and starts the game service's sign-in. It saves every record
// when the application pauses and when it quits.

#include "platform/scene/handle.h"
#include "records/system_language.h"
#include "shell/simple_static_mono.h"

#include <optional>
#include <string>

namespace velkora {

class Camera;
class GameObject;
class Task;
class Text;

class MainSystem final : public SimpleStaticMono<MainSystem> {
  VELKORA_COMPONENT(MainSystem)

 public:
  // The battle field's camera; the touch panel turns screen points into world points with it.
  Ref<Camera> mainCamera;
  Ref<GameObject> mainCanvas;
  Ref<Text> debugText;
  int32_t frameRate = 30;  // the frames a second the main loop aims at, from this system's creation on

  void Fields(FieldVisitor& v) override;

  static void RegisterComponentTypes();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The pause notification: true saves every record, false (resuming) does nothing.
  void OnApplicationPause(bool pause);
  // The quit notification.
  void OnApplicationQuit();

  // Sorts the content catalogue and reads its localisation table.
  static void LoadGameData();
  // Replaces every text under the main canvas, hidden ones included, by its localisation.
  void Localization();

  // The language a new player starts with, taken by the next start-up only: when the store holds no
  // information record yet it goes into the new one, otherwise the player's own choice stands.
  static void SetFirstRunLanguage(std::optional<SystemLanguage> language) { firstRunLanguage_ = language; }

  // A frame rate that takes the place of the scene's `frameRate` from the next creation on (`play --fps`);
  // nullopt lets the scene's stand.
  static void SetFrameRateOverride(std::optional<int32_t> framesPerSecond) { frameRateOverride_ = framesPerSecond; }

  // Every record, when a store is attached; false when the save failed. A failed save is logged with
  // `why`, a popup names its cause in the player's language, and the records stay in memory for the next
  // save, so the player keeps playing. A quit whose save fails stops the program with exit code 1.
  static bool SaveAll(const char* why);

  // The popup's texts; the Korean texts are the keys of their localisation rows.
  static constexpr const char* kSaveFailedText = "저장하지 못했습니다. 다음 저장 때 다시 시도합니다.";
  static constexpr const char* kNoSpaceText = "저장 공간이 부족합니다.";
  static constexpr const char* kCannotWriteText = "저장 파일에 쓸 수 없습니다.";
  static constexpr const char* kTooLargeText = "기록이 너무 커서 불러올 수 없게 되므로 저장하지 않았습니다.";

  // Whether the start-up routine has run to its end.
  bool IsStarted() const { return started_; }

 private:
  // The window's width decides the height: see GameWindow::SixteenByNine.
  static void ApplyResolution();
  Task LateStartRoutine();
  // Every ILateStart under `root`, the root included, in the scene's search order.
  static void RunLateStart(GameObject& root);

  // The records from the store; false when the store fails, which stops the game untouched.
  bool LoadPlayerRecords();
  static void ApplyFirstRunLanguage(bool newPlayer);
  static void ReportSaveFailure(const char* why, const std::string& cause, const std::string& causeText);

  static inline std::optional<SystemLanguage> firstRunLanguage_;
  static inline std::string lastSaveFailure_;
  static inline std::optional<int32_t> frameRateOverride_;
  bool started_ = false;
  bool startRefused_ = false;
};

}  // namespace velkora
