/*
 * Composes the whole message once, at construction, so `what()` has nothing left to format.
 */
#include "platform/serial/nrbf_error.h"

#include <cstdio>
#include <utility>

namespace velkora {

namespace {

std::string Describe(const std::string& reason, size_t offset) {
  if (offset == NrbfError::kNoOffset) return reason;
  char prefix[32];
  std::snprintf(prefix, sizeof prefix, "offset 0x%zx: ", offset);
  return prefix + reason;
}

}  // namespace

// The base is initialised first, so Describe reads `reason` before the member takes it over.
NrbfError::NrbfError(std::string reason, size_t offset)
    : std::runtime_error(Describe(reason, offset)), reason_(std::move(reason)), offset_(offset) {}

}  // namespace velkora
