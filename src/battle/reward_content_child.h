#pragma once
// One card of the result screen's grid: cell j shows line j + 1 of the run's rewards, so the two gem
// lines, which have texts of their own, never get a card.

#include "battle/battle_view.h"
#include "platform/render/draw_list.h"
#include "screens/infinity_base_item_grid_child.h"

namespace velkora {

class Image;
class Text;

class RewardContentChild final : public InfinityBaseItemGridChild {
  VELKORA_COMPONENT(RewardContentChild)

 public:
  BattleView::RewardListData rewardData;
  // Tinted with the rarity colour.
  Ref<Image> rarityImage;
  Ref<Image> iconImage;
  Ref<Text> countText;

  void Fields(FieldVisitor& v) override;

  void Refresh() override;

 private:
  void ShowItem(int32_t rarity, SpriteId icon);
};

}  // namespace velkora
