/*
 * Runs the book's tabs and card grid. Open and RefreshView both go through ButtonChangeSortType
 * with the current category, so tab colours and grid are always renewed together. The cards read
 * curSelectCategoryNum themselves when they refresh, so it must be set before the grid is
 * reloaded.
 */
#include "screens/book_view.h"

#include "platform/ui/image.h"
#include "platform/ui/scroll_list.h"
#include "screens/book_entry.h"
#include "screens/infinity_base_item_grid_parent.h"

namespace velkora {

void BookView::Fields(FieldVisitor& v) {
  BaseViewEscapeStatic::Fields(v);
  v("sortButtons", sortButtons);
  v("scrollView", scrollView);
  v("curSelectCategoryNum", curSelectCategoryNum);
}

void BookView::Validate(std::vector<std::string>& faults) const {
  BaseViewEscapeStatic::Validate(faults);
  RequireViewField(scrollView, "scrollView", faults);
  if (sortButtons.size() != kCategoryCount)
    faults.push_back("sortButtons holds " + std::to_string(sortButtons.size()) + " tabs, not 4");
}

void BookView::Operations(OperationList& ops) {
  BaseViewEscapeStatic::Operations(ops);
  ops.Add("ButtonChangeSortType", &BookView::ButtonChangeSortType);
}

void BookView::Open() {
  BaseViewEscapeStatic::Open();
  ButtonChangeSortType(curSelectCategoryNum);
}

void BookView::RefreshView() { ButtonChangeSortType(curSelectCategoryNum); }

void BookView::ButtonChangeSortType(int32_t num) {
  curSelectCategoryNum = num;
  for (size_t i = 0; i < sortButtons.size(); ++i) {
    // Tab i stands for category i + 1: choosing 3 whitens sortButtons[2]. A number outside 1 to 4
    // whitens none of the four tabs and gives an empty grid.
    if (Image* tab = sortButtons[i].Get())
      tab->color = static_cast<int32_t>(i) + 1 == num ? Color::White() : Color::Grey();
  }
  RefreshScrollView();
}

void BookView::RefreshScrollView() {
  if (ScrollList* list = scrollView.Get())
    InfinityBaseItemGridParent::RefreshGrid(*list, BookEntry::Count(curSelectCategoryNum));
}

}  // namespace velkora
