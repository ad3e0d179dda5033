#pragma once
// Reads one MS-NRBF message into an NrbfMessage. Accepts every record a .NET writer may emit for object
// graphs (the header, libraries, class records with or without member types, ClassWithId, strings,
// BinaryArray and the three single-array records, member references, the three null records,
// MemberPrimitiveTyped, MessageEnd), in any order a writer may choose, forward references included, and
// any library name. Remoting records (method call and return) are refused.
//
// The input is untrusted: every length is checked against the bytes left, inline nesting, object count
// and array elements are bounded by NrbfLimits, and the message is refused with an NrbfError naming the
// offset and the fault when: a reference never resolves, or points at an object of the wrong kind for
// its declared type (a string where an Int32 array is declared, ...); an id is defined twice; value-type
// objects contain themselves through references; a record kind is unknown or stands where it cannot;
// the header, a primitive value (a DateTime's ticks, a Boolean, UTF-8 text) or an array shape is
// invalid; the root is missing; the message has no end record. Arrays of Char and of Decimal, which the
// game never stores, are refused too.
//
// Bytes after the end record are not read (a stored buffer is zero-padded).

#include "platform/serial/nrbf_message.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace velkora {

struct NrbfLimits {
  // Inline records inside inline records (value types in value types).
  size_t maxDepth = 64;
  // Records that define an object (or a library).
  size_t maxObjects = 1u << 20;
  // Array elements over the whole message; bounds what null runs can make out of a few bytes.
  size_t maxArrayElements = 1u << 24;
};

struct NrbfReadOptions {
  NrbfLimits limits;
  // Called for every class record read, with the class name and its library name ("" for a system
  // class); returning false refuses the message. Empty: every class is accepted.
  std::function<bool(std::string_view className, std::string_view libraryName)> allowClass;
  // Classes the caller builds its own messages from. A class record equal to one of them (name,
  // library, member names and types, types written or not) gets that very class instead of a copy, so a
  // message of known classes builds no class metadata and callers can recognise a class by its pointer.
  std::vector<NrbfClassPtr> knownClasses;
};

class NrbfReader {
 public:
  explicit NrbfReader(NrbfReadOptions options = {});

  // The message at the start of `bytes`. `messageLength`, when given, receives the bytes up to and with
  // the end record.
  NrbfMessage Read(std::span<const uint8_t> bytes, size_t* messageLength = nullptr) const;

 private:
  NrbfReadOptions options_;
};

}  // namespace velkora
