/*
 * Instantiates the shared item view for relics, compiling its members here.
 */
#include "screens/relic_view.h"

#include "screens/item_view_impl.h"

namespace velkora {

template class ItemView<RelicView, RelicKind>;

}  // namespace velkora
