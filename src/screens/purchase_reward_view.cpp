/*
 * Fills the cells of the reward screen from the rows of a purchase. Open pairs row i with child i
 * of the root; ShowCell then draws the pair, asking LookOf for the rarity and icon that the row
 * itself does not carry. LookOf takes the rarity from the content catalogue and the icon from the
 * sprite system. Validate checks a layout for the same children that ShowCell looks up by name, so
 * the two must change together.
 */
#include "screens/purchase_reward_view.h"

#include "battle/trap_behaviour.h"
#include "content/game_data_base.h"
#include "content/relic_data_behaviour.h"
#include "content/weapon_data_behaviour.h"
#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/text/number_format.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/color_system.h"
#include "shell/sprite_system.h"

#include <optional>

namespace velkora {

namespace {

// Names of a cell's children in the layout. A child renamed there is no longer found: Validate
// reports it and ShowCell skips that part of the cell.
constexpr std::string_view kIconName = "ImageIcon";
constexpr std::string_view kTextName = "Text";

struct ItemLook {
  int32_t rarity = 0;
  SpriteId icon = kNoSprite;
};

// The rarity and icon of a row's item; none for a kind the cells do not show or an unknown idx.
std::optional<ItemLook> LookOf(const BattleView::RewardListData& row) {
  const GameDataBase* catalogue = GameDataBase::Inst();
  const SpriteSystem* sprites = SpriteSystem::Inst();
  // Both are needed for a look, so with either one missing the cell gets its count and nothing
  // else.
  if (!catalogue || !sprites) return std::nullopt;
  // Icons are looked up by the idx written as text: idx 7 asks for "7".
  const std::string name = std::to_string(row.idx);
  switch (row.rewardType) {
    case RewardType::Weapon:
      if (const WeaponDataBehaviour* item = catalogue->FindWeaponData(row.idx))
        return ItemLook{item->rarity, sprites->GetWeaponIcons(name)};
      // An idx the catalogue does not know leaves the switch here and reaches the log line below.
      break;
    case RewardType::Relic:
      if (const RelicDataBehaviour* item = catalogue->FindRelicData(row.idx))
        return ItemLook{item->rarity, sprites->GetRelicIcons(name)};
      break;
    case RewardType::Trap:
      if (const TrapBehaviour* item = catalogue->FindTrapData(row.idx))
        return ItemLook{item->rarity, sprites->GetTrapIcons(name)};
      break;
    // A kind without a look is an expected case and returns without a log line, unlike an unknown
    // idx. A new kind of reward needs its own case above to get a colour and an icon.
    default:
      return std::nullopt;
  }
  Log::Format("PurchaseRewardView: no template for reward {} of type {}", row.idx, static_cast<int32_t>(row.rewardType));
  return std::nullopt;
}

// The look and the count are drawn independently: a row without a look still shows its count, over
// the colour and icon the cell already had.
void ShowCell(GameObject& cell, const BattleView::RewardListData& row) {
  if (const std::optional<ItemLook> look = LookOf(row)) {
    const ColorSystem* colors = ColorSystem::Inst();
    // Without a colour system the back turns white, so a rarity colour from an earlier reward does
    // not stay.
    if (Image* back = cell.GetComponent<Image>()) back->color = colors ? colors->GetRarityColor(look->rarity) : Color::White();
    if (GameObject* icon = cell.FindChild(kIconName)) {
      if (Image* image = icon->GetComponent<Image>()) image->SetSprite(look->icon);
    }
  }
  if (GameObject* text = cell.FindChild(kTextName)) {
    if (Text* widget = text->GetComponent<Text>()) widget->SetText(FormatComposite("+{0}", {FormatFloat(row.count)}));
  }
}

}  // namespace

void PurchaseRewardView::Fields(FieldVisitor& v) {
  BaseViewEscapeStatic::Fields(v);
  v("childsRootTrans", childsRootTrans);
}

void PurchaseRewardView::Validate(std::vector<std::string>& faults) const {
  BaseViewEscapeStatic::Validate(faults);
  const GameObject* root = childsRootTrans.Get();
  if (!root) {
    faults.push_back("childsRootTrans is not set");
    // The checks below read the root, so they cannot run without it.
    return;
  }
  // More cells than kCellCount are no fault; fewer are.
  if (root->ChildCount() < kCellCount) {
    faults.push_back("childsRootTrans holds " + std::to_string(root->ChildCount()) + " cells; a box needs " +
                     std::to_string(kCellCount));
  }
  // Checks the cells beyond kCellCount too, since Open fills as many as the root has.
  for (const GameObject* cell : root->Children()) {
    const GameObject* icon = cell->FindChild(kIconName);
    const GameObject* text = cell->FindChild(kTextName);
    if (!cell->GetComponent<Image>() || !icon || !icon->GetComponent<Image>() || !text || !text->GetComponent<Text>()) {
      faults.push_back("cell " + cell->Name() + " needs an Image, a child ImageIcon with an Image and a child Text");
    }
  }
}

void PurchaseRewardView::Open(const std::vector<BattleView::RewardListData>& datas) {
  // The screen opens before the root is looked up, so it shows even when there are no cells to
  // fill.
  BaseViewEscapeStatic::Open();
  GameObject* root = childsRootTrans.Get();
  if (!root) return;
  if (datas.size() > root->ChildCount()) {
    Log::Format("PurchaseRewardView: {} rewards and {} cells; the rest are not shown", datas.size(), root->ChildCount());
  }
  // Stops at the shorter of the two: 12 rows in 10 cells show rows 0 to 9, and 3 rows fill cells 0
  // to 2.
  for (size_t i = 0; i < datas.size() && i < root->ChildCount(); ++i) ShowCell(*root->Child(i), datas[i]);
}

}  // namespace velkora
