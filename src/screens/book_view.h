#pragma once
// The collection book: every weapon, relic, trap and enemy of the catalogue as a grid of cards, one
// category at a time (1 weapons, 2 relics, 3 traps, 4 enemies). What the player has collected shows in
// colour, the rest as black silhouettes; a card opens its entry's detail screen (BookInfoView). The
// book reopens on the category last chosen while the scene lives; the choice is not stored.

#include "platform/scene/handle.h"
#include "screens/base_view_escape_static.h"

#include <cstdint>
#include <vector>

namespace velkora {

class Image;
class ScrollList;

class BookView final : public BaseViewEscapeStatic<BookView> {
  VELKORA_COMPONENT(BookView)

 public:
  static constexpr int32_t kCategoryCount = 4;

  // The four tabs, in category order: the chosen one white, the others grey.
  std::vector<Ref<Image>> sortButtons;
  Ref<ScrollList> scrollView;
  int32_t curSelectCategoryNum = 1;

  void Fields(FieldVisitor& v) override;
  void Validate(std::vector<std::string>& faults) const override;
  static void Operations(OperationList& ops);

  void Open() override;
  void RefreshView();
  void ButtonChangeSortType(int32_t num);
  void RefreshScrollView();
};

}  // namespace velkora
