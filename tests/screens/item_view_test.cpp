// The weapon, relic and trap screens through their real layouts: the info panel's lines and costs, the
// upgrade and its refusals in their order, the sort orders with the equipped weapon first, equipping, the
// cards, and a grid that keeps its scroll position and selection when it refreshes.

#include "battle/battle_view.h"
#include "battle/player_behaviour.h"
#include "battle/trap_behaviour.h"
#include "content/game_data_base.h"
#include "platform/scene/game_object.h"
#include "platform/text/number_format.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_query.h"
#include "records/user_info_data_base.h"
#include "screens/money_view.h"
#include "screens/popup_view.h"
#include "screens/relic_content_child.h"
#include "screens/relic_view.h"
#include "screens/trap_content_child.h"
#include "screens/trap_select_view.h"
#include "screens/weapon_content_child.h"
#include "screens/weapon_view.h"
#include "text_fit.h"
#include "trap_screen_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace velkora {
namespace {

// Runs the weapon, relic and trap screens against the same checks, with a small struct per kind
// that gives their differently named inventory calls one shape. The typed tests take such a struct
// as TypeParam, and the later fixtures cover what one kind has alone. The inventory owns the
// records, and a view's entry joins such a record (userData) to its template (gameData), so a test
// can change a record and see it through the view. A new item goes into the inventory first and is
// then handed to the view with AddCombineData. Panel texts are rewritten by Open and RefreshInfo,
// so records are set up before those calls.
struct WeaponScreen {
  using View = WeaponView;
  using Card = WeaponContentChild;
  static auto& Add(UserInventoryDataBase& inventory, int32_t idx) { return inventory.AddWeapon(idx, 0); }
  // Returns the record itself, so a write through it changes the inventory. The item must be
  // owned, because the result of the search is dereferenced unchecked; the same holds for the
  // relic and trap versions.
  static auto& Owned(UserInventoryDataBase& inventory, int32_t idx) { return *inventory.FindWeaponData(idx); }
  static View& Inst() { return *WeaponView::Inst(); }
  static constexpr std::string_view kLimitMessage = WeaponKind::kLimitMessage;
};

struct RelicScreen {
  using View = RelicView;
  using Card = RelicContentChild;
  static auto& Add(UserInventoryDataBase& inventory, int32_t idx) { return inventory.AddRelicData(idx, 0); }
  static auto& Owned(UserInventoryDataBase& inventory, int32_t idx) { return *inventory.FindRelicData(idx); }
  static View& Inst() { return *RelicView::Inst(); }
  static constexpr std::string_view kLimitMessage = RelicKind::kLimitMessage;
};

struct TrapScreen {
  using View = TrapView;
  using Card = TrapContentChild;
  static auto& Add(UserInventoryDataBase& inventory, int32_t idx) { return inventory.AddTrapData(idx, 0); }
  static auto& Owned(UserInventoryDataBase& inventory, int32_t idx) { return *inventory.FindTrapData(idx); }
  static View& Inst() { return *TrapView::Inst(); }
  static constexpr std::string_view kLimitMessage = TrapKind::kLimitMessage;
};

// The game's scene on a new player's records, who owns item 1 of each kind.
class ItemScreenTest : public test::TrapScreenTest {
 protected:
  // An unbound widget gives a text that no check expects, so the test fails with a readable
  // message instead of dereferencing null.
  static std::string TextOf(const Ref<Text>& text) { return text ? text->text : "(no widget)"; }
  // A missing object counts as hidden. A check for hidden therefore says more when the same object
  // is also checked as shown in another state.
  static bool Shown(const Ref<GameObject>& object) { return object && object->ActiveSelf(); }
  bool PopupShows(const std::string& message) {
    return PopupView::Inst()->IsActive() && PopupView::Inst()->centerText->text == message;
  }
  template <class View>
  static std::vector<std::string> StatLines(View& view) {
    // Collects the active lines from top to bottom. The panel has a fixed set of line objects and
    // hides the ones a template does not need, so the size of the result is the number of stats on
    // show.
    std::vector<std::string> lines;
    for (size_t i = 0; i < view.statsRoot->ChildCount(); ++i) {
      const GameObject* line = view.statsRoot->Child(i);
      if (line->ActiveSelf()) lines.push_back(line->template GetComponent<Text>()->text);
    }
    return lines;
  }
  template <class Card>
  std::vector<Card*> ShownCards() {
    std::vector<Card*> shown;
    // The false leaves out inactive cards, so the screen has to be open. The search covers the
    // whole canvas, and the card type keeps the kinds apart.
    for (Card* card : canvas->GetComponentsInChildren<Card>(false)) shown.push_back(card);
    return shown;
  }
};

// The base class depends on the template parameter, so test bodies must write this-> before
// inherited members for the compiler to find them.
template <class Screen>
class ItemScreenKindTest : public ItemScreenTest {
 protected:
  using View = typename Screen::View;
  using Entry = typename View::Entry;
  // The underscore keeps the name apart from the template parameter Screen, which a member may not
  // redeclare.
  View& Screen_() { return Screen::Inst(); }
  // The view's own entry for item 1, by reference: its userData is the inventory's record, so
  // costs computed from it follow a changed grade.
  Entry& Entry1() { return *Screen_().FindData(1); }
  // Opens the screen on item 1, `grade` and `materialCount` as given.
  void OpenOn(int64_t grade, int64_t materialCount) {
    auto& owned = Screen::Owned(Inventory(), 1);
    owned.grade = grade;
    owned.materialCount = materialCount;
    Screen_().Open();
    // Makes item 1 the panel's item whatever was selected before, so ButtonUpgrade acts on it.
    Screen_().RefreshInfo(Entry1());
  }
};

using Screens = ::testing::Types<WeaponScreen, RelicScreen, TrapScreen>;
// Each typed test below runs three times, once for each struct in the list.
TYPED_TEST_SUITE(ItemScreenKindTest, Screens);

// One row of the upgrade table. The limit message contains a number that depends on the item, so
// the row holds the word "limit" and the test builds the full text.
struct RefusalCase {
  const char* name;
  bool atLimit;
  bool enoughGems;
  bool enoughMaterial;
  const char* message;  // null: the upgrade goes through; "limit": the screen's own limit message
};

// Each check runs only when the ones before it passed; a refusal changes nothing.
TYPED_TEST(ItemScreenKindTest, TheUpgradeChecksTheLimitThenTheGemsThenTheMaterial) {
  // The rows pin down the order of the checks. At the limit with enough of both, nothing but the
  // limit can refuse; with too few of both, the gem message shows that gems are checked before
  // material.
  const RefusalCase cases[] = {
      {"at the limit with enough of both", true, true, true, "limit"},
      {"too few gems, enough material", false, false, true, "노란색 보석이 부족해서 강화할 수 없습니다."},
      {"too few of both", false, false, false, "노란색 보석이 부족해서 강화할 수 없습니다."},
      {"enough gems, too little material", false, true, false, "재료가 부족해서 강화할 수 없습니다."},
      {"enough of both", false, true, true, nullptr},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto& view = this->Screen_();
    const int64_t limit = TypeParam::View::LevelLimit(this->Entry1());
    this->OpenOn(c.atLimit ? limit : 12, 0);
    auto& owned = TypeParam::Owned(this->Inventory(), 1);
    // Costs are taken after OpenOn because they depend on the grade it sets.
    const int64_t gold = TypeParam::View::KindType::CostGold(this->Entry1());
    const int64_t material = TypeParam::View::KindType::CostMaterial(this->Entry1());
    // A cost of at least 1 keeps "one short" from becoming a negative count.
    ASSERT_GT(material, 0);
    // The amounts change after the panel was drawn and without a refresh, so the upgrade has to
    // judge by the record and not by what the panel shows. A surplus of 3 materials and 7 gems
    // must remain after a success, which shows that exactly the cost is taken.
    owned.materialCount = c.enoughMaterial ? material + 3 : material - 1;
    this->Inventory().gold = static_cast<float>(c.enoughGems ? gold + 7 : gold - 1);
    const int64_t gradeBefore = owned.grade;
    const int64_t materialBefore = owned.materialCount;
    const float goldBefore = this->Inventory().gold;

    view.ButtonUpgrade();

    if (!c.message) {
      EXPECT_FALSE(PopupView::Inst()->IsActive()) << "a successful upgrade shows no popup";
      EXPECT_EQ(owned.grade, gradeBefore + 1);
      EXPECT_EQ(owned.materialCount, materialBefore - material);
      EXPECT_EQ(this->Inventory().gold, goldBefore - static_cast<float>(gold));
      EXPECT_EQ(this->TextOf(view.gradeText), "등급 : " + std::to_string(gradeBefore + 1));
      EXPECT_EQ(MoneyView::Inst()->goldText->text, MoneyView::BalanceText(this->Inventory().gold));
      // The changed record is in the store at once: a fresh load reads the new grade.
      DataBaseRoot::UnloadUserData();
      // The reference taken earlier belongs to the records just unloaded, so the item is looked up
      // again.
      EXPECT_EQ(TypeParam::Owned(this->Inventory(), 1).grade, gradeBefore + 1);
      // The success row ends the test, so it must stay last in the table; rows after it would not
      // run.
      return;
    }
    // Puts the item's limit into the kind's message, which is a format with one place to fill.
    const std::string expected = std::string(c.message) == "limit"
                                     ? FormatComposite(std::string(TypeParam::kLimitMessage), {std::to_string(limit)})
                                     : std::string(c.message);
    EXPECT_TRUE(this->PopupShows(expected)) << PopupView::Inst()->centerText->text;
    EXPECT_EQ(owned.grade, gradeBefore);
    EXPECT_EQ(owned.materialCount, materialBefore);
    EXPECT_EQ(this->Inventory().gold, goldBefore);
    // The popup would otherwise stay open into the next row, and the success row expects none.
    PopupView::Inst()->Close();
  }
}

TYPED_TEST(ItemScreenKindTest, ThePanelShowsTheLinesTheCostsAndTheNextGradesStats) {
  this->Inventory().gold = 1e9f;
  this->OpenOn(12, 40);
  auto& view = this->Screen_();
  const auto& data = this->Entry1();
  EXPECT_EQ(this->TextOf(view.rarityText), "희귀도 : " + std::to_string(data.gameData->rarity));
  EXPECT_EQ(this->TextOf(view.gradeText), "등급 : 12");
  EXPECT_EQ(this->TextOf(view.countText), "보유 재료 : 40");
  // The cost is grouped in threes, so 1250 would read 1,250.
  EXPECT_EQ(this->TextOf(view.upgradeCostText), FormatNumber("#,###", TypeParam::View::KindType::CostGold(data)));
  EXPECT_EQ(view.upgradeButtonBackImage->color, Color::White());
  const auto& stats = data.gameData->baseStats;
  const std::vector<std::string> lines = this->StatLines(view);
  // Stops the test here on a mismatch, since the lines are indexed below.
  ASSERT_EQ(lines.size(), stats.size()) << "one shown line per stat, the rest hidden";
  // The stat type's name serves as the key for its localised text.
  const std::string first = GameDataBase::Inst()->FindLocalizationsText(std::string(*StatTypeName(stats[0].statType)));
  // A line reads "name +value → name +value", with the value at the current grade 12 on the left
  // and at the next grade 13 on the right.
  EXPECT_EQ(lines[0], first + " +" + FormatFloat(TypeParam::View::KindType::StatPoint(stats[0], 12)) + " → " + first +
                          " +" + FormatFloat(TypeParam::View::KindType::StatPoint(stats[0], 13)));
}

TYPED_TEST(ItemScreenKindTest, AtTheLevelLimitEveryCostAndStatLineReadsMax) {
  this->Inventory().gold = 1e9f;
  const int64_t limit = TypeParam::View::LevelLimit(this->Entry1());
  // Plenty of gems and 1000 materials leave the limit as the reason for the grey button; the same
  // gems at grade 12 give a white one.
  this->OpenOn(limit, 1000);
  auto& view = this->Screen_();
  EXPECT_EQ(this->TextOf(view.upgradeCostText), "MAX");
  EXPECT_EQ(this->TextOf(view.upgradeMaterialCostText), "MAX");
  for (const std::string& line : this->StatLines(view)) EXPECT_TRUE(line.ends_with(" → MAX")) << line;
  EXPECT_EQ(view.upgradeButtonBackImage->color, Color::Grey());
}

TYPED_TEST(ItemScreenKindTest, AYellowGemCostOfZeroShowsAnEmptyText) {
  // A rarity-0 template at grade 0 costs nothing.
  this->Entry1().gameData->rarity = 0;
  this->OpenOn(0, 0);
  EXPECT_EQ(TypeParam::View::KindType::CostGold(this->Entry1()), 0);
  // The format "#,###" has no compulsory digit, so 0 produces no characters at all, while 5 would
  // produce "5".
  EXPECT_EQ(this->TextOf(this->Screen_().upgradeCostText), "");
}

TYPED_TEST(ItemScreenKindTest, TheGridShowsACardPerOwnedItemAndMarksTheSelectedOne) {
  // Items 2 to 7 join item 1, which makes seven. They are added before Open so that the grid is
  // filled with all of them.
  for (int32_t idx = 2; idx <= 7; ++idx) this->Screen_().AddCombineData(TypeParam::Add(this->Inventory(), idx));
  this->Screen_().Open();
  using Card = typename TypeParam::Card;
  const std::vector<Card*> cards = this->template ShownCards<Card>();
  ASSERT_EQ(cards.size(), 7u) << "rows of five: the second row's last three places stay empty";
  Card* other = nullptr;
  // Checks each mark against the view's selection and keeps the last unselected card, so that the
  // press below really moves the selection.
  for (Card* card : cards) {
    EXPECT_EQ(this->Shown(card->selectObj), this->Screen_().IsSelected(card->data)) << card->idx;
    if (!this->Screen_().IsSelected(card->data)) other = card;
  }
  ASSERT_NE(other, nullptr);
  other->ButtonSelect();
  EXPECT_TRUE(this->Screen_().IsSelected(other->data));
  // The cards are collected again after the press and compared by record, so the check does not
  // rely on a card keeping its item when the grid refreshes.
  for (Card* card : this->template ShownCards<Card>())
    EXPECT_EQ(this->Shown(card->selectObj), card->data.userData == other->data.userData) << card->idx;
}

// A bare grid reload scrolls the list back to its top after every upgrade, sort or equip; a
// player deep in a long list keeps their place and their selection instead.
TYPED_TEST(ItemScreenKindTest, RefreshingTheGridKeepsTheScrollPositionAndTheSelection) {
  for (int32_t idx = 2; idx <= 13; ++idx) this->Screen_().AddCombineData(TypeParam::Add(this->Inventory(), idx));
  auto& view = this->Screen_();
  ScrollList& list = *view.scrollView;
  // A list shorter than the layout's, so that every kind's thirteen items need scrolling.
  list.gameObject().template GetComponent<RectTransform>()->sizeDelta.y = 200.0f;
  view.Open();
  // Without room to scroll the offset would be 0 before and after, and the checks below would
  // prove nothing.
  ASSERT_GT(list.MaxScrollOffset(), 0.0f);
  list.SetScrollOffset(list.MaxScrollOffset());
  const float offset = list.ScrollOffset();
  // Selects the last item in the sort order, the one shown at the bottom where the list now
  // stands.
  view.RefreshInfo(view.sortCombineDatas.back());
  // Remembers the record rather than the entry, because sorting moves entries within the view's
  // list.
  auto* selected = view.curSelectData.userData;
  this->Inventory().gold = 1e9f;
  // With 100 materials and the gems above the upgrade goes through; a refusal would not put the
  // refresh to the test.
  selected->materialCount = 100;

  view.ButtonUpgrade();
  EXPECT_EQ(list.ScrollOffset(), offset) << "after an upgrade";
  // Sorting changes the item's place in the list, yet the same record must stay selected.
  view.ButtonChangeSortType(3);
  EXPECT_EQ(list.ScrollOffset(), offset) << "after a sort";
  EXPECT_EQ(view.curSelectData.userData, selected);
}

TEST_F(ItemScreenTest, EveryTemplatesStatLinesFitTheirScreensPanel) {
  const GameDataBase& catalogue = *GameDataBase::Inst();
  // A panel has as many lines as its layout gives it, so a template with more stats would have
  // some without a line. Checking the whole catalogue catches this when an item is added.
  auto check = [](const auto& templates, const GameObject& statsRoot) {
    for (const auto& item : templates)
      EXPECT_LE(item->baseStats.size(), statsRoot.ChildCount()) << statsRoot.Path() << " for idx " << item->idx;
  };
  check(catalogue.weapons, *WeaponView::Inst()->statsRoot);
  check(catalogue.relics, *RelicView::Inst()->statsRoot);
  check(catalogue.traps, *TrapView::Inst()->statsRoot);
}

// Every item's name, in each language, stands on the info panel's one name line as the game's font
// draws it: a longer one wraps into the rarity line below.
TEST_F(ItemScreenTest, EveryItemsNameFitsItsScreensNameLineInEveryLanguage) {
  const GameDataBase& catalogue = *GameDataBase::Inst();
  test::TextFit fit;
  auto check = [&](const auto& templates, const Text& line) {
    const float room = line.gameObject().GetComponent<RectTransform>()->sizeDelta.x;
    for (const auto& item : templates) {
      // Measures the name in its widest language at the label's own font size, and returns that
      // name as well for the failure message.
      const auto [width, name] = fit.Widest(item->displayName, line.fontSize);
      EXPECT_LE(static_cast<float>(width), room) << line.gameObject().Path() << ": \"" << name << "\"";
    }
  };
  check(catalogue.weapons, *WeaponView::Inst()->displayNameText);
  check(catalogue.relics, *RelicView::Inst()->displayNameText);
  check(catalogue.traps, *TrapView::Inst()->displayNameText);
}

// Each screen's title stands inside the gold line of its panel's frame (ui/panel.svg draws it 14 units in
// from the edges of its 400x300 with a stroke of 3, and the panel stretches it), not struck through by it.
TEST_F(ItemScreenTest, EachTitleStandsInsideItsPanelsFrameLine) {
  for (const char* view : {"WeaponView", "RelicView", "TrapView"}) {
    const GameObject* panel = scene.Find(std::string("MainCanvas/") + view + "/RootView/Panel");
    ASSERT_NE(panel, nullptr) << view;
    const GameObject* title = panel->FindChild("Title");
    ASSERT_NE(title, nullptr) << view;
    const Rect frame = UiQuery::CanvasRect(*panel);
    const Rect at = UiQuery::CanvasRect(*title);
    // The line's inner edge is 14 plus half the stroke, 14 + 1.5 = 15.5 units in, and it scales
    // with the panel: on a panel 600 high, 600 * 15.5 / 300 = 31 below the top.
    EXPECT_GE(at.y, frame.y + frame.height * 15.5f / 300.0f) << view;
    EXPECT_GE(at.x, frame.x + frame.width * 15.5f / 400.0f) << view;
  }
}

TEST_F(ItemScreenTest, TheTrapSelectViewOpensAndTheBackKeyClosesIt) {
  TrapSelectView& view = *TrapSelectView::Inst();
  view.Open();
  view.RefreshView();
  EXPECT_TRUE(view.IsActive());
  Back();
  EXPECT_FALSE(view.IsActive());
}

TEST_F(ItemScreenTest, TheRelicScreenWritesItsMaterialCostInGroupsOfThreeAndTheOthersInPlainDigits) {
  // Costs show below the limit only, so the limit is raised far enough for a cost of 1,250.
  auto raise = [](auto& data, int64_t grade) {
    // Writes to the template, so the higher limit holds for the item before its screen opens.
    data.gameData->baseStats.front().maxLevel = 100000;
    data.userData->grade = grade;
  };
  raise(*RelicView::Inst()->FindRelicData(1), 6250);
  raise(*WeaponView::Inst()->FindWeaponData(1), 12500);
  raise(*TrapView::Inst()->FindTrapData(1), 12500);
  RelicView::Inst()->Open();
  WeaponView::Inst()->Open();
  TrapView::Inst()->Open();
  EXPECT_EQ(RelicView::Inst()->upgradeMaterialCostText->text, "1,250");
  EXPECT_EQ(WeaponView::Inst()->upgradeMaterialCostText->text, "1250");
  EXPECT_EQ(TrapView::Inst()->upgradeMaterialCostText->text, "1250");
}

TEST_F(ItemScreenTest, RefusalsReadInThePlayersLanguage) {
  UserInfoDataBase::Inst().language = SystemLanguage::English;
  UserInventoryDataBase::Inst().gold = 0;
  // The language is set before this call, so the grade label is written in English as well as the
  // popup.
  WeaponView::Inst()->Open();
  WeaponView::Inst()->ButtonUpgrade();
  EXPECT_TRUE(PopupShows("Not enough yellow gems to upgrade."));
  EXPECT_EQ(WeaponView::Inst()->gradeText->text, "Grade: 1");
}

class WeaponScreenTest : public ItemScreenTest {
 protected:
  WeaponView& View() { return *WeaponView::Inst(); }
  // Reads the view's sorted list and not the cards, so it also works while the screen is closed,
  // as in the sort test.
  std::vector<int32_t> Order() {
    std::vector<int32_t> order;
    for (const WeaponDataContainer& data : View().sortCombineDatas) order.push_back(data.userData->idx);
    return order;
  }
  // Adds a weapon to the inventory with the given grade and material, then gives the view its
  // entry. Both steps are needed for the weapon to be listed and sorted.
  void Own(int32_t idx, int64_t grade, int64_t materialCount) {
    UserInventoryDataBase::UserWeaponData& owned = UserInventoryDataBase::Inst().AddWeapon(idx, 0);
    owned.grade = grade;
    owned.materialCount = materialCount;
    View().AddCombineData(owned);
  }
};

// The number a sort button passes, and the weapon idx values expected from front to back.
struct SortOrderCase {
  int32_t num;
  std::vector<int32_t> order;
};

// Weapons 1-4 are of rarity 1, 5-8 of rarity 2, 9 of rarity 3; acquired in the order 1, 2, 3, 5, 6, 9.
// Weapon 2, equipped, comes first in every order.
TEST_F(WeaponScreenTest, EachSortOrderPutsTheEquippedWeaponFirstThenLargerKeysWithTiesBrokenByTheNextKey) {
  Own(2, 3, 1);
  Own(3, 3, 1);  // ties weapon 2 on rarity and grade: the larger idx first
  Own(5, 3, 9);
  Own(6, 1, 9);  // ties weapon 5 on material: the larger grade first
  Own(9, 1, 0);
  // Four materials put weapon 1 between the nines of 5 and 6 and the single one of 3 in the order
  // by material.
  UserInventoryDataBase::Inst().FindWeaponData(1)->materialCount = 4;
  UserInventoryDataBase::Inst().curEquipedWeaponIdx = 2;
  // After the equipped weapon, number 1 gives falling idx. Number 2 sorts by rarity, then grade: 9
  // is rarity 3, then 5 (grade 3) comes before 6 (grade 1). Number 3 sorts by grade, then rarity:
  // 5 and 3 have grade 3, then 9, 6 and 1 follow at grade 1. Number 4 sorts by material, then
  // grade: 9, 9, 4, 1, 0.
  for (const SortOrderCase& c : {SortOrderCase{1, {2, 9, 6, 5, 3, 1}}, SortOrderCase{2, {2, 9, 5, 6, 3, 1}},
                                 SortOrderCase{3, {2, 5, 3, 9, 6, 1}}, SortOrderCase{4, {2, 5, 6, 1, 3, 9}}}) {
    SCOPED_TRACE(c.num);
    View().ButtonChangeSortType(c.num);
    EXPECT_EQ(Order(), c.order);
    for (size_t i = 0; i < View().sortButtons.size(); ++i) {
      // Buttons are stored from 0 and numbered from 1, so the button at index 2 is the white one
      // for number 3.
      EXPECT_EQ(View().sortButtons[i]->color, static_cast<int32_t>(i) + 1 == c.num ? Color::White() : Color::Grey());
    }
  }
}

TEST_F(WeaponScreenTest, EquippingMovesTheWeaponToTheFrontAndTheArcherCarriesIt) {
  Own(5, 1, 0);
  Own(9, 1, 0);
  View().Open();
  View().RefreshWeaponInfo(*View().FindWeaponData(5));
  EXPECT_TRUE(Shown(View().equipButtonObj));
  EXPECT_FALSE(Shown(View().unequipButtonObj));
  // Weapon 5 must not already be in front, or the move after equipping would show nothing.
  ASSERT_NE(Order().front(), 5);

  View().ButtonEquipment();

  EXPECT_EQ(UserInventoryDataBase::Inst().curEquipedWeaponIdx, 5);
  EXPECT_EQ(Order().front(), 5);
  EXPECT_FALSE(Shown(View().equipButtonObj));
  EXPECT_TRUE(Shown(View().unequipButtonObj));
  const PlayerBehaviour& archer = *BattleView::Inst()->playerBehaviour;
  ASSERT_TRUE(archer.curWeaponObj);
  // The name ties the object in the archer's hand to weapon 5's template.
  EXPECT_EQ(archer.curWeaponObj->Name(), View().FindWeaponData(5)->gameData->gameObject().Name());
  // Covers the mark appearing on weapon 5 as well as its absence on the other cards.
  for (WeaponContentChild* card : ShownCards<WeaponContentChild>())
    EXPECT_EQ(Shown(card->equipedObj), card->data.userData->idx == 5) << card->idx;
}

TEST_F(WeaponScreenTest, EquippingKeepsTheGridsScrollPosition) {
  // With weapon 1 this makes 24 weapons, five rows of up to five, so that the list scrolls.
  for (int32_t idx = 2; idx <= 24; ++idx) Own(idx, 1, 0);
  View().Open();
  ScrollList& list = *View().scrollView;
  list.SetScrollOffset(list.MaxScrollOffset());
  const float offset = list.ScrollOffset();
  // Takes the last weapon, which equipping moves to the front of the list; the scroll position
  // must not follow it there.
  View().RefreshWeaponInfo(View().sortCombineDatas.back());
  View().ButtonEquipment();
  EXPECT_EQ(list.ScrollOffset(), offset);
}

class TrapInventoryTest : public ItemScreenTest {
 protected:
  TrapView& View() { return *TrapView::Inst(); }
  // Searches again at each call, so it stays usable after the records have been unloaded and
  // loaded anew.
  UserInventoryDataBase::UserTrapData& Trap1() { return *UserInventoryDataBase::Inst().FindTrapData(1); }
};

struct PlaceCountCase {
  const char* name;
  bool atMax;
  bool enoughGems;
  const char* message;  // null: the place count rises
};

TEST_F(TrapInventoryTest, RaisingThePlaceCountChecksTheMaximumThenTheVioletGems) {
  const int32_t maxPlace = View().FindTrapData(1)->gameData->maxPlaceCount;
  // The other cases start from a count of 1, which has to lie below the maximum.
  ASSERT_GE(maxPlace, 2);
  for (const PlaceCountCase& c :
       {PlaceCountCase{"at the maximum with gems", true, true, "더 이상 배치 가능 수량을 늘릴 수 없습니다."},
        PlaceCountCase{"too few violet gems", false, false, "보라색 보석이 부족해서 강화할 수 없습니다."},
        PlaceCountCase{"enough violet gems", false, true, nullptr}}) {
    SCOPED_TRACE(c.name);
    Trap1().placableCount = c.atMax ? maxPlace : 1;
    // Opening again for each case rewrites the panel from the count just set.
    View().Open();
    const int64_t cost = GameDataBase::CalcualteTrapPlaceCountUpgradeCostDia(*View().FindTrapData(1));
    EXPECT_EQ(View().placeCountText->text, std::to_string(Trap1().placableCount) + "개");
    EXPECT_EQ(View().placeCountUpgradeCostText->text, c.atMax ? "MAX" : FormatNumber("#,###", cost));
    // Five gems more than the cost must leave exactly 5, and one fewer must refuse. At the maximum
    // the gems suffice, so the refusal there can come from the maximum alone.
    UserInventoryDataBase::Inst().dia = static_cast<float>(c.enoughGems ? cost + 5 : cost - 1);
    const int32_t before = Trap1().placableCount;

    View().ButtonUpgradePlaceCount();

    if (c.message) {
      EXPECT_TRUE(PopupShows(c.message));
      EXPECT_EQ(Trap1().placableCount, before);
      // Closed so that the success case can expect no popup.
      PopupView::Inst()->Close();
      continue;
    }
    EXPECT_FALSE(PopupView::Inst()->IsActive());
    EXPECT_EQ(Trap1().placableCount, before + 1);
    EXPECT_EQ(UserInventoryDataBase::Inst().dia, 5.0f);
    EXPECT_EQ(View().placeCountText->text, std::to_string(before + 1) + "개");
    EXPECT_EQ(MoneyView::Inst()->diaText->text, "5");
    DataBaseRoot::UnloadUserData();
    EXPECT_EQ(Trap1().placableCount, before + 1) << "saved at once";
  }
}

TEST_F(TrapInventoryTest, EachModeShowsOnlyItsOwnControls) {
  View().Open();
  EXPECT_TRUE(Shown(View().countAddButtonObj));
  EXPECT_TRUE(Shown(View().upgradeButtonObj));
  EXPECT_FALSE(Shown(View().placedCountTextObj));
  View().Close();
  // Pressing slot 3 of the panel opens the same trap screen in its placing mode. The three
  // controls are checked in both modes, so a missing object, which counts as hidden, would fail
  // one of the two.
  Panel().ButtonSelect(3);
  EXPECT_FALSE(Shown(View().countAddButtonObj));
  EXPECT_FALSE(Shown(View().upgradeButtonObj));
  EXPECT_TRUE(Shown(View().placedCountTextObj));
}

TEST_F(TrapInventoryTest, AnEmptySlotListsEveryOwnedTrap) {
  for (int32_t idx = 2; idx <= 13; ++idx) View().AddCombineData(UserInventoryDataBase::Inst().AddTrapData(idx, 0));
  Panel().ButtonSelect(2);
  std::vector<int32_t> listed;
  for (TrapContentChild* card : ShownCards<TrapContentChild>()) listed.push_back(card->data.userData->idx);
  // The grid shows the traps in its own sort order, so they are put in order of idx before
  // comparing; a duplicate or a gap would still show.
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
}

}  // namespace
}  // namespace velkora
