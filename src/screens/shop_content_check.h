#pragma once
// What the content check asks of the catalogue for the shop: every box's rarity band holds at least one
// template of its kind, so no purchase can draw from nothing.

namespace velkora {

class ContentCheckContext;

void CheckShopBands(ContentCheckContext& c);

}  // namespace velkora
