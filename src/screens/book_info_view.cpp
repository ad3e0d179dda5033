/*
 * Draws one catalogue entry into the detail screen. Open stores the index, and RefreshView looks
 * it up in the category BookView has selected at that moment, then fills the text and line objects
 * in one way for items and another for enemies. The category is not stored here, so the same
 * curSelectIdx can name another entry once the book changes category. ShowIcon needs no view
 * instance, which lets the book's cards draw their icons by the same rule.
 */
#include "screens/book_info_view.h"

#include "battle/enemy_behaviour.h"
#include "content/game_data_base.h"
#include "content/localized_text.h"
#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/text/number_format.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/book_entry.h"
#include "screens/book_view.h"
#include "screens/widget_text.h"
#include "shell/color_system.h"

#include <optional>

namespace velkora {

namespace {

constexpr int32_t kEnemyCategory = 4;
constexpr Color kSilhouette{0, 0, 0, 1};

// Line object i shows lines[i]; those beyond the lines are hidden.
void ShowLines(GameObject* root, const std::vector<std::string>& lines) {
  if (!root) return;
  // With five line objects and three lines, objects 0 to 2 are shown and 3 and 4 hidden. Shown
  // ones are activated explicitly because a shorter entry may have hidden them before. Lines
  // beyond the last object are not displayed.
  for (size_t i = 0; i < root->ChildCount(); ++i) {
    GameObject* line = root->Child(i);
    const bool shown = i < lines.size();
    line->SetActive(shown);
    if (!shown) continue;
    if (Text* text = line->GetComponent<Text>()) text->SetText(lines[i]);
  }
}

std::vector<std::string> RegistLines(int32_t idx) {
  const GameDataBase* catalogue = GameDataBase::Inst();
  const EnemyBehaviour* enemy = catalogue ? catalogue->FindEnemyOfIdx(idx) : nullptr;
  // An empty result makes ShowLines hide every line object.
  if (!enemy) return {};
  return {LocalizedFormat(BookInfoView::kKnockBackRegist, {FormatFloat(enemy->knockBackRegist)}),
          LocalizedFormat(BookInfoView::kSlowRegist, {FormatFloat(enemy->slowRegist)}),
          LocalizedFormat(BookInfoView::kStunRegist, {FormatFloat(enemy->stunRegist)})};
}

}  // namespace

void BookInfoView::Fields(FieldVisitor& v) {
  BaseViewEscapeStatic::Fields(v);
  v("displayNameText", displayNameText);
  v("iconImage", iconImage);
  v("iconBackImage", iconBackImage);
  v("rarityText", rarityText);
  v("statsRoot", statsRoot);
  v("curSelectIdx", curSelectIdx);
}

void BookInfoView::Validate(std::vector<std::string>& faults) const {
  BaseViewEscapeStatic::Validate(faults);
  RequireViewField(statsRoot, "statsRoot", faults);
}

void BookInfoView::Open(int32_t idx) {
  // Open(int32_t) hides the inherited Open() by name, so the call must be qualified. The index is
  // set before RefreshView, which reads it.
  BaseViewEscapeStatic::Open();
  curSelectIdx = idx;
  RefreshView();
}

void BookInfoView::ShowIcon(const BookEntry& entry, const Ref<Image>& icon, const Ref<Image>& back) {
  if (Image* image = icon.Get()) {
    image->SetSprite(entry.icon);
    image->color = entry.IsCollected() ? Color::White() : kSilhouette;
  }
  if (Image* image = back.Get()) {
    // Without a colour system the back keeps the colour it has.
    if (const ColorSystem* colors = ColorSystem::Inst()) image->color = colors->GetRarityColor(entry.rarity);
  }
}

void BookInfoView::RefreshView() {
  const BookView* book = BookView::Inst();
  // Without a book in the scene the index is looked up among the weapons.
  const int32_t category = book ? book->curSelectCategoryNum : 1;
  const std::optional<BookEntry> entry = BookEntry::OfIdx(category, curSelectIdx);
  if (!entry) {
    Log::Format("BookInfoView: category {} has no entry {}", category, curSelectIdx);
    return;
  }
  // Names are keyed by their Korean text, so every player reads them in their language.
  SetText(displayNameText, LocalizedText(entry->displayName));
  ShowIcon(*entry, iconImage, iconBackImage);
  if (category == kEnemyCategory) {
    SetText(rarityText, LocalizedText(kRegistNote));
    // An enemy's entry has no stat lines, so its resistances are fetched from the catalogue by the
    // same index.
    ShowLines(statsRoot.Get(), RegistLines(curSelectIdx));
  } else {
    SetText(rarityText, LocalizedText(kRarityPrefix) + std::to_string(entry->rarity));
    ShowLines(statsRoot.Get(), entry->statLines);
  }
}

}  // namespace velkora
