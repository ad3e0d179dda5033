#include "screens/money_view.h"

#include <type_traits>

namespace velkora {

void MoneyView::Fields(FieldVisitor& v) {
  (void)v;
}

void MoneyView::LateStart() {
}

void MoneyView::RefreshMoneys() {
}

}  // namespace velkora
