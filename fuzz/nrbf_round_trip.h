#pragma once
// The property both fuzz targets check once the input is bytes: whatever the reader accepts, the
// writer writes, the reader takes back, and writing that again gives the same bytes.

#include "platform/serial/nrbf_reader.h"
#include "platform/serial/nrbf_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace velkora::fuzz {

inline void CheckRoundTrip(std::span<const uint8_t> bytes) {
  NrbfReadOptions options;
  // Small enough that a run explores shapes rather than allocating big arrays.
  options.limits.maxArrayElements = 1u << 16;
  options.limits.maxObjects = 1u << 14;
  NrbfMessage message;
  try {
    message = NrbfReader(options).Read(bytes);
  } catch (const NrbfError&) {
    return;
  }
  NrbfWriter writer;
  std::vector<uint8_t> first;
  try {
    auto written = writer.WriteBuffer(message);
    first.assign(written.begin(), written.end());
  } catch (const NrbfError& error) {
    // Value-type objects that refer to one another more deeply than the writer nests them are the one
    // graph the reader accepts and the writer refuses.
    if (error.Reason().find("nest deeper") == std::string::npos) std::abort();
    return;
  }
  // A value type referred to from several places is written at each, so the copy may hold more objects.
  NrbfMessage again = NrbfReader().Read(first);
  auto second = writer.WriteBuffer(again);
  if (!std::equal(first.begin(), first.end(), second.begin(), second.end())) std::abort();
}

}  // namespace velkora::fuzz
