#pragma once
// Texts set by code in the player's language. The Korean text is the key of its localisation row, so
// Korean players read it exactly as written and the others read their column. Safe before the records
// or the catalogue exist (a tool, a test of one screen): the key itself, as a Korean player reads it.

#include <string>
#include <string_view>
#include <vector>

namespace velkora {

std::string LocalizedText(std::string_view key);
// The localised pattern with "{0}", "{1}", ... filled by `args`, already formatted.
std::string LocalizedFormat(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace velkora
