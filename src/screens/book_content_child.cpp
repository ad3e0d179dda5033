/*
 * Fills a card from the book's current category and passes a touch on to the detail screen.
 * Refresh stores the catalogue index that ButtonSelect later hands over, so a touch opens the
 * entry last shown here.
 */
#include "screens/book_content_child.h"

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "screens/book_entry.h"
#include "screens/book_info_view.h"
#include "screens/book_view.h"
#include "shell/color_system.h"

#include <optional>

namespace velkora {

void BookContentChild::Fields(FieldVisitor& v) {
  InfinityBaseItemGridChild::Fields(v);
  v("backImage", backImage);
  v("iconImage", iconImage);
  v("dataIdx", dataIdx);
}

void BookContentChild::Operations(OperationList& ops) { ops.Add("ButtonSelect", &BookContentChild::ButtonSelect); }

void BookContentChild::Refresh() {
  const BookView* book = BookView::Inst();
  // Cards count from 1 and list positions from 0: card 1 asks for position 0. Without a book in
  // the scene the card hides.
  const std::optional<BookEntry> entry = book ? BookEntry::At(book->curSelectCategoryNum, idx - 1) : std::nullopt;
  gameObject().SetActive(entry.has_value());
  if (!entry) return;
  dataIdx = entry->idx;
  BookInfoView::ShowIcon(*entry, iconImage, backImage);
}

void BookContentChild::ButtonSelect() {
  if (BookInfoView* info = BookInfoView::Inst()) info->Open(dataIdx);
}

}  // namespace velkora
