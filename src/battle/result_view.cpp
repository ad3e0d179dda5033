/*
 * Shows a run's rewards and grants the bonuses while opening: Open draws the view, credits two
 * more shares of the gems and one more of the items, saves, then checks achievements. The flags
 * rewarded1 and rewarded2 mark the grants as done, so a second Open on the shown screen only
 * redraws; Close clears them and brings the battle view back. The amounts come from the battle's
 * reward list, which the bonuses leave unchanged.
 */
#include "battle/result_view.h"

#include "battle/battle_view.h"
#include "battle/reward_content_child.h"
#include "content/localized_text.h"
#include "platform/text/number_format.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/text.h"
#include "records/user_inventory_data_base.h"
#include "screens/infinity_base_item_grid_parent.h"
#include "screens/money_view.h"
#include "screens/relic_view.h"
#include "screens/trap_view.h"
#include "screens/weapon_view.h"
#include "shell/google_service_system.h"
#include "shell/main_system.h"

namespace velkora {

namespace {

// The two gem lines come first and have texts of their own; every later line is a card.
constexpr int kGemLines = 2;

// The caption is looked up in a child named Text; a button without one is still greyed.
void ShowRewarded(const Ref<Image>& button, std::string_view label) {
  Image* image = button.Get();
  if (!image) return;
  image->color = Color::Grey();
  if (GameObject* child = image->gameObject().Find("Text")) {
    if (Text* text = child->GetComponent<Text>()) text->SetText(LocalizedText(label));
  }
}

// A newly owned item joins its screen's list; one already there is left as it is.
template <class View, class Owned>
void AddToList(View* view, Owned& owned) {
  if (view) view->AddCombineData(owned);
}

}  // namespace

void ResultView::Fields(FieldVisitor& v) {
  BaseViewEscapeStatic::Fields(v);
  v("goldText", goldText);
  v("gemText", gemText);
  v("goldTotalText", goldTotalText);
  v("gemTotalText", gemTotalText);
  v("scrollView", scrollView);
  v("videoButton1", videoButton1);
  v("videoButton2", videoButton2);
  v("rewarded1", rewarded1);
  v("rewarded2", rewarded2);
}

// The two total texts are not required: a scene without them passes, and RefreshView skips
// whichever is not set.
void ResultView::Validate(std::vector<std::string>& faults) const {
  BaseViewEscapeStatic::Validate(faults);
  RequireViewField(goldText, "goldText", faults);
  RequireViewField(gemText, "gemText", faults);
  RequireViewField(scrollView, "scrollView", faults);
  RequireViewField(videoButton1, "videoButton1", faults);
  RequireViewField(videoButton2, "videoButton2", faults);
}

void ResultView::Operations(OperationList& ops) {
  BaseViewEscapeStatic::Operations(ops);
  ops.Add("ButtonVideoRewardGem", &ResultView::ButtonVideoRewardGem);
  ops.Add("ButtonVideoRewardItem", &ResultView::ButtonVideoRewardItem);
}

void ResultView::Open() {
  // The run's bonuses are granted once: opening the open screen again only shows it again.
  const bool granted = IsActive() && rewarded1 && rewarded2;
  // Has to follow the line that works out granted: once the screen is shown, IsActive no longer
  // tells a reopening from a first opening.
  BaseViewEscapeStatic::Open();
  if (granted) {
    RefreshView();
    return;
  }
  rewarded1 = false;
  rewarded2 = false;
  RefreshView();
  RewardingGemX3();
  RewardingItemX2();
  // One save after both grants covers them together; the achievement check follows, when the
  // inventory already holds the bonuses.
  MainSystem::SaveAll("the result screen's bonuses");
  if (GoogleServiceSystem* service = GoogleServiceSystem::Inst()) service->CheckAchievements();
}

void ResultView::Close() {
  BaseViewEscapeStatic::Close();
  rewarded1 = false;
  rewarded2 = false;
  if (BattleView* battle = BattleView::Inst()) battle->OpenView();
}

void ResultView::RefreshView() {
  const BattleView* battle = BattleView::Inst();
  // Gem index 1 is the line behind goldText and the yellow gems, index 2 the one behind gemText
  // and the violet gems. A missing line stays null, which both text helpers accept.
  const BattleView::RewardListData* gold = battle ? battle->FindReward(RewardType::Gem, 1) : nullptr;
  const BattleView::RewardListData* gem = battle ? battle->FindReward(RewardType::Gem, 2) : nullptr;
  if (Text* text = goldText.Get()) text->SetText(GemText(gold));
  if (Text* text = gemText.Get()) text->SetText(GemText(gem));
  if (Text* text = goldTotalText.Get()) text->SetText(GemTotalText(gold));
  if (Text* text = gemTotalText.Get()) text->SetText(GemTotalText(gem));
  RefreshScrollview();
  RefreshVideoButton();
}

void ResultView::RefreshScrollview() {
  ScrollList* list = scrollView.Get();
  if (!list) return;
  const BattleView* battle = BattleView::Inst();
  // Five reward lines give three cards; without a battle there are none.
  const int cards = battle ? static_cast<int>(battle->curRewards.size()) - kGemLines : 0;
  InfinityBaseItemGridParent::RefreshGrid(*list, cards);
}

void ResultView::RefreshVideoButton() {
  ShowRewarded(videoButton1, kGemRewardedText);
  ShowRewarded(videoButton2, kItemRewardedText);
}

void ResultView::RewardingGemX3() {
  rewarded1 = true;
  const BattleView* battle = BattleView::Inst();
  const BattleView::RewardListData* gold = battle ? battle->FindReward(RewardType::Gem, 1) : nullptr;
  const BattleView::RewardListData* gem = battle ? battle->FindReward(RewardType::Gem, 2) : nullptr;
  UserInventoryDataBase& inventory = UserInventoryDataBase::Inst();
  // Two shares, to make three with the one the run itself brought: 150 gems add 300 here, and the
  // total text reads 450.
  if (gold) inventory.AddYellowGem(2 * gold->count);
  if (gem) inventory.AddVioletGem(2 * gem->count);
  if (gold || gem) {
    if (MoneyView* money = MoneyView::Inst()) money->RefreshMoneys();
  }
  RefreshVideoButton();
}

void ResultView::RewardingItemX2() {
  rewarded2 = true;
  if (BattleView* battle = BattleView::Inst()) {
    UserInventoryDataBase& inventory = UserInventoryDataBase::Inst();
    for (const BattleView::RewardListData& line : battle->curRewards) {
      const auto count = static_cast<int32_t>(line.count);
      switch (line.rewardType) {
        case RewardType::Potion:
          // Potions are two plain counters told apart by index; an index other than 1 or 2 adds
          // nothing.
          if (line.idx == 1) inventory.potion1 += count;
          if (line.idx == 2) inventory.potion2 += count;
          battle->RefreshPotion1Count();
          battle->RefreshPotion2Count();
          break;
        case RewardType::Weapon:
          // AddWeapon runs before AddToList is entered, so the weapon is recorded even when its
          // screen does not exist; a null screen only skips the list. Relics and traps work the
          // same way.
          AddToList(WeaponView::Inst(), inventory.AddWeapon(line.idx, count));
          break;
        case RewardType::Relic:
          AddToList(RelicView::Inst(), inventory.AddRelicData(line.idx, count));
          break;
        case RewardType::Trap:
          AddToList(TrapView::Inst(), inventory.AddTrapData(line.idx, count));
          break;
        // RewardingGemX3 pays these lines; adding them here too would count them twice.
        case RewardType::Gem:
          break;
      }
    }
  }
  RefreshVideoButton();
}

std::string ResultView::GemTotalText(const BattleView::RewardListData* line) {
  if (!line || line->count <= 0) return "";
  // Multiplying as double keeps the tripling from overflowing an integer count. A count of 1200
  // becomes 3600, shown as 3,600.
  return LocalizedFormat(kGemTotalText, {FormatNumber("#,###", 3.0 * static_cast<double>(line->count))});
}

std::string ResultView::GemText(const BattleView::RewardListData* line) {
  return line ? "+" + FormatNumber("#,###", static_cast<double>(line->count)) : "+0";
}

}  // namespace velkora
