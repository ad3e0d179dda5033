/*
 * Walks the shop's product table and reports an error for a box whose rarity band matches no
 * template of its kind. CheckShopBands picks the content file and the template list by reward
 * type, and CheckBand filters with TemplatesInBand, the same helper the purchase draws through, so
 * the check and the shop agree on what a band holds.
 */
#include "screens/shop_content_check.h"

#include "battle/trap_behaviour.h"
#include "check/content_checker.h"
#include "content/content_loader.h"
#include "content/game_data_base.h"
#include "screens/shop_products.h"

#include <fmt/format.h>

namespace velkora {

namespace {

template <class T>
void CheckBand(ContentCheckContext& c, const ShopProduct& box, const ContentLoader::File& file,
               const std::vector<Ref<T>>& templates, std::string_view kind) {
  // A file that could not be read has its own fault; every band would be empty without it.
  if (!file.document || !file.document->IsArray()) return;
  if (!TemplatesInBand(templates, box).empty()) return;
  c.Error(file.path, file.document->Pos(),
          fmt::format("the shop's box \"{}\" draws among the {}s of rarity {} to {}, and there is none", box.productId,
                      kind, box.minRarity, box.maxRarity));
}

}  // namespace

void CheckShopBands(ContentCheckContext& c) {
  for (const ShopProduct& product : kShopProducts) {
    switch (product.kind) {
      case RewardType::Weapon:
        CheckBand(c, product, c.loader.Weapons(), c.catalogue.weapons, "weapon");
        break;
      case RewardType::Relic:
        CheckBand(c, product, c.loader.Relics(), c.catalogue.relics, "relic");
        break;
      case RewardType::Trap:
        CheckBand(c, product, c.loader.Traps(), c.catalogue.traps, "trap");
        break;
      // Packs draw nothing and no product sells potions, so neither has a band to test.
      case RewardType::Gem:
      case RewardType::Potion:
        break;
    }
  }
}

}  // namespace velkora
