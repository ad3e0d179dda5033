#pragma once
// The content of the cloud save slot: the whole record list as one MS-NRBF message whose root is the
// list, in a growing buffer exactly as a stored record is (the message, then zeros up to the buffer's
// room), as standard Base64 text, as ASCII bytes.

#include "records/record_root.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace velkora {

class CloudSaveBlob final {
 public:
  CloudSaveBlob() = delete;

  // The one slot the game saves to.
  static constexpr std::string_view kSlotName = "Brindlemoor-VELKORA";

  static std::vector<uint8_t> Write(const RecordPtrList& records);
  // The record list the bytes hold. RecordError when they are not ASCII Base64 text, not a readable
  // message, not a list of records, or a list without an information record.
  static RecordPtrList Read(const std::vector<uint8_t>& bytes);
};

}  // namespace velkora
