/*
 * Copies the gold and dia balances from the inventory into two text widgets, first at LateStart
 * and then whenever RefreshMoneys is called.
 */
#include "screens/money_view.h"

#include "platform/text/number_format.h"
#include "platform/ui/text.h"
#include "records/user_inventory_data_base.h"
#include "screens/base_view_static.h"

namespace velkora {

void MoneyView::Fields(FieldVisitor& v) {
  v("goldText", goldText);
  v("diaText", diaText);
}

void MoneyView::Validate(std::vector<std::string>& faults) const {
  RequireViewField(goldText, "goldText", faults);
  RequireViewField(diaText, "diaText", faults);
}

void MoneyView::LateStart() { RefreshMoneys(); }

void MoneyView::RefreshMoneys() {
  // Tested before Inst() is used, so nothing is read from records that are not loaded.
  if (!UserInventoryDataBase::IsLoaded()) return;
  const UserInventoryDataBase& inventory = UserInventoryDataBase::Inst();
  if (Text* text = goldText.Get()) text->SetText(BalanceText(inventory.gold));
  if (Text* text = diaText.Get()) text->SetText(BalanceText(inventory.dia));
}

// The last digit of the pattern is a 0, so a zero balance still prints; 12345 becomes "12,345".
std::string MoneyView::BalanceText(float balance) { return FormatNumber("#,##0", static_cast<double>(balance)); }

}  // namespace velkora
