#include "battle/battle_view.h"

#include <type_traits>

namespace velkora {

void BattleView::Fields(FieldVisitor& v) {
  (void)v;
}

void BattleView::Validate(std::vector<std::string>& faults) const {
  (void)faults;
}

void BattleView::Operations(OperationList& ops) {
  (void)ops;
}

void BattleView::Awake() { SimpleStaticMono::Awake(); }

void BattleView::Start() {
}

void BattleView::FixedUpdate() {
}

void BattleView::OpenView() {
}

void BattleView::OnPlayNormalBattle() {
}

void BattleView::ResetBattleView() {
}

void BattleView::CreateBattleStage() {
}

void BattleView::CreateStage() {
}

void BattleView::CreateEnemy() {
}

void BattleView::RemoveEnemy(EnemyBehaviour& enemy) {
  (void)enemy;
}

void BattleView::OnGameEnd(bool win) {
  (void)win;
}

void BattleView::OnGiveUp() {
}

void BattleView::ButtonPuase() {
}

void BattleView::ButtonContinue() {
}

void BattleView::RefreshView() {
}

void BattleView::RefreshStageNumText() {
}

void BattleView::RefreshCastleHp() {
}

void BattleView::ButtonAutoTargeting() {
}

void BattleView::RefreshAutoTargetingButton() {
}

void BattleView::CreateDamageText(const std::string& text, Vec2 pos) {
  (void)text;
  (void)pos;
}

void BattleView::SetTouchPosition(Vec2 pos) {
  (void)pos;
}

}  // namespace velkora
