#pragma once
// One card of the collection book: entry `idx` of the book's current category, its icon in colour when
// collected and as a black silhouette when not, on its rarity's colour. Touching it opens the entry's
// detail screen, collected or not.

#include "platform/scene/handle.h"
#include "screens/infinity_base_item_grid_child.h"

#include <cstdint>

namespace velkora {

class Image;

class BookContentChild final : public InfinityBaseItemGridChild {
  VELKORA_COMPONENT(BookContentChild)

 public:
  Ref<Image> backImage;
  Ref<Image> iconImage;
  // The catalogue index of the entry shown.
  int32_t dataIdx = 0;

  void Fields(FieldVisitor& v) override;
  static void Operations(OperationList& ops);

  void Refresh() override;
  void ButtonSelect();
};

}  // namespace velkora
