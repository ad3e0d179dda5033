/*
 * Keeps the lines of a service screen and draws them row by row. Show stores the lines and has the
 * ScrollList on the same object lay itself out again; each row then fetches its line by index in
 * Reload.
 */
#include "screens/service_line_list.h"

#include "platform/geometry.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/text.h"

#include <utility>

namespace velkora {

void ServiceLineList::Show(std::vector<ServiceLine> shown) {
  // Stored before the list reloads, because the rows read their text from here.
  lines = std::move(shown);
  if (ScrollList* list = gameObject().GetComponent<ScrollList>()) {
    list->Setup(static_cast<int>(lines.size()));
    list->SetScrollOffset(0.0f);
    list->InternalReload();
  }
}

// With 3 lines, 0 to 2 give a line, and -1 or 3 give null. The pointer is into `lines`, so it must
// not be kept past the next Show.
const ServiceLine* ServiceLineList::Line(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= lines.size()) return nullptr;
  return &lines[static_cast<size_t>(index)];
}

void ServiceLineRow::Fields(FieldVisitor& v) {
  v("titleText", titleText);
  v("detailText", detailText);
  v("valueText", valueText);
  v("iconImage", iconImage);
}

void ServiceLineRow::Reload(ScrollList& list, int index) {
  ScrollListRow::Reload(list, index);
  const ServiceLineList* lines = list.gameObject().GetComponent<ServiceLineList>();
  const ServiceLine* line = lines ? lines->Line(index) : nullptr;
  // A row without a line keeps the texts it had.
  if (!line) return;
  const Color tint = line->lit ? Color::White() : Color::Grey();
  if (Text* text = titleText.Get()) text->SetText(line->title);
  if (Text* text = detailText.Get()) text->SetText(line->detail);
  if (Text* text = valueText.Get()) {
    text->SetText(line->value);
    text->SetTint(tint);
  }
  if (Image* icon = iconImage.Get()) {
    icon->gameObject().SetActive(!line->icon.empty());
    icon->SetSprite(line->icon);
    icon->SetTint(tint);
  }
}

}  // namespace velkora
