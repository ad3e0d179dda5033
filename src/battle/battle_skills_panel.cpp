/*
 * Passes each skill and snack press on to the current BattleView and keeps no state of its own.
 * Operations publishes the methods by name for bindings; each of them hands Forward the matching
 * BattleView method as a member pointer.
 */
#include "battle/battle_skills_panel.h"

#include "battle/battle_view.h"
#include "platform/log.h"

namespace velkora {

namespace {

// The view is looked up at every press rather than stored, so a replaced view is picked up without
// rebinding. With no view the press is logged under the given name and dropped.
void Forward(void (BattleView::*use)(), std::string_view name) {
  if (BattleView* view = BattleView::Inst()) {
    (view->*use)();
  } else {
    Log::Format("BattleSkillsPanel: {} pressed with no battle view", name);
  }
}

}  // namespace

void BattleSkillsPanel::Operations(OperationList& ops) {
  ops.Add("ButtonUseSkill1", &BattleSkillsPanel::ButtonUseSkill1);
  ops.Add("ButtonUseSkill2", &BattleSkillsPanel::ButtonUseSkill2);
  ops.Add("ButtonUseSkill3", &BattleSkillsPanel::ButtonUseSkill3);
  ops.Add("ButtonUseSkill4", &BattleSkillsPanel::ButtonUseSkill4);
  ops.Add("ButtonUsePotion1", &BattleSkillsPanel::ButtonUsePotion1);
  ops.Add("ButtonUsePotion2", &BattleSkillsPanel::ButtonUsePotion2);
}

void BattleSkillsPanel::ButtonUseSkill1() { Forward(&BattleView::ButtonUseSkill1, "ButtonUseSkill1"); }
void BattleSkillsPanel::ButtonUseSkill2() { Forward(&BattleView::ButtonUseSkill2, "ButtonUseSkill2"); }
void BattleSkillsPanel::ButtonUseSkill3() { Forward(&BattleView::ButtonUseSkill3, "ButtonUseSkill3"); }
void BattleSkillsPanel::ButtonUseSkill4() { Forward(&BattleView::ButtonUseSkill4, "ButtonUseSkill4"); }
void BattleSkillsPanel::ButtonUsePotion1() { Forward(&BattleView::ButtonUsePotion1, "ButtonUsePotion1"); }
void BattleSkillsPanel::ButtonUsePotion2() { Forward(&BattleView::ButtonUsePotion2, "ButtonUsePotion2"); }

}  // namespace velkora
