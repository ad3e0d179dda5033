#pragma once
// The archer as the game loads it (data/world/archer.json with its clips), standing beside a battle
// controller that is kept hidden: the controller's own tick never runs, so a test sets its state, its
// stat sheet and its enemy list by hand and only the archer and its projectiles act.

#include "battle/battle_component_types.h"
#include "battle/battle_view.h"
#include "battle/enemy_behaviour.h"
#include "battle/player_behaviour.h"
#include "battle/player_projectile.h"
#include "battle_test_records.h"
#include "platform/anim/anim_clip_library.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/audio/wav_file.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/physics/circle_area_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/layout_loader.h"
#include "records/data_base_root.h"
#include "records/user_battle_data_base.h"
#include "records/user_info_data_base.h"
#include "records/user_inventory_data_base.h"
#include "shell/sound_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace velkora::test {

inline std::string DataDir() { return std::string(VELKORA_SOURCE_DIR) + "/data"; }

// Points made by subtracting world positions carry their float rounding.
#define EXPECT_VEC2_NEAR(actual, expected)     \
  do {                                         \
    const ::velkora::Vec2 a_ = (actual);       \
    const ::velkora::Vec2 e_ = (expected);     \
    EXPECT_NEAR(a_.x, e_.x, 1e-4f) << #actual; \
    EXPECT_NEAR(a_.y, e_.y, 1e-4f) << #actual; \
  } while (false)

class ArcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    DataBaseRoot::UnloadUserData();
    Clock::Shared() = Clock::Fixed(639336168000000000);
    DataBaseRoot::UseStore(&store);
    Random::Shared().Seed(11);

    auto backend = std::make_unique<NullAudioBackend>(&scene.time());
    recorder = backend.get();
    AudioService::Use(std::move(backend));
    SpriteRenderer::RegisterComponentTypes();
    Animator::RegisterComponentTypes();
    PhysicsWorld::RegisterComponentTypes();
    BattleComponentTypes::Register();
    AnimClipLibrary::Shared().Clear();
    AnimClipLibrary::Shared().LoadFile(DataDir() + "/anim/archer.json");
    sound = &SoundSystem::Create(scene);
    for (const std::string& name : sound->attackSounds) AudioService::Clips().Add(SilentClip(name));

    GameObject* battle = scene.CreateObject("Battle");
    battle->SetActive(false);
    view = battle->AddComponent<BattleView>();
    // The archer finds its controller as the one instance.
    view->SimpleStaticMono<BattleView>::Awake();
    view->curBattleStateType = BattleStateType::Play;
    view->curAllStats[StatType::damage] = 10;
    view->curAllStats[StatType::attackSpeed] = 100;

    archer = LayoutLoader::Load(scene, DataDir() + "/world/archer.json", nullptr)->GetComponent<PlayerBehaviour>();
    archer->InitBehaviour();
    archer->InitBattleState(false, {});
  }
  void TearDown() override {
    AudioService::Close();
    AudioService::Clips().Clear();
    AnimClipLibrary::Shared().Clear();
    DataBaseRoot::UseStore(nullptr);
    DataBaseRoot::UnloadUserData();
    Clock::Shared() = Clock();
    Log::SetEchoToStderr(true);
  }

  StatSheet& Stats() { return view->curAllStats; }

  void Steps(int count) {
    for (int i = 0; i < count; ++i) scene.RunFixedStep();
  }
  // Frames at 30 a second, each after the fixed steps that fall in it, as the main loop runs them.
  void Seconds(double seconds) {
    const double end = now + seconds;
    while (now + 1e-9 < end) {
      now += 1.0 / 30.0;
      while (scene.time().fixedStepCount * static_cast<double>(Time::kFixedDeltaTime) < now) scene.RunFixedStep();
      scene.RunFrame(now, now);
    }
  }

  std::vector<PlayerProjectile*> Projectiles() const {
    std::vector<PlayerProjectile*> found;
    scene.FindAll(found);
    std::erase_if(found, [](PlayerProjectile* p) { return p->gameObject().IsBeingDestroyed(); });
    return found;
  }
  size_t AttackSounds() const {
    size_t count = 0;
    for (const AudioCue& cue : recorder->Cues()) count += cue.clip.starts_with("archer_attack_");
    return count;
  }

  DamageLog& AddEnemy(Vec2 position) {
    GameObject* object = scene.CreateObject("Enemy");
    object->SetLayer(13);
    object->transform().SetPosition(position);
    object->AddComponent<CircleArea2D>();
    auto* enemy = object->AddComponent<DamageLog>();
    view->enemyList.push_back(enemy);
    return *enemy;
  }

  // A projectile fired by the archer as a volley would, with the rolls given.
  PlayerProjectile& Fire(bool critical = false, bool threeSplit = false) {
    GameObject* copy = scene.Instantiate(*archer->projectileObj, nullptr);
    copy->transform().SetPosition(archer->projectileFirePosition);
    copy->SetActive(true);
    auto* projectile = copy->GetComponent<PlayerProjectile>();
    projectile->InitProjectile(archer, false, critical, threeSplit);
    return *projectile;
  }

  KeyValueStore store = KeyValueStore::OpenInMemory();
  Scene scene;
  NullAudioBackend* recorder = nullptr;
  SoundSystem* sound = nullptr;
  BattleView* view = nullptr;
  PlayerBehaviour* archer = nullptr;
  double now = 0;
};

}  // namespace velkora::test
