#pragma once
// The player's language as the information record stores it. Any other 32-bit value may be stored too;
// the content falls back to the key text for a language it has no column for.

#include <cstdint>

namespace velkora {

enum class SystemLanguage : int32_t { English = 10, Japanese = 22, Korean = 23 };

}  // namespace velkora
