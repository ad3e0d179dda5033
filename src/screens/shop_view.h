#pragma once
// The shop: tab pages of items sold for violet gems (see shop_products.h). Tab 1 holds the two
// yellow-gem packs, tab 2 the six item boxes; the shop reopens on the tab shown last.
//
// A purchase checks the violet gems first (a balance equal to the price is enough) and refuses with a
// popup, charging nothing, when they fall short. A pack pays at once with an item popup; a box draws
// ten items, ten copies each, into the inventory and the lists of their screens, and shows them in
// PurchaseRewardView. Either way every record is saved and flushed at once, so a crash right after a
// purchase takes back neither the gems nor what they bought.

#include "platform/scene/handle.h"
#include "screens/base_view_escape_static.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velkora {

class GameObject;
class Image;
class Text;
struct ShopProduct;

class ShopView final : public BaseViewEscapeStatic<ShopView> {
  VELKORA_COMPONENT(ShopView)

 public:
  static constexpr std::string_view yellowGem1 = "yellow_gem1";
  static constexpr std::string_view yellowGem2 = "yellow_gem2";
  static constexpr std::string_view weapon1 = "weapon1";
  static constexpr std::string_view weapon2 = "weapon2";
  static constexpr std::string_view relic1 = "relic1";
  static constexpr std::string_view relic2 = "relic2";
  static constexpr std::string_view trap1 = "trap1";
  static constexpr std::string_view trap2 = "trap2";

  static constexpr std::string_view kNotEnoughVioletGemsMessage = "보라색 보석이 부족해서 구매할 수 없습니다.";
  static constexpr std::string_view kYellowGemName = "노란색 보석";
  static constexpr std::string_view kYellowGemRewardPrefix = "노란색 보석 +";

  // One per tab, in the same order: the tab buttons' images and their pages.
  std::vector<Ref<Image>> toggleButtons;
  std::vector<Ref<GameObject>> toggleViews;
  // The tab shown, from 1.
  int32_t curSelectToggleNum = 1;
  Ref<Text> goldRewardPointText1;
  Ref<Text> goldRewardPointText2;

  void Fields(FieldVisitor& v) override;
  void Validate(std::vector<std::string>& faults) const override;
  static void Operations(OperationList& ops);

  void Open() override;
  void RefreshView();
  void ButtonSelectToggle(int num);
  void PuchasceGemItem(const std::string& productId);

  // The yellow gems a pack gives at the player's highest stage.
  static float PackYellowGems(const ShopProduct& pack);

 private:
  void BuyPack(const ShopProduct& pack);
  // `candidates`: the idx of every template the box may draw, never empty.
  void BuyBox(const ShopProduct& box, const std::vector<int32_t>& candidates);
};

}  // namespace velkora
