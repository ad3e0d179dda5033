/*
 * Fills one card of the reward grid from the running battle's reward list. Refresh hides a cell
 * that has no line; otherwise it copies the line, picks a rarity and an icon by reward type and
 * passes both to ShowItem, which tints the frame and sets the icon. The count text is written
 * last. The sprite, colour and catalogue singletons may each be absent, and the card then falls
 * back to no icon or a white frame.
 */
#include "battle/reward_content_child.h"

#include "battle/trap_behaviour.h"
#include "content/game_data_base.h"
#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/text/number_format.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/color_system.h"
#include "shell/sprite_system.h"

#include <string>

namespace velkora {

namespace {

// The potions' cards wear the colour of the commonest items.
constexpr int32_t kPotionRarity = 1;

}  // namespace

void RewardContentChild::Fields(FieldVisitor& v) {
  InfinityBaseItemGridChild::Fields(v);
  v("rarityImage", rarityImage);
  v("iconImage", iconImage);
  v("countText", countText);
}

void RewardContentChild::Refresh() {
  const BattleView* battle = BattleView::Inst();
  const int lines = battle ? static_cast<int>(battle->curRewards.size()) : 0;
  if (idx > lines - 2) {
    gameObject().SetActive(false);
    return;
  }
  // Brings back a cell that an earlier refresh hid.
  if (!gameObject().ActiveSelf()) gameObject().SetActive(true);
  rewardData = battle->curRewards[static_cast<size_t>(idx) + 1];

  const SpriteSystem* sprites = SpriteSystem::Inst();
  const GameDataBase* catalogue = GameDataBase::Inst();
  const std::string number = std::to_string(rewardData.idx);
  // An item's card wears its template's rarity and the icon of its number.
  auto showTemplate = [&](const auto* item, SpriteId (SpriteSystem::*icons)(std::string_view) const) {
    // This return leaves just the lambda, so a card without a template still gets its count text
    // below.
    if (!item) {
      Log::Format("RewardContentChild: reward type {} idx {} has no template; its card shows no icon",
                  static_cast<int32_t>(rewardData.rewardType), rewardData.idx);
      ShowItem(0, kNoSprite);
      return;
    }
    ShowItem(item->rarity, sprites ? (sprites->*icons)(number) : kNoSprite);
  };
  switch (rewardData.rewardType) {
    case RewardType::Potion:
      // Potion icons are looked up by name: idx 2 asks for "Potion2".
      ShowItem(kPotionRarity, sprites ? sprites->GetUIIcons("Potion" + number) : kNoSprite);
      break;
    case RewardType::Weapon:
      showTemplate(catalogue ? catalogue->FindWeaponData(rewardData.idx) : nullptr, &SpriteSystem::GetWeaponIcons);
      break;
    case RewardType::Relic:
      showTemplate(catalogue ? catalogue->FindRelicData(rewardData.idx) : nullptr, &SpriteSystem::GetRelicIcons);
      break;
    case RewardType::Trap:
      showTemplate(catalogue ? catalogue->FindTrapData(rewardData.idx) : nullptr, &SpriteSystem::GetTrapIcons);
      break;
    case RewardType::Gem:
      return;
  }
  if (Text* text = countText.Get()) text->SetText("+" + FormatFloat(rewardData.count));
}

void RewardContentChild::ShowItem(int32_t rarity, SpriteId icon) {
  if (Image* frame = rarityImage.Get()) {
    const ColorSystem* colors = ColorSystem::Inst();
    frame->color = colors ? colors->GetRarityColor(rarity) : Color::White();
  }
  // An image without a sprite would draw a plain rect over the card.
  if (Image* image = iconImage.Get()) {
    image->SetSprite(icon);
    image->gameObject().SetActive(icon != kNoSprite);
  }
}

}  // namespace velkora
