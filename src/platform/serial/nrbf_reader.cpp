/*
 * Parses one message in .NET's binary serialization format (NRBF) into a flat list of objects that
 * refer to each other by index. Each Read call makes its own Parser, which checks the stream
 * header and then takes top-level records until the end record. Records nested in members or array
 * elements recurse from ReadMembers or ReadElements through Nested back into ReadObject, and each
 * new object claims its id before its contents are read. A reference may name an id defined later,
 * so it is stored as a fixup and resolved by Finish once the end record is seen. Malformed input
 * ends in an NrbfError that carries a byte offset.
 */
#include "platform/serial/nrbf_reader.h"

#include "platform/serial/nrbf_record_type.h"
#include "platform/serial/nrbf_system_types.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace velkora {

namespace {

// Sizes the fixed arrays in ReadBinaryArray, so a larger rank must be refused before they are
// filled.
constexpr size_t kMaxRank = 32;

std::string RecordName(uint8_t type) {
  std::string_view name = NrbfRecordTypeName(type);
  if (name.empty()) return "unknown record type " + std::to_string(type);
  return "record " + std::string(name);
}

// The high bits of eight bytes.
uint64_t HighBits(const uint8_t* s) {
  uint64_t eight;
  // Copied because s may have any alignment. Byte order does not matter, as callers only test
  // whether some high bit is set. Eight bytes must be readable at s.
  std::memcpy(&eight, s, 8);
  return eight & 0x8080808080808080ull;
}

// Strict check: truncated sequences, stray continuation bytes, overlong forms, surrogates and
// values above U+10FFFF are refused. An empty range is valid.
bool IsValidUtf8(const uint8_t* s, size_t n) {
  size_t i = 0;
  while (i < n) {
    // Type and member names are ASCII: skip 32, then eight bytes at a time while no high bit is set.
    if (n - i >= 32 && (HighBits(s + i) | HighBits(s + i + 8) | HighBits(s + i + 16) | HighBits(s + i + 24)) == 0) {
      i += 32;
      continue;
    }
    // Tried again after each character, so an ASCII stretch behind a multi-byte character is
    // skipped quickly too.
    if (n - i >= 8 && HighBits(s + i) == 0) {
      i += 8;
      continue;
    }
    uint8_t c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t extra;
    uint32_t cp;
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1Fu;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0Fu;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07u;
    } else {
      return false;
    }
    // n - i still counts the lead byte, so the sequence needs extra + 1 bytes. A three-byte lead
    // with two bytes left gives 2 <= 2 and is refused before s[i + 2] is read.
    if (n - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3Fu);
    }
    // Indexed by the number of continuation bytes: the smallest code point that needs that many.
    // The bytes C0 80 decode to 0, which is below 0x80 and so refused as overlong.
    static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// Must pass before a byte is cast to NrbfPrimitive. Passing does not mean the type can be an
// array's element: ReadRaw has its own check for that.
bool IsValidPrimitive(uint8_t type) {
  return type != 0 && type != 4 && type < static_cast<uint8_t>(NrbfPrimitive::Null);
}

// Object ids to object indexes: open addressing, so a message of a few dozen objects costs no node
// allocations. Ids are the writer's choice, so they are hashed.
class IdTable {
 public:
  // Rounds up to a power of two of at least twice the count, because Find masks instead of
  // dividing. A count of 20 gives 64 slots. Call it only on an empty table: it drops the entries
  // but leaves used_ as it is.
  void Reserve(size_t count) {
    size_t slots = 16;
    while (slots < count * 2) slots *= 2;
    slots_.assign(slots, Slot{});
  }
  // False when the id is there already.
  bool Insert(int32_t id, uint32_t index) {
    // Keeps at least half the slots free, so the probe loop in Find always meets a free one and
    // ends. With 16 slots the ninth entry grows the table, since 9 * 2 > 16. A table that was
    // never reserved grows to 16 here.
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    Slot* slot = Find(id);
    if (slot->used) return false;
    *slot = Slot{id, index, true};
    ++used_;
    return true;
  }
  const uint32_t* Lookup(int32_t id) const {
    // libraryIds_ is never reserved, so a lookup before the first library record finds no slots,
    // and Find would read past an empty vector.
    if (slots_.empty()) return nullptr;
    const Slot* slot = const_cast<IdTable*>(this)->Find(id);
    return slot->used ? &slot->index : nullptr;
  }

 private:
  struct Slot {
    int32_t id = 0;
    uint32_t index = 0;
    bool used = false;
  };

  // Linear probing: returns the slot holding the id, or the free slot where it belongs. The table
  // must have slots, and the pointer is valid only until the next Grow. The multiplier is odd, so
  // consecutive ids start at different slots.
  Slot* Find(int32_t id) {
    size_t mask = slots_.size() - 1;
    size_t at = (static_cast<uint32_t>(id) * 0x9E3779B9u) & mask;
    while (slots_[at].used && slots_[at].id != id) at = (at + 1) & mask;
    return &slots_[at];
  }
  // Entries must be placed anew because their start slot depends on the table size. used_ restarts
  // at zero since Insert counts them again, and the doubled table has room for all of them, so
  // Insert does not call back into Grow.
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<size_t>(16, old.size() * 2), Slot{});
    used_ = 0;
    for (const Slot& slot : old) {
      if (slot.used) Insert(slot.id, slot.index);
    }
  }

  std::vector<Slot> slots_;
  size_t used_ = 0;
};

// A member's or an array element's type as it stands in the message: names are views into the input
// until an object needs its own copy.
struct TypeView {
  NrbfBinaryType binaryType = NrbfBinaryType::Object;
  NrbfPrimitive primitive = NrbfPrimitive::None;
  std::string_view className;
  std::string_view libraryName;

  // Compares against the stored strings directly, so testing a known class allocates nothing.
  bool Matches(const NrbfMemberType& type) const {
    return binaryType == type.binaryType && primitive == type.primitive && className == type.className &&
           libraryName == type.libraryName;
  }
  NrbfMemberType Type() const {
    return {binaryType, primitive, std::string(className), std::string(libraryName)};
  }
};

struct MemberView {
  std::string_view name;
  TypeView type;
};

class Parser {
 public:
  // Keeps a view of the bytes and a reference to the options, so both must outlive the parser.
  Parser(std::span<const uint8_t> bytes, const NrbfReadOptions& options) : in_(bytes), options_(options) {}

  // Can be called once per parser, since the message is moved out at the end. Reading stops at the
  // end record: bytes behind it are left alone, and messageLength tells the caller where they
  // start. On failure messageLength is not written.
  NrbfMessage Run(size_t* messageLength) {
    // A guess of one object per 64 bytes: 6400 bytes reserve room for 104. The cap of 4096 keeps a
    // large input from reserving much before any of it has been read.
    size_t expected = std::min<size_t>(in_.size() / 64 + 4, 4096);
    message_.Reserve(expected);
    ids_.Reserve(expected);
    fixups_.reserve(expected);
    int32_t rootId = ReadHeader();
    for (;;) {
      size_t offset = pos_;
      uint8_t type = Byte();
      switch (static_cast<NrbfRecordType>(type)) {
        case NrbfRecordType::MessageEnd:
          Finish(rootId);
          if (messageLength) *messageLength = pos_;
          return std::move(message_);
        case NrbfRecordType::BinaryLibrary:
          ReadLibrary();
          break;
        case NrbfRecordType::ClassWithId:
        case NrbfRecordType::SystemClassWithMembers:
        case NrbfRecordType::ClassWithMembers:
        case NrbfRecordType::SystemClassWithMembersAndTypes:
        case NrbfRecordType::ClassWithMembersAndTypes:
        case NrbfRecordType::BinaryObjectString:
        case NrbfRecordType::BinaryArray:
        case NrbfRecordType::ArraySinglePrimitive:
        case NrbfRecordType::ArraySingleObject:
        case NrbfRecordType::ArraySingleString:
          // Depth 0 and not inline: a class record at the top level is an object of its own, while
          // one met inside Nested is taken as a value type.
          ReadObject(type, offset, 0, false);
          break;
        default:
          Fail(RecordName(type) + " cannot stand at the top level of a message", offset);
      }
    }
  }

 private:
  // A reference waiting for its target: values[slot] of the object at index owner is to point at
  // the object with this id. The offset is kept so that Finish can report where the reference
  // stood.
  struct Fixup {
    uint32_t owner;
    uint32_t slot;
    int32_t id;
    size_t offset;
  };

  // The reference is good only until another object is added, as that can move the message's
  // objects. After a nested read, go by the index.
  struct NewRecord {
    NrbfObject& object;
    uint32_t index;
  };

  [[noreturn]] void Fail(const std::string& reason, size_t offset) const { throw NrbfError(reason, offset); }

  // Compared by subtraction so that a huge n cannot overflow. pos_ never passes the end of the
  // input, because each step forward is checked first, so the difference does not wrap.
  void Need(size_t n) const {
    if (in_.size() - pos_ < n) [[unlikely]] FailShort(n);
  }
  [[noreturn, gnu::cold, gnu::noinline]] void FailShort(size_t n) const {
    Fail("the message ends after " + std::to_string(in_.size()) + " bytes, " + std::to_string(n) + " more are needed",
         pos_);
  }
  size_t Left() const { return in_.size() - pos_; }
  uint8_t Byte() {
    Need(1);
    return in_[pos_++];
  }
  // Reads N bytes, at most 8, as a little-endian number extended with zeros: 2C 01 gives 0x012C,
  // or 300. Signed callers narrow the result themselves to get the sign back.
  template <size_t N>
  uint64_t Fixed() {
    Need(N);
    uint64_t v = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&v, in_.data() + pos_, N);
    } else {
      for (size_t i = 0; i < N; ++i) v |= uint64_t{in_[pos_ + i]} << (8 * i);
    }
    pos_ += N;
    return v;
  }
  int32_t Int32() { return static_cast<int32_t>(static_cast<uint32_t>(Fixed<4>())); }
  // A count that must not be negative and cannot exceed what the remaining bytes can hold at
  // `minBytesEach` bytes an item.
  size_t Count(const char* what, size_t minBytesEach) {
    size_t offset = pos_;
    int32_t count = Int32();
    if (count < 0) Fail(std::string("a negative ") + what + " (" + std::to_string(count) + ")", offset);
    // Dividing avoids an overflowing product. Callers that pass 0 get no such bound, because a few
    // bytes of null run can stand for many elements; they check the count against their own limits
    // later.
    if (minBytesEach > 0 && static_cast<size_t>(count) > Left() / minBytesEach) {
      Fail(std::string("a ") + what + " of " + std::to_string(count) + " is more than the " + std::to_string(Left()) +
               " bytes left can hold",
           offset);
    }
    return static_cast<size_t>(count);
  }

  // A length-prefixed UTF-8 string, as a view into the input. A string equal to `known` (valid UTF-8)
  // needs no check of its own.
  // needs no check of its own; `same` (when given) is cleared unless the string is `known`.
  std::string_view StringView(std::string_view known = {}, bool* same = nullptr) {
    size_t offset = pos_;
    std::string_view text = StringBytes();
    if (text == known) return text;
    if (same) *same = false;
    if (!IsValidUtf8(reinterpret_cast<const uint8_t*>(text.data()), text.size())) {
      Fail("a string that is not valid UTF-8", offset);
    }
    return text;
  }

  // The bytes of a length-prefixed string, not yet checked as UTF-8.
  std::string_view StringBytes() {
    size_t offset = pos_;
    uint32_t length = 0;
    // Seven bits per byte, lowest first, with the high bit set while more follow: AC 02 is 0x2C +
    // (2 << 7) = 300.
    for (int shift = 0;; shift += 7) {
      uint8_t b = Byte();
      // The fifth byte may add only bits 28 to 30 and may not ask for a sixth, so the length stays
      // below 2^31 and the loop ends after five bytes at most.
      if (shift == 28 && (b & 0xF8) != 0) Fail("a string length beyond 2^31", offset);
      length |= uint32_t{b & 0x7Fu} << shift;
      if ((b & 0x80) == 0) break;
    }
    if (length > Left()) {
      Fail("a string of " + std::to_string(length) + " bytes with " + std::to_string(Left()) + " bytes left", offset);
    }
    const uint8_t* data = in_.data() + pos_;
    pos_ += length;
    return std::string_view(reinterpret_cast<const char*>(data), length);
  }

  int32_t ReadHeader() {
    if (Byte() != static_cast<uint8_t>(NrbfRecordType::SerializedStreamHeader)) {
      Fail("the message does not start with a stream header", 0);
    }
    int32_t rootId = Int32();
    Int32();  // the header id: only remoting messages use it
    size_t versionOffset = pos_;
    int32_t major = Int32();
    int32_t minor = Int32();
    if (major != 1 || minor != 0) {
      Fail("format version " + std::to_string(major) + "." + std::to_string(minor) + ", expected 1.0", versionOffset);
    }
    // The root id follows the record type byte, hence offset 1. Finish reports an undefined root
    // at the same place.
    if (rootId == 0) Fail("the header names no root object", 1);
    return rootId;
  }

  // Libraries count here as well as objects, so a message made of library records alone is bounded
  // too. Exactly maxObjects are accepted, and the next one fails.
  void CountObject(size_t offset) {
    if (++objectCount_ > options_.limits.maxObjects) {
      Fail("more than " + std::to_string(options_.limits.maxObjects) + " objects", offset);
    }
  }

  void ReadLibrary() {
    // The type byte has been consumed already, so the record starts one byte back.
    size_t offset = pos_ - 1;
    CountObject(offset);
    int32_t id = Int32();
    std::string_view name = StringView();
    // The id maps to the position the name is about to take, so the push below must follow
    // directly.
    if (!libraryIds_.Insert(id, static_cast<uint32_t>(libraries_.size()))) {
      Fail("library id " + std::to_string(id) + " is defined twice", offset);
    }
    libraries_.push_back(name);
  }

  // Unlike an object reference, a library id is resolved at once, so its record must come before
  // the class that uses it.
  std::string_view Library(size_t offset) {
    int32_t id = Int32();
    const uint32_t* found = libraryIds_.Lookup(id);
    if (!found) Fail("library id " + std::to_string(id) + " is not defined before its use", offset);
    return libraries_[*found];
  }

  // Counts the object and claims its id; the object is built in place by the caller.
  NewRecord NewObject(int32_t id, NrbfObjectKind kind, size_t offset) {
    CountObject(offset);
    if (id == 0) Fail("object id 0", offset);
    // Taken before Emplace appends, so it is the new object's own position.
    auto index = static_cast<uint32_t>(message_.Objects().size());
    NrbfObject& object = message_.Emplace(kind);
    object.offset = offset;
    if (!ids_.Insert(id, index)) Fail("object id " + std::to_string(id) + " is defined twice", offset);
    return {object, index};
  }

  // `known`, a type the record is likely to hold, spares checking its name; `same` (when given) is
  // cleared unless the type is `known`.
  TypeView ReadTypeInfo(NrbfBinaryType binaryType, size_t offset, const NrbfMemberType* known = nullptr,
                        bool* same = nullptr) {
    std::string_view knownName = known ? std::string_view(known->className) : std::string_view();
    TypeView type = ReadTypeInfoOf(binaryType, offset, knownName, same);
    // known is dereferenced here, so a caller that passes same must pass known as well. Once same
    // is false nothing is left to compare.
    if (same && *same) {
      // A class name read was compared as it was read; a type without one must know none either.
      bool named = binaryType == NrbfBinaryType::SystemClass || binaryType == NrbfBinaryType::Class;
      *same = type.binaryType == known->binaryType && type.primitive == known->primitive &&
              type.libraryName == known->libraryName && (named || known->className.empty());
    }
    return type;
  }

  // Reads what follows a binary type: one byte for a primitive or primitive array, a name for a
  // system class, a name and a library id for a class. The other binary types carry nothing more.
  TypeView ReadTypeInfoOf(NrbfBinaryType binaryType, size_t offset, std::string_view knownName, bool* same) {
    TypeView type;
    type.binaryType = binaryType;
    switch (binaryType) {
      case NrbfBinaryType::Primitive:
      case NrbfBinaryType::PrimitiveArray: {
        uint8_t primitive = Byte();
        if (!IsValidPrimitive(primitive)) Fail("primitive type " + std::to_string(primitive) + " is not valid", offset);
        type.primitive = static_cast<NrbfPrimitive>(primitive);
        break;
      }
      case NrbfBinaryType::SystemClass:
        type.className = StringView(knownName, same);
        break;
      case NrbfBinaryType::Class:
        type.className = StringView(knownName, same);
        type.libraryName = Library(offset);
        break;
      default:
        break;
    }
    return type;
  }

  NrbfBinaryType BinaryType(size_t offset) {
    uint8_t type = Byte();
    // Checked before the cast, so the switches on the result see only values within the enum's
    // range.
    if (type > static_cast<uint8_t>(NrbfBinaryType::PrimitiveArray)) {
      Fail("binary type " + std::to_string(type) + " is not valid", offset);
    }
    return static_cast<NrbfBinaryType>(type);
  }

  // The types records are made of are read here, the others out of line.
  NrbfValue Primitive(NrbfPrimitive type, size_t offset) {
    switch (type) {
      case NrbfPrimitive::Boolean:
        return NrbfValue::Boolean(Byte() != 0);
      case NrbfPrimitive::Int32:
        return NrbfValue::Int32(static_cast<int32_t>(Fixed<4>()));
      case NrbfPrimitive::UInt32:
      case NrbfPrimitive::Single:
        return NrbfValue::Raw(type, Fixed<4>());
      case NrbfPrimitive::Int64:
      case NrbfPrimitive::UInt64:
      case NrbfPrimitive::Double:
      case NrbfPrimitive::TimeSpan:
        return NrbfValue::Raw(type, Fixed<8>());
      case NrbfPrimitive::DateTime: {
        uint64_t bits = Fixed<8>();
        CheckDateTime(bits, offset);
        return NrbfValue::DateTime(bits);
      }
      default:
        return OtherPrimitive(type, offset);
    }
  }

  [[gnu::noinline]] NrbfValue OtherPrimitive(NrbfPrimitive type, size_t offset) {
    switch (type) {
      case NrbfPrimitive::Byte:
        return NrbfValue::Byte(Byte());
      case NrbfPrimitive::SByte:
        return NrbfValue::SByte(static_cast<int8_t>(Byte()));
      case NrbfPrimitive::Int16:
        return NrbfValue::Int16(static_cast<int16_t>(Fixed<2>()));
      case NrbfPrimitive::UInt16:
        return NrbfValue::UInt16(static_cast<uint16_t>(Fixed<2>()));
      case NrbfPrimitive::Char:
        return Char(offset);
      case NrbfPrimitive::Decimal: {
        std::string text(StringView());
        // AddDecimal does not know where the text stood, so its error is raised again with an
        // offset into the input.
        try {
          return message_.AddDecimal(std::move(text));
        } catch (const NrbfError& error) {
          Fail(error.Reason(), offset);
        }
      }
      default:
        break;
    }
    Fail("no value is of primitive type " + std::string(NrbfPrimitiveName(type)), offset);
  }

  // The low 62 bits hold the ticks and the top two the kind. The masked value cannot be negative,
  // so only the upper limit needs a test.
  void CheckDateTime(uint64_t bits, size_t offset) const {
    auto ticks = static_cast<int64_t>(bits & 0x3FFFFFFFFFFFFFFFull);
    if (ticks > kNrbfMaxDateTimeTicks) Fail("a DateTime of " + std::to_string(ticks) + " ticks", offset);
  }

  // One UTF-8 encoded UTF-16 code unit, as .NET's BinaryReader.ReadChar reads it.
  NrbfValue Char(size_t offset) {
    uint8_t first = Byte();
    if (first < 0x80) return NrbfValue::Char(first);
    // Only two- and three-byte forms are taken: a four-byte one encodes a code point above U+FFFF,
    // which needs two UTF-16 units.
    size_t extra = (first & 0xE0) == 0xC0 ? 1 : (first & 0xF0) == 0xE0 ? 2 : 0;
    if (extra == 0) Fail("a Char that is not one UTF-16 unit of UTF-8", offset);
    Need(extra);
    // Steps back to the lead byte, which is already consumed, so that the whole sequence is
    // checked. E2 82 AC then gives 0x2000 | 0x80 | 0x2C = 0x20AC. IsValidUtf8 refuses surrogates,
    // so a lone one fails here.
    const uint8_t* s = in_.data() + pos_ - 1;
    if (!IsValidUtf8(s, extra + 1)) Fail("a Char that is not valid UTF-8", offset);
    uint32_t cp = extra == 1 ? ((first & 0x1Fu) << 6) | (s[1] & 0x3Fu)
                             : ((first & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu);
    pos_ += extra;
    return NrbfValue::Char(static_cast<char16_t>(cp));
  }

  // A value that stands as a record of its own: member or element `slot` of object `owner`, whose declared
  // type is looked up afresh after a nested read, since reading adds objects and moves the owner.
  // `nullRun` is where a null run's length goes for array elements; members take no null runs.
  NrbfValue Nested(uint32_t owner, uint32_t slot, size_t depth, size_t* nullRun) {
    // Goes round again only after a library record, since those may stand in front of the value
    // they serve.
    for (;;) {
      size_t offset = pos_;
      uint8_t type = Byte();
      switch (static_cast<NrbfRecordType>(type)) {
        case NrbfRecordType::BinaryLibrary:
          ReadLibrary();
          continue;
        case NrbfRecordType::ObjectNull:
          return NrbfValue::Null();
        case NrbfRecordType::ObjectNullMultiple256:
        case NrbfRecordType::ObjectNullMultiple: {
          if (!nullRun) Fail("a run of nulls among a class's members", offset);
          size_t count =
              type == static_cast<uint8_t>(NrbfRecordType::ObjectNullMultiple256) ? Byte() : Count("null run", 0);
          // ReadElements takes a run of 0 to mean that a single value was read, so an empty run
          // must not get through.
          if (count == 0) Fail("a run of zero nulls", offset);
          *nullRun = count;
          return NrbfValue::Null();
        }
        case NrbfRecordType::MemberReference: {
          int32_t id = Int32();
          fixups_.push_back({owner, slot, id, offset});
          // A placeholder until Finish overwrites it. If the id turns out to be undefined Finish
          // throws, so no placeholder is left in a returned message.
          return NrbfValue::Object(NrbfRef{NrbfMessage::kNoObject});
        }
        case NrbfRecordType::MemberPrimitiveTyped: {
          // A typed primitive is a boxed value, so it can fill only a slot declared as object.
          // Slots declared primitive have no record around their value and do not come through
          // here in ReadMembers.
          if (SlotType(owner, slot).binaryType != NrbfBinaryType::Object) {
            Fail("a primitive value where the declared type is no object type", offset);
          }
          uint8_t primitive = Byte();
          if (!IsValidPrimitive(primitive))
            Fail("primitive type " + std::to_string(primitive) + " is not valid", offset);
          return Primitive(static_cast<NrbfPrimitive>(primitive), offset);
        }
        case NrbfRecordType::ClassWithId:
        case NrbfRecordType::SystemClassWithMembers:
        case NrbfRecordType::ClassWithMembers:
        case NrbfRecordType::SystemClassWithMembersAndTypes:
        case NrbfRecordType::ClassWithMembersAndTypes:
        case NrbfRecordType::BinaryObjectString:
        case NrbfRecordType::BinaryArray:
        case NrbfRecordType::ArraySinglePrimitive:
        case NrbfRecordType::ArraySingleObject:
        case NrbfRecordType::ArraySingleString: {
          // Each level costs several native stack frames through ReadObject and ReadMembers or
          // ReadElements, so this limit is what bounds the recursion. Top-level records are depth
          // 0.
          if (depth + 1 > options_.limits.maxDepth) {
            Fail("records nest deeper than " + std::to_string(options_.limits.maxDepth), offset);
          }
          uint32_t index = ReadObject(type, offset, depth + 1, true);
          // Checked after the read, because the object's kind and class are known only then.
          // References get the same check in Finish.
          if (!NrbfObjectFits(SlotType(owner, slot), message_.Objects()[index])) {
            Fail("the " + RecordName(type) + " does not fit the declared type", offset);
          }
          return NrbfValue::Object(NrbfRef{index});
        }
        default:
          Fail(RecordName(type) + " cannot stand where a value is expected", offset);
      }
    }
  }

  // Returns the object's index in the message. The two flags given to ReadClass say whether the
  // record carries member types and whether it names a library. isInline matters to class records
  // only.
  uint32_t ReadObject(uint8_t type, size_t offset, size_t depth, bool isInline) {
    switch (static_cast<NrbfRecordType>(type)) {
      case NrbfRecordType::ClassWithId:
        return ReadClassWithId(offset, depth, isInline);
      case NrbfRecordType::SystemClassWithMembers:
        return ReadClass(offset, depth, isInline, false, false);
      case NrbfRecordType::ClassWithMembers:
        return ReadClass(offset, depth, isInline, false, true);
      case NrbfRecordType::SystemClassWithMembersAndTypes:
        return ReadClass(offset, depth, isInline, true, false);
      case NrbfRecordType::ClassWithMembersAndTypes:
        return ReadClass(offset, depth, isInline, true, true);
      case NrbfRecordType::BinaryObjectString: {
        int32_t id = Int32();
        std::string_view text = StringView();
        NewRecord record = NewObject(id, NrbfObjectKind::String, offset);
        record.object.text.assign(text);
        return record.index;
      }
      case NrbfRecordType::BinaryArray:
        return ReadBinaryArray(offset, depth);
      case NrbfRecordType::ArraySinglePrimitive: {
        int32_t id = Int32();
        size_t length = Count("array length", 0);
        uint8_t primitive = Byte();
        if (!IsValidPrimitive(primitive)) Fail("primitive type " + std::to_string(primitive) + " is not valid", offset);
        auto elementType = static_cast<NrbfPrimitive>(primitive);
        // Read before the object is created, as the bytes left in the input must first prove that
        // the claimed length is possible.
        std::span<const uint8_t> raw = ReadRaw(elementType, length, offset);
        NewRecord record = NewObject(id, NrbfObjectKind::PrimitiveArray, offset);
        record.object.elementType.binaryType = NrbfBinaryType::Primitive;
        record.object.elementType.primitive = elementType;
        KeepRaw(record.object, raw);
        return record.index;
      }
      case NrbfRecordType::ArraySingleObject:
      case NrbfRecordType::ArraySingleString: {
        int32_t id = Int32();
        size_t length = Count("array length", 0);
        NewRecord record = NewObject(id, NrbfObjectKind::ObjectArray, offset);
        // Must be set before the elements are read, since Nested looks up the declared type
        // through SlotType.
        record.object.elementType.binaryType = type == static_cast<uint8_t>(NrbfRecordType::ArraySingleString)
                                                   ? NrbfBinaryType::String
                                                   : NrbfBinaryType::Object;
        ReadElements(record.index, length, depth, offset);
        return record.index;
      }
      default:
        Fail(RecordName(type) + " is no object", offset);
    }
  }

  // Takes its class from an earlier class record, named by that object's id, and shares its
  // pointer, so only the member values follow. allowClass is not asked again: the class was put to
  // it when it was first read.
  uint32_t ReadClassWithId(size_t offset, size_t depth, bool isInline) {
    int32_t id = Int32();
    int32_t metadataId = Int32();
    const uint32_t* found = ids_.Lookup(metadataId);
    if (!found) Fail("class metadata id " + std::to_string(metadataId) + " is not defined before", offset);
    // Copied out because NewObject inserts an id, which can grow the table and leave found
    // dangling.
    uint32_t metadata = *found;
    if (message_.Objects()[metadata].kind != NrbfObjectKind::Class) {
      Fail("class metadata id " + std::to_string(metadataId) + " names no class record", offset);
    }
    NewRecord record = NewObject(id, NrbfObjectKind::Class, offset);
    // Looked up again: adding the object may have moved the metadata's object.
    record.object.cls = message_.Objects()[metadata].cls;
    record.object.isValueType = isInline;
    hasValueTypes_ = hasValueTypes_ || isInline;
    ReadMembers(record.index, depth);
    return record.index;
  }

  // The known class equal to the record just read, or null.
  const NrbfClassPtr* KnownClass(std::string_view name, std::string_view libraryName, bool withTypes) const {
    // Compares against members_, so it must run before the next class record replaces them. Sizes
    // and flags come first, which settles most mismatches without comparing strings.
    for (const NrbfClassPtr& known : options_.knownClasses) {
      if (known->name.size() != name.size() || known->members.size() != members_.size() ||
          known->hasMemberTypes != withTypes || known->name != name || known->libraryName != libraryName) {
        continue;
      }
      bool same = true;
      for (size_t i = 0; same && i < members_.size(); ++i) {
        same = known->members[i].name == members_[i].name && members_[i].type.Matches(known->members[i].type);
      }
      if (same) return &known;
    }
    return nullptr;
  }

  // A known class of that name and member count: its strings are what the record most likely holds.
  const NrbfClassPtr* LikelyClass(std::string_view name, size_t memberCount) const {
    for (const NrbfClassPtr& known : options_.knownClasses) {
      if (known->name == name && (memberCount == kAnyCount || known->members.size() == memberCount)) return &known;
    }
    return nullptr;
  }

  uint32_t ReadClass(size_t offset, size_t depth, bool isInline, bool withTypes, bool withLibrary) {
    int32_t id = Int32();
    size_t nameOffset = pos_;
    std::string_view name = StringBytes();
    // The record is compared with a likely known class while it is read, so a known class costs one pass.
    const NrbfClassPtr* likelyPtr = LikelyClass(name, kAnyCount);
    // A name equal to a known class's name needs no check of its own, so only an unmatched one is
    // tested.
    if (!likelyPtr && !IsValidUtf8(reinterpret_cast<const uint8_t*>(name.data()), name.size())) {
      Fail("a string that is not valid UTF-8", nameOffset);
    }
    // At least one byte per member, the length prefix of its name, which bounds the resize below
    // by the input's size.
    size_t count = Count("member count", 1);
    // The first match went by name alone, and several known classes may share a name. If none has
    // this many members the pointer becomes null and the record is read without a comparison.
    if (likelyPtr && (*likelyPtr)->members.size() != count) likelyPtr = LikelyClass(name, count);
    const NrbfClass* likely = likelyPtr ? likelyPtr->get() : nullptr;
    // The running verdict on whether the record equals likely, cleared at the first difference.
    // Both have the same member count by now, so likely's members can be indexed with i.
    bool same = likely && likely->hasMemberTypes == withTypes;
    // The vector is shared by all class records, and one nested in this record's members
    // overwrites it. Nothing may read it once ReadMembers has started.
    members_.resize(count);
    for (size_t i = 0; i < count; ++i) {
      members_[i].name = StringView(likely ? std::string_view(likely->members[i].name) : std::string_view(), &same);
      members_[i].type = TypeView{};
    }
    if (withTypes) {
      // The binary types of all members come first, one byte each, then the further details of all
      // members, hence two loops. For an Int32 and a String member the order is Primitive, String,
      // and then the one byte that says Int32.
      Need(count);
      for (MemberView& member : members_) member.type.binaryType = BinaryType(offset);
      for (size_t i = 0; i < count; ++i) {
        const NrbfMemberType* known = likely ? &likely->members[i].type : nullptr;
        members_[i].type = ReadTypeInfo(members_[i].type.binaryType, offset, known, same ? &same : nullptr);
      }
    } else {
      // Without types in the record each member holds the default TypeView, so the known class
      // must hold the same for its members to match.
      for (size_t i = 0; same && i < count; ++i) same = members_[i].type.Matches(likely->members[i].type);
    }
    std::string_view libraryName;
    if (withLibrary) {
      libraryName = Library(offset);
      // A library named "" would read back as a system class.
      if (libraryName.empty()) Fail("a class in a library with an empty name", offset);
    }
    // Asked before the class is built or its object added, and for known classes too. When no
    // callback is set, each class is accepted.
    if (options_.allowClass && !options_.allowClass(name, libraryName)) {
      Fail("class " + std::string(name) + " is not allowed here", offset);
    }
    same = same && likely->libraryName == libraryName;
    NrbfClassPtr cls;
    if (same) {
      // Sharing the known pointer avoids copying any names. The branch below still searches in
      // full, because another known class with the same name may match where the likely one
      // differed.
      cls = *likelyPtr;
    } else if (const NrbfClassPtr* known = KnownClass(name, libraryName, withTypes)) {
      cls = *known;
    } else {
      // Copies the names out of the input, so the class does not depend on the caller's buffer.
      auto built = std::make_shared<NrbfClass>();
      built->name = name;
      built->libraryName = libraryName;
      built->hasMemberTypes = withTypes;
      built->members.reserve(members_.size());
      for (const MemberView& member : members_) built->members.push_back({std::string(member.name), member.type.Type()});
      cls = std::move(built);
    }
    NewRecord record = NewObject(id, NrbfObjectKind::Class, offset);
    record.object.cls = std::move(cls);
    record.object.isValueType = isInline;
    hasValueTypes_ = hasValueTypes_ || isInline;
    // The object has its id and its class by now, so a record nested in its members can already
    // name it as class metadata.
    ReadMembers(record.index, depth);
    return record.index;
  }

  void ReadMembers(uint32_t index, size_t depth) {
    // The class outlives every move of its object, which holds it.
    const NrbfClass* cls = message_.Objects()[index].cls.get();
    size_t count = cls->members.size();
    // Collected in a local because nested reads add objects and may move this one. The object's
    // own values stay empty until the end, and out stays valid because the local is not resized
    // again.
    NrbfValues values;
    values.resize(count);
    NrbfValue* out = values.data();
    for (size_t i = 0; i < count; ++i) {
      // Without member types each member counts as object, so its value must be a record of its
      // own. SlotType applies the same rule, and the two must agree.
      const NrbfMemberType& type = cls->hasMemberTypes ? cls->members[i].type : objectType_;
      if (type.binaryType == NrbfBinaryType::Primitive) {
        out[i] = Primitive(type.primitive, pos_);
      } else {
        out[i] = Nested(index, static_cast<uint32_t>(i), depth, nullptr);
      }
    }
    message_.GetMutable(NrbfRef{index}).values = std::move(values);
  }

  void CountElements(size_t count, size_t offset) {
    // One budget for all arrays of the message together. arrayElements_ never exceeds the limit,
    // so the subtraction cannot wrap, while adding the count first could.
    if (count > options_.limits.maxArrayElements - arrayElements_) {
      Fail("more than " + std::to_string(options_.limits.maxArrayElements) + " array elements", offset);
    }
    arrayElements_ += count;
  }

  // Checks `length` elements of `type` at the read position and steps over them; returns their bytes.
  std::span<const uint8_t> ReadRaw(NrbfPrimitive type, size_t length, size_t offset) {
    size_t size = NrbfPrimitiveSize(type);
    // Must come before the division below, which would otherwise divide by zero.
    if (size == 0) Fail("arrays of " + std::string(NrbfPrimitiveName(type)) + " are not supported", offset);
    // Divides rather than multiplies, so length * size is computed only once it is known to fit in
    // the input.
    if (length > Left() / size) {
      Fail("an array of " + std::to_string(length) + " values of " + std::to_string(size) + " bytes with " +
               std::to_string(Left()) + " bytes left",
           offset);
    }
    CountElements(length, offset);
    std::span<const uint8_t> raw = in_.subspan(pos_, length * size);
    if (type == NrbfPrimitive::DateTime) {
      for (size_t i = 0; i < length; ++i) {
        uint64_t bits = 0;
        for (size_t b = 0; b < 8; ++b) bits |= uint64_t{raw[i * 8 + b]} << (8 * b);
        // pos_ has not moved yet, so the offset points at the element itself: the third DateTime
        // is at pos_ + 16.
        CheckDateTime(bits, pos_ + i * size);
      }
    }
    pos_ += raw.size();
    return raw;
  }

  static void KeepRaw(NrbfObject& object, std::span<const uint8_t> raw) {
    object.raw.assign(raw.begin(), raw.end());
    // Any nonzero byte is true, as in Primitive, and is stored as 1 so that equal arrays have
    // equal bytes. The element type must be set before this call.
    if (object.elementType.primitive == NrbfPrimitive::Boolean) {
      for (uint8_t& b : object.raw) b = b != 0 ? 1 : 0;
    }
  }

  void ReadElements(uint32_t index, size_t length, size_t depth, size_t offset) {
    CountElements(length, offset);
    // An element takes at least one byte unless it is part of a null run, so a claimed length alone
    // reserves no more than the bytes left.
    NrbfValues values;
    values.reserve(std::min(length, Left()));
    while (values.size() < length) {
      size_t run = 0;
      size_t at = pos_;
      // The current size is the index the value will get, and a fixup made inside Nested relies on
      // that.
      NrbfValue value = Nested(index, static_cast<uint32_t>(values.size()), depth, &run);
      if (run == 0) {
        values.push_back(value);
        continue;
      }
      // With a length of 5 and two elements read, a run of 3 fills the array and a run of 4 fails.
      if (run > length - values.size()) {
        Fail("a run of " + std::to_string(run) + " nulls with " + std::to_string(length - values.size()) +
                 " elements left",
             at);
      }
      // Adds the whole run, including the null that Nested returned, so that value is not pushed
      // as well.
      values.resize(values.size() + run);
    }
    message_.GetMutable(NrbfRef{index}).values = std::move(values);
  }

  uint32_t ReadBinaryArray(size_t offset, size_t depth) {
    int32_t id = Int32();
    uint8_t kindByte = Byte();
    if (kindByte > static_cast<uint8_t>(NrbfArrayKind::RectangularOffset)) {
      Fail("array kind " + std::to_string(kindByte) + " is not valid", offset);
    }
    auto kind = static_cast<NrbfArrayKind>(kindByte);
    size_t rankOffset = pos_;
    int32_t rank = Int32();
    bool rectangular = kind == NrbfArrayKind::Rectangular || kind == NrbfArrayKind::RectangularOffset;
    // Only the rectangular kinds may have more than one dimension. The test for less than 1 comes
    // first, as the cast would turn a negative rank into a huge one.
    if (rank < 1 || static_cast<size_t>(rank) > kMaxRank || (!rectangular && rank != 1)) {
      Fail("an array of kind " + std::to_string(kindByte) + " and rank " + std::to_string(rank), rankOffset);
    }
    auto dimensions = static_cast<size_t>(rank);
    std::array<int32_t, kMaxRank> lengths{};
    std::array<int32_t, kMaxRank> lowerBounds{};
    size_t total = 1;
    for (size_t i = 0; i < dimensions; ++i) {
      lengths[i] = static_cast<int32_t>(Count("array length", 0));
      // Held at one more than the limit, so that the product does not keep growing over many
      // dimensions yet is still seen as too large. With a limit of 1000, lengths 100 and 100
      // become 1001 and are refused, while a further length of 0 still gives an empty array.
      total = std::min(total * static_cast<size_t>(lengths[i]), options_.limits.maxArrayElements + 1);
    }
    bool hasLowerBounds = kind == NrbfArrayKind::SingleOffset || kind == NrbfArrayKind::JaggedOffset ||
                          kind == NrbfArrayKind::RectangularOffset;
    if (hasLowerBounds) {
      // The lower bounds follow after all the lengths. They may be negative, and they play no part
      // in the element count.
      for (size_t i = 0; i < dimensions; ++i) lowerBounds[i] = Int32();
    }
    NrbfBinaryType binaryType = BinaryType(offset);
    TypeView elementType = ReadTypeInfo(binaryType, offset);
    bool primitive = binaryType == NrbfBinaryType::Primitive;
    std::span<const uint8_t> raw;
    if (primitive) raw = ReadRaw(elementType.primitive, total, offset);
    NewRecord record =
        NewObject(id, primitive ? NrbfObjectKind::PrimitiveArray : NrbfObjectKind::ObjectArray, offset);
    NrbfObject& object = record.object;
    object.arrayKind = kind;
    // A plain single dimension keeps no shape: its length is its element count.
    if (kind != NrbfArrayKind::Single) object.lengths.assign(lengths.begin(), lengths.begin() + rank);
    if (hasLowerBounds) object.lowerBounds.assign(lowerBounds.begin(), lowerBounds.begin() + rank);
    object.elementType = elementType.Type();
    if (primitive) {
      KeepRaw(object, raw);
    } else {
      // Nested records can move the objects, so object must not be used after this call.
      // Everything the elements depend on has been set above.
      ReadElements(record.index, total, depth, offset);
    }
    return record.index;
  }

  // The declared type of a member or element, used by both Nested and Finish. For an array the
  // result lies inside the object itself, so do not keep it while objects are added.
  const NrbfMemberType& SlotType(uint32_t ownerIndex, uint32_t slot) const {
    const NrbfObject& owner = message_.Objects()[ownerIndex];
    if (owner.kind == NrbfObjectKind::Class) {
      return owner.cls->hasMemberTypes ? owner.cls->members[slot].type : objectType_;
    }
    return owner.elementType;
  }

  void Finish(int32_t rootId) {
    // By now each owner's values are in place and no more objects are added, so indexes and slots
    // are final.
    for (const Fixup& fixup : fixups_) {
      const uint32_t* found = ids_.Lookup(fixup.id);
      if (!found) {
        Fail("a reference to object id " + std::to_string(fixup.id) + ", which the message never defines",
             fixup.offset);
      }
      if (!NrbfObjectFits(SlotType(fixup.owner, fixup.slot), message_.Objects()[*found])) {
        Fail("a reference to object id " + std::to_string(fixup.id) + ", which does not fit the declared type",
             fixup.offset);
      }
      message_.GetMutable(NrbfRef{fixup.owner}).values[fixup.slot] = NrbfValue::Object(NrbfRef{*found});
    }
    const uint32_t* root = ids_.Lookup(rootId);
    if (!root) Fail("the root object id " + std::to_string(rootId) + " is never defined", 1);
    message_.SetRoot(NrbfRef{*root});
    // Must follow the fixups: the walk indexes objects by reference, and a placeholder has no
    // object behind it.
    if (hasValueTypes_) CheckValueTypeCycles();
  }

  // A value type holds its members by value, so one that reaches itself through other value types would
  // be infinitely large; .NET cannot build it and a mapper walking it would not stop.
  void CheckValueTypeCycles() {
    const std::vector<NrbfObject>& objects = message_.Objects();
    // kOpen marks the objects on the current path and kDone those fully walked. Meeting an open
    // one closes a cycle, while meeting a done one only means that two paths share it.
    enum : uint8_t { kNew, kOpen, kDone };
    std::vector<uint8_t> state(objects.size(), kNew);
    // Pairs of an object and the next of its values to visit. An explicit stack keeps a long chain
    // of references from using up the native one.
    std::vector<std::pair<uint32_t, uint32_t>> stack;
    for (uint32_t start = 0; start < objects.size(); ++start) {
      if (!objects[start].isValueType || state[start] != kNew) continue;
      state[start] = kOpen;
      stack.emplace_back(start, 0);
      while (!stack.empty()) {
        // These refer into the stack's top entry, so next must be advanced before the emplace_back
        // below, which can move the entries. Neither may be used after it.
        auto& [node, next] = stack.back();
        const NrbfValues& values = objects[node].values;
        if (next == values.size()) {
          state[node] = kDone;
          stack.pop_back();
          continue;
        }
        const NrbfValue& value = values[next++];
        if (!value.IsObject()) continue;
        uint32_t target = value.Ref().index;
        // Arrays, strings and classes not read inline are held by reference, so a path ends there
        // and a loop through them is allowed.
        if (!objects[target].isValueType || state[target] == kDone) continue;
        if (state[target] == kOpen) Fail("a value-type object contains itself", objects[target].offset);
        state[target] = kOpen;
        stack.emplace_back(target, 0);
      }
    }
  }

  // Above any member count a record can hold, since Count returns at most 2^31 - 1.
  static constexpr size_t kAnyCount = ~size_t{0};

  std::span<const uint8_t> in_;
  const NrbfReadOptions& options_;
  size_t pos_ = 0;
  NrbfMessage message_;
  IdTable ids_;
  IdTable libraryIds_;
  // Views into the input, found through the indexes stored in libraryIds_.
  std::vector<std::string_view> libraries_;
  std::vector<Fixup> fixups_;
  // The class record being read; kept so that each record reuses its room.
  std::vector<MemberView> members_;
  size_t objectCount_ = 0;
  size_t arrayElements_ = 0;
  // Set by the first inline class record. Without one, Finish skips the cycle walk.
  bool hasValueTypes_ = false;
  // A member rather than a temporary, because SlotType returns a reference to it.
  const NrbfMemberType objectType_ = NrbfMemberType::Object();
};

}  // namespace

NrbfReader::NrbfReader(NrbfReadOptions options) : options_(std::move(options)) {}

// Keeps nothing between calls. The temporary parser refers to options_ and the bytes only while
// Run is working.
NrbfMessage NrbfReader::Read(std::span<const uint8_t> bytes, size_t* messageLength) const {
  return Parser(bytes, options_).Run(messageLength);
}

}  // namespace velkora
