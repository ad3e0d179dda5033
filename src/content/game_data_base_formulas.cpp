// The progression formulas of GameDataBase: rewards, stat lines, prices and skill strengths.
#include "content/game_data_base.h"
#include "content/trap_stat_data.h"
#include "platform/random.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace velkora {

namespace {

// Two's-complement arithmetic that wraps instead of overflowing, for the formulas counted in a fixed width.
int32_t Add32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t Sub32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t Mul32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
int64_t Add64(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
int64_t Sub64(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
int64_t Mul64(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

// x made a float, divided by `by` in single precision and rounded up.
int64_t CeilDiv(int64_t x, float by) { return static_cast<int64_t>(std::ceil(static_cast<float>(x) / by)); }
int32_t Ceil10(int32_t x) { return static_cast<int32_t>(CeilDiv(x, 10.0f)); }

// 0 + 1 + ... + (g - 1) for g > 0, modulo 2^64 like a running 64-bit sum; halving the even factor first
// keeps it exact.
int64_t SumBelow(int64_t g) {
  uint64_t a = static_cast<uint64_t>(g);
  uint64_t b = a - 1;
  if (a % 2 == 0) {
    a /= 2;
  } else {
    b /= 2;
  }
  return static_cast<int64_t>(a * b);
}

// min(maxLevel, level) - 1: the steps of increment a line has taken at a grade.
float LineSteps(int64_t maxLevel, int64_t level) { return static_cast<float>(Sub64(std::min(maxLevel, level), 1)); }

// Four strengths by level, in the same bands for every skill.
template <class T>
T ByLevelBand(int32_t level, T below10, T from10, T from50, T from100) {
  if (level < 10) return below10;
  if (level < 50) return from10;
  if (level < 100) return from50;
  return from100;
}

template <class T>
const T& Present(const T* item) {
  if (!item)
    throw std::invalid_argument("an upgrade price needs the item's template: pair it with GameDataBase's Find");
  return *item;
}

template <class Container>
const auto& Template(const Container& data) {
  return Present(data.gameData.Get());
}

template <class Container>
const auto& Owned(const Container& data) {
  if (!data.userData) {
    throw std::invalid_argument("an upgrade price needs the owned entry: pair it with UserInventoryDataBase's Find");
  }
  return *data.userData;
}

}  // namespace

float GameDataBase::CalculateNormalStageRewardGold(int32_t stageNum) {
  // While the sum stays below 2^24 every partial sum is a whole number a float holds exactly, so the
  // closed form equals the step-by-step sum; past that the steps round and are taken one by one.
  constexpr int32_t kExactStages = 5000;
  if (stageNum <= 0) return 300.0f;
  const int64_t exact = std::min(stageNum, kExactStages);
  float gold = static_cast<float>(300 + 10 * exact + exact * (exact - 1) / 2);
  for (int32_t i = static_cast<int32_t>(exact); i < stageNum; ++i) {
    gold += 10.0f;
    gold += static_cast<float>(i);
  }
  return gold;
}

float GameDataBase::CalculateNormlaStageREwardGem(int32_t stageNum) {
  return CalculateNormlaStageREwardGem(stageNum, Random::Shared());
}

float GameDataBase::CalculateNormlaStageREwardGem(int32_t stageNum, Random& random) {
  const int32_t most = std::min(Ceil10(stageNum), 10);
  return static_cast<float>(random.Range(1, most + 1));
}

float GameDataBase::CalculateWeaponStatPoint(const WeaponStatData& statData, int64_t level) {
  const float gained = statData.statAddPoint * LineSteps(statData.maxLevel, level);
  return statData.statPoint + gained;
}

float GameDataBase::CalculateRelicStatPoint(const RelicStatData& statData, int64_t level) {
  const float gained = statData.statAddPoint * LineSteps(statData.maxLevel, level);
  return statData.statBasePoint + gained;
}

float GameDataBase::CalculateTrapStatPoint(const TrapStatData& statData, int64_t level) {
  const float gained = statData.statAddPoint * LineSteps(statData.maxLevel, level);
  return statData.statBasePoint + gained;
}

namespace {

// base x r, then for a grade g above 0 also step x r x g and 1 + 2 + ... + (g - 1): the weapon's and
// the trap's yellow-gem prices differ only in base and step.
int64_t GradeCost(int32_t base, int32_t step, int32_t r, int64_t g) {
  const int64_t cost = Mul32(base, r);
  if (g <= 0) return cost;
  return Add64(Add64(cost, Mul64(Mul32(step, r), g)), SumBelow(g));
}

}  // namespace

int64_t GameDataBase::CalculateWeaponUpgradeCostGold(const WeaponDataContainer& data) {
  return GradeCost(50, 10, Template(data).rarity, Owned(data).grade);
}

int64_t GameDataBase::CalculateWeaponUpgradeCostMaterial(const WeaponDataContainer& data) {
  return CeilDiv(Owned(data).grade, 10.0f);
}

int64_t GameDataBase::CalcualteRelicUpgradeCostGold(const RelicDataContainer& data) {
  const int32_t r = Template(data).rarity;
  const int64_t g = Owned(data).grade;
  const int64_t cost = Mul32(100, r);
  if (g <= 0) return cost;
  return Add64(cost, Mul64(Mul32(20, r), SumBelow(g)));
}

int64_t GameDataBase::CalcualteRelicUpgradeCostMaterial(const RelicDataContainer& data) {
  return CeilDiv(Owned(data).grade, 5.0f);
}

int64_t GameDataBase::CalcualteTrapUpgradeCostGold(const TrapDataContainer& data) {
  return GradeCost(100, 20, Present(TrapTemplateRarity(data)), Owned(data).grade);
}

int64_t GameDataBase::CalcualteTrapUpgradeCostMaterial(const TrapDataContainer& data) {
  return CeilDiv(Owned(data).grade, 10.0f);
}

int64_t GameDataBase::CalcualteTrapPlaceCountUpgradeCostDia(const TrapDataContainer& data) {
  const int32_t r = Present(TrapTemplateRarity(data));
  const int32_t p = Owned(data).placableCount;
  return Add32(500, Mul32(Mul32(5, p), Sub32(Mul32(500, r), 500)));
}

int64_t GameDataBase::CalculateSwordForceUpgradeCost(int32_t level) {
  if (level <= 0) return 50;
  const int64_t steps = static_cast<int64_t>(level) - 1;
  // (L - 1)(L - 2) is below 2^63 for every 32-bit level and always even.
  const int64_t sum = steps + steps * (steps - 1) / 2;
  return Add64(Mul64(10, sum), 50);
}

int64_t GameDataBase::CalculateSwordForceDamage(int32_t level) {
  return Mul32(Mul32(10, level), Ceil10(Add32(level, 1)));
}

int64_t GameDataBase::CalculateSwordForceTrapDamage(int32_t level) {
  return Mul32(Mul32(5, level), Ceil10(Add32(level, 1)));
}

int32_t GameDataBase::CalculateForceIconLastIdx(int32_t forceLevel) {
  return std::min(Ceil10(Add32(forceLevel, 1)), Last_Force_Icon_Idx);
}

int64_t GameDataBase::CalculateSkillPower(int32_t skillNum, int32_t level) {
  switch (skillNum) {
    case 1:
      return Add32(level, 19);
    case 2:
    case 3:
    case 4:
      return Add32(level, 49);
    default:
      return 0;
  }
}

int32_t GameDataBase::GetSkillCoolTime(int32_t skillNum, int32_t /*level*/) {
  switch (skillNum) {
    case 1:
      return 30;
    case 2:
      return 20;
    case 3:
      return 40;
    case 4:
      return 60;
    default:
      return 0;
  }
}

int64_t GameDataBase::CalculateSkillUpgradeCostDia(int32_t /*skillNum*/, int32_t level) { return Mul32(5, level); }

int32_t GameDataBase::AllowPurchaseStageSkill(int32_t idx) {
  switch (idx) {
    case 1:
      return 1;
    case 2:
      return 10;
    case 3:
      return 50;
    default:
      return 150;
  }
}

int32_t GameDataBase::GetSkill1Duration(int32_t /*level*/) { return 8; }

int32_t GameDataBase::GetSkill1CloneCount(int32_t level) { return ByLevelBand(level, 1, 2, 3, 4); }

int32_t GameDataBase::GetSkill2KnockbackPower(int32_t level) { return ByLevelBand(level, 100, 150, 200, 250); }

float GameDataBase::GetSkill3SlowTime(int32_t level) { return ByLevelBand(level, 2.6f, 3.3f, 4.0f, 4.7f); }

float GameDataBase::GetSkill4StunTime(int32_t level) { return ByLevelBand(level, 2.0f, 2.5f, 3.0f, 3.5f); }

}  // namespace velkora
