// The stats summary and the stat-tree screen: one row per stat of the combined sheet in the player's
// language, the rows beyond it hidden; the tree's reset label and its empty container.

#include "screens/info_view.h"

#include "content/game_data_base.h"
#include "platform/scene/game_object.h"
#include "platform/text/number_format.h"
#include "platform/ui/text.h"
#include "records/user_info_data_base.h"
#include "screens/stat_tree_view.h"
#include "trap_screen_world.h"

#include <gtest/gtest.h>

#include <string>

namespace velkora {
namespace {

// Opens the stats summary and the stat-tree screen over a new player's records and reads their
// texts back from the scene. The base classes are constructed in the order written, so the store
// is bound before the world exists and is released after the world is gone. Rows are found by
// position, which follows the order of the stats. The texts are written when a screen opens, so a
// test sets the language or the record before calling Open.
class InfoViewTest : public ::testing::Test, public test::FreshRecords, public test::ViewWorld {
 protected:
  GameObject& Rows() { return *InfoView::Inst()->statsRootTrans; }
  // Takes the row's first text, hidden rows included.
  std::string RowText(size_t i) { return Rows().Child(i)->GetComponentsInChildren<Text>(true).front()->text; }
};

TEST_F(InfoViewTest, EveryStatHasARowAndTheRowsBeyondAreHidden) {
  ASSERT_EQ(Rows().ChildCount(), 24u);
  InfoView::Inst()->Open();
  const StatSheet sheet = GameDataBase::Inst()->GetAllStats();
  struct Case {
    size_t row;
    std::string text;
  };
  for (const Case& c : {Case{0, "공격력 : " + FormatFloat(sheet[StatType::damage])}, Case{15, "둔화 시간 : 1.5"},
                        Case{22, "성벽 체력 : " + FormatFloat(sheet[StatType::castleHp])}}) {
    EXPECT_TRUE(Rows().Child(c.row)->ActiveSelf()) << c.row;
    EXPECT_EQ(RowText(c.row), c.text);
  }
  // The last stat, castleHp, is in row 22, which leaves row 23 of the 24 without a stat.
  EXPECT_FALSE(Rows().Child(23)->ActiveSelf());
}

TEST_F(InfoViewTest, FewerRowsThanStatsShowTheFirstOnes) {
  // Detaches rows 23, 22, 21 and 20 in that order; going from the end keeps the remaining indices
  // valid while the children shrink.
  for (size_t i = Rows().ChildCount(); i-- > 20;) Rows().Child(i)->SetParent(nullptr);
  InfoView::Inst()->Open();
  ASSERT_EQ(Rows().ChildCount(), 20u);
  EXPECT_EQ(RowText(19), "함정 공격력 증가 : 0") << "trapHp, skillCoolTime and castleHp have no row";
}

TEST_F(InfoViewTest, AStrongerWeaponShowsAtTheNextOpening) {
  InfoView::Inst()->Open();
  const std::string before = RowText(0);
  // Changes the record behind the open screen's back, without a refresh.
  UserInventoryDataBase::Inst().FindWeaponData(1)->grade = 20;
  EXPECT_EQ(RowText(0), before) << "the summary does not follow while it stays open";
  InfoView::Inst()->Close();
  InfoView::Inst()->Open();
  EXPECT_NE(RowText(0), before);
}

TEST_F(InfoViewTest, NamesAreInThePlayersLanguage) {
  UserInfoDataBase::Inst().language = SystemLanguage::English;
  InfoView::Inst()->Open();
  EXPECT_EQ(RowText(22).substr(0, 12), "Castle HP : ");
}

TEST_F(InfoViewTest, TheStatTreeResetsToItsLabelAndAnEmptyTree) {
  StatTreeView& tree = *StatTreeView::Inst();
  struct Case {
    SystemLanguage language;
    const char* label;
  };
  for (const Case& c : {Case{SystemLanguage::Korean, "특성 초기화"}, Case{SystemLanguage::English, "Reset Traits"},
                        Case{SystemLanguage::Japanese, "特性リセット"}}) {
    UserInfoDataBase::Inst().language = c.language;
    tree.Open();
    tree.ButtonResetStatTree();
    EXPECT_EQ(tree.statResetText->text, c.label);
    EXPECT_FALSE(tree.purchaseButton->ActiveSelf());
    EXPECT_TRUE(tree.isDirtyStatTree);
  }
  // Reading the container clears the dirty flag, so the check for a set flag has to come before
  // this call and the check for a cleared one after it.
  EXPECT_EQ(tree.GetStatTreeContainer(), StatTreeView::StatTreeContainer{});
  EXPECT_FALSE(tree.isDirtyStatTree);
}

}  // namespace
}  // namespace velkora
