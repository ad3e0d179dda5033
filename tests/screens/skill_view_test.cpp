// The skill screen: levelling the four skills for violet gems, the cover of a locked skill, the sword
// force with its refusals and its stage cap, the chosen look following the newest one, the list of
// looks, and the texts in the player's language.

#include "screens/skill_view.h"

#include "battle/battle_view.h"
#include "battle/player_behaviour.h"
#include "content/game_data_base.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/text.h"
#include "records/user_info_data_base.h"
#include "screens/force_skin_content_child.h"
#include "screens/force_skin_view.h"
#include "screens/popup_view.h"
#include "trap_screen_world.h"

#include <gtest/gtest.h>

#include <string>

namespace velkora {
namespace {

class SkillViewTest : public ::testing::Test, public test::FreshRecords, public test::ViewWorld {
 protected:
  SkillView& View() { return *SkillView::Inst(); }
  UserBattleDataBase& Battle() { return UserBattleDataBase::Inst(); }
  UserInventoryDataBase& Inventory() { return UserInventoryDataBase::Inst(); }
  // Skills are numbered from 1 and the list from 0, so skill 2 is index 1.
  GameObject& Panel(int num) { return *View().skillInfoRoots[static_cast<size_t>(num - 1)]; }
  std::string PanelText(int num, std::string_view child) {
    // The cost label sits inside the upgrade button, while the other texts are direct children of
    // the panel.
    GameObject* object = child == "TextCost" ? Panel(num).FindChild("ButtonUpgrade")->FindChild("TextCost")
                                             : Panel(num).FindChild(child);
    return object->GetComponent<Text>()->text;
  }
  bool PopupShows(const std::string& text) {
    // The popup must be active as well, so a text left in a closed popup does not count.
    return PopupView::Inst()->IsActive() && PopupView::Inst()->centerText->text == text;
  }
  // The record as the store holds it now.
  UserBattleDataBase Stored() {
    // Dropping the instance makes the next Inst read the record back from the store. Battle() asks
    // for the instance at each call, so do not hold a reference across this one.
    UserBattleDataBase::Unload();
    return UserBattleDataBase::Inst();
  }
  std::string ArcherShot() {
    GameObject* shot = BattleView::Inst()->playerBehaviour->projectileObj.Get();
    return shot->GetComponent<SpriteRenderer>()->sprite;
  }
  std::vector<ForceSkinContentChild*> Cards() {
    return ForceSkinView::Inst()->scrollView->gameObject().GetComponentsInChildren<ForceSkinContentChild>();
  }
  // Gives null when the list holds no card with that index, so a test asserts on the result before
  // using it.
  ForceSkinContentChild* Card(int idx) {
    for (ForceSkinContentChild* card : Cards()) {
      if (card->idx == idx) return card;
    }
    return nullptr;
  }
};

TEST_F(SkillViewTest, LevellingASkillSpendsVioletGemsUntilTheLimit) {
  struct Case {
    const char* name;
    int32_t level;
    float dia;
    int32_t levelAfter;
    float diaAfter;
    const char* refusal;  // empty: none
  };
  // A level costs five times the current level: 299 x 5 = 1,495 leaves 5 of 1,500, and 12 x 5 = 60
  // is refused with 59 gems but accepted with 60.
  const Case cases[] = {
      {"299 with enough gems", 299, 1500, 300, 5, ""},
      {"300 is the limit", 300, 5000, 300, 5000, "더 이상 강화할 수 없습니다."},
      {"one gem short", 12, 59, 12, 59, "보라색 보석이 부족해서 강화할 수 없습니다."},
      {"exactly the price", 12, 60, 13, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Skill 2 opens at stage 10, so the lock cannot be what stops an upgrade here.
    Battle().highestStage = 10;
    Battle().skill2Level = c.level;
    Inventory().dia = c.dia;
    View().Open();
    View().ButtonUpgradeSkill(2);
    EXPECT_EQ(Battle().skill2Level, c.levelAfter);
    EXPECT_EQ(Inventory().dia, c.diaAfter);
    EXPECT_EQ(PopupShows(c.refusal), *c.refusal != '\0');
    if (!*c.refusal) {
      EXPECT_EQ(Stored().skill2Level, c.levelAfter) << "an upgrade saves the record";
    }
    PopupView::Inst()->Close();
  }
}

TEST_F(SkillViewTest, PanelsShowThisLevelAndTheNextOrMax) {
  // Level 9 is the last with one clone, so the next column shows a step in the clone count as well
  // as in the damage.
  Battle().skill1Level = 9;
  // At the limit of 300 there is no next level, so both the next text and the price give way to
  // "MAX".
  Battle().skill3Level = 300;
  View().Open();
  EXPECT_EQ(PanelText(1, "TextName"), "Lv. 9 분신술");
  EXPECT_EQ(PanelText(1, "TextPrev"), "공격력 28%\n분신 1개\n쿨타임 30초");
  EXPECT_EQ(PanelText(1, "TextNext"), "공격력 29%\n분신 2개\n쿨타임 30초");
  EXPECT_EQ(PanelText(1, "TextCost"), "45");
  EXPECT_EQ(PanelText(3, "TextPrev"), "공격력 349%\n슬로우 4.7초\n쿨타임 40초");
  EXPECT_EQ(PanelText(3, "TextNext"), "MAX");
  EXPECT_EQ(PanelText(3, "TextCost"), "MAX");
}

TEST_F(SkillViewTest, ALockedSkillIsCoveredAndItsButtonCannotBePressed) {
  struct Case {
    int32_t highestStage;
    bool skill2Locked;
  };
  // The stages lie just below, at and just above the one that opens skill 2. Skills 1 and 4 keep
  // their state in all three rounds.
  for (const Case& c : {Case{9, true}, Case{10, false}, Case{11, false}}) {
    SCOPED_TRACE(c.highestStage);
    Battle().highestStage = c.highestStage;
    View().Open();
    EXPECT_EQ(Panel(2).FindChild("ImageBlind")->ActiveSelf(), c.skill2Locked);
    EXPECT_EQ(Panel(2).FindChild("ButtonUpgrade")->GetComponent<Button>()->interactable, !c.skill2Locked);
    EXPECT_FALSE(Panel(1).FindChild("ImageBlind")->ActiveSelf()) << "skill 1 needs stage 1";
    EXPECT_TRUE(Panel(4).FindChild("ImageBlind")->ActiveSelf()) << "skill 4 needs stage 150";
  }
  EXPECT_EQ(Panel(4).FindChild("ImageBlind")->FindChild("TextUnlock")->GetComponent<Text>()->text,
            "스테이지 150에 도달하면 배울 수 있습니다.");
}

TEST_F(SkillViewTest, ATouchOnACoveredButtonDoesNothing) {
  // Raising level 5 costs 25, so with 1,000 gems only the cover can stop the touch.
  Inventory().dia = 1000;
  for (int32_t highest : {9, 10}) {
    SCOPED_TRACE(highest);
    Battle().highestStage = highest;
    Battle().skill2Level = 5;
    View().Open();
    // The tap goes through the scene and not straight to ButtonUpgradeSkill, because it is the
    // button that has to refuse it. At stage 9 the level stays 5, at stage 10 it becomes 6.
    Tap("SkillView/RootView/Panel/Skill2/ButtonUpgrade");
    EXPECT_EQ(Battle().skill2Level, highest < 10 ? 5 : 6);
  }
}

TEST_F(SkillViewTest, TheSwordForceRefusesInItsOrder) {
  struct Case {
    const char* name;
    int32_t level;
    int32_t highestStage;
    float gold;
    const char* refusal;
  };
  // The limit is checked first, then the gems, then the stage. With level and stage both 5, 149
  // gems fail on the price of 150 although the stage would refuse too; one gem more brings up the
  // stage message.
  const Case cases[] = {
      {"at the limit", 10000, 20000, 1e12f, "더 이상 강화할 수 없습니다."},
      {"too few gems at the highest stage", 5, 5, 149, "노란색 보석이 부족해서 강화할 수 없습니다."},
      {"enough gems at the highest stage", 5, 5, 150, "최고 도달 스테이지 까지만 강화할 수 있습니다."},
      {"above the highest stage", 8, 5, 1000, "최고 도달 스테이지 까지만 강화할 수 있습니다."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Battle().swordForceLevel = c.level;
    Battle().highestStage = c.highestStage;
    Inventory().gold = c.gold;
    View().Open();
    View().ButtonForceUpgrade();
    EXPECT_TRUE(PopupShows(c.refusal));
    EXPECT_EQ(Battle().swordForceLevel, c.level);
    EXPECT_EQ(Inventory().gold, c.gold);
    PopupView::Inst()->Close();
  }
}

TEST_F(SkillViewTest, RaisingTheSwordForceMovesTheNewestLookOnAndLeavesAnOlderChoice) {
  struct Case {
    int32_t level;
    int32_t equipped;
    int32_t equippedAfter;
  };
  // A new look comes with each tenth level. From 9 to 10 the newest look moves from 1 to 2 and the
  // choice follows it. At 19 the newest is 2, so a choice of 1 stays while a choice of 2 becomes
  // 3. From 12 to 13 no look is reached.
  for (const Case& c : {Case{9, 1, 2}, Case{19, 1, 1}, Case{19, 2, 3}, Case{12, 2, 2}}) {
    SCOPED_TRACE(testing::Message() << c.level << " with look " << c.equipped);
    Battle().swordForceLevel = c.level;
    Battle().equipedSwordForceSkinIdx = c.equipped;
    // Stage and gems are far above what these levels need, so neither can refuse the upgrade.
    Battle().highestStage = 100;
    Inventory().gold = 100000;
    // The look was written straight into the record, so the archer's shot has to be brought in
    // line with it before the upgrade.
    BattleView::Inst()->playerBehaviour->RefreshProjectile();
    // The price belongs to the level before the upgrade, so it is worked out first.
    const float cost = static_cast<float>(GameDataBase::CalculateSwordForceUpgradeCost(c.level));
    View().Open();
    View().ButtonForceUpgrade();
    EXPECT_EQ(Battle().swordForceLevel, c.level + 1);
    EXPECT_EQ(Inventory().gold, 100000 - cost);
    EXPECT_EQ(Battle().equipedSwordForceSkinIdx, c.equippedAfter);
    EXPECT_EQ(ArcherShot(), "force_icons/" + std::to_string(c.equippedAfter)) << "the archer fires the new look";
    EXPECT_EQ(Stored().swordForceLevel, c.level + 1);
  }
}

TEST_F(SkillViewTest, TheSwordForceLineShowsProgressBonusesAndCost) {
  Battle().swordForceLevel = 37;
  View().Open();
  EXPECT_EQ(View().displayNameText->text, "Lv. 37 검기");
  // The progress runs within a block of ten levels: level 37 is 7 of 10, so 70%, and the bar is
  // scaled to 0.7.
  EXPECT_EQ(View().expPercentText->text, "EXP 70%");
  EXPECT_FLOAT_EQ(View().expPercentImage->gameObject().transform().LocalScale().x, 0.7f);
  // Each level adds 40 damage and 20 statue damage: 37 x 40 = 1,480 and 37 x 20 = 740, then 1,520
  // and 760 for level 38.
  EXPECT_EQ(View().prevDamageText->text, "공격력 +1480\n석상공격력 +740");
  EXPECT_EQ(View().nextDamageText->text, "공격력 +1520\n석상공격력 +760");
  EXPECT_EQ(View().upgradeCostText->text, "6,710");
  Battle().swordForceLevel = 10000;
  // The level was changed in the record while the screen was open, so the screen must be told to
  // read it again.
  View().RefreshView();
  EXPECT_EQ(View().nextDamageText->text, "MAX");
}

TEST_F(SkillViewTest, TheLookListChoosesOnlyReachedLooks) {
  Battle().swordForceLevel = 25;  // looks 1 to 3
  View().Open();
  ForceSkinView::Inst()->Open();
  ASSERT_NE(Card(3), nullptr);
  ASSERT_NE(Card(4), nullptr);
  EXPECT_EQ(Card(3)->iconBackImage->color, Color::White());
  EXPECT_TRUE(Card(3)->iconImage->Enabled());
  EXPECT_EQ(Card(4)->iconBackImage->color, Color::Grey());
  EXPECT_FALSE(Card(4)->iconImage->Enabled());
  // Look 4 is reached at level 30, five levels above the current one, and the card names that
  // level.
  EXPECT_EQ(Card(4)->lockText->text, "검기\nLv. 30");

  Card(4)->ButtonSelect();
  EXPECT_EQ(Battle().equipedSwordForceSkinIdx, 1) << "a locked look is inert";
  EXPECT_TRUE(Card(1)->equipedObj->ActiveSelf());
  Card(3)->ButtonSelect();
  EXPECT_EQ(Battle().equipedSwordForceSkinIdx, 3);
  // The mark must move and not be added, so the new card is checked for it and the old one for its
  // absence.
  EXPECT_TRUE(Card(3)->equipedObj->ActiveSelf());
  EXPECT_FALSE(Card(1)->equipedObj->ActiveSelf());
  EXPECT_EQ(ArcherShot(), "force_icons/3");
}

TEST_F(SkillViewTest, TheLookListHas53LooksAndClosesWithTheScreen) {
  View().Open();
  ForceSkinView::Inst()->Open();
  // Six full rows hold 48 looks and the remaining five need a seventh row.
  EXPECT_EQ(ForceSkinView::Inst()->scrollView->RowCount(), 7) << "53 looks in rows of 8";
  // Only the skill screen is closed here; the list opened over it has to close along with it.
  View().Close();
  EXPECT_FALSE(ForceSkinView::Inst()->IsActive());
  EXPECT_FALSE(View().IsActive());
}

TEST_F(SkillViewTest, AnEnglishPlayerReadsTheScreenInEnglish) {
  // Set before Open, so the panels are filled in English from the start.
  UserInfoDataBase::Inst().language = SystemLanguage::English;
  Battle().skill2Level = 1;
  Inventory().dia = 0;
  View().Open();
  EXPECT_EQ(PanelText(2, "TextName"), "Lv. 1 Fire Storm");
  EXPECT_EQ(PanelText(2, "TextPrev"), "Damage 50%\nKnock-back 100\nCooldown 20s");
  EXPECT_EQ(View().displayNameText->text, "Lv. 1 Sword Force");
  // With no violet gems even the first level is too dear, which brings up the refusal in the same
  // language.
  View().ButtonUpgradeSkill(2);
  EXPECT_TRUE(PopupShows("Not enough violet gems to upgrade."));
}

}  // namespace
}  // namespace velkora
