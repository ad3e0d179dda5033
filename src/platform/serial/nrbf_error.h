#pragma once
// The one error of the MS-NRBF reader, writer and shape helpers. Stored records come from disk and from
// the cloud, so every fault in them is an ordinary, expected outcome: the reader throws NrbfError and
// never crashes, hangs or returns half a graph.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace velkora {

class NrbfError : public std::runtime_error {
 public:
  static constexpr size_t kNoOffset = static_cast<size_t>(-1);

  // `what()` is "offset 0x1a2: <reason>" when the offset is known, else the reason alone. The offset
  // counts bytes from the start of the message; objects built in memory have none.
  explicit NrbfError(std::string reason, size_t offset = kNoOffset);

  const std::string& Reason() const { return reason_; }
  size_t Offset() const { return offset_; }
  bool HasOffset() const { return offset_ != kNoOffset; }

 private:
  std::string reason_;
  size_t offset_;
};

}  // namespace velkora
