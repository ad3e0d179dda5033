#pragma once
// A stage block: ten consecutive stage numbers that send the same enemies and can pay the same rewards.
// Block n covers stages 10n - 9 to 10n.

#include "content/reward_type.h"
#include "platform/scene/fields.h"

#include <cstdint>
#include <vector>

namespace velkora {

// One chance of a reward entry: with `percent` percent, an item of `rarity` in a count from `minCount` to
// `maxCount`. A potion's number is drawn instead, so for potions the rarity only tells entries apart.
struct RarityListData {
  int32_t rarity = 0;
  float percent = 100;
  float minCount = 1;
  float maxCount = 1;

  void Fields(FieldVisitor& v) {
    v("rarity", rarity, FieldFlags::Required);
    v("percent", percent);
    v("minCount", minCount);
    v("maxCount", maxCount);
  }
  bool operator==(const RarityListData&) const = default;
};

struct StageRewardListData {
  RewardType rewardType = RewardType::Gem;
  std::vector<RarityListData> rarities;

  void Fields(FieldVisitor& v) {
    v("rewardType", rewardType, kRewardTypeNames, FieldFlags::Required);
    v("rarities", rarities);
  }
  bool operator==(const StageRewardListData&) const = default;
};

// `count` enemies of template `idx` for every stage of the block; middle bosses are bigger and stronger.
struct EnemyListData {
  bool isMiddleBoss = false;
  int32_t idx = 0;
  int32_t count = 0;

  void Fields(FieldVisitor& v) {
    v("isMiddleBoss", isMiddleBoss);
    v("idx", idx, FieldFlags::Required);
    v("count", count, FieldFlags::Required);
  }
  bool operator==(const EnemyListData&) const = default;
};

struct StageData {
  int32_t idx = 0;
  std::vector<StageRewardListData> rewardTypes;
  std::vector<EnemyListData> enemys;

  void Fields(FieldVisitor& v) {
    v("idx", idx, FieldFlags::Required);
    v("rewardTypes", rewardTypes);
    v("enemys", enemys, FieldFlags::Required);
  }
  bool operator==(const StageData&) const = default;
};

}  // namespace velkora
