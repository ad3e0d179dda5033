/*
 * Finds a product by scanning kShopProducts; the pointer refers into that constant table, so
 * callers never free it.
 */
#include "screens/shop_products.h"

#include <algorithm>

namespace velkora {

const ShopProduct* FindShopProduct(std::string_view productId) {
  auto found = std::find_if(kShopProducts.begin(), kShopProducts.end(),
                            [productId](const ShopProduct& product) { return product.productId == productId; });
  return found != kShopProducts.end() ? &*found : nullptr;
}

}  // namespace velkora
