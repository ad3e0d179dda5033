// Stored texts into Base64 and the NRBF reader, as a record is loaded from the store.

#include "nrbf_round_trip.h"
#include "platform/serial/base64.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<uint8_t> bytes;
  try {
    velkora::DecodeBase64(text, bytes);
  } catch (const velkora::Base64Error&) {
    return 0;
  }
  // Only canonical text decodes, so encoding gives the text back.
  if (velkora::EncodeBase64(bytes) != text) std::abort();
  velkora::fuzz::CheckRoundTrip(bytes);
  return 0;
}
