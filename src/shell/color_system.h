#pragma once
// The colour of each item rarity (higher is rarer), read from the content: entry r of `rarityColors`
// is the colour of rarity r. A rarity the content has no colour for gets the colour of the nearest end
// of the list and one log line per such rarity, so a card of unknown rarity still draws.

#include "platform/geometry.h"
#include "shell/simple_static_mono.h"

#include <set>
#include <string>
#include <vector>

namespace velkora {

class ColorSystem final : public SimpleStaticMono<ColorSystem> {
  VELKORA_COMPONENT(ColorSystem)

 public:
  std::vector<Color> rarityColors;

  void Fields(FieldVisitor& v) override;

  // Replaces `rarityColors` with those of a content file {"rarityColors": [colour, ...]}, each colour
  // [r, g, b(, a)] or "#RRGGBB(AA)". Throws DataError "file:line:column: ..." for a broken file or an
  // empty list, and then keeps the colours it had.
  void LoadRarityColors(const std::string& file);

  // With no colours at all, white.
  Color GetRarityColor(int rarity) const;

 private:
  mutable std::set<int> reportedRarities_;
};

}  // namespace velkora
