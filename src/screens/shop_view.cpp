/*
 * Shows the shop's tabs and turns a product id into a purchase. PuchasceGemItem looks the id up,
 * collects what a box may draw, charges violet gems, then hands over to BuyPack or BuyBox, which
 * grant, save and show the result. The charge is the last step that can refuse, so nothing has to
 * be refunded. PackYellowGems serves both the displayed amount and the paid one, which keeps label
 * and payout equal at the same highest stage.
 */
#include "screens/shop_view.h"

#include "battle/battle_view.h"
#include "battle/trap_behaviour.h"
#include "content/game_data_base.h"
#include "content/localized_text.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/text/number_format.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "records/user_battle_data_base.h"
#include "records/user_inventory_data_base.h"
#include "screens/item_grant.h"
#include "screens/money_view.h"
#include "screens/popup_view.h"
#include "screens/purchase_reward_view.h"
#include "screens/shop_products.h"
#include "shell/google_service_system.h"
#include "shell/main_system.h"
#include "shell/sprite_system.h"

namespace velkora {

namespace {

void RefreshWallet() {
  if (MoneyView* money = MoneyView::Inst()) money->RefreshMoneys();
}

std::string PackText(const ShopProduct& pack) {
  return LocalizedText(ShopView::kYellowGemRewardPrefix) +
         FormatNumber("#,###", static_cast<double>(ShopView::PackYellowGems(pack)));
}

// The idx of every template a box may draw, in catalogue order.
std::vector<int32_t> Candidates(const ShopProduct& box) {
  // Stays empty without a catalogue or for a kind that has no list here, which PuchasceGemItem
  // treats as nothing to draw.
  std::vector<int32_t> idxs;
  const GameDataBase* catalogue = GameDataBase::Inst();
  if (!catalogue) return idxs;
  auto collect = [&](const auto& templates) {
    for (const auto* item : TemplatesInBand(templates, box)) idxs.push_back(item->idx);
  };
  switch (box.kind) {
    case RewardType::Weapon:
      collect(catalogue->weapons);
      break;
    case RewardType::Relic:
      collect(catalogue->relics);
      break;
    case RewardType::Trap:
      collect(catalogue->traps);
      break;
    default:
      break;
  }
  return idxs;
}

}  // namespace

void ShopView::Fields(FieldVisitor& v) {
  BaseViewEscapeStatic::Fields(v);
  v("toggleButtons", toggleButtons);
  v("toggleViews", toggleViews);
  v("curSelectToggleNum", curSelectToggleNum);
  v("goldRewardPointText1", goldRewardPointText1);
  v("goldRewardPointText2", goldRewardPointText2);
}

void ShopView::Validate(std::vector<std::string>& faults) const {
  BaseViewEscapeStatic::Validate(faults);
  if (toggleViews.empty()) faults.push_back("toggleViews holds no tab page");
  RequireViewFields(toggleViews, "toggleViews", faults);
  RequireViewFields(toggleButtons, "toggleButtons", faults, toggleViews.size());
  RequireViewField(goldRewardPointText1, "goldRewardPointText1", faults);
  RequireViewField(goldRewardPointText2, "goldRewardPointText2", faults);
}

void ShopView::Operations(OperationList& ops) {
  BaseViewEscapeStatic::Operations(ops);
  ops.Add("RefreshView", &ShopView::RefreshView);
  ops.Add("ButtonSelectToggle", &ShopView::ButtonSelectToggle);
  ops.Add("PuchasceGemItem", &ShopView::PuchasceGemItem);
}

void ShopView::Open() {
  BaseViewEscapeStatic::Open();
  RefreshView();
}

void ShopView::RefreshView() {
  // Runs before the record check, so the tabs are right even when the battle record is not loaded;
  // only the pack texts need its highestStage.
  ButtonSelectToggle(curSelectToggleNum);
  if (!UserBattleDataBase::IsLoaded()) return;
  // The lookup's result is dereferenced directly, so both ids must keep their rows in
  // kShopProducts.
  if (Text* text = goldRewardPointText1.Get()) text->SetText(PackText(*FindShopProduct(yellowGem1)));
  if (Text* text = goldRewardPointText2.Get()) text->SetText(PackText(*FindShopProduct(yellowGem2)));
}

void ShopView::ButtonSelectToggle(int num) {
  // The test for num < 1 comes first, so a negative number never reaches the cast to size_t, where
  // it would turn huge. With three pages, 1 to 3 pass, while 0 and 4 leave the tab as it was.
  if (num < 1 || static_cast<size_t>(num) > toggleViews.size()) {
    Log::Format("ShopView: there is no tab {} (tabs 1 to {}); the tab stays", num, toggleViews.size());
    return;
  }
  curSelectToggleNum = num;
  const auto shown = static_cast<size_t>(num - 1);
  for (size_t i = 0; i < toggleViews.size(); ++i) {
    if (i < toggleButtons.size()) {
      if (Image* image = toggleButtons[i].Get()) image->color = i == shown ? Color::White() : Color::Grey();
    }
    if (GameObject* page = toggleViews[i].Get()) page->SetActive(i == shown);
  }
}

// A stage reward of 50 yellow gems makes yellow_gem1 worth 50 × 20 = 1000 and yellow_gem2 worth 50
// × 220 = 11000.
float ShopView::PackYellowGems(const ShopProduct& pack) {
  const float stageGold = GameDataBase::CalculateNormalStageRewardGold(UserBattleDataBase::Inst().highestStage);
  return stageGold * static_cast<float>(pack.multiplier);
}

void ShopView::PuchasceGemItem(const std::string& productId) {
  const ShopProduct* product = FindShopProduct(productId);
  if (!product) {
    Log::Format("ShopView: no product \"{}\"; nothing is sold", productId);
    RefreshWallet();
    return;
  }
  // Gathered before the charge, so a box with nothing to draw costs nothing; a pack keeps an empty
  // list and skips the test below.
  const std::vector<int32_t> candidates = product->IsBox() ? Candidates(*product) : std::vector<int32_t>{};
  if (product->IsBox() && candidates.empty()) {
    // The content check refuses such content; a build that has it anyway sells nothing.
    Log::Format("ShopView: \"{}\" has nothing of rarity {} to {} to draw; nothing is sold", productId,
                product->minRarity, product->maxRarity);
    RefreshWallet();
    return;
  }
  // UseVioletGem both tests the balance and takes the price, so no step after this may refuse the
  // sale.
  if (!UserInventoryDataBase::Inst().UseVioletGem(static_cast<float>(product->price))) {
    if (PopupView* popup = PopupView::Inst()) popup->OpenTextPopup(LocalizedText(kNotEnoughVioletGemsMessage), true);
    RefreshWallet();
    return;
  }
  if (product->IsBox()) {
    BuyBox(*product, candidates);
  } else {
    BuyPack(*product);
  }
  RefreshWallet();
}

void ShopView::BuyPack(const ShopProduct& pack) {
  const float gems = PackYellowGems(pack);
  UserInventoryDataBase::Inst().AddYellowGem(gems);
  if (PopupView* popup = PopupView::Inst()) {
    const SpriteSystem* sprites = SpriteSystem::Inst();
    popup->OpenItemRewardPopup(LocalizedText(kYellowGemName), gems,
                               sprites ? sprites->GetUIIcons(SpriteSystem::kGemYellow) : kNoSprite, 0);
  }
  // Saved after both balances have changed, so the records hold the price and the payout together.
  MainSystem::SaveAll("a yellow-gem pack");
}

void ShopView::BuyBox(const ShopProduct& box, const std::vector<int32_t>& candidates) {
  std::vector<BattleView::RewardListData> rows;
  Random& random = Random::Shared();
  for (int32_t draw = 0; draw < kShopBoxDraws; ++draw) {
    // Each draw picks from the full list again, so a template can come up more than once; every
    // hit gets a row of its own and another ten copies. Ten draws hand out 100 copies in all.
    const int32_t idx = candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
    rows.push_back({.rewardType = box.kind, .idx = idx, .count = static_cast<float>(kShopCopiesPerDraw)});
    GrantItem(box.kind, idx, kShopCopiesPerDraw);
  }
  MainSystem::SaveAll("a box bought in the shop");
  // Achievements are checked once, after all ten grants are made and saved, not per draw.
  if (GoogleServiceSystem* service = GoogleServiceSystem::Inst()) service->CheckAchievements();
  if (PurchaseRewardView* view = PurchaseRewardView::Inst()) view->Open(rows);
}

}  // namespace velkora
