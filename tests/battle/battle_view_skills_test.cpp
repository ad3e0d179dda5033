/*
 * Presses the battle view's four skill buttons and two snack buttons and checks the cool-downs,
 * texts, icon colours, clones and effect copies that follow. Two tables of member pointers, with
 * one row a button, let a single loop run the same checks on each skill or snack. A test writes
 * levels, counts or stats straight into the records or the view, has the view take them in through
 * an init or ResetAll, presses, and then moves game time with Play. The order matters, because a
 * button still cooling ignores a press. Outside Play the same buttons only open a popup that
 * describes them.
 */
#include "battle/battle_view.h"
#include "content/game_data_base.h"
#include "skill_test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace velkora {
namespace {

using test::SkillWorld;

// What one skill's members look like from outside, so the four share their tests.
struct SkillAccess {
  int num;
  int32_t UserBattleDataBase::*level;
  // The full length of the cool-down, already shortened by the stat; curCoolTime is what is left
  // of it, and 0 there means ready.
  float BattleView::*coolTime;
  float BattleView::*curCoolTime;
  Ref<Text> BattleView::*text;
  Ref<Image> BattleView::*icon;
  void (BattleView::*init)();
  void (BattleView::*use)();
};

// Rows stand in skill order, because tests look a skill up by its number less one: skill 2 is
// kSkills[1].
const SkillAccess kSkills[] = {
    {1, &UserBattleDataBase::skill1Level, &BattleView::skill1CoolTime, &BattleView::curSkill1CoolTime,
     &BattleView::skill1CoolTimeText, &BattleView::skill1IconImage, &BattleView::InitSkill1UI,
     &BattleView::ButtonUseSkill1},
    {2, &UserBattleDataBase::skill2Level, &BattleView::skill2CoolTime, &BattleView::curSkill2CoolTime,
     &BattleView::skill2CoolTimeText, &BattleView::skill2IconImage, &BattleView::InitSkill2UI,
     &BattleView::ButtonUseSkill2},
    {3, &UserBattleDataBase::skill3Level, &BattleView::skill3CoolTime, &BattleView::curSkill3CoolTime,
     &BattleView::skill3CoolTimeText, &BattleView::skill3IconImage, &BattleView::InitSkill3UI,
     &BattleView::ButtonUseSkill3},
    {4, &UserBattleDataBase::skill4Level, &BattleView::skill4CoolTime, &BattleView::curSkill4CoolTime,
     &BattleView::skill4CoolTimeText, &BattleView::skill4IconImage, &BattleView::InitSkill4UI,
     &BattleView::ButtonUseSkill4},
};

class BattleViewSkills : public ::testing::Test, public SkillWorld {
 protected:
  // Changes the record only. Icons and locks follow when ResetAll or the skill's init runs next.
  void LearnAll(int32_t level) {
    UserBattleDataBase& battle = UserBattleDataBase::Inst();
    for (const SkillAccess& s : kSkills) battle.*s.level = level;
  }
  // Hands out a reference into the view's own totals, so a test sets the final stat without any
  // equipment or upgrade behind it. The next init or press reads it.
  float& Stat(StatType key) { return view->curAllStats[key]; }
  const std::string& TextOf(const SkillAccess& s) { return (view->*s.text)->GetText(); }
  Color IconOf(const SkillAccess& s) { return (view->*s.icon)->color; }
  int LiveCopies(std::string_view name) {
    int count = 0;
    // Adds 1 for a match and 0 otherwise. Objects already marked for destruction are skipped, but
    // a hidden template at the root counts as well as its copies.
    for (const GameObject* root : scene.Roots()) count += root->Name() == name && !root->IsBeingDestroyed();
    return count;
  }
};

// The result is base * (1 - stat / 100) with bases of 30, 20, 40 and 60 s for skills 1 to 4. Skill
// 4 at 20 % gives 60 * 0.8 = 48, and skill 1 at 75 % gives 30 * 0.25 = 7.5.
TEST_F(BattleViewSkills, CoolDownIsTheBaseShortenedByTheStatPercentage) {
  struct Case {
    int skill;
    float skillCoolTime;
    float expected;
  };
  const Case cases[] = {
      {2, 20, 16}, {4, 20, 48}, {1, 0, 30}, {3, 50, 20}, {1, 75, 7.5f}, {3, 0, 40},
  };
  LearnAll(1);
  for (const Case& c : cases) {
    const SkillAccess& s = kSkills[c.skill - 1];
    // Set before the init, which works out the length anew and makes the skill ready. Skills 1 and
    // 3 come twice in the table, and without that reset their second press would fall into the
    // first one's cool-down.
    Stat(StatType::skillCoolTime) = c.skillCoolTime;
    (view->*s.init)();
    EXPECT_FLOAT_EQ(view->*s.coolTime, c.expected) << "reset of skill " << c.skill << " at " << c.skillCoolTime;
    EXPECT_EQ(view->*s.curCoolTime, 0.0f);
    (view->*s.use)();
    EXPECT_FLOAT_EQ(view->*s.coolTime, c.expected) << "use of skill " << c.skill;
    EXPECT_FLOAT_EQ(view->*s.curCoolTime, c.expected) << "use of skill " << c.skill;
  }
}

TEST_F(BattleViewSkills, EachSkillCoolsDownOnceUsedAndIsReadyAgainAtTheEnd) {
  LearnAll(1);
  Stat(StatType::skillCoolTime) = 20;
  ResetAll();
  // The skills take turns: each one runs through its whole cool-down of 24, 16, 32 or 48 s before
  // the next is pressed.
  for (const SkillAccess& s : kSkills) {
    SCOPED_TRACE("skill " + std::to_string(s.num));
    const float full = view->*s.coolTime;
    EXPECT_EQ(IconOf(s), Color::White());
    EXPECT_EQ(TextOf(s), "");
    (view->*s.use)();
    EXPECT_EQ(IconOf(s), Color::Grey());
    // The expected text is cut from the same float the view holds, so a product that lands a hair
    // under 24 still matches.
    EXPECT_EQ(TextOf(s), std::to_string(static_cast<int>(full)));
    // A second press while cooling changes nothing.
    Play(1.0f);
    const float left = view->*s.curCoolTime;
    (view->*s.use)();
    EXPECT_EQ(view->*s.curCoolTime, left);
    // Together with the second already played this stops 0.04 s before the end, where the whole
    // seconds left are 0 but the skill is not ready. The next 0.08 s end 0.04 s past it, so the
    // margin on both sides covers the step in which the timer runs out.
    Play(full - 1.0f - 0.04f);
    EXPECT_GT(view->*s.curCoolTime, 0.0f);
    EXPECT_EQ(TextOf(s), "0");
    Play(0.08f);
    // Compared exactly: the timer has to stop at 0 and not run below it.
    EXPECT_EQ(view->*s.curCoolTime, 0.0f);
    EXPECT_EQ(TextOf(s), "");
    EXPECT_EQ(IconOf(s), Color::White());
  }
}

TEST_F(BattleViewSkills, CountDownTextShowsTheWholeSecondsLeft) {
  struct Case {
    float left;
    std::string shown;
  };
  // The fraction is dropped, never rounded up, so 47.999 shows 47 and the last second shows 0
  // while the skill is still cooling.
  const Case cases[] = {{29.5f, "29"}, {29.0f, "29"}, {1.0f, "1"}, {0.99f, "0"}, {0.01f, "0"}, {47.999f, "47"}};
  for (const SkillAccess& s : kSkills) {
    for (const Case& c : cases) {
      // Sets the time left by hand and refreshes without running time, so the shown number depends
      // on this value alone.
      view->*s.curCoolTime = c.left;
      switch (s.num) {
        case 1:
          view->RefreshSkill1UI();
          break;
        case 2:
          view->RefreshSkill2UI();
          break;
        case 3:
          view->RefreshSkill3UI();
          break;
        // Skill 4, the only number left in the table.
        default:
          view->RefreshSkill4UI();
          break;
      }
      EXPECT_EQ(TextOf(s), c.shown) << "skill " << s.num << " with " << c.left << " s left";
    }
  }
}

TEST_F(BattleViewSkills, ReadySkillsRefreshWithoutTouchingTheirText) {
  // Planted so that a write would show: the 7 survives only if a refresh with no time left skips
  // the text altogether.
  view->skill2CoolTimeText->SetText("7");
  view->curSkill2CoolTime = 0;
  view->RefreshSkill2UI();
  EXPECT_EQ(view->skill2CoolTimeText->GetText(), "7");
}

TEST_F(BattleViewSkills, SkillsNotLearnedAreGreyAndDoNothing) {
  LearnAll(0);
  ResetAll();
  for (const SkillAccess& s : kSkills) {
    EXPECT_EQ(IconOf(s), Color::Grey()) << "skill " << s.num;
    (view->*s.use)();
    EXPECT_EQ(view->*s.curCoolTime, 0.0f) << "skill " << s.num;
    EXPECT_EQ(TextOf(s), "") << "skill " << s.num;
  }
  EXPECT_TRUE(view->clonePlayers.empty());
  EXPECT_EQ(LiveCopies("Skill2") + LiveCopies("Skill3") + LiveCopies("Skill4"), 0);
}

TEST_F(BattleViewSkills, AButtonShowsALockUntilItsSkillIsLearned) {
  // The locks are added before ResetAll, since the reset is what shows or hides them. Each one is
  // a sibling of its skill's icon and is found by its name.
  for (const SkillAccess& s : kSkills) scene.CreateObject("Lock", (view->*s.icon)->gameObject().Parent());
  // Level 1 comes second, so the reset has to hide a lock that was showing. A new object that is
  // active by default could pass the level 0 check alone.
  for (int32_t level : {0, 1}) {
    LearnAll(level);
    ResetAll();
    for (const SkillAccess& s : kSkills) {
      const GameObject* lock = (view->*s.icon)->gameObject().Parent()->FindChild("Lock");
      ASSERT_NE(lock, nullptr) << "skill " << s.num;
      EXPECT_EQ(lock->ActiveSelf(), level == 0) << "skill " << s.num << " at level " << level;
    }
  }
}

TEST_F(BattleViewSkills, ClonesByLevelStandAtTheirPlaces) {
  struct Case {
    int32_t level;
    size_t clones;
  };
  // The count steps up at levels 10, 50 and 100 and stays at 4 from there. The pairs 9 and 10, 49
  // and 50 stand on either side of a step.
  const Case cases[] = {{1, 1}, {9, 1}, {10, 2}, {49, 2}, {50, 3}, {100, 4}, {300, 4}};
  for (const Case& c : cases) {
    UserBattleDataBase::Inst().skill1Level = c.level;
    // Makes the skill ready again after the case before. Otherwise the press would be ignored and
    // the old clones would be counted.
    view->InitSkill1UI();
    view->ButtonUseSkill1();
    ASSERT_EQ(view->clonePlayers.size(), c.clones) << "level " << c.level;
    for (size_t i = 0; i < c.clones; ++i) {
      const PlayerBehaviour* clone = view->clonePlayers[i].Get();
      ASSERT_NE(clone, nullptr);
      EXPECT_NE(clone, archer);
      // A root object, so its position is not carried along by the archer or by another parent.
      EXPECT_EQ(clone->gameObject().Parent(), nullptr) << "a clone stands on its own";
      const Vec2 at = clone->transform().Position();
      EXPECT_NEAR(at.x, test::kClonePlaces[i].x, 1e-5) << "level " << c.level << " clone " << i;
      EXPECT_NEAR(at.y, test::kClonePlaces[i].y, 1e-5) << "level " << c.level << " clone " << i;
    }
    EXPECT_EQ(view->skill1IconImage->color, Color::Grey());
    EXPECT_EQ(view->skill1CoolTimeText->GetText(), "30");
  }
}

TEST_F(BattleViewSkills, ClonesAreGreyArchersAimedAtTheArchersPoint) {
  struct Case {
    std::string name;
    Vec2 aimed;
  };
  const Case cases[] = {
      {"down the lane", {6.0f, -2.6f}},
      {"at the castle's foot", {-5.0f, -4.5f}},
      {"straight up", {-6.5f, 5.0f}},
  };
  // Clones are copies of the archer, so the renderer has to be on him before the press for each
  // clone to have a colour to check.
  archer->gameObject().AddComponent<SpriteRenderer>();
  archer->projectileFirePosition = {-6.5f, 3.2f};
  UserBattleDataBase::Inst().skill1Level = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Aimed before the press, because the clones take over the archer's target when they appear.
    archer->SetFireDirection(c.aimed);
    view->InitSkill1UI();
    view->ButtonUseSkill1();
    ASSERT_EQ(view->clonePlayers.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      const PlayerBehaviour& clone = *view->clonePlayers[i];
      EXPECT_TRUE(clone.isClone);
      // Each clone fires from its own place plus the same offset, so no two share a direction even
      // though they share a target.
      const Vec2 fire = test::kClonePlaces[i] + test::kFireOffset;
      EXPECT_NEAR(clone.projectileFirePosition.x, fire.x, 1e-5) << "clone " << i;
      EXPECT_NEAR(clone.projectileFirePosition.y, fire.y, 1e-5) << "clone " << i;
      // curFireDir runs from the fire point to the target at full length, so adding the two gives
      // the target back. For the archer aimed at (6, -2.6) from (-6.5, 3.2) it is (12.5, -5.8).
      // The straight-up case has an x of 0 for him.
      const Vec2 target = clone.projectileFirePosition + clone.curFireDir;
      EXPECT_NEAR(target.x, c.aimed.x, 1e-4) << "clone " << i;
      EXPECT_NEAR(target.y, c.aimed.y, 1e-4) << "clone " << i;
      EXPECT_EQ(clone.gameObject().GetComponent<SpriteRenderer>()->color, Color::Grey()) << "clone " << i;
    }
    // The archer is the source of the copies, so a mark or tint applied to the wrong object would
    // show up here.
    EXPECT_FALSE(archer->isClone);
    EXPECT_EQ(archer->gameObject().GetComponent<SpriteRenderer>()->color, Color::White());
  }
}

TEST_F(BattleViewSkills, ClonesNeverOutnumberTheirPlaces) {
  UserBattleDataBase::Inst().skill1Level = 100;
  // Level 100 asks for four clones, but the list of places now holds two and sets the limit.
  // Reading on to a third place would run past its end.
  view->clonePoistions.resize(2);
  view->InitSkill1UI();
  view->ButtonUseSkill1();
  EXPECT_EQ(view->clonePlayers.size(), 2u);
  EXPECT_GT(view->curSkill1CoolTime, 0.0f) << "the skill is spent all the same";
}

TEST_F(BattleViewSkills, ClonesLeaveAfterTheirDurationOrWhenTheCoolDownEndsFirst) {
  struct Case {
    std::string name;
    float skillCoolTime;
    float clonesGoneAt;  // seconds after the press
    float readyAt;
  };
  // Clones leave at 8 s or at the end of the cool-down, whichever comes first. At 80 % that is 30
  // * 0.2 = 6 s; at 73.4 % it is 30 - 22.02 = 7.98 s, only 0.02 s before their own end.
  const Case cases[] = {
      {"a long cool-down outlasts the 8 s of clones", 0, 8, 30},
      {"at 80 % the 6 s cool-down ends the clones first", 80, 6, 6},
      {"at 73.4 % the cool-down is just under 8 s", 73.4f, 30 - 30 * 0.734f, 30 - 30 * 0.734f},
  };
  UserBattleDataBase::Inst().skill1Level = 50;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stat(StatType::skillCoolTime) = c.skillCoolTime;
    view->InitSkill1UI();
    view->ButtonUseSkill1();
    // A copy of the list, since the view empties its own. A Ref turns false once its object is
    // destroyed, which tells destroyed clones from merely forgotten ones.
    std::vector<Ref<PlayerBehaviour>> clones = view->clonePlayers;
    ASSERT_EQ(clones.size(), 3u);
    // Stops 0.06 s before the clones go; the 0.1 s played next ends 0.04 s after.
    Play(c.clonesGoneAt - 0.06f);
    EXPECT_EQ(view->clonePlayers.size(), 3u);
    for (const auto& clone : clones) EXPECT_TRUE(clone);
    Play(0.1f);
    EXPECT_TRUE(view->clonePlayers.empty());
    for (const auto& clone : clones) EXPECT_FALSE(clone) << "destroyed, not only forgotten";
    // True for the first case alone, where 30 > 8.1 leaves the skill cooling without clones. In
    // the others both end together, and 6 > 6.1 is false.
    EXPECT_EQ(view->curSkill1CoolTime > 0, c.readyAt > c.clonesGoneAt + 0.1f);
    // Plays the remaining 22 s of the first case and nothing in the other two, which are ready
    // already.
    Play(c.readyAt - c.clonesGoneAt);
    EXPECT_EQ(view->curSkill1CoolTime, 0.0f);
    EXPECT_EQ(view->skill1IconImage->color, Color::White());
  }
}

TEST_F(BattleViewSkills, AreaSkillsMakeAShownCopyOfTheirHiddenTemplate) {
  LearnAll(1);
  // Indexed by skill number less two, since skill 1 makes clones and has no effect template.
  Ref<SkillBehaviour> BattleView::*const templates[] = {&BattleView::skill2Behaviour, &BattleView::skill3Behaviour,
                                                        &BattleView::skill4Behaviour};
  for (int n = 2; n <= 4; ++n) {
    GameObject* effect = scene.CreateObject("Skill" + std::to_string(n));
    auto* behaviour = effect->AddComponent<SkillBehaviour>();
    // A mark that travels with the copy and proves below which template it came from.
    behaviour->idx = n;
    view->*templates[n - 2] = behaviour;
  }
  // Runs after the templates are in place, because this reset is what hides them.
  ResetAll();
  for (int n = 2; n <= 4; ++n) {
    const std::string name = "Skill" + std::to_string(n);
    const GameObject& original = (view->*templates[n - 2])->gameObject();
    EXPECT_FALSE(original.ActiveSelf()) << "the reset hides " << name;
    (view->*kSkills[n - 1].use)();
    // Two objects bear the name: the hidden original and the one copy.
    ASSERT_EQ(LiveCopies(name), 2) << name;
    // Instantiate without a parent adds at the end of the roots, so the newest object is the last.
    const GameObject* copy = scene.Roots().back();
    EXPECT_NE(copy, &original);
    EXPECT_TRUE(copy->ActiveSelf()) << name;
    EXPECT_EQ(copy->GetComponent<SkillBehaviour>()->idx, n);
    EXPECT_FALSE(original.ActiveSelf()) << name;
  }
}

TEST_F(BattleViewSkills, ResetsMakeEverythingReadyAndRemoveTheClones) {
  LearnAll(10);
  ResetAll();
  for (const SkillAccess& s : kSkills) (view->*s.use)();
  view->ButtonUsePotion1();
  view->ButtonUsePotion2();
  // Long enough for everything to be under way and short enough that nothing has ended: clones
  // last 8 s and snacks 10 s.
  Play(2.0f);
  ASSERT_EQ(view->clonePlayers.size(), 2u);
  ResetAll();
  // Takes the marked objects out of the scene now, without letting game time run.
  scene.FlushDestroyed();
  EXPECT_TRUE(view->clonePlayers.empty());
  EXPECT_EQ(LiveCopies("ArcherClone1") + LiveCopies("ArcherClone2"), 0);
  for (const SkillAccess& s : kSkills) {
    EXPECT_EQ(view->*s.curCoolTime, 0.0f) << "skill " << s.num;
    EXPECT_EQ(TextOf(s), "") << "skill " << s.num;
    EXPECT_EQ(IconOf(s), Color::White()) << "skill " << s.num;
  }
  EXPECT_FALSE(view->activedPotion1);
  EXPECT_FALSE(view->activedPotion2);
  EXPECT_FALSE(view->potion1EffectObj->ActiveSelf());
  EXPECT_FALSE(view->potion2EffectObj->ActiveSelf());
  EXPECT_EQ(view->curPotion1CoolTime, 0.0f);
  EXPECT_EQ(view->potion1CoolTimeText->GetText(), "");
}

// What one snack's members look like from outside.
struct PotionAccess {
  int num;
  int32_t UserInventoryDataBase::*count;
  // One timer serves both the effect and the wait: the flag, the effect object and the grey icon
  // all end when it reaches 0.
  float BattleView::*curTime;
  bool BattleView::*actived;
  Ref<GameObject> BattleView::*effect;
  Ref<Text> BattleView::*countText;
  Ref<Text> BattleView::*timeText;
  Ref<Image> BattleView::*icon;
  void (BattleView::*init)();
  void (BattleView::*use)();
};

const PotionAccess kPotions[] = {
    {1, &UserInventoryDataBase::potion1, &BattleView::curPotion1CoolTime, &BattleView::activedPotion1,
     &BattleView::potion1EffectObj, &BattleView::potion1CountText, &BattleView::potion1CoolTimeText,
     &BattleView::potion1IconImage, &BattleView::InitPotion1UI, &BattleView::ButtonUsePotion1},
    {2, &UserInventoryDataBase::potion2, &BattleView::curPotion2CoolTime, &BattleView::activedPotion2,
     &BattleView::potion2EffectObj, &BattleView::potion2CountText, &BattleView::potion2CoolTimeText,
     &BattleView::potion2IconImage, &BattleView::InitPotion2UI, &BattleView::ButtonUsePotion2},
};

TEST_F(BattleViewSkills, TheLastSnackWorksForTenSecondsAndThenNothingMore) {
  for (const PotionAccess& p : kPotions) {
    SCOPED_TRACE("snack " + std::to_string(p.num));
    // The init follows this write because the view shows the count it last read, not the record
    // itself.
    UserInventoryDataBase::Inst().*p.count = 1;
    (view->*p.init)();
    EXPECT_EQ((view->*p.countText)->GetText(), "1");
    (view->*p.use)();
    EXPECT_EQ(UserInventoryDataBase::Inst().*p.count, 0);
    EXPECT_EQ((view->*p.countText)->GetText(), "0");
    EXPECT_TRUE(view->*p.actived);
    EXPECT_TRUE((view->*p.effect)->ActiveSelf());
    EXPECT_EQ((view->*p.icon)->color, Color::Grey());
    EXPECT_EQ((view->*p.timeText)->GetText(), "10");
    // Leaves 0.04 s, shown as 0 while the effect still works. The next 0.06 s end 0.02 s past the
    // ten seconds.
    Play(9.96f);
    EXPECT_TRUE(view->*p.actived);
    EXPECT_EQ((view->*p.timeText)->GetText(), "0");
    Play(0.06f);
    EXPECT_FALSE(view->*p.actived);
    EXPECT_FALSE((view->*p.effect)->ActiveSelf());
    EXPECT_EQ((view->*p.timeText)->GetText(), "");
    // White only says that the timer has run out. The count is 0 here, and it is the count that
    // refuses the next press.
    EXPECT_EQ((view->*p.icon)->color, Color::White());
    (view->*p.use)();
    EXPECT_FALSE(view->*p.actived) << "none left";
    EXPECT_EQ(view->*p.curTime, 0.0f);
    EXPECT_EQ(UserInventoryDataBase::Inst().*p.count, 0);
  }
}

TEST_F(BattleViewSkills, ASnackInEffectCannotBeEatenAgain) {
  for (const PotionAccess& p : kPotions) {
    UserInventoryDataBase::Inst().*p.count = 5;
    (view->*p.init)();
    (view->*p.use)();
    Play(3.0f);
    (view->*p.use)();
    // Only the first press took one from the five, and the second did not restart the timer: 10 -
    // 3 = 7 s are left.
    EXPECT_EQ(UserInventoryDataBase::Inst().*p.count, 4) << "snack " << p.num;
    EXPECT_NEAR(view->*p.curTime, 7.0f, 1e-3) << "snack " << p.num;
  }
}

TEST_F(BattleViewSkills, CountsShowTheInventory) {
  // Four digits show that the number is written without a separator.
  UserInventoryDataBase::Inst().potion1 = 1234;
  UserInventoryDataBase::Inst().potion2 = 0;
  view->RefreshPotion1Count();
  view->RefreshPotion2Count();
  EXPECT_EQ(view->potion1CountText->GetText(), "1234");
  EXPECT_EQ(view->potion2CountText->GetText(), "0");
}

TEST_F(BattleViewSkills, TimersRunInTheirOwnOrderAndIndependently) {
  LearnAll(1);
  Stat(StatType::skillCoolTime) = 50;  // 15, 10, 20 and 30 s
  ResetAll();
  for (const SkillAccess& s : kSkills) (view->*s.use)();
  view->ButtonUsePotion1();
  // Just past 10 s, where skill 2 and the snack have both ended. The others have 15 - 10.1 = 4.9,
  // 20 - 10.1 = 9.9 and 30 - 10.1 = 19.9 s left, so no timer waits for another or speeds it up.
  Play(10.1f);
  EXPECT_EQ(view->curSkill2CoolTime, 0.0f);
  EXPECT_FALSE(view->activedPotion1);
  EXPECT_NEAR(view->curSkill1CoolTime, 4.9f, 1e-3);
  EXPECT_NEAR(view->curSkill3CoolTime, 9.9f, 1e-3);
  EXPECT_NEAR(view->curSkill4CoolTime, 19.9f, 1e-3);
}

struct DescriptionCase {
  BattleStateType state;
  std::string stateName;
};

class SkillDescriptions : public BattleViewSkills, public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(SkillDescriptions, PressesOutsidePlayOnlyDescribeTheButton) {
  struct Press {
    void (BattleView::*use)();
    std::string text;
  };
  const Press presses[] = {
      {&BattleView::ButtonUseSkill1, "분신을 소환해서 같이 공격합니다.\n전투에서 사용할 수 있습니다."},
      {&BattleView::ButtonUseSkill2, "화염 운석을 소환해서 적을 밀쳐냅니다.\n전투에서 사용할 수 있습니다."},
      {&BattleView::ButtonUseSkill3, "폭포수를 소환해서 적을 느려지게 합니다.\n전투에서 사용할 수 있습니다."},
      {&BattleView::ButtonUseSkill4, "전기 벌레를 소환해서 적을 기절시킵니다.\n전투에서 사용할 수 있습니다."},
      {&BattleView::ButtonUsePotion1, "빨간색 과자를 먹으면 검기 위력이 50% 증가합니다.\n전투에서 사용할 수 있습니다."},
      {&BattleView::ButtonUsePotion2,
       "파란색 과자를 먹으면 검기 공격속도가 50% 증가합니다.\n전투에서 사용할 수 있습니다."},
  };
  // Learned skills show two lines. One not yet learned gets a third that names its stage.
  LearnAll(1);
  ResetAll();
  // Set directly after the reset, so the state alone differs from a press that would work.
  view->curBattleStateType = GetParam().state;
  PopupView& popup = *PopupView::Inst();
  for (const Press& press : presses) {
    (view->*press.use)();
    ASSERT_TRUE(popup.IsActive());
    EXPECT_EQ(popup.centerText->GetText(), press.text);
    // Each popup is closed before the next press, so every text shows at once and none waits in
    // the queue.
    EXPECT_TRUE(popup.textPopupStacks.empty());
    popup.Close();
  }
  for (const SkillAccess& s : kSkills) EXPECT_EQ(view->*s.curCoolTime, 0.0f) << "skill " << s.num;
  EXPECT_TRUE(view->clonePlayers.empty());
  EXPECT_FALSE(view->activedPotion1 || view->activedPotion2);
  // The fixture starts with ten of each, and a described snack is not eaten.
  EXPECT_EQ(UserInventoryDataBase::Inst().potion1, 10);
  EXPECT_EQ(UserInventoryDataBase::Inst().potion2, 10);
}

INSTANTIATE_TEST_SUITE_P(States, SkillDescriptions,
                         ::testing::Values(DescriptionCase{BattleStateType::Wait, "Wait"},
                                           DescriptionCase{BattleStateType::Pause, "Pause"},
                                           DescriptionCase{BattleStateType::End, "End"}),
                         [](const auto& info) { return info.param.stateName; });

TEST_F(BattleViewSkills, TwoPressesInTheLobbyQueueTwoDescriptions) {
  // No skill has been learned in this test, which is why the first text below carries the line
  // about the stage.
  view->curBattleStateType = BattleStateType::Wait;
  view->ButtonUseSkill3();
  view->ButtonUsePotion2();
  PopupView& popup = *PopupView::Inst();
  EXPECT_EQ(
      popup.centerText->GetText(),
      "폭포수를 소환해서 적을 느려지게 합니다.\n전투에서 사용할 수 있습니다.\n스테이지 50에 도달하면 배울 수 있습니다.")
      << "a skill not learned yet names the stage that unlocks it";
  // The second press finds the popup open, so its text waits here until Close brings it up. The
  // second Close finds the queue empty and shuts the popup.
  ASSERT_EQ(popup.textPopupStacks.size(), 1u);
  EXPECT_TRUE(popup.textPopupStacks.front().positive);
  popup.Close();
  EXPECT_EQ(popup.centerText->GetText(),
            "파란색 과자를 먹으면 검기 공격속도가 50% 증가합니다.\n전투에서 사용할 수 있습니다.");
  popup.Close();
  EXPECT_FALSE(popup.IsActive());
}

}  // namespace
}  // namespace velkora
