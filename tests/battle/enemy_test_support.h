#pragma once
// A battle field of its own for the enemy tests: the game's physics layers and clips, the content's
// enemy templates, a battle controller in Play and the sound system on the recording backend. The
// controller's own tick is held inside its start delay, so only the test steps the enemies; its queue
// holds one enemy that never comes, so a death never ends the stage.

#include "battle/battle_view.h"
#include "battle/enemy_behaviour.h"
#include "battle/i_damagable_behaviour.h"
#include "battle_test_records.h"
#include "content/content_loader.h"
#include "content/game_data_base.h"
#include "platform/anim/anim_clip_library.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/audio/wav_file.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/physics/box_area_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"
#include "records/data_base_root.h"
#include "records/user_battle_data_base.h"
#include "records/user_info_data_base.h"
#include "records/user_inventory_data_base.h"
#include "shell/sound_system.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace velkora::test {

// Stands in for the castle and the traps: keeps every hit it takes; with `hideOnHit` it falls at the
// first hit, as a trap whose hit points run out.
class DamageRecorder final : public Component, public IDamagableBehaviour {
  VELKORA_COMPONENT(DamageRecorder)

 public:
  std::vector<float> taken;
  bool hideOnHit = false;
  void OnTakeDamage(float damage) override {
    taken.push_back(damage);
    if (hideOnHit) gameObject().SetActive(false);
  }
};

inline constexpr int kCastleLayer = 8;
inline constexpr int kTrapLayer = 9;
inline constexpr int kEnemyLayer = 13;
inline constexpr float kStep = Time::kFixedDeltaTime;
// The first draw of Random from this seed is exactly 0 (a roll of 0 out of [0, 100]).
inline constexpr uint64_t kSeedRollingZero = 7926344;

inline std::string GameData() { return std::string(VELKORA_SOURCE_DIR) + "/data"; }

class EnemyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataBaseRoot::UnloadUserData();
    Clock::Shared() = Clock::Fixed(639336168000000000);
    DataBaseRoot::UseStore(&store);
    auto backend = std::make_unique<NullAudioBackend>(&scene.time());
    recorder = backend.get();
    AudioService::Use(std::move(backend));
    Log::SetEchoToStderr(false);
    sound = &SoundSystem::Create(scene);
    for (const std::string* name : {&sound->enemyAttackSound, &sound->enemyProjectileAttackSound, &sound->damagedSound,
                                    &sound->knockBackSound, &sound->slowSound, &sound->stunSound, &sound->dieSound}) {
      WavSound silence;
      silence.sampleRate = 1000;
      silence.samples.assign(100, 0);
      AudioService::Clips().Add(AudioClip::FromWav(*name, WavFile::Encode(silence)));
    }

    AnimClipLibrary::Shared().Clear();
    AnimClipLibrary::Shared().LoadDirectory(GameData() + "/anim");
    GameDataBase::RegisterComponentTypes();
    physics = std::make_unique<PhysicsWorld>(scene, PhysicsLayers::Load(GameData() + "/physics.json"));
    catalogue = scene.CreateObject("GameDataBase")->AddComponent<GameDataBase>();
    ContentLoader(scene, GameData()).Read(*catalogue);

    battleView = scene.CreateObject("BattleView")->AddComponent<BattleView>();
    battleView->curBattleStateType = BattleStateType::Play;
    battleView->curStageIdx = 1;
    battleView->curEnemyCreateDelay = -std::numeric_limits<float>::infinity();
    battleView->remainingEnemys.push_back({false, 1});
    Random::Shared().Seed(1);
  }

  void TearDown() override {
    Log::SetEchoToStderr(true);
    AudioService::Close();
    AudioService::Clips().Clear();
    DataBaseRoot::UseStore(nullptr);
    DataBaseRoot::UnloadUserData();
    Clock::Shared() = Clock();
  }

  // A copy of the template `idx` at `position`, set up as the controller spawns one.
  EnemyBehaviour* Spawn(int32_t idx, Vec2 position = {2, -2.6f}, bool isMiddleBoss = false) {
    EnemyBehaviour* enemy = Copy(idx, position);
    enemy->InitBattleState(isMiddleBoss);
    return enemy;
  }
  // The copy before InitBattleState, for tests that change its content values first.
  EnemyBehaviour* Copy(int32_t idx, Vec2 position = {2, -2.6f}) {
    const EnemyBehaviour* original = catalogue->FindEnemyOfIdx(idx);
    EXPECT_NE(original, nullptr) << idx;
    GameObject* object = scene.Instantiate(original->gameObject());
    object->transform().SetPosition(position);
    return object->GetComponent<EnemyBehaviour>();
  }

  // A solid box on `layer` that takes hits (unless `damagable` is false).
  GameObject* Target(const std::string& name, int layer, Vec2 position, Vec2 size = {0.6f, 0.6f},
                     bool damagable = true) {
    GameObject* object = scene.CreateObject(name);
    object->SetLayer(layer);
    object->transform().SetPosition(position);
    object->AddComponent<BoxArea2D>()->SetSize(size);
    if (damagable) object->AddComponent<DamageRecorder>();
    return object;
  }
  static std::vector<float> Taken(GameObject* object) { return object->GetComponent<DamageRecorder>()->taken; }

  // One fixed step of the battle: the controller's state check of each enemy, then the scene's own
  // step (projectiles, physics and its contacts).
  void Step(std::initializer_list<EnemyBehaviour*> enemies, int count = 1) {
    for (int i = 0; i < count; ++i) {
      for (EnemyBehaviour* enemy : enemies) enemy->OnStateCheck();
      scene.RunFixedStep();
    }
  }
  // Only the scene's step: contacts arrive, nothing is checked.
  void Physics(int count = 1) {
    for (int i = 0; i < count; ++i) scene.RunFixedStep();
  }

  std::vector<std::string> Cues() const {
    std::vector<std::string> clips;
    for (const AudioCue& cue : recorder->Cues()) clips.push_back(cue.clip);
    return clips;
  }
  float CueVolume(const std::string& clip) const {
    for (const AudioCue& cue : recorder->Cues()) {
      if (cue.clip == clip) return cue.volume;
    }
    return -1;
  }

  Scene scene;
  KeyValueStore store = KeyValueStore::OpenInMemory();
  NullAudioBackend* recorder = nullptr;
  SoundSystem* sound = nullptr;
  std::unique_ptr<PhysicsWorld> physics;
  GameDataBase* catalogue = nullptr;
  BattleView* battleView = nullptr;
};

}  // namespace velkora::test
