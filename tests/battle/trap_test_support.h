/*
 * Gives trap tests a scene with loaded content, working physics and audio that is recorded instead
 * of heard, and runs its time forward by hand. The fixture's SetUp fills the process-wide services
 * in dependency order, and TearDown empties them again so that nothing leaks into the next test.
 * PlaceTrap stands outside the fixture and takes the scene, catalogue and controller as arguments,
 * so other fixtures can place traps in the same way. Traps and enemies enter the controller's
 * lists as they are made.
 */
#pragma once
// Traps as the game loads them (data/content/traps.json with their clips), copied onto the field as the
// battle places them, beside a battle controller that is kept hidden so only the traps act. Enemies
// are plain bodies on the Enemy layer that keep the damage they are dealt.

#include "battle/battle_component_types.h"
#include "battle/battle_view.h"
#include "battle/enemy_behaviour.h"
#include "battle/trap_behaviour.h"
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
#include "platform/log.h"
#include "platform/physics/box_area_2d.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"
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

inline std::string TrapDataDir() { return std::string(VELKORA_SOURCE_DIR) + "/data"; }

// A copy of trap `idx` at `position`, owned at `grade`, initialised as a stage builds it.
inline TrapBehaviour& PlaceTrap(Scene& scene, const GameDataBase& catalogue, BattleView& view, int32_t idx,
                                Vec2 position, int64_t grade = 1) {
  // The grade lives in the inventory's one record for this trap, not in the copy. Placing trap 4
  // at grade 1 and then at grade 3 leaves that shared record at 3 for both.
  UserInventoryDataBase& inventory = UserInventoryDataBase::Inst();
  if (!inventory.FindTrapData(idx)) inventory.AddTrapData(idx, 0);
  inventory.FindTrapData(idx)->grade = grade;
  GameObject* copy = scene.Instantiate(catalogue.FindTrapData(idx)->gameObject(), nullptr);
  copy->SetActive(true);
  copy->transform().SetPosition(position);
  auto* trap = copy->GetComponent<TrapBehaviour>();
  view.trapList.push_back(trap);
  // Comes last, when the grade, position and list entry are all in place.
  trap->InitBattleState();
  return *trap;
}

class TrapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    // Records loaded by an earlier test are dropped before the empty in-memory store takes over,
    // so each test starts without saved progress.
    DataBaseRoot::UnloadUserData();
    DataBaseRoot::UseStore(&store);

    auto backend = std::make_unique<NullAudioBackend>(&scene.time());
    // The service takes ownership on the next line; this plain pointer stays usable until TearDown
    // closes the service.
    recorder = backend.get();
    AudioService::Use(std::move(backend));
    // Component types and clips are in place before ContentLoader builds the traps that use them.
    GameDataBase::RegisterComponentTypes();
    BattleComponentTypes::Register();
    AnimClipLibrary::Shared().Clear();
    AnimClipLibrary::Shared().LoadDirectory(TrapDataDir() + "/anim");
    sound = &SoundSystem::Create(scene);
    for (const std::string& name :
         {sound->enemyAttackSound, sound->enemyProjectileAttackSound, sound->damagedSound, sound->dieSound}) {
      AudioService::Clips().Add(SilentClip(name));
    }
    world = std::make_unique<PhysicsWorld>(scene, PhysicsLayers::Load(TrapDataDir() + "/physics.json"));

    GameObject* systems = scene.CreateObject("Systems");
    catalogue = systems->AddComponent<GameDataBase>();
    ContentLoader(scene, TrapDataDir()).Read(*catalogue);

    GameObject* battle = scene.CreateObject("Battle");
    // Switched off before the controller is added, so its own start-up does not run; the one part
    // the traps need, registering the instance, is called by hand below.
    battle->SetActive(false);
    view = battle->AddComponent<BattleView>();
    // The traps find their controller as the one instance.
    view->SimpleStaticMono<BattleView>::Awake();
    view->curBattleStateType = BattleStateType::Play;
    view->curAllStats[StatType::trapDamage] = 10;
  }
  void TearDown() override {
    // The world works on the scene, so it goes first, while the scene still exists.
    world.reset();
    AudioService::Close();
    AudioService::Clips().Clear();
    AnimClipLibrary::Shared().Clear();
    // The store is a member of this fixture and dies with it, so the records must let go of it
    // here.
    DataBaseRoot::UseStore(nullptr);
    DataBaseRoot::UnloadUserData();
    Log::SetEchoToStderr(true);
  }

  TrapBehaviour& Place(int32_t idx, Vec2 position, int64_t grade = 1) {
    return PlaceTrap(scene, *catalogue, *view, idx, position, grade);
  }
  DamageLog& AddEnemy(Vec2 position, Vec2 size = {0.6f, 0.6f}) {
    GameObject* object = scene.CreateObject("Enemy");
    object->SetLayer(13);
    object->transform().SetPosition(position);
    object->AddComponent<BoxArea2D>()->SetSize(size);
    auto* enemy = object->AddComponent<DamageLog>();
    view->enemyList.push_back(enemy);
    return *enemy;
  }

  void Steps(int count) {
    for (int i = 0; i < count; ++i) scene.RunFixedStep();
  }
  // Frames at 30 a second, each after the fixed steps that fall in it, as the main loop runs them.
  void Seconds(double seconds) {
    const double end = now + seconds;
    // The small margin absorbs rounding in the summed thirtieths: 0.1 s gives three frames, not a
    // fourth because the sum fell a hair short. A span between frames rounds up, so 0.11 s gives
    // four.
    while (now + 1e-9 < end) {
      now += 1.0 / 30.0;
      while (scene.time().fixedStepCount * static_cast<double>(Time::kFixedDeltaTime) < now) scene.RunFixedStep();
      scene.RunFrame(now, now);
    }
  }
  size_t Cues(const std::string& clip) const {
    size_t count = 0;
    for (const AudioCue& cue : recorder->Cues()) count += cue.clip == clip;
    return count;
  }

  KeyValueStore store = KeyValueStore::OpenInMemory();
  // Declared before the world, so it is destroyed after it even if TearDown never ran.
  Scene scene;
  std::unique_ptr<PhysicsWorld> world;
  NullAudioBackend* recorder = nullptr;
  SoundSystem* sound = nullptr;
  GameDataBase* catalogue = nullptr;
  BattleView* view = nullptr;
  double now = 0;
};

}  // namespace velkora::test
