// The shop in the game's own scene: the packs grow with the highest stage, a purchase needs a balance
// of at least its price, a box draws ten items of its band, ten copies each, into the inventory, the
// book and the screens' lists, every purchase is stored at once, and the shop reopens on its last tab.

#include "screens/shop_view.h"

#include "battle/trap_behaviour.h"
#include "content/game_data_base.h"
#include "content/relic_data_behaviour.h"
#include "content/weapon_data_behaviour.h"
#include "platform/random.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_query.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "records/record_codec.h"
#include "records/user_battle_data_base.h"
#include "records/user_info_data_base.h"
#include "records/user_inventory_data_base.h"
#include "screens/money_view.h"
#include "screens/popup_view.h"
#include "screens/purchase_reward_view.h"
#include "screens/relic_view.h"
#include "screens/shop_products.h"
#include "screens/trap_view.h"
#include "screens/weapon_view.h"
#include "shell/color_system.h"
#include "fresh_records.h"
#include "view_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace velkora {
namespace {

// Finds any "sheet/name", so the icon an image shows reads back as its qualified name.
class AnySprites final : public SpriteLibrary {
 public:
  // An unknown name is added at the end and its index becomes the id, so a second search for the
  // same name gives the same id and no search fails.
  SpriteId Find(std::string_view name) override {
    const size_t slash = name.find('/');
    for (size_t i = 0; i < infos_.size(); ++i) {
      if (Qualified(infos_[i]) == name) return static_cast<SpriteId>(i);
    }
    // The name is split at its first slash: "relic_icons/13" becomes sheet "relic_icons" and name
    // "13". A name without a slash gets an empty sheet, which Qualified leaves out, so both kinds
    // read back as they were asked for.
    infos_.push_back(slash == std::string_view::npos
                         ? SpriteInfo{std::string(name), "", {64, 64}}
                         : SpriteInfo{std::string(name.substr(slash + 1)), std::string(name.substr(0, slash)), {64, 64}});
    return static_cast<SpriteId>(infos_.size() - 1);
  }
  const SpriteInfo* Info(SpriteId id) const override {
    // The pointer leads into the vector, so it is good only until a Find that adds a sprite. An id
    // out of range gives null.
    return id >= 0 && static_cast<size_t>(id) < infos_.size() ? &infos_[static_cast<size_t>(id)] : nullptr;
  }

 private:
  static std::string Qualified(const SpriteInfo& info) {
    return info.sheet.empty() ? info.name : info.sheet + "/" + info.name;
  }
  std::vector<SpriteInfo> infos_;
};

// One owned item cut down to the two fields a test compares; the defaulted equality lets a whole
// list be checked against a literal.
struct Holding {
  int32_t idx;
  int64_t materialCount;
  bool operator==(const Holding&) const = default;
};

class ShopViewTest : public ::testing::Test, public test::FreshRecords, public test::ViewWorld {
 protected:
  // The fixed seed gives each test the same run of random draws, and the library is set before the
  // test body opens a view.
  ShopViewTest() {
    SpriteLibrary::SetCurrent(&icons);
    Random::Shared().Seed(7);
  }

  ShopView& Shop() { return *ShopView::Inst(); }
  UserInventoryDataBase& Inventory() { return UserInventoryDataBase::Inst(); }
  GameDataBase& Catalogue() { return *GameDataBase::Inst(); }
  std::string Text(const Ref<velkora::Text>& text) { return text->GetText(); }
  // Encodes the live record and compares it with the text under its key. The pending count must be
  // zero too, so a change that is only in memory or still waiting to be written does not pass.
  bool Stored(const UserDataBase<>& record, const char* key) {
    return store.Get(key) == RecordCodec::Encode(record) && store.PendingChanges() == 0;
  }
  // Every cell of the reward view: its count text and its icon's name.
  std::vector<std::pair<std::string, std::string>> Cells() {
    std::vector<std::pair<std::string, std::string>> cells;
    for (GameObject* cell : PurchaseRewardView::Inst()->childsRootTrans->Children()) {
      cells.emplace_back(cell->FindChild("Text")->GetComponent<velkora::Text>()->GetText(),
                         cell->FindChild("ImageIcon")->GetComponent<Image>()->sprite);
    }
    return cells;
  }
  // Leaves in the catalogue's list only the templates `keep` names, as content with a lone template
  // in a band would have it.
  template <class T>
  static void KeepOnly(std::vector<Ref<T>>& list, std::vector<int32_t> keep) {
    // The erase works on the live catalogue list, so it has to come before the purchase that draws
    // from it.
    std::erase_if(list, [&](const Ref<T>& item) { return std::find(keep.begin(), keep.end(), item->idx) == keep.end(); });
  }
  std::vector<Holding> Relics() {
    std::vector<Holding> held;
    // Copied in inventory order, so a comparison also checks that a new relic stands after those
    // already held.
    for (const auto& relic : Inventory().relicList) held.push_back({relic.idx, relic.materialCount});
    return held;
  }

  AnySprites icons;
};

TEST_F(ShopViewTest, ThePacksGrowWithTheHighestStage) {
  struct Case {
    int32_t highestStage;
    SystemLanguage language;
    std::string pack1;
    std::string pack2;
  };
  // The second pack is eleven times the first in each row: 8,900 x 11 = 97,900. The stage goes
  // from 10 down to 1 and then up to 100, so a text left over from the round before would be
  // noticed.
  const Case cases[] = {
      {10, SystemLanguage::Korean, "노란색 보석 +8,900", "노란색 보석 +97,900"},
      {1, SystemLanguage::Korean, "노란색 보석 +6,200", "노란색 보석 +68,200"},
      {100, SystemLanguage::English, "Yellow Gems +125,000", "Yellow Gems +1,375,000"},
  };
  for (const Case& c : cases) {
    UserBattleDataBase::Inst().highestStage = c.highestStage;
    UserInfoDataBase::Inst().language = c.language;
    Shop().Open();
    EXPECT_EQ(Text(Shop().goldRewardPointText1), c.pack1);
    EXPECT_EQ(Text(Shop().goldRewardPointText2), c.pack2);
    Shop().Close();
  }
}

TEST_F(ShopViewTest, APackPaysItsGemsShowsThemAndIsStoredAtOnce) {
  UserBattleDataBase::Inst().highestStage = 10;
  Inventory().dia = 100;
  Shop().Open();
  Shop().PuchasceGemItem("yellow_gem1");
  EXPECT_EQ(Inventory().dia, 0.0f);
  // The pack for stage 10 pays 8,900, and the exact match relies on a fresh record starting with
  // no yellow gems.
  EXPECT_EQ(Inventory().gold, 8900.0f);
  PopupView& popup = *PopupView::Inst();
  EXPECT_TRUE(popup.IsActive());
  EXPECT_EQ(popup.itemNameText->GetText(), "노란색 보석");
  EXPECT_EQ(popup.countText->GetText(), "+8,900");
  EXPECT_EQ(popup.iconImage->sprite, "ui_icons/Gem_Yellow");
  EXPECT_TRUE(Stored(Inventory(), "UserInventoryDataBase"));
  // The test refreshes no view after the purchase, so the purchase itself has to bring the wallet
  // up to date.
  EXPECT_EQ(MoneyView::Inst()->goldText->GetText(), "8,900") << "the wallet shows it";
  EXPECT_EQ(MoneyView::Inst()->diaText->GetText(), "0");
}

TEST_F(ShopViewTest, ABalanceEqualToThePriceIsEnoughAndOneGemLessIsRefused) {
  struct Case {
    std::string product;
    float dia;
    bool sold;
  };
  // The balance is a float, and 99.5 or 499.9 would round up to the prices 100 and 500, so these
  // rows hold only if the unrounded balance is compared.
  const Case cases[] = {
      {"yellow_gem1", 100, true}, {"yellow_gem1", 99.5f, false}, {"yellow_gem2", 1000, true},
      {"weapon1", 200, true},     {"weapon2", 499, false},       {"weapon2", 500, true},
      {"relic1", 299, false},     {"relic2", 750, true},         {"trap1", 200, true},
      {"trap2", 499.9f, false},
  };
  for (const Case& c : cases) {
    Inventory().dia = c.dia;
    // A full copy, taken after the balance is set, so a refusal is checked against the whole
    // record and not just the gems. It is renewed in each round because the items bought in
    // earlier rounds stay in the inventory.
    const UserInventoryDataBase before = Inventory();
    Shop().PuchasceGemItem(c.product);
    PopupView& popup = *PopupView::Inst();
    if (c.sold) {
      EXPECT_EQ(Inventory().dia, c.dia - static_cast<float>(FindShopProduct(c.product)->price)) << c.product;
      EXPECT_NE(Inventory(), before) << c.product;
    } else {
      EXPECT_EQ(Inventory(), before) << c.product << ": nothing charged or given";
      EXPECT_TRUE(popup.IsActive()) << c.product;
      EXPECT_EQ(popup.centerText->GetText(), "보라색 보석이 부족해서 구매할 수 없습니다.") << c.product;
    }
    while (popup.IsActive()) popup.Close();
    PurchaseRewardView::Inst()->Close();
  }
}

TEST_F(ShopViewTest, AnUnknownProductChangesNothing) {
  // The balance is well above the prices, so a lack of gems cannot be the reason that nothing is
  // bought.
  Inventory().dia = 5000;
  // One copy serves all the names, since none of them may change the record. "Weapon1" and the
  // name with a trailing space differ from real products by one character, so the match has to be
  // exact.
  const UserInventoryDataBase before = Inventory();
  for (const char* product : {"weapon3", "Weapon1", "", "yellow_gem1 "}) {
    Shop().PuchasceGemItem(product);
    EXPECT_EQ(Inventory(), before) << product;
    EXPECT_FALSE(PopupView::Inst()->IsActive()) << product;
    EXPECT_FALSE(PurchaseRewardView::Inst()->IsActive()) << product;
  }
}

TEST_F(ShopViewTest, EveryBoxDrawsTenItemsOfItsBandTenCopiesEach) {
  for (const ShopProduct& box : kShopProducts) {
    if (!box.IsBox()) continue;
    // Exactly the price, so each box is paid for from its own balance and nothing carries over
    // from the box before.
    Inventory().dia = static_cast<float>(box.price);
    const UserInventoryDataBase before = Inventory();
    Shop().PuchasceGemItem(std::string(box.productId));
    ASSERT_TRUE(PurchaseRewardView::Inst()->IsActive()) << box.productId;
    int64_t added = 0;
    // Adds up what one list gained since the copy was taken and checks the rarity of each item
    // that gained.
    auto count = [&](const auto& now, const auto& was) {
      for (const auto& item : now) {
        auto old = std::find_if(was.begin(), was.end(), [&](const auto& w) { return w.idx == item.idx; });
        // An item missing from the old list counts from zero, so new and already owned items are
        // treated alike.
        const int64_t gained = item.materialCount - (old == was.end() ? 0 : old->materialCount);
        if (gained == 0) continue;
        added += gained;
        const int32_t rarity = box.kind == RewardType::Weapon ? Catalogue().FindWeaponData(item.idx)->rarity
                               : box.kind == RewardType::Relic ? Catalogue().FindRelicData(item.idx)->rarity
                                                               : Catalogue().FindTrapData(item.idx)->rarity;
        EXPECT_GE(rarity, box.minRarity) << box.productId << " drew " << item.idx;
        EXPECT_LE(rarity, box.maxRarity) << box.productId << " drew " << item.idx;
        // A template drawn more than once gains ten copies each time, so two draws give 20. The
        // gain is therefore a multiple of ten and not exactly ten.
        EXPECT_EQ(gained % 10, 0) << box.productId;
      }
    };
    count(Inventory().weaponList, before.weaponList);
    count(Inventory().relicList, before.relicList);
    count(Inventory().trapList, before.trapList);
    // Ten draws of ten copies make 100, summed over the three lists, so it does not matter how the
    // draws were spread over the templates.
    EXPECT_EQ(added, 100) << box.productId;
    for (const auto& [text, icon] : Cells()) EXPECT_EQ(text, "+10") << box.productId;
    PurchaseRewardView::Inst()->Close();
  }
  EXPECT_TRUE(Stored(Inventory(), "UserInventoryDataBase")) << "a box is stored at once, like a pack";
  EXPECT_TRUE(Stored(UserInfoDataBase::Inst(), "UserInfoDataBase")) << "with the book";
}

TEST_F(ShopViewTest, ALoneTemplateInTheBandIsDrawnTenTimes) {
  // Of these three only relic 13 lies in the band of "relic2". Relics 1 and 2 stay in the
  // catalogue to show that a draw does not fall back on templates outside the band.
  KeepOnly(Catalogue().relics, {1, 2, 13});
  Inventory().dia = 750;
  Shop().PuchasceGemItem("relic2");
  // Ten equal cells: repeated draws of one template are shown one by one and not merged into a
  // single "+100".
  EXPECT_EQ(Cells(), (std::vector<std::pair<std::string, std::string>>(10, {"+10", "relic_icons/13"})));
  const GameObject* cell = PurchaseRewardView::Inst()->childsRootTrans->Child(0);
  EXPECT_EQ(cell->GetComponent<Image>()->color, ColorSystem::Inst()->GetRarityColor(5));
  // A new item ends with the copies of all ten draws, enters the book and the relic screen's list.
  EXPECT_EQ(Relics(), (std::vector<Holding>{{1, 1}, {13, 100}}));
  EXPECT_TRUE(UserInfoDataBase::Inst().IsCollected(BookType::Relic, 13));
  EXPECT_NE(RelicView::Inst()->FindRelicData(13), nullptr);
}

TEST_F(ShopViewTest, AnOwnedItemGainsTheHundredCopies) {
  KeepOnly(Catalogue().traps, {1, 12});
  Inventory().dia = 200;
  Shop().PuchasceGemItem("trap1");
  EXPECT_EQ(Inventory().dia, 0.0f) << "exactly 200 violet gems are enough";
  ASSERT_EQ(Inventory().trapList.size(), 1u);
  // The fresh record already owns trap 1 with one copy, and ten draws of ten make 1 + 100 = 101.
  EXPECT_EQ(Inventory().trapList[0].materialCount, 101);
  EXPECT_EQ(Inventory().lastNumber, 3u) << "no new entry";
  // The trap screen's list must not grow either, because the trap was there before.
  EXPECT_EQ(TrapView::Inst()->combineDatas.size(), 1u);
}

TEST_F(ShopViewTest, TheShopReopensOnTheTabShownLast) {
  auto expectTab = [&](int num) {
    EXPECT_EQ(Shop().curSelectToggleNum, num);
    for (size_t i = 0; i < Shop().toggleViews.size(); ++i) {
      // Tabs are numbered from 1 but the lists from 0, so tab 2 is page index 1. Each page and
      // button is checked, which also proves that the other tab was switched off.
      const bool shown = i == static_cast<size_t>(num - 1);
      EXPECT_EQ(Shop().toggleViews[i]->ActiveSelf(), shown) << "page " << i + 1;
      EXPECT_EQ(Shop().toggleButtons[i]->color, shown ? Color::White() : Color::Grey()) << "button " << i + 1;
    }
  };
  Shop().Open();
  expectTab(1);
  // The click goes through the button in the scene, so its wiring to the tab is tested as well.
  ASSERT_TRUE(Click("ShopView/RootView/Panel/TabBoxes"));
  expectTab(2);
  Shop().Close();
  Shop().Open();
  expectTab(2);
  // The numbers 3 and 0 lie on either side of the two tabs, and after both calls the shop must
  // still show tab 2.
  Shop().ButtonSelectToggle(3);
  Shop().ButtonSelectToggle(0);
  expectTab(2);
}

// A quick second tap on the rewards' button lands where the button was: on the box page beneath, that
// spot must buy nothing, and no box's button may stand outside the panel, where the cover closes too.
TEST_F(ShopViewTest, ASecondTapThatClosesTheRewardsBuysNothing) {
  Shop().Open();
  // The box page has to be the one beneath the rewards, or its buttons would be hidden and drop
  // out of the check below.
  Shop().ButtonSelectToggle(2);
  Inventory().dia = 200;
  Shop().PuchasceGemItem("weapon1");
  ASSERT_TRUE(PurchaseRewardView::Inst()->IsActive());
  const GameObject* panel = PurchaseRewardView::Inst()->rootView->FindChild("Panel");
  ASSERT_NE(panel, nullptr);
  const Rect inside = UiQuery::CanvasRect(*panel);
  std::vector<Rect> closers;
  for (Button* button : UiQuery::FindButtonsByOperation(scene, "PurchaseRewardView.Close")) {
    // A closing button placed directly under the root is the cover around the panel. It is left
    // out here because the panel check at the end deals with it.
    if (UiQuery::IsVisible(button->gameObject()) && button->gameObject().Parent() != PurchaseRewardView::Inst()->rootView.Get())
      closers.push_back(UiQuery::CanvasRect(button->gameObject()));
  }
  // Without a closer the loop over them would compare nothing and the test would pass without
  // proof.
  ASSERT_FALSE(closers.empty());
  auto overlap = [](const Rect& a, const Rect& b) {
    // The comparisons are strict, so rectangles that only share an edge do not overlap: one from 0
    // to 10 and one starting at 10 are apart.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  std::vector<Button*> buys = UiQuery::FindButtonsByOperation(scene, "ShopView.PuchasceGemItem");
  // Buttons on the hidden page go. Those beneath the rewards stay, so being covered by another
  // view does not count as hidden here.
  std::erase_if(buys, [](const Button* b) { return !UiQuery::IsVisible(b->gameObject()); });
  ASSERT_EQ(buys.size(), 6u) << "the box page is shown beneath the rewards";
  for (const Button* buy : buys) {
    const Rect at = UiQuery::CanvasRect(buy->gameObject());
    for (const Rect& closer : closers) EXPECT_FALSE(overlap(at, closer)) << buy->gameObject().Path();
    // A button must lie wholly within the panel. One that sticks out by any amount would share
    // that strip with the cover.
    EXPECT_TRUE(at.x >= inside.x && at.y >= inside.y && at.x + at.width <= inside.x + inside.width &&
                at.y + at.height <= inside.y + inside.height)
        << buy->gameObject().Path() << " lies in part under the cover that closes the rewards";
  }
}

}  // namespace
}  // namespace velkora
