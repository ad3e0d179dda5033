/*
 * Prepares text and numbers for the JSON reports.
 */
#include "sim/json_text.h"

#include <fmt/format.h>

#include <cstdint>

namespace velkora {

double Round3(double value) {
  // The cast truncates, so the added half rounds halves away from zero: 0.0625 gives 0.063,
  // -0.0625 gives -0.063.
  return static_cast<double>(static_cast<int64_t>(value * 1000.0 + (value < 0 ? -0.5 : 0.5))) / 1000.0;
}

std::string JsonString(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      // Bytes of 0x80 and above pass unchanged, keeping UTF-8 intact.
      quoted += fmt::format("\\u{:04x}", c);
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

}  // namespace velkora
