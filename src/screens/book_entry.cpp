/*
 * Turns the catalogue's four differently typed lists into one uniform BookEntry. WithList picks
 * the list by category number and hands it to a generic lambda; At and OfIdx then choose an item
 * in it, and overload resolution on that item's type selects the matching Entry function. Entries
 * are built anew on each request and hold copies of names and stat lines, so a caller may keep one
 * without holding on to the catalogue item.
 */
#include "screens/book_entry.h"

#include "battle/enemy_behaviour.h"
#include "battle/trap_behaviour.h"
#include "content/game_data_base.h"
#include "content/localized_text.h"
#include "platform/text/number_format.h"
#include "records/user_info_data_base.h"
#include "shell/sprite_system.h"

#include <algorithm>

namespace velkora {

namespace {

// The grade the book shows every item's stats at.
constexpr int64_t kBookGrade = 50;

std::string StatLine(StatType type, float value) {
  return FormatComposite("{0} +{1}", {LocalizedText(StatTypeName(type).value_or("")), FormatFloat(value)});
}

// An item's entry: its lines at the book's grade, each worth what `worth` gives for it.
template <class Item, class Worth>
BookEntry ItemEntry(BookType type, const Item& item, SpriteId icon, Worth worth) {
  // The braces fill BookEntry in its declared field order, so reordering that struct's fields
  // means changing this line and the enemy's Entry too.
  BookEntry entry{type, item.idx, item.rarity, item.displayName, icon, {}};
  for (const auto& stat : item.baseStats) entry.statLines.push_back(StatLine(stat.statType, worth(stat, kBookGrade)));
  return entry;
}

// Icons are looked up by the catalogue index in decimal digits: weapon 7 asks for "7". Without a
// sprite system the entry is still built, with kNoSprite.
BookEntry Entry(const WeaponDataBehaviour& weapon, const SpriteSystem* sprites) {
  const SpriteId icon = sprites ? sprites->GetWeaponIcons(std::to_string(weapon.idx)) : kNoSprite;
  return ItemEntry(BookType::Weapon, weapon, icon, &GameDataBase::CalculateWeaponStatPoint);
}

BookEntry Entry(const RelicDataBehaviour& relic, const SpriteSystem* sprites) {
  const SpriteId icon = sprites ? sprites->GetRelicIcons(std::to_string(relic.idx)) : kNoSprite;
  return ItemEntry(BookType::Relic, relic, icon, &GameDataBase::CalculateRelicStatPoint);
}

BookEntry Entry(const TrapBehaviour& trap, const SpriteSystem* sprites) {
  const SpriteId icon = sprites ? sprites->GetTrapIcons(std::to_string(trap.idx)) : kNoSprite;
  return ItemEntry(BookType::Trap, trap, icon, &GameDataBase::CalculateTrapStatPoint);
}

BookEntry Entry(const EnemyBehaviour& enemy, const SpriteSystem* sprites) {
  BookEntry entry{BookType::Enemy, enemy.idx, 1, enemy.displayName, kNoSprite, {}};
  if (sprites) entry.icon = sprites->GetEnemyIcons(std::to_string(enemy.idx));
  return entry;
}

// The category's catalogue list, handed to `use` as a list of handles; false for no category.
template <class Use>
bool WithList(int32_t category, Use&& use) {
  // The callback is compiled for all four list types, so it must use only what they share. It does
  // not run when this returns false, which is why callers start from an empty result.
  const GameDataBase* catalogue = GameDataBase::Inst();
  if (!catalogue) return false;
  switch (category) {
    case 1:
      use(catalogue->weapons);
      return true;
    case 2:
      use(catalogue->relics);
      return true;
    case 3:
      use(catalogue->traps);
      return true;
    case 4:
      use(catalogue->enemys);
      return true;
    default:
      return false;
  }
}

}  // namespace

int32_t BookEntry::Count(int32_t category) {
  int32_t count = 0;
  // Empty handles are counted too, which keeps the count in step with the positions At accepts; At
  // gives no entry for such a position.
  WithList(category, [&count](const auto& list) { count = static_cast<int32_t>(list.size()); });
  return count;
}

std::optional<BookEntry> BookEntry::At(int32_t category, int32_t position) {
  std::optional<BookEntry> found;
  WithList(category, [&](const auto& list) {
    // A grid's last row can hold more cards than entries remain: in a list of 10, card 12 asks for
    // position 11 and gets nothing.
    if (position < 0 || static_cast<size_t>(position) >= list.size()) return;
    if (const auto* item = list[static_cast<size_t>(position)].Get()) found = Entry(*item, SpriteSystem::Inst());
  });
  return found;
}

std::optional<BookEntry> BookEntry::OfIdx(int32_t category, int32_t idx) {
  std::optional<BookEntry> found;
  WithList(category, [&](const auto& list) {
    // Tests the handle before reading its index, so empty slots are skipped. If two items shared
    // an index, the first in the list would be taken.
    auto item = std::find_if(list.begin(), list.end(), [idx](const auto& ref) { return ref && ref->idx == idx; });
    if (item != list.end()) found = Entry(**item, SpriteSystem::Inst());
  });
  return found;
}

// Asked of the records at each call and not stored in the entry.
bool BookEntry::IsCollected() const {
  return UserInfoDataBase::IsLoaded() && UserInfoDataBase::Inst().IsCollected(bookType, idx);
}

}  // namespace velkora
