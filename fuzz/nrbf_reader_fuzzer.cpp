// Raw bytes into the NRBF reader. Whatever it accepts must survive a write and a second read, and the
// second write must equal the first: the reader never builds a graph the writer cannot reproduce.

#include "nrbf_round_trip.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velkora::fuzz::CheckRoundTrip(std::span<const uint8_t>(data, size));
  return 0;
}
