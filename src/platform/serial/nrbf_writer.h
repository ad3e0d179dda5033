#pragma once
// Writes an NrbfMessage as .NET's BinaryFormatter would write the same graph, byte for byte:
// - the header (root id 1, header id -1, version 1.0), then the root, then every referenced object as a
//   record of its own in the order its first reference was written (breadth first);
// - object ids from one counter shared with the library ids, in order of first encounter; value-type
//   objects are written inline with a negative id each time they occur; as in the formatter, each later
//   reference to an object also uses up a number (unless it refers to the object referred to just
//   before), which leaves gaps in the ids;
// - a BinaryLibrary just before the first record that needs it (its class or a member's class type);
// - the first object of each class as ClassWithMembersAndTypes / SystemClassWithMembersAndTypes
//   (ClassWithMembers / SystemClassWithMembers for classes without member types), later objects of a
//   class with the same members as ClassWithId pointing at the first;
// - a string object in full where it first occurs (BinaryObjectString) and as a reference after that
//   (two string objects of equal text stay two strings, as two .NET strings do unless interned);
// - array records as .NET chooses them: ArraySinglePrimitive, ArraySingleString, ArraySingleObject for
//   plain single-dimension arrays of those element types, BinaryArray for all others;
// - runs of null array elements as ObjectNull (1), ObjectNullMultiple256 (2-255) or ObjectNullMultiple.
//
// The stored form is the whole MemoryStream buffer the formatter wrote into: WriteBuffer simulates its
// growth write by write (256 bytes at the first write, then the larger of twice the size and the size a
// write needs) and pads the message with zeros to that capacity.
//
// A graph the format cannot express throws NrbfError: a value that does not fit its member's declared
// type, a class object with a wrong number of values, a reference outside the message, value-type
// objects that contain themselves, an array whose shape does not match its elements.

#include "platform/serial/nrbf_message.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velkora {

class NrbfWriter {
 public:
  NrbfWriter() = default;

  // The message bytes, header to end record. The span stays valid until the next call.
  std::span<const uint8_t> WriteMessage(const NrbfMessage& message);
  // The whole buffer: the message, then zeros up to the simulated MemoryStream capacity.
  std::span<const uint8_t> WriteBuffer(const NrbfMessage& message);
  // Base64 of WriteBuffer: the text a record is stored as.
  std::string WriteBase64(const NrbfMessage& message);

  // Length of the message of the last call, and the capacity of its buffer.
  size_t MessageLength() const { return messageLength_; }
  size_t BufferCapacity() const { return capacity_; }

  // The capacity a MemoryStream that was `capacity` long has after a write reaching `end`.
  static size_t GrownCapacity(size_t capacity, size_t end);

 private:
  class Emitter;

  struct ClassSeen {
    const NrbfClass* cls;
    int32_t id;
  };
  struct LibrarySeen {
    const std::string* name;
    int32_t id;
  };

  std::vector<uint8_t> out_;
  // Per-write state, kept between calls so that repeated writes do not allocate.
  std::vector<int32_t> ids_;
  std::vector<uint32_t> queue_;
  std::vector<ClassSeen> classes_;
  std::vector<LibrarySeen> libraries_;
  std::vector<int32_t> memberLibraries_;
  std::vector<int32_t> lengths_;
  size_t messageLength_ = 0;
  size_t capacity_ = 0;
};

}  // namespace velkora
