#pragma once
// Records in their stored form: the standard Base64 text (padded, one line) of a whole growing buffer
// that starts with one MS-NRBF message, as .NET's BinaryFormatter writes into a MemoryStream. Our
// messages are read by .NET's own formatter and we read what it writes.
//
// The reader is an allow-list: it builds the three record classes, their item entries and the .NET
// list, dictionary and enumeration shapes they use, and refuses every other class, a root of another
// class than expected, and anything the game could not use (a missing list, a missing entry, a trap
// row that is not ten slots long), so a record that loads is one the game can play with.

#include "records/record_root.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velkora {

// A stored text that does not hold a usable record. `what()` is one line saying why.
class RecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class RecordCodec final {
 public:
  RecordCodec() = delete;

  // The stored text of a record, or of a list of records (the cloud save). A record the decoder would
  // refuse (past its limits on objects and array elements) is a RecordError naming the limit.
  static std::string Encode(const UserDataBase<>& record);
  static std::string Encode(const RecordRoot& root);
  // The whole buffer the text encodes: the message, then zeros up to the buffer's room.
  static std::vector<uint8_t> EncodeBuffer(const RecordRoot& root);

  // A record or a list of records from a stored text (surrounding white space is ignored).
  static RecordRoot Decode(std::string_view text);
  static RecordRoot DecodeBuffer(const std::vector<uint8_t>& buffer);
  // A single record of class `className`; anything else is a RecordError.
  static RecordPtr DecodeRecord(std::string_view text, std::string_view className);
};

}  // namespace velkora
