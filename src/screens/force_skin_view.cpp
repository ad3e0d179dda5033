/*
 * Shows the looks as a grid sized by the fixed number of looks, not by the player's level, so
 * locked ones get cards too. Opening refreshes the grid, and a card that is chosen calls back here
 * to refresh it again.
 */
#include "screens/force_skin_view.h"

#include "battle/battle_view.h"
#include "battle/player_behaviour.h"
#include "content/game_data_base.h"
#include "platform/ui/scroll_list.h"
#include "screens/infinity_base_item_grid_parent.h"

namespace velkora {

void ForceSkinView::Fields(FieldVisitor& v) {
  BaseViewEscapeStatic::Fields(v);
  v("scrollView", scrollView);
}

void ForceSkinView::Validate(std::vector<std::string>& faults) const {
  BaseViewEscapeStatic::Validate(faults);
  RequireViewField(scrollView, "scrollView", faults);
}

void ForceSkinView::Operations(OperationList& ops) { BaseViewEscapeStatic::Operations(ops); }

void ForceSkinView::Open() {
  BaseViewEscapeStatic::Open();
  RefreshScrollView();
}

void ForceSkinView::RefreshScrollView() {
  if (ScrollList* list = scrollView.Get())
    InfinityBaseItemGridParent::RefreshGrid(*list, GameDataBase::Last_Force_Icon_Idx);
}

// Static, so a choice reaches the archer without a view instance. A missing battle or archer ends
// it quietly.
void ForceSkinView::RefreshArcherProjectile() {
  const BattleView* battle = BattleView::Inst();
  if (PlayerBehaviour* archer = battle ? battle->playerBehaviour.Get() : nullptr) archer->RefreshProjectile();
}

}  // namespace velkora
