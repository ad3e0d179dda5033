// The collection book: its four categories and their rows of cards, silhouettes for what the player
// has not met, and the detail screen's lines for items (at grade 50) and enemies (three resistances).

#include "screens/book_view.h"

#include "battle/enemy_behaviour.h"
#include "content/game_data_base.h"
#include "platform/scene/game_object.h"
#include "platform/text/number_format.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/text.h"
#include "records/user_info_data_base.h"
#include "screens/book_content_child.h"
#include "screens/book_info_view.h"
#include "screens/infinity_base_item_grid_parent.h"
#include "shell/color_system.h"
#include "trap_screen_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

constexpr Color kBlack{0, 0, 0, 1};

// The tests share one pattern: open the book, choose a category by its number from 1 to 4, then
// read the cards or open the detail screen for one entry. The helpers look the views up anew at
// each call.
class BookViewTest : public ::testing::Test, public test::FreshRecords, public test::ViewWorld {
 protected:
  BookView& Book() { return *BookView::Inst(); }
  BookInfoView& Info() { return *BookInfoView::Inst(); }
  // `idx` is the card's place in the whole list, counted from 1 across the rows; the entry it
  // shows is in `dataIdx`. The search includes inactive cards, since a hidden place in the last
  // row must be found too. Gives null when no card has that place.
  BookContentChild* Card(int idx) {
    for (BookContentChild* card : Book().scrollView->gameObject().GetComponentsInChildren<BookContentChild>(true)) {
      if (card->idx == idx) return card;
    }
    return nullptr;
  }
  // Lines can remain under the root while switched off, so only the active ones count as shown.
  std::vector<std::string> ShownLines() {
    std::vector<std::string> lines;
    for (GameObject* line : Info().statsRoot->Children()) {
      if (line->ActiveSelf()) lines.push_back(line->GetComponent<Text>()->text);
    }
    return lines;
  }
  Color Rarity(int rarity) { return ColorSystem::Inst()->GetRarityColor(rarity); }
};

TEST_F(BookViewTest, EachCategoryListsItsCatalogueInRowsOfSeven) {
  const GameDataBase& catalogue = *GameDataBase::Inst();
  // In the order of the category numbers: 1 weapons, 2 relics, 3 traps, 4 enemies.
  const size_t sizes[] = {catalogue.weapons.size(), catalogue.relics.size(), catalogue.traps.size(),
                          catalogue.enemys.size()};
  Book().Open();
  for (int num = 1; num <= 4; ++num) {
    Book().ButtonChangeSortType(num);
    const int entries = static_cast<int>(sizes[num - 1]);
    // Rounds up, so a partly filled row counts: 13 entries give 19 / 7 = 2 rows and 16 give 22 / 7
    // = 3.
    EXPECT_EQ(Book().scrollView->RowCount(), (entries + 6) / 7) << num;
    for (int tab = 1; tab <= 4; ++tab)
      EXPECT_EQ(Book().sortButtons[static_cast<size_t>(tab - 1)]->color, tab == num ? Color::White() : Color::Grey());
  }
}

TEST_F(BookViewTest, TenEntriesInRowsOfFourLeaveTwoPlacesEmpty) {
  // The row template is trimmed before the book opens, so that the list is built from rows of
  // four.
  GameObject* row = Book().scrollView->rowTemplate.Get();
  auto* grid = row->GetComponent<InfinityBaseItemGridParent>();
  ASSERT_EQ(grid->ChildItemCount(), 7);
  // Detaches places 6, 5 and 4 and leaves the first four.
  for (size_t i = grid->childs.size(); i-- > 4;) grid->childs[i]->gameObject().SetParent(nullptr);
  // With its list emptied the grid has to find its places again. Ten entries then need three rows,
  // which shows that it counts four places and not the earlier seven.
  grid->childs.clear();
  EXPECT_EQ(grid->RowCountFor(10), 3);
  Book().Open();
  Book().ButtonChangeSortType(4);  // 16 enemies: four full rows
  EXPECT_EQ(Book().scrollView->RowCount(), 4);
}

TEST_F(BookViewTest, TheLastRowHidesThePlacesBeyondTheList) {
  Book().Open();
  Book().ButtonChangeSortType(3);  // 13 traps: the second row shows six of seven
  // The second row covers places 8 to 14. Place 14 has a card like the others, but it is switched
  // off because the list ends at 13.
  ASSERT_NE(Card(13), nullptr);
  EXPECT_TRUE(Card(13)->gameObject().ActiveSelf());
  ASSERT_NE(Card(14), nullptr);
  EXPECT_FALSE(Card(14)->gameObject().ActiveSelf());
}

TEST_F(BookViewTest, WhatIsNotMetIsASilhouetteOnItsRarityColour) {
  // Enemy 2 is the only one marked as met, so of the first three cards just that one may show its
  // icon in white. The background keeps its rarity colour either way.
  UserInfoDataBase::Inst().SetCollection(BookType::Enemy, 2);
  Book().Open();
  Book().ButtonChangeSortType(4);
  const GameDataBase& catalogue = *GameDataBase::Inst();
  for (int place = 1; place <= 3; ++place) {
    const BookContentChild& card = *Card(place);
    const int32_t idx = catalogue.enemys[static_cast<size_t>(place - 1)]->idx;
    EXPECT_EQ(card.dataIdx, idx);
    EXPECT_EQ(card.iconImage->color, idx == 2 ? Color::White() : kBlack) << idx;
    EXPECT_EQ(card.backImage->color, Rarity(1)) << "every enemy wears rarity 1";
  }
  // Weapons, unlike enemies, are coloured by the rarity in their own data.
  Book().ButtonChangeSortType(1);
  const WeaponDataBehaviour& first = *catalogue.weapons.front();
  EXPECT_EQ(Card(1)->backImage->color, Rarity(first.rarity));
}

TEST_F(BookViewTest, TheCategoryIsKeptWhenTheBookReopens) {
  Book().Open();
  EXPECT_EQ(Book().curSelectCategoryNum, 1);
  Book().ButtonChangeSortType(2);
  // Closing must not reset the category: the reopened book shows relics with their button lit, not
  // the first category again.
  Book().Close();
  Book().Open();
  EXPECT_EQ(Book().curSelectCategoryNum, 2);
  EXPECT_EQ(Book().sortButtons[1]->color, Color::White());
}

TEST_F(BookViewTest, ItemStatsShowAtGradeFiftyOrTheirOwnCap) {
  Book().Open();
  Book().ButtonChangeSortType(1);
  // Weapon 1: damage 5 + 2 per grade and attack speed 2 + 0.5, both capped at grade 30.
  Info().Open(1);
  EXPECT_EQ(Info().displayNameText->text, "나무 활");
  EXPECT_EQ(Info().rarityText->text, "등급 50 기준\n희귀도 : 1");
  // Grade 1 gives the base value, so grade 30 adds 29 steps: 5 + 2 * 29 = 63 and 2 + 0.5 * 29 =
  // 16.5. Without the cap, grade 50 would give 103 damage.
  EXPECT_EQ(ShownLines(), (std::vector<std::string>{"공격력 +63", "공격 속도 +16.5"}));
  const WeaponDataBehaviour& capped = *GameDataBase::Inst()->FindWeaponData(1);
  ASSERT_EQ(capped.baseStats.front().maxLevel, 30);
  for (const auto& weapon : GameDataBase::Inst()->weapons) {
    // Looks for the first weapon whose leading stat may reach grade 50; there the full 49 steps
    // are added.
    if (weapon->baseStats.front().maxLevel < 50) continue;
    const WeaponStatData& stat = weapon->baseStats.front();
    Info().Open(weapon->idx);
    EXPECT_EQ(ShownLines().front(), "공격력 +" + FormatFloat(stat.statPoint + stat.statAddPoint * 49)) << weapon->idx;
    break;
  }
}

TEST_F(BookViewTest, AnEnemyShowsExactlyItsThreeResistancesAfterAnItemWithMoreLines) {
  Book().Open();
  Book().ButtonChangeSortType(1);
  size_t most = 0;
  int32_t richest = 0;
  // Finds the weapon with the most stats; on a tie the earlier one stays.
  for (const auto& weapon : GameDataBase::Inst()->weapons) {
    if (weapon->baseStats.size() > most) most = weapon->baseStats.size(), richest = weapon->idx;
  }
  Info().Open(richest);
  // The test needs more than three lines here, or it could not tell whether the enemy's screen
  // hides those left over from the weapon.
  ASSERT_GT(ShownLines().size(), 3u);
  Book().ButtonChangeSortType(4);
  const EnemyBehaviour& enemy = *GameDataBase::Inst()->enemys.back();
  Info().Open(enemy.idx);
  EXPECT_EQ(Info().rarityText->text, "(저항력은 네임드 몬스터일 경우에만 적용)");
  EXPECT_EQ(ShownLines(), (std::vector<std::string>{"밀기 저항력 : " + FormatFloat(enemy.knockBackRegist),
                                                    "감속 저항력 : " + FormatFloat(enemy.slowRegist),
                                                    "기절 저항력 : " + FormatFloat(enemy.stunRegist)}));
  EXPECT_EQ(Info().iconImage->color, kBlack) << "an enemy never met";
  EXPECT_EQ(Info().iconBackImage->color, Rarity(1));
}

TEST_F(BookViewTest, NamesAreInThePlayersLanguage) {
  // The language is set before anything opens, so every text read below is made in English.
  UserInfoDataBase::Inst().language = SystemLanguage::English;
  Book().Open();
  Book().ButtonChangeSortType(1);
  Info().Open(1);
  EXPECT_EQ(Info().displayNameText->text, "Wooden Bow");
  EXPECT_EQ(Info().rarityText->text, "At grade 50\nRarity : 1");
  EXPECT_EQ(ShownLines().front(), "Damage +63");
}

}  // namespace
}  // namespace velkora
