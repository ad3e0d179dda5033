// A seeded battle replays exactly: two runs of the same stage from the same seed agree, second by
// second, on every live enemy's position, state and hit points; another seed plays differently.

#include "battle/battle_view.h"
#include "battle/enemy_behaviour.h"
#include "battle_test_support.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "records/user_battle_data_base.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

namespace velkora {
namespace {

// FNV-1a over the exact bits, so a difference in the last place of a float shows.
class Fnv {
 public:
  void Add(uint32_t word) {
    for (int i = 0; i < 4; ++i) {
      hash_ ^= (word >> (8 * i)) & 0xFFu;
      hash_ *= 1099511628211ull;
    }
  }
  void Add(float value) { Add(std::bit_cast<uint32_t>(value)); }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

struct Second {
  uint64_t hash;
  size_t enemies;
  bool operator==(const Second&) const = default;
};

// Stage 3 with the archer aiming by itself, so enemies walk, fight, take hits and die.
std::vector<Second> PlaySeeded(uint64_t seed, int seconds) {
  auto world = std::make_unique<test::BattleWorld>(seed);
  UserBattleDataBase::Inst().highestStage = 3;
  UserBattleDataBase::Inst().lateSelectStageNum = 3;
  UserBattleDataBase::Inst().autoTargeting = true;
  BattleView& battle = world->Battle();
  battle.OnPlayNormalBattle();
  std::vector<Second> run;
  for (int s = 0; s < seconds; ++s) {
    world->Play(1.0);
    Fnv fnv;
    fnv.Add(static_cast<uint32_t>(battle.curStageIdx));
    fnv.Add(static_cast<uint32_t>(battle.remainingEnemys.size()));
    for (const Ref<EnemyBehaviour>& ref : battle.enemyList) {
      const EnemyBehaviour& enemy = *ref;
      const Vec2 at = enemy.transform().Position();
      fnv.Add(at.x);
      fnv.Add(at.y);
      fnv.Add(static_cast<uint32_t>(enemy.curState));
      fnv.Add(enemy.hp);
    }
    run.push_back({fnv.Value(), battle.enemyList.size()});
  }
  return run;
}

TEST(BattleDeterminismTest, TheSameSeedPlaysTheSameBattleSecondBySecond) {
  constexpr int kSeconds = 20;
  const std::vector<Second> first = PlaySeeded(42, kSeconds);
  const std::vector<Second> second = PlaySeeded(42, kSeconds);
  ASSERT_EQ(first.size(), second.size());
  for (size_t s = 0; s < first.size(); ++s) EXPECT_EQ(first[s], second[s]) << "after " << s + 1 << " s";

  size_t mostEnemies = 0;
  for (const Second& s : first) mostEnemies = std::max(mostEnemies, s.enemies);
  EXPECT_GE(mostEnemies, 3u) << "the hash saw a battle, not an empty field";
  EXPECT_NE(PlaySeeded(7, kSeconds), first) << "another seed spawns and fights differently";
}

}  // namespace
}  // namespace velkora
