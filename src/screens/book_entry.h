#pragma once
// One entry of the collection book as its cards and its detail screen show it, whatever its kind. The
// book's categories are numbered 1 weapons, 2 relics, 3 traps, 4 enemies: one more than their BookType.

#include "platform/render/draw_list.h"
#include "records/book_type.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velkora {

struct BookEntry {
  BookType bookType = BookType::Weapon;
  int32_t idx = 0;
  // The rarity whose colour the card wears: the item's own, 1 for every enemy.
  int32_t rarity = 1;
  std::string displayName;
  SpriteId icon = kNoSprite;
  // "name +value" at grade 50, capped by each line's own maxLevel; none for an enemy.
  std::vector<std::string> statLines;

  // How many entries the category's catalogue list has; 0 for a number that is no category.
  static int32_t Count(int32_t category);
  // The entry at `position` (from 0) of the category's list, in the list's own order.
  static std::optional<BookEntry> At(int32_t category, int32_t position);
  // The entry of catalogue index `idx` in the category.
  static std::optional<BookEntry> OfIdx(int32_t category, int32_t idx);
  // Whether the player has met it; false before the records are loaded.
  bool IsCollected() const;
};

}  // namespace velkora
