#include "battle/battle_view.h"
#include "battle/trap_behaviour.h"
#include "content/game_data_base.h"
#include "platform/log.h"
#include "platform/random.h"
#include "records/user_inventory_data_base.h"
#include "screens/item_grant.h"
#include "screens/money_view.h"
#include "shell/main_system.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace velkora {

namespace {

// One of `templates` of that rarity, each equally likely, in catalogue order; null when the catalogue
// has none, which the content check should have refused.
template <class T>
T* DrawOfRarity(const std::vector<Ref<T>>& templates, int32_t rarity, Random& random) {
  std::vector<T*> candidates;
  for (const Ref<T>& item : templates) {
    if (T* found = item.Get(); found && found->rarity == rarity) candidates.push_back(found);
  }
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
}

std::optional<int32_t> NoCandidate(const char* kind, int32_t rarity) {
  Log::Format("Stage reward: no {} of rarity {} in the catalogue, so this chance pays nothing", kind, rarity);
  return std::nullopt;
}

// Pays `count` of one item of the entry's kind and rarity into the inventory and the screens' lists;
// the item's idx, or none when nothing could be paid.
std::optional<int32_t> PayItem(RewardType type, int32_t rarity, int32_t count, Random& random) {
  UserInventoryDataBase& inventory = UserInventoryDataBase::Inst();
  const GameDataBase* catalogue = GameDataBase::Inst();
  switch (type) {
    case RewardType::Potion: {
      const int32_t potion = random.Range(1, 3);
      (potion == 1 ? inventory.potion1 : inventory.potion2) += count;
      if (BattleView* battle = BattleView::Inst()) {
        battle->RefreshPotion1Count();
        battle->RefreshPotion2Count();
      }
      return potion;
    }
    case RewardType::Weapon: {
      const WeaponDataBehaviour* weapon = catalogue ? DrawOfRarity(catalogue->weapons, rarity, random) : nullptr;
      if (!weapon) return NoCandidate("weapon", rarity);
      GrantItem(type, weapon->idx, count);
      return weapon->idx;
    }
    case RewardType::Relic: {
      const RelicDataBehaviour* relic = catalogue ? DrawOfRarity(catalogue->relics, rarity, random) : nullptr;
      if (!relic) return NoCandidate("relic", rarity);
      GrantItem(type, relic->idx, count);
      return relic->idx;
    }
    case RewardType::Trap: {
      const TrapBehaviour* trap = catalogue ? DrawOfRarity(catalogue->traps, rarity, random) : nullptr;
      if (!trap) return NoCandidate("trap", rarity);
      GrantItem(type, trap->idx, count);
      return trap->idx;
    }
    case RewardType::Gem:
      break;
  }
  // A stage's gems come from its formulas and the content check refuses Gem entries: a block that has
  // one anyway pays nothing for it, rather than a card on the result screen that shows nothing.
  Log::Format("Stage reward: an entry of reward type {} pays nothing", static_cast<int32_t>(type));
  return std::nullopt;
}

}  // namespace

void BattleView::AddWinRewards() {
  Random& random = Random::Shared();
  UserInventoryDataBase& inventory = UserInventoryDataBase::Inst();

  const float gold = GameDataBase::CalculateNormalStageRewardGold(curStageIdx);
  FindOrAddReward(RewardType::Gem, 1).count += gold;
  const float gem = GameDataBase::CalculateNormlaStageREwardGem(curStageIdx, random);
  FindOrAddReward(RewardType::Gem, 2).count += gem;
  inventory.AddYellowGem(gold);
  inventory.AddVioletGem(gem);
  if (MoneyView* money = MoneyView::Inst()) money->RefreshMoneys();

  // Every rarity entry is a chance of its own, so one entry can pay several rarities in one win.
  for (const StageRewardListData& entry : curStageData.rewardTypes) {
    for (const RarityListData& chance : entry.rarities) {
      if (random.Range(0.0f, 100.0f) >= chance.percent) continue;
      // Drawn over one more than the range and cut to a whole number, so the counts from minCount to
      // maxCount come equally often; the one exact draw of the upper end would pay more than maxCount.
      const auto drawn = static_cast<int32_t>(random.Range(chance.minCount, chance.maxCount + 1.0f));
      const int32_t count = std::min(drawn, static_cast<int32_t>(chance.maxCount));
      const std::optional<int32_t> idx = PayItem(entry.rewardType, chance.rarity, count, random);
      if (idx) FindOrAddReward(entry.rewardType, *idx).count += static_cast<float>(count);
    }
  }
  MainSystem::SaveAll("a won stage");
}

BattleView::RewardListData& BattleView::FindOrAddReward(RewardType type, int32_t idx) {
  auto found = std::find_if(curRewards.begin(), curRewards.end(),
                            [&](const RewardListData& line) { return line.rewardType == type && line.idx == idx; });
  if (found != curRewards.end()) return *found;
  return curRewards.emplace_back(RewardListData{.rewardType = type, .idx = idx, .count = 0});
}

const BattleView::RewardListData* BattleView::FindReward(RewardType type, int32_t idx) const {
  auto found = std::find_if(curRewards.begin(), curRewards.end(),
                            [&](const RewardListData& line) { return line.rewardType == type && line.idx == idx; });
  return found != curRewards.end() ? &*found : nullptr;
}

}  // namespace velkora
