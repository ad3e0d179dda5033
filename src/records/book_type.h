#pragma once
// Sections of the collection book. The numbers are stored in the information record, so they never change.

#include <cstdint>
#include <optional>
#include <string_view>

namespace velkora {

enum class BookType : int32_t { Weapon = 0, Relic = 1, Trap = 2, Enemy = 3 };

// "Weapon", "Relic", "Trap", "Enemy"; nullopt for a number no section has.
std::optional<std::string_view> BookTypeName(BookType type);
std::optional<BookType> BookTypeFromName(std::string_view name);

}  // namespace velkora
