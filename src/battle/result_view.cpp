#include "battle/result_view.h"

#include <type_traits>

namespace velkora {

void ResultView::Fields(FieldVisitor& v) {
  BaseViewEscapeStatic::Fields(v);
}

void ResultView::Operations(OperationList& ops) {
  BaseViewEscapeStatic::Operations(ops);
}

void ResultView::Open() {
}

void ResultView::Close() {
}

}  // namespace velkora
