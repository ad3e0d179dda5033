/*
 * Translates book sections to their names and back through one table, so both directions agree.
 * Names must match exactly, including case.
 */
#include "records/book_type.h"

#include <array>
#include <utility>

namespace velkora {

namespace {

// A new section needs a row here and a larger array size; without the row both lookups give
// nullopt.
constexpr std::array<std::pair<BookType, std::string_view>, 4> kNames{{
    {BookType::Weapon, "Weapon"},
    {BookType::Relic, "Relic"},
    {BookType::Trap, "Trap"},
    {BookType::Enemy, "Enemy"},
}};

}  // namespace

std::optional<std::string_view> BookTypeName(BookType type) {
  for (const auto& [value, name] : kNames) {
    if (value == type) return name;
  }
  return std::nullopt;
}

std::optional<BookType> BookTypeFromName(std::string_view name) {
  for (const auto& [value, text] : kNames) {
    if (text == name) return value;
  }
  return std::nullopt;
}

}  // namespace velkora
