#include "screens/relic_view.h"

#include "screens/item_view_impl.h"

namespace velkora {

RelicDataBehaviour* RelicKind::FindTemplate(const GameDataBase& catalogue, int32_t idx) {
  return catalogue.FindRelicData(idx);
}
SpriteId RelicKind::Icon(const SpriteSystem& sprites, std::string_view idx) { return sprites.GetRelicIcons(idx); }
int64_t RelicKind::CostGold(const Entry& data) { return GameDataBase::CalcualteRelicUpgradeCostGold(data); }
int64_t RelicKind::CostMaterial(const Entry& data) { return GameDataBase::CalcualteRelicUpgradeCostMaterial(data); }
float RelicKind::StatPoint(const RelicStatData& stat, int64_t level) {
  return GameDataBase::CalculateRelicStatPoint(stat, level);
}

template class ItemView<RelicView, RelicKind>;

}  // namespace velkora
