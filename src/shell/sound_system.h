#pragma once
// The one sound singleton: plays the background music and every sound effect of the game, through a
// music source and an effects source set with the scene. The two switches in force (`bgmOn`, `fxOn`)
// start on and follow the player's information record from the late start on.
//
// Guarded cues (PlayNotDuplicateOneShot and the Play...Sound cues built on it) start a clip at most
// once in any 0.05 s of game time: many hits in one step sound once. The window belongs to the clip, not
// to the caller, and is closed by a timed task of this component; unguarded one-shots ignore it.
//
// Clips are named (platform/audio/audio_clip_library.h); an empty name is no clip. The defaults name
// the cues the build synthesises.

#include "platform/scene/handle.h"
#include "shell/i_late_start.h"
#include "shell/simple_static_mono.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velkora {

class AudioSource;
class GameObject;
class Scene;
class Task;

class SoundSystem final : public SimpleStaticMono<SoundSystem>, public ILateStart {
  VELKORA_COMPONENT(SoundSystem)

 public:
  static constexpr double kDuplicateWindowSeconds = 0.05;

  static constexpr float kMusicVolume = 0.5f;

  Ref<AudioSource> bgmAudioSource;
  Ref<AudioSource> fxAudioSource;
  bool bgmOn = true;
  bool fxOn = true;
  std::string defaultButtonSound = "button_click";
  std::string homeBgm = "bgm_home";
  std::string battleBgm = "bgm_battle";
  std::string startSound = "battle_start";
  std::string winSound = "stage_win";
  std::string loseSound = "battle_lose";
  std::string castleWarningSound = "castle_warning";  // the castle falls under 30 % of its hit points
  std::string enemyAttackSound = "enemy_attack";
  std::string enemyProjectileAttackSound = "enemy_projectile_attack";
  std::string damagedSound = "damaged";
  std::string knockBackSound = "knock_back";
  std::string slowSound = "slow";
  std::string stunSound = "stun";
  std::string dieSound = "die";
  std::vector<std::string> attackSounds = {"archer_attack_1", "archer_attack_2", "archer_attack_3"};
  // Per guarded clip, how many of its starts are still inside their window (0 or 1).
  std::map<std::string, int, std::less<>> duplicateAudioCounts;

  void Fields(FieldVisitor& v) override;

  // Lets layouts and templates name "SoundSystem" and "ButtonSound".
  static void RegisterComponentTypes();
  // An object "SoundSystem" under `parent` (a root when null) with a looping music source
  // ("BgmAudioSource", playing homeBgm) and an effects source ("FxAudioSource") as children, wired
  // to the new SoundSystem.
  static SoundSystem& Create(Scene& scene, GameObject* parent = nullptr);

  void LateStart() override;
  // The switches in force from the information record, when one is loaded; the music follows its
  // switch at once. The settings screen calls it after changing either stored switch.
  void RefreshSoundOnOff();

  // With music on, the music source plays its clip (music already playing plays on); with music off
  // it stops.
  void PlayBgm();
  // Gives the music source `clip` (when it holds another) at `volume`, then as PlayBgm().
  void PlayBgm(std::string_view clip, float volume);
  // The battle's theme from the start of a battle until its result screen, the home theme elsewhere.
  void PlayHomeBgm() { PlayBgm(homeBgm, kMusicVolume); }
  void PlayBattleBgm() { PlayBgm(battleBgm, kMusicVolume); }

  // With effects on, `clip` once at `volume` over whatever plays.
  void PlayOneShot(std::string_view clip, float volume);
  // As PlayOneShot, unless the clip started less than 0.05 s of game time ago through this call.
  void PlayNotDuplicateOneShot(std::string_view clip, float volume);

  void PlayDefaultButtonSound(float volume);
  void PlayEnemyAttackSound(float volume);
  void PlayEnemyProjectileAttackSound(float volume);
  void PlayDamagedSound(float volume);
  void PlayKnockBackSound(float volume);
  void PlaySlowSound(float volume);
  void PlayStunSound(float volume);
  void PlayDieSound(float volume);
  // The archer's attack clip `num` (1, 2 or 3) has the sound attackSounds[num - 1].
  void PlayAttackSound(int num, float volume);

  // Hiding the object stops the tasks that close the windows, so the windows close with them: no clip
  // stays blocked for good.
  void OnDisable() override;

 private:
  Task CloseDuplicateWindow(std::string clip);

  bool reportedNoFxSource_ = false;
};

}  // namespace velkora
