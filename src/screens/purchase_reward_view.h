#pragma once
// What a shop box gave: one cell per reward row under `childsRootTrans`, in order. A cell's own image
// takes the item's rarity colour, its child "ImageIcon" the item's icon and its child "Text" the count
// ("+10"). Cells beyond the rows keep what they showed.

#include "battle/battle_view.h"
#include "screens/base_view_escape_static.h"

#include <string>
#include <vector>

namespace velkora {

class GameObject;

class PurchaseRewardView final : public BaseViewEscapeStatic<PurchaseRewardView> {
  VELKORA_COMPONENT(PurchaseRewardView)

 public:
  static constexpr size_t kCellCount = 10;

  Ref<GameObject> childsRootTrans;

  void Fields(FieldVisitor& v) override;
  // The root needs kCellCount cells, each with its image, "ImageIcon" and "Text".
  void Validate(std::vector<std::string>& faults) const override;

  using BaseViewEscapeStatic::Open;
  void Open(const std::vector<BattleView::RewardListData>& datas);
};

}  // namespace velkora
