#pragma once
// A date as the rows of the service screens show it.

#include <cstdint>
#include <string>

namespace velkora {

// "2026-12-23 10:00".
std::string ServiceDateText(int64_t ticks);

}  // namespace velkora
