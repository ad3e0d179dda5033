/*
 * Runs the skill and snack buttons through shared helpers that reach the view's fields by number.
 * A press outside Play only opens a description; in Play it checks the level or the stock and the
 * cool-down, then starts the effect and the count-down and greys the icon. AdvanceSkillTimers
 * lowers the running times on each call, and a slot that runs out goes back through its Init
 * method, which makes the button ready again and ends a snack's effect. Skill 1 differs from the
 * rest: it keeps a list of clones and a duration of its own beside the cool-down.
 */
#include "battle/battle_view.h"
#include "battle/player_behaviour.h"
#include "battle/skill_behaviour.h"
#include "content/game_data_base.h"
#include "content/localized_text.h"
#include "content/skill_unlock_text.h"
#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "records/user_battle_data_base.h"
#include "records/user_inventory_data_base.h"
#include "screens/popup_view.h"
#include "screens/widget_text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace velkora {

namespace {

// A snack works for exactly as long as its timer runs.
constexpr float kPotionSeconds = 10;

constexpr std::string_view kSkill1Description = "분신을 소환해서 같이 공격합니다.\n전투에서 사용할 수 있습니다.";
constexpr std::string_view kSkill2Description = "화염 운석을 소환해서 적을 밀쳐냅니다.\n전투에서 사용할 수 있습니다.";
constexpr std::string_view kSkill3Description = "폭포수를 소환해서 적을 느려지게 합니다.\n전투에서 사용할 수 있습니다.";
constexpr std::string_view kSkill4Description = "전기 벌레를 소환해서 적을 기절시킵니다.\n전투에서 사용할 수 있습니다.";
constexpr std::string_view kPotion1Description =
    "빨간색 과자를 먹으면 검기 위력이 50% 증가합니다.\n전투에서 사용할 수 있습니다.";
constexpr std::string_view kPotion2Description =
    "파란색 과자를 먹으면 검기 공격속도가 50% 증가합니다.\n전투에서 사용할 수 있습니다.";

// The widgets and the two times of one skill or snack button; all six count down alike.
struct TimerSlot {
  // The members are references, so writing through a const TimerSlot& still changes the view's own
  // fields. A slot must not outlive the view it was made from.
  Ref<Text>& coolTimeText;
  Ref<Image>& iconImage;
  float& coolTime;
  // The seconds left: above 0 the button is blocked, and exactly 0 means ready.
  float& curCoolTime;
};

TimerSlot SkillSlot(BattleView& view, int32_t skillNum) {
  switch (skillNum) {
    case 1:
      return {view.skill1CoolTimeText, view.skill1IconImage, view.skill1CoolTime, view.curSkill1CoolTime};
    case 2:
      return {view.skill2CoolTimeText, view.skill2IconImage, view.skill2CoolTime, view.curSkill2CoolTime};
    case 3:
      return {view.skill3CoolTimeText, view.skill3IconImage, view.skill3CoolTime, view.curSkill3CoolTime};
    // Skill 4 is also the answer for a number outside 1 to 4, so callers must pass a valid one.
    default:
      return {view.skill4CoolTimeText, view.skill4IconImage, view.skill4CoolTime, view.curSkill4CoolTime};
  }
}

TimerSlot PotionSlot(BattleView& view, int32_t potionNum) {
  if (potionNum == 1) {
    return {view.potion1CoolTimeText, view.potion1IconImage, view.potion1CoolTime, view.curPotion1CoolTime};
  }
  return {view.potion2CoolTimeText, view.potion2IconImage, view.potion2CoolTime, view.curPotion2CoolTime};
}

int32_t SkillLevel(int32_t skillNum) { return UserBattleDataBase::Inst().SkillLevel(skillNum); }

// Returns the stock itself, not a copy: what UsePotion subtracts is gone from the inventory at
// once. A number other than 1 means snack 2.
int32_t& PotionCount(int32_t potionNum) {
  UserInventoryDataBase& inventory = UserInventoryDataBase::Inst();
  return potionNum == 1 ? inventory.potion1 : inventory.potion2;
}

// The skill's base cool-down shortened by the stat skillCoolTime, a percentage.
float SkillCoolTime(const BattleView& view, int32_t skillNum) {
  const auto base = static_cast<float>(GameDataBase::GetSkillCoolTime(skillNum, SkillLevel(skillNum)));
  // A base of 10 seconds with a stat of 20 gives 10 - 10 * 20 * 0.01 = 8 seconds.
  return base - base * view.curAllStats[StatType::skillCoolTime] * 0.01f;
}

void SetIconColor(const Ref<Image>& icon, Color color) {
  if (Image* image = icon.Get()) image->color = color;
}

void SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Ready: the full time given, nothing left, a white icon and no count-down.
void ResetSlot(const TimerSlot& slot, float fullTime) {
  slot.coolTime = fullTime;
  slot.curCoolTime = 0;
  SetIconColor(slot.iconImage, Color::White());
  // The text has to be cleared here, because ShowTimeLeft writes nothing once the time is 0 and
  // the last count would stay on the button.
  SetText(slot.coolTimeText, "");
}

// The whole seconds left, cut toward zero; a ready slot keeps what its text shows.
void ShowTimeLeft(const TimerSlot& slot) {
  // 9.98 seconds show as 9, and the whole last second shows as 0.
  if (slot.curCoolTime > 0) SetText(slot.coolTimeText, std::to_string(static_cast<int32_t>(slot.curCoolTime)));
}

// One step of the slot's count-down; true when it ran out in this step.
bool CountDown(const TimerSlot& slot, float dt) {
  // A slot that is already ready reports false, so the caller's reset runs once per count-down and
  // not on every step.
  if (slot.curCoolTime <= 0) return false;
  slot.curCoolTime -= dt;
  ShowTimeLeft(slot);
  if (slot.curCoolTime > 0) return false;
  // The last step usually overshoots: 0.01 left minus a step of 0.02 gives -0.01, which is brought
  // back to exactly 0.
  slot.curCoolTime = 0;
  return true;
}

// Outside Play a press only tells what the button does, and for a skill not learned yet also the stage
// that unlocks it, so a player never wonders why the button does nothing. `skillNum` 0 is a snack.
bool ShowDescriptionOutsidePlay(const BattleView& view, std::string_view description, int32_t skillNum) {
  // False lets the caller go on with the use; true means the press has been dealt with and the
  // caller must return.
  if (view.curBattleStateType == BattleStateType::Play) return false;
  if (PopupView* popup = PopupView::Inst()) {
    std::string text = LocalizedText(description);
    // The test for 0 comes first, so a snack never asks for a skill level.
    if (skillNum != 0 && SkillLevel(skillNum) <= 0) text += "\n" + SkillUnlockText(skillNum);
    popup->OpenTextPopup(text, true);
  } else {
    Log::Format("BattleView: no PopupView for the description \"{}\"", description);
  }
  return true;
}

// A skill not learned yet has a grey icon and, where its button has a child "Lock" beside the icon, a
// padlock over it, so the player sees why the button does nothing in battle.
void ShowLearned(const TimerSlot& slot, int32_t skillNum) {
  const bool learned = SkillLevel(skillNum) > 0;
  // Only the grey is set here; the white of a learned skill comes from ResetSlot, which therefore
  // has to run before this function or it would paint over the grey.
  if (!learned) SetIconColor(slot.iconImage, Color::Grey());
  const Image* icon = slot.iconImage.Get();
  GameObject* button = icon ? icon->gameObject().Parent() : nullptr;
  // SetShown accepts null, so a button without a padlock needs no special case. The same call
  // hides the padlock once the skill is learned.
  SetShown(button ? button->FindChild("Lock") : nullptr, !learned);
}

void ResetAreaSkill(BattleView& view, int32_t skillNum, const Ref<SkillBehaviour>& effectTemplate) {
  // This object is only the pattern that UseAreaSkill copies, so it stays hidden itself.
  if (const SkillBehaviour* effect = effectTemplate.Get()) effect->gameObject().SetActive(false);
  const TimerSlot slot = SkillSlot(view, skillNum);
  ResetSlot(slot, SkillCoolTime(view, skillNum));
  ShowLearned(slot, skillNum);
}

void UseAreaSkill(BattleView& view, int32_t skillNum, const Ref<SkillBehaviour>& effectTemplate,
                  std::string_view description) {
  if (ShowDescriptionOutsidePlay(view, description, skillNum)) return;
  const TimerSlot slot = SkillSlot(view, skillNum);
  if (SkillLevel(skillNum) <= 0 || slot.curCoolTime > 0) return;
  // Level and stat are read once at the press; a later change of either does not touch the time
  // already running.
  slot.coolTime = slot.curCoolTime = SkillCoolTime(view, skillNum);
  if (const SkillBehaviour* effect = effectTemplate.Get()) {
    // The copy is switched on explicitly because its pattern is kept inactive. No reference to it
    // is stored here, unlike the clones of skill 1.
    GameObject* copy = view.scene().Instantiate(effect->gameObject(), nullptr);
    copy->SetActive(true);
    copy->GetComponent<SkillBehaviour>()->InitBattleState();
  } else {
    Log::Format("BattleView: skill {} has no effect template; it cools down without an effect", skillNum);
  }
  SetIconColor(slot.iconImage, Color::Grey());
  // Shows the count at once instead of leaving the text empty until the next step.
  ShowTimeLeft(slot);
}

void RefreshPotionCount(BattleView& view, int32_t potionNum) {
  if (potionNum == 1) {
    view.RefreshPotion1Count();
  } else {
    view.RefreshPotion2Count();
  }
}

// actived is the view's own flag, passed by reference. Flag and effect object are switched off
// together here and on together in UsePotion.
void ResetPotion(BattleView& view, int32_t potionNum, bool& actived, const Ref<GameObject>& effectObj) {
  actived = false;
  SetShown(effectObj.Get(), false);
  ResetSlot(PotionSlot(view, potionNum), kPotionSeconds);
  RefreshPotionCount(view, potionNum);
}

void UsePotion(BattleView& view, int32_t potionNum, bool& actived, const Ref<GameObject>& effectObj,
               std::string_view description) {
  if (ShowDescriptionOutsidePlay(view, description, 0)) return;
  const TimerSlot slot = PotionSlot(view, potionNum);
  int32_t& count = PotionCount(potionNum);
  // Both refusals come before anything changes, so a press during the count-down or with an empty
  // stock costs nothing.
  if (slot.curCoolTime > 0 || count <= 0) return;
  count -= 1;
  // The skillCoolTime stat does not shorten this time; a snack has the same fixed length on each
  // use.
  slot.coolTime = slot.curCoolTime = kPotionSeconds;
  SetShown(effectObj.Get(), true);
  // Stays set until the count-down ends and AdvanceSkillTimers resets the snack, or until an
  // earlier reset.
  actived = true;
  SetIconColor(slot.iconImage, Color::Grey());
  RefreshPotionCount(view, potionNum);
  ShowTimeLeft(slot);
}

}  // namespace

void BattleView::InitSkill1UI() {
  skill1Duration = static_cast<float>(GameDataBase::GetSkill1Duration(SkillLevel(1)));
  const TimerSlot slot = SkillSlot(*this, 1);
  ResetSlot(slot, SkillCoolTime(*this, 1));
  // Clones still standing go with the reset, so even a duration longer than the cool-down cannot
  // carry them past it.
  EndSkill1();
  ShowLearned(slot, 1);
}

void BattleView::InitSkill2UI() { ResetAreaSkill(*this, 2, skill2Behaviour); }

void BattleView::InitSkill3UI() { ResetAreaSkill(*this, 3, skill3Behaviour); }

void BattleView::InitSkill4UI() { ResetAreaSkill(*this, 4, skill4Behaviour); }

void BattleView::InitPotion1UI() { ResetPotion(*this, 1, activedPotion1, potion1EffectObj); }

void BattleView::InitPotion2UI() { ResetPotion(*this, 2, activedPotion2, potion2EffectObj); }

void BattleView::ButtonUseSkill1() {
  if (ShowDescriptionOutsidePlay(*this, kSkill1Description, 1)) return;
  const int32_t level = SkillLevel(1);
  const TimerSlot slot = SkillSlot(*this, 1);
  if (level <= 0 || curSkill1CoolTime > 0) return;
  // Set afresh on each use, because AdvanceSkillTimers counts this same field down past 0.
  skill1Duration = static_cast<float>(GameDataBase::GetSkill1Duration(level));
  skill1CoolTime = curSkill1CoolTime = SkillCoolTime(*this, 1);
  if (PlayerBehaviour* archer = playerBehaviour.Get()) {
    // A clone aims at the point the archer aims at, from its own fire point.
    const Vec2 aimedPoint = archer->projectileFirePosition + archer->curFireDir;
    const int32_t count = GameDataBase::GetSkill1CloneCount(level);
    for (int32_t i = 0; i < count; ++i) {
      const auto place = static_cast<size_t>(i);
      const GameObject* position = place < clonePoistions.size() ? clonePoistions[place].Get() : nullptr;
      const GameObject* firePosition = place < cloneFirePoistions.size() ? cloneFirePoistions[place].Get() : nullptr;
      // A clone needs both its standing place and its fire point at the same index. The first gap
      // ends the loop: with index 1 missing and three clones due, only the first appears, even if
      // index 2 is filled.
      if (!position || !firePosition) {
        Log::Format("BattleView: no place for clone {} of {}; the others fight alone", i + 1, count);
        break;
      }
      GameObject* copy = scene().Instantiate(archer->gameObject(), nullptr);
      copy->SetName("ArcherClone" + std::to_string(i + 1));
      copy->transform().SetPosition(position->transform().Position());
      PlayerBehaviour* clone = copy->GetComponent<PlayerBehaviour>();
      clone->InitBehaviour();
      // The fire point goes in before the aimed point, since the direction to that point depends
      // on where the clone shoots from.
      clone->InitBattleState(true, firePosition->transform().Position());
      clone->SetFireDirection(aimedPoint);
      // This list is how EndSkill1 finds the clones; one left out of it would not be removed when
      // the skill ends.
      clonePlayers.push_back(clone);
    }
  } else {
    Log::Format("BattleView: no archer to copy; skill 1 cools down without clones");
  }
  SetIconColor(slot.iconImage, Color::Grey());
  RefreshSkill1UI();
}

void BattleView::ButtonUseSkill2() { UseAreaSkill(*this, 2, skill2Behaviour, kSkill2Description); }

void BattleView::ButtonUseSkill3() { UseAreaSkill(*this, 3, skill3Behaviour, kSkill3Description); }

void BattleView::ButtonUseSkill4() { UseAreaSkill(*this, 4, skill4Behaviour, kSkill4Description); }

void BattleView::ButtonUsePotion1() { UsePotion(*this, 1, activedPotion1, potion1EffectObj, kPotion1Description); }

void BattleView::ButtonUsePotion2() { UsePotion(*this, 2, activedPotion2, potion2EffectObj, kPotion2Description); }

void BattleView::RefreshSkill1UI() { ShowTimeLeft(SkillSlot(*this, 1)); }

void BattleView::RefreshSkill2UI() { ShowTimeLeft(SkillSlot(*this, 2)); }

void BattleView::RefreshSkill3UI() { ShowTimeLeft(SkillSlot(*this, 3)); }

void BattleView::RefreshSkill4UI() { ShowTimeLeft(SkillSlot(*this, 4)); }

void BattleView::RefreshPotion1UI() { ShowTimeLeft(PotionSlot(*this, 1)); }

void BattleView::RefreshPotion2UI() { ShowTimeLeft(PotionSlot(*this, 2)); }

void BattleView::RefreshPotion1Count() { SetText(potion1CountText, std::to_string(PotionCount(1))); }

void BattleView::RefreshPotion2Count() { SetText(potion2CountText, std::to_string(PotionCount(2))); }

void BattleView::EndSkill1() {
  // Goes from the newest clone to the oldest and skips references whose object is already gone.
  for (auto clone = clonePlayers.rbegin(); clone != clonePlayers.rend(); ++clone) {
    if (PlayerBehaviour* player = clone->Get()) scene().Destroy(&player->gameObject());
  }
  // With the list emptied, further calls do nothing. That matters because AdvanceSkillTimers calls
  // this on every step between the end of the duration and the end of the cool-down.
  clonePlayers.clear();
}

void BattleView::AdvanceSkillTimers(float dt) {
  // The duration runs only while the cool-down does. With a duration of 8 and a cool-down of 10,
  // the clones leave after 8 seconds and the button is ready 2 seconds later.
  if (curSkill1CoolTime > 0) {
    // On the last step the reset refills skill1Duration before dt is taken off it; the next press
    // sets the field again, so the difference does not carry over.
    if (CountDown(SkillSlot(*this, 1), dt)) InitSkill1UI();
    skill1Duration -= dt;
    if (skill1Duration <= 0) EndSkill1();
  }
  if (CountDown(SkillSlot(*this, 2), dt)) InitSkill2UI();
  if (CountDown(SkillSlot(*this, 3), dt)) InitSkill3UI();
  if (CountDown(SkillSlot(*this, 4), dt)) InitSkill4UI();
  // For a snack the end of the count-down is also the end of its effect: this reset clears the
  // flag and hides the effect object.
  if (CountDown(PotionSlot(*this, 1), dt)) InitPotion1UI();
  if (CountDown(PotionSlot(*this, 2), dt)) InitPotion2UI();
}

}  // namespace velkora
