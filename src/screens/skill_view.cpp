/*
 * Draws the levels, costs and next-level numbers of the four skills and the sword force, and
 * carries out their upgrades. An upgrade tests the level cap and the balance, changes the battle
 * and inventory records, saves both, then repaints its panels and the money display. The screen
 * keeps no copy of a level, so code that changes the records elsewhere must call a refresh to show
 * it. The level texts come from static builders, called with the current level and with the one
 * above it.
 */
#include "screens/skill_view.h"

#include "content/game_data_base.h"
#include "content/localized_text.h"
#include "content/skill_unlock_text.h"
#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/text/number_format.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "records/user_battle_data_base.h"
#include "records/user_inventory_data_base.h"
#include "screens/force_skin_view.h"
#include "screens/money_view.h"
#include "screens/popup_view.h"
#include "screens/widget_text.h"
#include "shell/google_service_system.h"
#include "shell/sprite_system.h"

namespace velkora {

namespace {

// Skill n's entry sits at index n - 1. In the effect line {0} takes SkillEffectValue and {1} the
// cool time.
struct SkillLines {
  std::string_view name;
  std::string_view effect;
};

// Skill n's name line and effect line, as the Korean keys of their localisation rows.
constexpr SkillLines kSkillLines[SkillView::kSkillCount] = {
    {"Lv. {0} 분신술", "분신 {0}개\n쿨타임 {1}초"},
    {"Lv. {0} 화염폭풍", "넉백 {0}\n쿨타임 {1}초"},
    {"Lv. {0} 냉기폭풍", "슬로우 {0}초\n쿨타임 {1}초"},
    {"Lv. {0} 번개폭풍", "기절 {0}초\n쿨타임 {1}초"},
};

// Each pattern counts its placeholders from {0} again, so patterns are formatted one by one and
// the results joined; formatting a joined pattern would put the first value in every {0}.
constexpr std::string_view kSkillPowerLine = "공격력 {0}%\n";
constexpr std::string_view kSwordForceName = "Lv. {0} 검기";
constexpr std::string_view kSwordForceDamageLine = "공격력 +{0}\n";
constexpr std::string_view kSwordForceTrapDamageLine = "석상공격력 +{0}";
constexpr std::string_view kExpPattern = "EXP {0}%";

// The first value of skill n's effect line at a level, as its line writes it.
std::string SkillEffectValue(int32_t num, int32_t level) {
  // Skills 1 and 2 go through std::to_string, which would write a float of 1.5 as 1.500000; skills
  // 3 and 4 use FormatFloat for their seconds. The default case is skill 4.
  switch (num) {
    case 1:
      return std::to_string(GameDataBase::GetSkill1CloneCount(level));
    case 2:
      return std::to_string(GameDataBase::GetSkill2KnockbackPower(level));
    case 3:
      return FormatFloat(GameDataBase::GetSkill3SlowTime(level));
    default:
      return FormatFloat(GameDataBase::GetSkill4StunTime(level));
  }
}

// Accepts a null object or one without a Text and does nothing, so callers can pass a FindChild
// result straight in.
void SetChildText(GameObject* object, std::string text) {
  if (Text* t = object ? object->GetComponent<Text>() : nullptr) t->SetText(std::move(text));
}

// A refusal in the player's language; it changes nothing.
void Refuse(std::string_view message) {
  if (PopupView* popup = PopupView::Inst()) {
    popup->OpenTextPopup(LocalizedText(message), false);
  } else {
    Log::Format("SkillView: no PopupView for \"{}\"", message);
  }
}

void RefreshMoneys() {
  if (MoneyView* money = MoneyView::Inst()) money->RefreshMoneys();
}

}  // namespace

void SkillView::Fields(FieldVisitor& v) {
  BaseViewEscapeStatic::Fields(v);
  v("displayNameText", displayNameText);
  v("iconImage", iconImage);
  v("expPercentText", expPercentText);
  v("expPercentImage", expPercentImage);
  v("prevDamageText", prevDamageText);
  v("nextDamageText", nextDamageText);
  v("upgradeCostText", upgradeCostText);
  v("skillInfoRoots", skillInfoRoots);
}

void SkillView::Validate(std::vector<std::string>& faults) const {
  BaseViewEscapeStatic::Validate(faults);
  // A wrong count is reported alone; the checks of each panel below run only on a full set of
  // four.
  if (skillInfoRoots.size() != kSkillCount) {
    faults.push_back("skillInfoRoots holds " + std::to_string(skillInfoRoots.size()) + " panels, not 4");
    return;
  }
  for (size_t i = 0; i < skillInfoRoots.size(); ++i) {
    const GameObject* panel = skillInfoRoots[i].Get();
    const std::string where = "skillInfoRoots[" + std::to_string(i) + "]";
    if (!panel) {
      faults.push_back(where + " is not set");
      continue;
    }
    for (std::string_view child : {"TextName", "TextPrev", "TextNext", "ButtonUpgrade", "ImageBlind"}) {
      if (!panel->FindChild(child)) faults.push_back(where + " has no child " + std::string(child));
    }
    const GameObject* button = panel->FindChild("ButtonUpgrade");
    if (button && !button->FindChild("TextCost")) faults.push_back(where + ".ButtonUpgrade has no child TextCost");
  }
}

void SkillView::Operations(OperationList& ops) {
  BaseViewEscapeStatic::Operations(ops);
  ops.Add("ButtonUpgradeSkill", &SkillView::ButtonUpgradeSkill);
  ops.Add("ButtonForceUpgrade", &SkillView::ButtonForceUpgrade);
}

void SkillView::Open() {
  BaseViewEscapeStatic::Open();
  RefreshView();
}

void SkillView::RefreshView() {
  RefreshSkillsInfo();
  RefreshSwordForceInfo();
}

void SkillView::Close() {
  BaseViewEscapeStatic::Close();
  if (ForceSkinView* skins = ForceSkinView::Inst()) skins->Close();
}

// num must be 1 to 4, as it indexes kSkillLines without a test; level may be the one above the
// player's, for the preview.
std::string SkillView::SkillLevelText(int32_t num, int32_t level) {
  const SkillLines& lines = kSkillLines[num - 1];
  return LocalizedFormat(kSkillPowerLine, {std::to_string(GameDataBase::CalculateSkillPower(num, level))}) +
         LocalizedFormat(lines.effect,
                         {SkillEffectValue(num, level), std::to_string(GameDataBase::GetSkillCoolTime(num, level))});
}

std::string SkillView::SwordForceLevelText(int32_t level) {
  return LocalizedFormat(kSwordForceDamageLine, {std::to_string(GameDataBase::CalculateSwordForceDamage(level))}) +
         LocalizedFormat(kSwordForceTrapDamageLine,
                         {std::to_string(GameDataBase::CalculateSwordForceTrapDamage(level))});
}

void SkillView::RefreshSkillsInfo() {
  for (int32_t num = 1; num <= kSkillCount; ++num) RefreshSkillPanel(num);
}

void SkillView::RefreshSkillPanel(int32_t num) {
  if (static_cast<size_t>(num) > skillInfoRoots.size()) return;
  GameObject* panel = skillInfoRoots[static_cast<size_t>(num - 1)].Get();
  if (!panel) return;
  const int32_t level = UserBattleDataBase::Inst().SkillLevel(num);
  SetChildText(panel->FindChild("TextName"), LocalizedFormat(kSkillLines[num - 1].name, {std::to_string(level)}));
  SetChildText(panel->FindChild("TextPrev"), SkillLevelText(num, level));
  GameObject* button = panel->FindChild("ButtonUpgrade");
  GameObject* cost = button ? button->FindChild("TextCost") : nullptr;
  // The next level is worked out only below the cap, so the formulas are not asked for a level
  // past Max_Skill_Level just to fill the preview.
  if (level < GameDataBase::Max_Skill_Level) {
    SetChildText(panel->FindChild("TextNext"), SkillLevelText(num, level + 1));
    SetChildText(cost, std::to_string(GameDataBase::CalculateSkillUpgradeCostDia(num, level)));
  } else {
    SetChildText(panel->FindChild("TextNext"), std::string(kMaxText));
    SetChildText(cost, std::string(kMaxText));
  }
  // Reaching the stage is enough: with a gate at stage 30, a highestStage of 29 is locked and 30
  // is open.
  const bool locked = UserBattleDataBase::Inst().highestStage < GameDataBase::AllowPurchaseStageSkill(num);
  if (GameObject* blind = panel->FindChild("ImageBlind")) {
    blind->SetActive(locked);
    SetChildText(blind->FindChild("TextUnlock"), SkillUnlockText(num));
  }
  // Written on each refresh in both directions, so a skill locked earlier becomes usable once the
  // stage is reached.
  if (Button* upgrade = button ? button->GetComponent<Button>() : nullptr) upgrade->interactable = !locked;
}

void SkillView::ButtonUpgradeSkill(int32_t num) {
  if (num < 1 || num > kSkillCount) {
    Log::Format("SkillView: there is no skill {} to upgrade", num);
    return;
  }
  // A reference into the battle record: the increment below changes the record itself, so the cost
  // has to be computed before it.
  int32_t& level = UserBattleDataBase::Inst().SkillLevel(num);
  if (level >= GameDataBase::Max_Skill_Level) return Refuse(kMaxLevelMessage);
  const int64_t cost = GameDataBase::CalculateSkillUpgradeCostDia(num, level);
  UserInventoryDataBase& inventory = UserInventoryDataBase::Inst();
  // A balance equal to the price passes: 300 against a cost of 300 leaves 0.
  if (inventory.dia < static_cast<float>(cost)) return Refuse(kDiaShortMessage);
  inventory.dia -= static_cast<float>(cost);
  ++level;
  // The level lives in one record and the gems in the other, so both are saved before the display
  // is repainted.
  UserBattleDataBase::Inst().Save();
  inventory.Save();
  RefreshSkillsInfo();
  RefreshMoneys();
}

void SkillView::RefreshSwordForceInfo() {
  const int32_t level = UserBattleDataBase::Inst().swordForceLevel;
  SetText(displayNameText, LocalizedFormat(kSwordForceName, {std::to_string(level)}));
  if (Image* icon = iconImage.Get()) {
    if (const SpriteSystem* sprites = SpriteSystem::Inst())
      icon->SetSprite(sprites->GetForceIcons(std::to_string(GameDataBase::CalculateForceIconLastIdx(level))));
  }
  // The bar shows progress through ten levels: level 27 gives 7 × 10 = 70 percent and a scale of
  // 0.7, level 30 starts again at 0, and 90 is the highest value. Dividing by 100.0f matters, as
  // whole-number division would give 0 for all of them.
  const int32_t percent = (level % 10) * 10;
  SetText(expPercentText, LocalizedFormat(kExpPattern, {std::to_string(percent)}));
  if (Image* bar = expPercentImage.Get()) bar->gameObject().transform().SetLocalScale({percent / 100.0f, 1});
  SetText(prevDamageText, SwordForceLevelText(level));
  SetText(nextDamageText,
          level < GameDataBase::Max_SwordForce_Upgrade_Level ? SwordForceLevelText(level + 1) : std::string(kMaxText));
  SetText(upgradeCostText, FormatNumber("#,###", GameDataBase::CalculateSwordForceUpgradeCost(level)));
}

void SkillView::ButtonForceUpgrade() {
  UserBattleDataBase& battle = UserBattleDataBase::Inst();
  UserInventoryDataBase& inventory = UserInventoryDataBase::Inst();
  const int32_t level = battle.swordForceLevel;
  if (level >= GameDataBase::Max_SwordForce_Upgrade_Level) return Refuse(kMaxLevelMessage);
  const int64_t cost = GameDataBase::CalculateSwordForceUpgradeCost(level);
  if (inventory.gold < static_cast<float>(cost)) return Refuse(kGoldShortMessage);
  // The level can catch up with highestStage but not pass it: at highestStage 12, level 11 may
  // rise to 12 and level 12 is refused. Gold is tested first, so a player held back by both sees
  // the gold message.
  if (level >= battle.highestStage) return Refuse(kStageCapMessage);
  inventory.gold -= static_cast<float>(cost);
  // Taken from the old level before the record changes; the new level could no longer tell whether
  // the player wore the newest look.
  const int32_t newestBefore = GameDataBase::CalculateForceIconLastIdx(level);
  battle.swordForceLevel = level + 1;
  // A player on the newest look moves on to the one this level unlocks; an older choice stays.
  if (battle.equipedSwordForceSkinIdx == newestBefore) {
    // Gives the index already worn when this level unlocks no new look.
    battle.equipedSwordForceSkinIdx = GameDataBase::CalculateForceIconLastIdx(battle.swordForceLevel);
    ForceSkinView::RefreshArcherProjectile();
  }
  battle.Save();
  inventory.Save();
  if (GoogleServiceSystem* service = GoogleServiceSystem::Inst()) service->CheckAchievements();
  RefreshMoneys();
  RefreshSwordForceInfo();
}

}  // namespace velkora
