/*
 * Plays music through one looping source and effects through another, each under its own switch.
 * Cues for hits and enemy events go through a per-clip window in duplicateAudioCounts: a start
 * raises the clip's count, a timed task lowers it again, and further starts are dropped while it
 * is not zero. The switches are copies of the player's record, so a stored change has no effect
 * here until RefreshSoundOnOff runs. LateStart makes the first copy and, with music on, starts the
 * music.
 */
#include "shell/sound_system.h"

#include "platform/audio/audio_source.h"
#include "platform/log.h"
#include "platform/loop/task_scheduler.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "records/user_info_data_base.h"
#include "shell/button_sound.h"

namespace velkora {

namespace {


}  // namespace

// duplicateAudioCounts and reportedNoFxSource_ are left out: they are state of the running
// session, not part of the setup.
void SoundSystem::Fields(FieldVisitor& v) {
  v("bgmAudioSource", bgmAudioSource);
  v("fxAudioSource", fxAudioSource);
  v("bgmOn", bgmOn);
  v("fxOn", fxOn);
  v("defaultButtonSound", defaultButtonSound);
  v("homeBgm", homeBgm);
  v("battleBgm", battleBgm);
  v("startSound", startSound);
  v("winSound", winSound);
  v("loseSound", loseSound);
  v("castleWarningSound", castleWarningSound);
  v("enemyAttackSound", enemyAttackSound);
  v("enemyProjectileAttackSound", enemyProjectileAttackSound);
  v("damagedSound", damagedSound);
  v("knockBackSound", knockBackSound);
  v("slowSound", slowSound);
  v("stunSound", stunSound);
  v("dieSound", dieSound);
  v("attackSounds", attackSounds);
}

void SoundSystem::RegisterComponentTypes() {
  AudioSource::RegisterComponentTypes();
  ComponentRegistry::Register<SoundSystem>();
  ComponentRegistry::Register<ButtonSound>();
}

SoundSystem& SoundSystem::Create(Scene& scene, GameObject* parent) {
  // Everything is wired before the SoundSystem wakes and takes the singleton's place.
  Scene::ConstructionScope construction(scene);
  GameObject* root = scene.CreateObject("SoundSystem", parent);
  auto* system = root->AddComponent<SoundSystem>();
  auto* bgm = scene.CreateObject("BgmAudioSource", root)->AddComponent<AudioSource>();
  bgm->SetOutput(AudioOutput::Music);
  bgm->SetLoop(true);
  bgm->SetVolume(kMusicVolume);
  // The clip is the new component's own default, so the system must be added before the music
  // source is set up.
  bgm->SetClip(system->homeBgm);
  auto* fx = scene.CreateObject("FxAudioSource", root)->AddComponent<AudioSource>();
  fx->SetOutput(AudioOutput::Effects);
  system->bgmAudioSource = bgm;
  system->fxAudioSource = fx;
  return *system;
}

void SoundSystem::LateStart() { RefreshSoundOnOff(); }

void SoundSystem::RefreshSoundOnOff() {
  // Before the records exist the switches keep what they hold: on, unless changed.
  const bool haveRecord = UserInfoDataBase::IsLoaded();
  // Must come before PlayBgm, which reads bgmOn. fxOn can follow later, as each effect checks it
  // when it starts.
  if (haveRecord) bgmOn = UserInfoDataBase::Inst().soundBgmOn;
  PlayBgm();
  if (haveRecord) fxOn = UserInfoDataBase::Inst().soundEffectOn;
}

void SoundSystem::PlayBgm() {
  AudioSource* source = bgmAudioSource.Get();
  if (!source) return;
  if (!bgmOn) {
    source->Stop();
  } else if (!source->IsPlaying()) {
    // Refreshing the switches must not restart the music from its beginning.
    source->Play();
  }
}

void SoundSystem::PlayBgm(std::string_view clip, float volume) {
  AudioSource* source = bgmAudioSource.Get();
  if (clip.empty() || !source) return;
  // Clip and volume are set even with music off, so switching it on later plays the piece asked
  // for last.
  source->SetClip(std::string(clip));
  source->SetVolume(volume);
  PlayBgm();
}

void SoundSystem::PlayOneShot(std::string_view clip, float volume) {
  if (!fxOn || clip.empty()) return;
  AudioSource* source = fxAudioSource.Get();
  if (!source) {
    if (!reportedNoFxSource_) {
      reportedNoFxSource_ = true;
      Log::Format("SoundSystem on {} has no effects source: effects play nothing", gameObject().Path());
    }
    return;
  }
  source->PlayOneShot(clip, volume);
}

// Example: one clip is asked for at 0.00, 0.02 and 0.06 s. The first call plays it and sets its
// count to 1, the second finds 1 and returns, the third plays again because the task has set the
// count back to 0.
void SoundSystem::PlayNotDuplicateOneShot(std::string_view clip, float volume) {
  if (!fxOn || clip.empty()) return;
  auto it = duplicateAudioCounts.find(clip);
  if (it == duplicateAudioCounts.end()) it = duplicateAudioCounts.emplace(std::string(clip), 0).first;
  if (it->second != 0) return;
  // A hidden object runs no timed tasks: a window opened now would never close.
  if (gameObject().ActiveInHierarchy()) {
    ++it->second;
    StartTask(CloseDuplicateWindow(it->first));
  }
  PlayOneShot(clip, volume);
}

// Takes its own copy of the name, since the body resumes long after the caller's argument may be
// gone.
Task SoundSystem::CloseDuplicateWindow(std::string clip) {
  co_await WaitSeconds(kDuplicateWindowSeconds);
  auto it = duplicateAudioCounts.find(clip);
  // The test keeps the count from going below zero if it was reset in the meantime.
  if (it != duplicateAudioCounts.end() && it->second > 0) --it->second;
}

void SoundSystem::PlayDefaultButtonSound(float volume) { PlayOneShot(defaultButtonSound, volume); }

void SoundSystem::PlayEnemyAttackSound(float volume) { PlayNotDuplicateOneShot(enemyAttackSound, volume); }

void SoundSystem::PlayEnemyProjectileAttackSound(float volume) {
  PlayNotDuplicateOneShot(enemyProjectileAttackSound, volume);
}

void SoundSystem::PlayDamagedSound(float volume) { PlayNotDuplicateOneShot(damagedSound, volume); }

void SoundSystem::PlayKnockBackSound(float volume) { PlayNotDuplicateOneShot(knockBackSound, volume); }

void SoundSystem::PlaySlowSound(float volume) { PlayNotDuplicateOneShot(slowSound, volume); }

void SoundSystem::PlayStunSound(float volume) { PlayNotDuplicateOneShot(stunSound, volume); }

void SoundSystem::PlayDieSound(float volume) { PlayNotDuplicateOneShot(dieSound, volume); }

void SoundSystem::PlayAttackSound(int num, float volume) {
  // The test for num < 1 comes first, so a negative number never reaches the unsigned cast. With
  // three sounds, 1 to 3 pass, while 0 and 4 are logged and play nothing.
  if (num < 1 || static_cast<size_t>(num) > attackSounds.size()) {
    Log::Format("PlayAttackSound({}): there are {} attack sounds", num, attackSounds.size());
    return;
  }
  PlayNotDuplicateOneShot(attackSounds[static_cast<size_t>(num) - 1], volume);
}

void SoundSystem::OnDisable() {
  StopAllTasks();
  for (auto& [clip, count] : duplicateAudioCounts) count = 0;
}

}  // namespace velkora
