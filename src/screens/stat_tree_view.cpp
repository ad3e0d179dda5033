/*
 * Keeps a container of counters behind a dirty flag: LateStart and a reset only raise the flag,
 * and GetStatTreeContainer replaces the container on the next request and lowers it. Opening the
 * screen sets the button and label without touching the flag.
 */
#include "screens/stat_tree_view.h"

#include "content/localized_text.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace velkora {

void StatTreeView::Fields(FieldVisitor& v) {
  BaseViewEscapeStatic::Fields(v);
  v("purchaseButton", purchaseButton);
  v("statResetText", statResetText);
}

void StatTreeView::Operations(OperationList& ops) {
  BaseViewEscapeStatic::Operations(ops);
  ops.Add("ButtonResetStatTree", &StatTreeView::ButtonResetStatTree);
}

void StatTreeView::LateStart() { isDirtyStatTree = true; }

void StatTreeView::Open() {
  BaseViewEscapeStatic::Open();
  RefreshView();
}

void StatTreeView::RefreshView() {
  if (GameObject* button = purchaseButton.Get()) button->SetActive(false);
  if (Text* label = statResetText.Get()) label->SetText(LocalizedText(kResetLabel));
}

void StatTreeView::ButtonResetStatTree() {
  isDirtyStatTree = true;
  RefreshView();
}

void StatTreeView::ResetStatTree() { ButtonResetStatTree(); }

// The returned reference is to the member itself, so a caller that holds on to it sees the result
// of later rebuilds.
const StatTreeView::StatTreeContainer& StatTreeView::GetStatTreeContainer() {
  if (isDirtyStatTree) {
    statTreeContainer = StatTreeContainer{};
    isDirtyStatTree = false;
  }
  return statTreeContainer;
}

}  // namespace velkora
