/*
 * Walks the children of statsRootTrans and the catalogue's combined stat sheet in step, pairing
 * each row with one entry by position; without a catalogue or a root the rows stay as they are.
 */
#include "screens/info_view.h"

#include "content/game_data_base.h"
#include "content/localized_text.h"
#include "platform/scene/game_object.h"
#include "platform/text/number_format.h"
#include "platform/ui/text.h"

namespace velkora {

void InfoView::Fields(FieldVisitor& v) {
  BaseViewEscapeStatic::Fields(v);
  v("statsRootTrans", statsRootTrans);
}

void InfoView::Validate(std::vector<std::string>& faults) const {
  BaseViewEscapeStatic::Validate(faults);
  RequireViewField(statsRootTrans, "statsRootTrans", faults);
}

void InfoView::Open() {
  BaseViewEscapeStatic::Open();
  RefreshView();
}

void InfoView::RefreshView() {
  const GameDataBase* catalogue = GameDataBase::Inst();
  GameObject* rows = statsRootTrans.Get();
  if (!catalogue || !rows) return;
  const StatSheet sheet = catalogue->GetAllStats();
  auto stat = sheet.begin();
  for (GameObject* row : rows->Children()) {
    const bool shown = stat != sheet.end();
    row->SetActive(shown);
    if (!shown) continue;
    // The entry is taken before the row is searched for a Text, so a row without one uses up its
    // stat. With three entries and five rows, rows four and five are hidden.
    const StatSheet::Entry entry = *stat++;
    const std::vector<Text*> texts = row->GetComponentsInChildren<Text>(true);
    if (texts.empty()) continue;
    const std::string name(StatTypeName(entry.key).value_or(""));
    texts.front()->SetText(FormatComposite("{0} : {1}", {LocalizedText(name), FormatFloat(entry.value)}));
  }
}

}  // namespace velkora
