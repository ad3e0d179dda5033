#pragma once
// What the shop sells for violet gems: two packs of yellow gems that grow with the highest stage, and
// six boxes of ten draws among the weapons, relics or traps of a rarity band (both ends included).
// The content must hold a template in every band: `velkora content check` refuses it otherwise.

#include "content/reward_type.h"
#include "platform/scene/handle.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace velkora {

struct ShopProduct {
  std::string_view productId;
  int64_t price = 0;  // violet gems
  // Gem for a yellow-gem pack; Weapon, Relic or Trap for a box of that kind.
  RewardType kind = RewardType::Gem;
  // A pack gives this many times a won stage's yellow gems at the highest stage.
  int32_t multiplier = 0;
  int32_t minRarity = 0;
  int32_t maxRarity = 0;

  bool IsBox() const { return kind != RewardType::Gem; }
};

inline constexpr int32_t kShopBoxDraws = 10;
inline constexpr int32_t kShopCopiesPerDraw = 10;

inline constexpr std::array<ShopProduct, 8> kShopProducts = {{
    {"yellow_gem1", 100, RewardType::Gem, 20, 0, 0},
    {"yellow_gem2", 1000, RewardType::Gem, 220, 0, 0},
    {"weapon1", 200, RewardType::Weapon, 0, 1, 3},
    {"weapon2", 500, RewardType::Weapon, 0, 3, 6},
    {"relic1", 300, RewardType::Relic, 0, 1, 3},
    {"relic2", 750, RewardType::Relic, 0, 3, 5},
    {"trap1", 200, RewardType::Trap, 0, 1, 3},
    {"trap2", 500, RewardType::Trap, 0, 3, 5},
}};

// The product of that exact id, or null.
const ShopProduct* FindShopProduct(std::string_view productId);

// The templates whose rarity lies in the product's band, in the list's order.
template <class T>
std::vector<T*> TemplatesInBand(const std::vector<Ref<T>>& templates, const ShopProduct& product) {
  std::vector<T*> found;
  for (const Ref<T>& item : templates) {
    T* t = item.Get();
    if (t && t->rarity >= product.minRarity && t->rarity <= product.maxRarity) found.push_back(t);
  }
  return found;
}

}  // namespace velkora
