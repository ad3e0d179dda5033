#include "battle/battle_view.h"

#include <type_traits>

namespace velkora {

void BattleView::InitSkill1UI() {
}

void BattleView::InitSkill2UI() {
}

void BattleView::InitSkill3UI() {
}

void BattleView::InitSkill4UI() {
}

void BattleView::InitPotion1UI() {
}

void BattleView::InitPotion2UI() {
}

void BattleView::ButtonUseSkill1() {
}

void BattleView::ButtonUseSkill2() {
}

void BattleView::ButtonUseSkill3() {
}

void BattleView::ButtonUseSkill4() {
}

void BattleView::ButtonUsePotion1() {
}

void BattleView::ButtonUsePotion2() {
}

void BattleView::RefreshSkill1UI() {
}

void BattleView::RefreshSkill2UI() {
}

void BattleView::RefreshSkill3UI() {
}

void BattleView::RefreshSkill4UI() {
}

void BattleView::RefreshPotion1UI() {
}

void BattleView::RefreshPotion2UI() {
}

void BattleView::RefreshPotion1Count() {
}

void BattleView::RefreshPotion2Count() {
}

void BattleView::EndSkill1() {
}

void BattleView::AdvanceSkillTimers(float dt) {
  (void)dt;
}

}  // namespace velkora
