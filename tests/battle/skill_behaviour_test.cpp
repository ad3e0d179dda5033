/*
 * Checks a skill effect from finding its targets to its removal, on a small battle scene stepped
 * by hand. Most cases build an effect from two overlapping boxes, place recording enemies and call
 * the hit frame directly, then read both the effect's target list and what reached the enemy.
 * Other cases derive strengths from skill levels, or play the loaded templates through their
 * animation clips. Cases looped inside one test share a scene, so where effects strike, each case
 * destroys its objects and flushes before the next begins.
 */
#include "battle/skill_behaviour.h"

#include "platform/physics/circle_area_2d.h"
#include "skill_test_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

using test::SkillWorld;

// An enemy that keeps the damage it is dealt, so a test sees every hit.
class CountingEnemy : public EnemyBehaviour {
 public:
  // The base handler is not called, so a hit only adds to the record, and isDead changes only when
  // a test sets it. The same enemy can therefore take hit after hit.
  void OnTakeDamage(float damage, bool) override { hits.push_back(damage); }
  std::vector<float> hits;
};

// Each test gets a newly built world, because the world is a base of the fixture.
class SkillBehaviourTest : public ::testing::Test, public SkillWorld {
 protected:
  // An effect at the origin with two boxes that share the strip x -0.2..0.2.
  SkillBehaviour* TwoAreaEffect() {
    GameObject* object = scene.CreateObject("Effect");
    auto* effect = object->AddComponent<SkillBehaviour>();
    for (float x : {-1.0f, 1.0f}) {
      GameObject* child = scene.CreateObject("Area", object);
      child->transform().SetLocalPosition({x, 0});
      auto* area = child->AddComponent<BoxArea2D>();
      // Centred at x -1 and 1, the boxes span -2.2..0.2 and -0.2..2.2, and both span y -1..1. The
      // expected hits below rest on these numbers.
      area->SetSize({2.4f, 2.0f});
      area->SetIsTrigger(true);
      // The order of this list matters: targets are expected area by area, the left box first.
      effect->targetingColiders.push_back(area);
    }
    // Damage is set by hand, so the hits don't depend on skill levels or on the archer. Tests that
    // need knock-back, slow or stun set those themselves.
    effect->damage = 42;
    return effect;
  }
};

TEST_F(SkillBehaviourTest, HitsEachEnemyInItsAreasOncePerHitFrame) {
  struct Case {
    std::string name;
    Vec2 at;
    int layer;
    bool trigger;
    bool dead;
    size_t hits;
  };
  // The enemy body is 0.6 by 0.8. At x 2.5 its left edge is 2.2, level with the right box's edge,
  // and that contact counts as a hit. At x 4 the edge is 3.7, and at y 2 the lower edge is 1.6
  // against a box top of 1, so both miss.
  const Case cases[] = {
      {"in the first area", {-1.5f, 0}, test::kEnemyLayer, false, false, 1},
      {"in the second area", {1.8f, 0.5f}, test::kEnemyLayer, false, false, 1},
      {"where both areas overlap", {0, 0}, test::kEnemyLayer, false, false, 1},
      {"just touching an edge", {2.5f, 0}, test::kEnemyLayer, false, false, 1},
      {"beside the areas", {4.0f, 0}, test::kEnemyLayer, false, false, 0},
      {"above the areas", {0, 2.0f}, test::kEnemyLayer, false, false, 0},
      {"on the trap layer", {0, 0}, 9, false, false, 0},
      {"a trigger on the enemy layer", {0, 0}, test::kEnemyLayer, true, false, 0},
      {"already dead", {0, 0}, test::kEnemyLayer, false, true, 0},
  };
  for (const Case& c : cases) {
    SkillBehaviour* effect = TwoAreaEffect();
    CountingEnemy* enemy = AddEnemy<CountingEnemy>(c.at, {0.6f, 0.8f}, c.layer, c.trigger);
    enemy->isDead = c.dead;
    effect->OnThrowDamage();
    EXPECT_EQ(enemy->hits.size(), c.hits) << c.name;
    // A dead enemy is still found, giving one target and no hits: death is judged when damage is
    // dealt. A wrong layer or a trigger body keeps the enemy out of the list altogether.
    EXPECT_EQ(effect->targets.size(), c.dead ? 1u : c.hits) << c.name;
    // A second hit frame must strike the same enemy again, so one hit becomes two. Skipping
    // repeats applies within a frame, not across frames.
    effect->OnThrowDamage();
    EXPECT_EQ(enemy->hits.size(), 2 * c.hits) << c.name << ", second hit frame";
    for (float hit : enemy->hits) EXPECT_EQ(hit, 42.0f) << c.name;
    // Without this, the next case's effect would also find this enemy and its target count would
    // be off.
    scene.Destroy(&effect->gameObject());
    scene.Destroy(&enemy->gameObject());
    scene.FlushDestroyed();
  }
}

TEST_F(SkillBehaviourTest, TargetsFollowTheAreasInOrderAndReachEnemiesThroughTheirParents) {
  SkillBehaviour* effect = TwoAreaEffect();
  // Created first but expected last: its body spans x 1.2..1.8, which only the second box reaches.
  // This separates area order from creation order.
  CountingEnemy* right = AddEnemy<CountingEnemy>({1.5f, 0});
  CountingEnemy* middle = AddEnemy<CountingEnemy>({0, 0});
  // An enemy whose body is a child object; its parent carries the behaviour.
  GameObject* walker = scene.CreateObject("Walker");
  walker->transform().SetPosition({-1.8f, 0});
  auto* parentEnemy = walker->AddComponent<CountingEnemy>();
  GameObject* body = scene.CreateObject("Body", walker);
  body->SetLayer(test::kEnemyLayer);
  body->AddComponent<BoxArea2D>()->SetSize({0.5f, 0.5f});
  // A body on the enemy layer that belongs to no enemy is found but hurts nobody.
  GameObject* stray = scene.CreateObject("Stray");
  stray->SetLayer(test::kEnemyLayer);
  stray->AddComponent<BoxArea2D>();

  effect->OnThrowDamage();
  std::vector<const GameObject*> found;
  // A target is the area itself, so its object is the child body and not the walker that carries
  // the behaviour.
  for (const Ref<Area2D>& target : effect->targets) found.push_back(&target->gameObject());
  // The first area finds the middle one, the child body and the stray (oldest first); the second adds
  // only the right one.
  const std::vector<const GameObject*> expected = {&middle->gameObject(), body, stray, &right->gameObject()};
  EXPECT_EQ(found, expected);
  EXPECT_EQ(parentEnemy->hits.size(), 1u);
  EXPECT_EQ(right->hits.size(), 1u);
  EXPECT_EQ(middle->hits.size(), 1u);
}

TEST_F(SkillBehaviourTest, EachStrengthReachesTheEnemyAsItsEffect) {
  struct Case {
    std::string name;
    float knockBack, slowPower, slowTime, stunTime;
    bool knockedBack, slowed, stunned;
  };
  const Case cases[] = {
      {"the meteor's knock-back", 150, 0, 0, 0, true, false, false},
      {"the waterfall's slow", 0, 75, 3.3f, 0, false, true, false},
      {"the bugs' stun", 0, 0, 0, 2.5f, false, false, true},
      {"damage alone", 0, 0, 0, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SkillBehaviour* effect = TwoAreaEffect();
    effect->knockBackPower = c.knockBack;
    effect->slowPower = c.slowPower;
    effect->slowTime = c.slowTime;
    effect->stunTime = c.stunTime;
    CountingEnemy* enemy = AddEnemy<CountingEnemy>({-1.0f, 0});
    effect->OnThrowDamage();
    EXPECT_EQ(enemy->hits.size(), 1u) << c.name;
    EXPECT_EQ(enemy->isKnockBack, c.knockedBack) << c.name;
    if (c.knockedBack) {
      // Knock-back power counts in hundredths of a unit to the right: 150 moves the goal by 1.5,
      // from x -1 to 0.5.
      EXPECT_NEAR(enemy->knockBackPos.x, -1.0f + c.knockBack * 0.01f, 1e-5) << c.name;
    }
    EXPECT_EQ(enemy->isSlowed, c.slowed) << c.name;
    // This must stop the test on a mismatch, since the entry at index 0 is read next.
    ASSERT_EQ(enemy->slowEffectDatas.size(), c.slowed ? 1u : 0u) << c.name;
    if (c.slowed) {
      EXPECT_EQ(enemy->slowEffectDatas[0].power, c.slowPower) << c.name;
      EXPECT_EQ(enemy->slowEffectDatas[0].time, c.slowTime) << c.name;
    }
    EXPECT_EQ(enemy->isStuned, c.stunned) << c.name;
    if (c.stunned) {
      EXPECT_EQ(enemy->stunTime, c.stunTime) << c.name;
    }
    scene.Destroy(&effect->gameObject());
    scene.Destroy(&enemy->gameObject());
    scene.FlushDestroyed();
  }
}

TEST_F(SkillBehaviourTest, TwoWaterfallsAreTwoSlowSources) {
  CountingEnemy* enemy = AddEnemy<CountingEnemy>({0, 0});
  SkillBehaviour* first = TwoAreaEffect();
  SkillBehaviour* second = TwoAreaEffect();
  for (SkillBehaviour* effect : {first, second}) {
    // Both effects get equal power and time, so only the identity of the source can keep their
    // slows apart.
    effect->slowPower = SkillBehaviour::kSkill3SlowPower;
    effect->slowTime = 2.6f;
  }
  first->OnThrowDamage();
  first->OnThrowDamage();
  ASSERT_EQ(enemy->slowEffectDatas.size(), 1u) << "one effect's second hit frame renews its own slow";
  second->OnThrowDamage();
  ASSERT_EQ(enemy->slowEffectDatas.size(), 2u);
  EXPECT_NE(enemy->slowEffectDatas[0].hashCode, enemy->slowEffectDatas[1].hashCode);
  // An effect made once the first is gone is a new source, even in the scene slot the first freed.
  scene.Destroy(&first->gameObject());
  scene.FlushDestroyed();
  SkillBehaviour* third = TwoAreaEffect();
  third->slowPower = SkillBehaviour::kSkill3SlowPower;
  third->slowTime = 2.6f;
  third->OnThrowDamage();
  // The first effect's slow outlives it, as no time is stepped here: two entries remain and the
  // third effect adds its own.
  EXPECT_EQ(enemy->slowEffectDatas.size(), 3u);
}

TEST_F(SkillBehaviourTest, StrengthComesFromTheSkillLevelsAndTheArchersDamage) {
  struct Case {
    int32_t idx;
    float damage, knockBack, slowPower, slowTime, stunTime;
  };
  // Archer damage 200; skill 2 at level 5, skill 3 at 60, skill 4 at 120.
  const Case cases[] = {
      {2, 108, 100, 0, 0, 0}, {3, 218, 0, 75, 4.0f, 0}, {4, 338, 0, 0, 0, 3.5f},
      {1, 10, 0, 0, 0, 0},    {7, 10, 0, 0, 0, 0},
  };
  // The archer's damage and the levels must be in place before InitBattleState, which derives the
  // strengths from them.
  archer->damage = 200;
  UserBattleDataBase& battle = UserBattleDataBase::Inst();
  battle.skill2Level = 5;
  battle.skill3Level = 60;
  battle.skill4Level = 120;
  for (const Case& c : cases) {
    // These effects have no areas and never strike, so they can stay in the scene from case to
    // case.
    auto* effect = scene.CreateObject("Effect")->AddComponent<SkillBehaviour>();
    effect->idx = c.idx;
    effect->InitBattleState();
    EXPECT_FLOAT_EQ(effect->damage, c.damage) << "idx " << c.idx;
    EXPECT_FLOAT_EQ(effect->knockBackPower, c.knockBack) << "idx " << c.idx;
    EXPECT_FLOAT_EQ(effect->slowPower, c.slowPower) << "idx " << c.idx;
    EXPECT_FLOAT_EQ(effect->slowTime, c.slowTime) << "idx " << c.idx;
    EXPECT_FLOAT_EQ(effect->stunTime, c.stunTime) << "idx " << c.idx;
  }
}

TEST_F(SkillBehaviourTest, TheEndOfTheEffectRemovesItsObject) {
  SkillBehaviour* effect = TwoAreaEffect();
  // Taken while the object lives: the reference turns false after the flush, when the plain
  // pointer may no longer be used.
  const Ref<GameObject> object(&effect->gameObject());
  effect->OnSkillEnd();
  scene.FlushDestroyed();
  EXPECT_FALSE(object);
}

// The effect templates as the game loads them: each copy hits at its clip's hit frames and is gone at
// the clip's end.
TEST_F(SkillBehaviourTest, TemplatesHitAtTheirFramesAndEndWithTheirClips) {
  struct Case {
    std::string name;
    int32_t idx;
    size_t hits;
    size_t areas;
  };
  // Hits count the clip's hit frames, not the areas: Skill4 has three areas but strikes each enemy
  // once, while Skill3 strikes twice.
  const Case cases[] = {{"Skill2", 2, 1, 1}, {"Skill3", 3, 2, 2}, {"Skill4", 4, 1, 3}};
  LayoutLoader::Load(scene, test::DataPath("world/skill_effects.json"), nullptr);
  for (const char* aura : {"SkillEffects/Potion1Aura", "SkillEffects/Potion2Aura"}) {
    ASSERT_NE(scene.Find(aura), nullptr) << aura;
    EXPECT_FALSE(scene.Find(aura)->ActiveSelf()) << aura;
  }
  // Where enemies stand in front of the castle: the middle of the lane, near the traps, the far side.
  const Vec2 places[] = {{-1.5f, -2.6f}, {-4.8f, -1.6f}, {-3.0f, -3.8f}, {1.5f, -2.0f}};
  for (const Case& c : cases) {
    GameObject* original = scene.Find("SkillEffects/" + c.name);
    ASSERT_NE(original, nullptr) << c.name;
    EXPECT_FALSE(original->ActiveSelf()) << c.name;
    const auto* behaviour = original->GetComponent<SkillBehaviour>();
    ASSERT_NE(behaviour, nullptr) << c.name;
    EXPECT_EQ(behaviour->idx, c.idx);
    // The targeting layer is a bit mask, so layer 13 is stored as 1 << 13, which is 8192.
    EXPECT_EQ(behaviour->targetingLayer, 1 << test::kEnemyLayer);
    EXPECT_EQ(behaviour->targetingColiders.size(), c.areas) << c.name;

    std::vector<CountingEnemy*> enemies;
    for (Vec2 at : places) enemies.push_back(AddEnemy<CountingEnemy>(at));
    GameObject* copy = scene.Instantiate(*original, nullptr);
    // The template is inactive, so the copy is switched on before its clip is played.
    copy->SetActive(true);
    const Ref<GameObject> alive(copy);
    auto* animator = copy->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    const float length = animator->ClipLength(animator->CurrentState());
    EXPECT_GT(length, 0.0f) << c.name;
    // The clip's end destroys the effect with its Animator, so the stepping stops with it.
    for (double t = 0; alive && t < length + 0.1; t += 1.0 / 30) {
      animator->Advance(1.0 / 30);
      // The scene step carries out a destruction requested during Advance, which lets the loop see
      // that the copy is gone.
      scene.RunFixedStep();
    }
    for (size_t i = 0; i < enemies.size(); ++i) {
      EXPECT_EQ(enemies[i]->hits.size(), c.hits) << c.name << " on the enemy at place " << i;
      scene.Destroy(&enemies[i]->gameObject());
    }
    EXPECT_FALSE(alive) << c.name << " stays after its clip";
    EXPECT_FALSE(original->ActiveSelf());
    // Clears this round's enemies, so the next template meets only its own four.
    scene.FlushDestroyed();
  }
}

}  // namespace
}  // namespace velkora
