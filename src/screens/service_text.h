#pragma once
// Texts of the service screens: a key in the player's language, and a date as the rows show it.

#include <cstdint>
#include <string>
#include <string_view>

namespace velkora {

// The localisation of `key` in the player's language, or the key without a catalogue.
std::string ServiceText(std::string_view key);
// "2026-12-23 10:00".
std::string ServiceDateText(int64_t ticks);

}  // namespace velkora
