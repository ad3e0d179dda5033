/*
 * Turns an object graph into bytes with a work queue: Run writes the header, then takes objects
 * off the queue, and WriteValue adds a class or array object when its first reference is written.
 * Ids come from one counter at the moment something is met, so the order of LookUp, NextId and
 * LibraryId calls is itself part of the output. Bytes pass through Take, which also tracks the
 * simulated stream capacity, so how writes are cut up matters too. An Emitter lives for one call,
 * while the buffers it fills belong to the NrbfWriter and are reused. The public methods at the
 * end run an Emitter and then pad or encode what it left.
 */
#include "platform/serial/nrbf_writer.h"

#include "platform/serial/base64.h"
#include "platform/serial/nrbf_record_type.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

namespace velkora {

namespace {

// BinaryFormatter writes primitive arrays of these types as raw bytes, in pieces of this many bytes
// (one write call each); Byte arrays go out in one call, DateTime and TimeSpan arrays value by value.
constexpr size_t kArrayChunkBytes = 4096;
// Strings longer than this go out in several writes; each is small enough that the buffer's growth is
// the same wherever the pieces are cut.
constexpr size_t kStringPieceBytes = 256;
// Value types are written by recursion (WriteClass, WriteValue, WriteClass again), so one that
// contains itself would recurse without end. Reference objects go through the queue and add no
// depth.
constexpr size_t kMaxValueTypeDepth = 64;

// The stream size of the fixed-size primitives other than Boolean (whose byte is normalised), by type.
constexpr std::array<uint8_t, 32> MakeFixedSizes() {
  // A size left at 0 sends WritePrimitive to its switch, which is how Boolean gets its own
  // treatment there.
  std::array<uint8_t, 32> sizes{};
  for (uint8_t type = 0; type < 32; ++type) {
    auto primitive = static_cast<NrbfPrimitive>(type);
    if (primitive != NrbfPrimitive::Boolean) sizes[type] = static_cast<uint8_t>(NrbfPrimitiveSize(primitive));
  }
  return sizes;
}
constexpr std::array<uint8_t, 32> kFixedSizes = MakeFixedSizes();

// The compact array records carry a length but no rank or bounds, so this is the only shape they
// can express. Empty `lengths` also counts: the element count then serves as the length.
bool IsPlainSingle(const NrbfObject& object) {
  return object.arrayKind == NrbfArrayKind::Single && object.lowerBounds.empty() && object.lengths.size() <= 1;
}

bool HasLowerBounds(NrbfArrayKind kind) {
  return kind == NrbfArrayKind::SingleOffset || kind == NrbfArrayKind::JaggedOffset ||
         kind == NrbfArrayKind::RectangularOffset;
}

// The choice changes no byte of the message, only the simulated capacity, because each piece
// counts as one write.
bool IsChunkedArrayType(NrbfPrimitive type) {
  switch (type) {
    case NrbfPrimitive::Boolean:
    case NrbfPrimitive::SByte:
    case NrbfPrimitive::Int16:
    case NrbfPrimitive::UInt16:
    case NrbfPrimitive::Int32:
    case NrbfPrimitive::UInt32:
    case NrbfPrimitive::Int64:
    case NrbfPrimitive::UInt64:
    case NrbfPrimitive::Single:
    case NrbfPrimitive::Double:
      return true;
    default:
      return false;
  }
}

}  // namespace

// From capacity 256, a write ending at 300 gives 512, and one ending at 1000 gives exactly 1000.
// From capacity 0, an end of 17 gives 256.
size_t NrbfWriter::GrownCapacity(size_t capacity, size_t end) {
  if (end <= capacity) return capacity;
  size_t grown = std::max<size_t>(end, 256);
  // The first test keeps the doubling from overflowing; past that point the capacity is just what
  // the write needs.
  if (capacity <= std::numeric_limits<size_t>::max() / 2 && grown < capacity * 2) grown = capacity * 2;
  return grown;
}

// Holds references to the writer and the message, so both must outlive it and the message must not
// change while Run is active.
class NrbfWriter::Emitter {
 public:
  Emitter(NrbfWriter& writer, const NrbfMessage& message)
      : w_(writer), message_(message), out_(writer.out_), objects_(message.Objects()) {}

  void Run() {
    size_ = 0;
    // The simulated stream starts afresh for each message, while `out_` keeps its size and old
    // bytes, which are simply overwritten.
    w_.capacity_ = 0;
    w_.ids_.assign(objects_.size(), 0);
    w_.queue_.clear();
    w_.classes_.clear();
    w_.libraries_.clear();
    counter_ = 0;

    uint32_t root = message_.Root().index;
    // LookUp indexes `ids_` without a check of its own, so the root has to be tested first. An
    // empty message fails here as well.
    if (root >= objects_.size()) throw NrbfError("the message has no root object");
    // The counter is still 0, so the root takes id 1, the value the header states as a literal
    // below.
    LookUp(root);
    w_.queue_.push_back(root);

    Byte(static_cast<uint8_t>(NrbfRecordType::SerializedStreamHeader));
    Int32(1);
    Int32(-1);
    Int32(1);
    Int32(0);
    // Indexed rather than iterated, because WriteTopLevel can append to the queue and move its
    // storage. An object is queued once, when it is new, so graphs with cycles still come to an
    // end.
    for (size_t next = 0; next < w_.queue_.size(); ++next) WriteTopLevel(w_.queue_[next]);
    Byte(static_cast<uint8_t>(NrbfRecordType::MessageEnd));
    w_.messageLength_ = size_;
  }

 private:
  // Numbers start at 1, which leaves 0 in `ids_` free to mean "no id yet". The limit is tested
  // before the increment, so the signed counter cannot overflow.
  int32_t NextId() {
    if (counter_ == std::numeric_limits<int32_t>::max()) throw NrbfError("too many objects for 32-bit ids");
    return ++counter_;
  }

  // The formatter's id lookup for a reference object: every lookup takes a number from the counter, even
  // for an object that has its id already, unless it is the very object looked up last; a new object gets
  // the number it took. (A shared comparer referenced a second time leaves a gap in the ids.)
  // Returns whether the object is new.
  bool LookUp(uint32_t index) {
    // For lookups A, B, A, A, C the numbers taken are 1, 2, 3, none and 4: A keeps id 1, C gets 4,
    // and 3 appears nowhere as an id.
    if (index == lastLookUp_) return false;
    int32_t taken = NextId();
    lastLookUp_ = index;
    int32_t& id = w_.ids_[index];
    if (id != 0) return false;
    id = taken;
    return true;
  }

  // Every write goes through here so the simulated MemoryStream grows as the formatter's would.
  uint8_t* Take(size_t n) {
    // One call stands for one write of the formatter. With 250 bytes in a capacity of 256, a
    // single write of 600 grows it to 850, but two of 300 grow it to 550 and then 1100. Merging or
    // splitting calls can therefore change the padding.
    size_t end = size_ + n;
    if (end > w_.capacity_) [[unlikely]] {
      w_.capacity_ = GrownCapacity(w_.capacity_, end);
    }
    if (end > out_.size()) [[unlikely]] {
      // The real storage grows by its own rule, apart from the simulated capacity. It may move
      // here, so a pointer from Take holds only until the next call.
      out_.resize(std::max({end, out_.size() * 2, size_t{4096}}));
    }
    uint8_t* at = out_.data() + size_;
    size_ = end;
    return at;
  }
  void Byte(uint8_t b) { *Take(1) = b; }
  void Bytes(const uint8_t* data, size_t n) {
    uint8_t* at = Take(n);
    // An empty array or string may have a null data pointer, which memcpy must not be given even
    // for zero bytes.
    if (n > 0) std::memcpy(at, data, n);
  }
  // `n` must be 1, 2, 4 or 8, since the default branch copies eight bytes. Both branches store the
  // low byte first, whatever the host's byte order.
  void Fixed(uint64_t bits, size_t n) {
    uint8_t* at = Take(n);
    if constexpr (std::endian::native == std::endian::little) {
      // Constant sizes, so each copy is one move.
      switch (n) {
        case 1:
          *at = static_cast<uint8_t>(bits);
          return;
        case 2:
          std::memcpy(at, &bits, 2);
          return;
        case 4:
          std::memcpy(at, &bits, 4);
          return;
        default:
          std::memcpy(at, &bits, 8);
          return;
      }
    } else {
      for (size_t i = 0; i < n; ++i) at[i] = static_cast<uint8_t>(bits >> (8 * i));
    }
  }
  void Int32(int32_t v) { Fixed(static_cast<uint32_t>(v), 4); }
  void String(std::string_view s) {
    // The length is a signed 32-bit number in the format. The limit also means that five groups of
    // seven bits are enough for `length`.
    if (s.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
      throw NrbfError("a string longer than 2 GiB");
    }
    // The formatter writes the length (7-bit groups, low first) a byte a write, then the text. Writes
    // of up to 256 bytes in all grow the buffer alike however they are cut, so they go out together.
    uint8_t length[5];
    size_t lengthBytes = 0;
    // A length of 300 becomes AC 02: the low seven bits with the continuation bit set, then 300 >>
    // 7 = 2. An empty string still writes one zero byte.
    for (auto rest = static_cast<uint32_t>(s.size());; rest >>= 7) {
      if (rest < 0x80) {
        length[lengthBytes++] = static_cast<uint8_t>(rest);
        break;
      }
      length[lengthBytes++] = static_cast<uint8_t>(rest | 0x80);
    }
    const auto* data = reinterpret_cast<const uint8_t*>(s.data());
    // Once the capacity is at least 256, one doubling adds at least 256 bytes, so a total of this
    // size needs at most one growth step.
    if (lengthBytes + s.size() <= kStringPieceBytes) {
      uint8_t* at = Take(lengthBytes + s.size());
      std::memcpy(at, length, lengthBytes);
      if (!s.empty()) std::memcpy(at + lengthBytes, data, s.size());
      return;
    }
    Bytes(length, lengthBytes);
    // A text of 600 bytes goes out as 256, 256 and 88.
    for (size_t done = 0; done < s.size(); done += kStringPieceBytes) {
      Bytes(data + done, std::min(kStringPieceBytes, s.size() - done));
    }
  }

  // Bounds check for references held in values. Indexes in the queue have passed this or the root
  // check, so WriteTopLevel does without it.
  const NrbfObject& Object(uint32_t index) const {
    if (index >= objects_.size())
      throw NrbfError("a value refers to object " + std::to_string(index) + " of " + std::to_string(objects_.size()) +
                      " in the message");
    return objects_[index];
  }

  // Writes a whole BinaryLibrary record when the name is new, so callers must finish their
  // LibraryId calls before the first byte of their own record.
  int32_t LibraryId(const std::string& name) {
    for (const LibrarySeen& seen : w_.libraries_) {
      if (*seen.name == name) return seen.id;
    }
    int32_t id = NextId();
    // A new library counts as a lookup in between, so the next LookUp takes a number even for the
    // object looked up just before. A library already seen leaves this state alone.
    lastLookUp_ = kNone;
    // Keeps a pointer to the name inside the message rather than a copy; Run clears the list
    // before the next message is written.
    w_.libraries_.push_back({&name, id});
    Byte(static_cast<uint8_t>(NrbfRecordType::BinaryLibrary));
    Int32(id);
    String(name);
    return id;
  }

  // The extra data that follows a type's tag. `libraryId` matters for Class alone, and String,
  // Object and the other array types need nothing more.
  void WriteTypeInfo(const NrbfMemberType& type, int32_t libraryId) {
    switch (type.binaryType) {
      case NrbfBinaryType::Primitive:
      case NrbfBinaryType::PrimitiveArray:
        Byte(static_cast<uint8_t>(type.primitive));
        break;
      case NrbfBinaryType::SystemClass:
        String(type.className);
        break;
      case NrbfBinaryType::Class:
        String(type.className);
        Int32(libraryId);
        break;
      default:
        break;
    }
  }

  static bool IsValidType(const NrbfMemberType& type) {
    // An enum can hold a value outside its named ones, so the range is tested before the tag is
    // relied on.
    if (static_cast<uint8_t>(type.binaryType) > static_cast<uint8_t>(NrbfBinaryType::PrimitiveArray)) return false;
    if (type.binaryType == NrbfBinaryType::Primitive || type.binaryType == NrbfBinaryType::PrimitiveArray) {
      auto primitive = static_cast<uint8_t>(type.primitive);
      return primitive != 0 && primitive != 4 && primitive < static_cast<uint8_t>(NrbfPrimitive::Null);
    }
    // A Class type needs a library name because the name becomes a library record and its id is
    // written with the type.
    return type.binaryType != NrbfBinaryType::Class || !type.libraryName.empty();
  }

  // `id` is positive for a queued object and negative for an inline value type. Either kind can be
  // the one that later ClassWithId records point at.
  void WriteClass(const NrbfObject& object, int32_t id, size_t depth) {
    if (!object.cls) throw NrbfError("a class object without a class");
    const NrbfClass& cls = *object.cls;
    if (object.values.size() != cls.members.size()) {
      throw NrbfError("an object of class " + cls.name + " has " + std::to_string(object.values.size()) +
                      " values for " + std::to_string(cls.members.size()) + " members");
    }
    // The formatter keys metadata by class name; a shared NrbfClass finds itself without comparing names.
    const ClassSeen* first = nullptr;
    // The quick pass by pointer comes first; names are compared only when this NrbfClass object
    // has not been recorded.
    for (const ClassSeen& seen : w_.classes_) {
      if (seen.cls == &cls) {
        first = &seen;
        break;
      }
    }
    for (size_t i = 0; !first && i < w_.classes_.size(); ++i) {
      const ClassSeen& seen = w_.classes_[i];
      if (seen.cls->name == cls.name && seen.cls->libraryName == cls.libraryName) first = &seen;
    }
    // A class with a known name and library but different members is written in full and not
    // recorded. If A with member x comes first, each later A with x and y repeats its metadata,
    // while a later A with x still points back at the first.
    if (first && (first->cls == &cls || *first->cls == cls)) {
      Byte(static_cast<uint8_t>(NrbfRecordType::ClassWithId));
      Int32(id);
      Int32(first->id);
    } else {
      WriteClassMetadata(cls, id);
      // Recorded before the members are written, so an inline value of the same class further down
      // can already refer to it.
      if (!first) w_.classes_.push_back({&cls, id});
    }
    for (size_t i = 0; i < cls.members.size(); ++i) {
      // Without member types the stream declares nothing about the values, so each is treated as
      // Object and a primitive carries its own type byte.
      const NrbfMemberType& type = cls.hasMemberTypes ? cls.members[i].type : objectType_;
      const NrbfValue& value = object.values[i];
      // A shortcut for the common case, with the same result as WriteValue; mismatches fall
      // through to it and get its error message.
      if (type.binaryType == NrbfBinaryType::Primitive && value.IsPrimitive() && value.Primitive() == type.primitive) {
        WritePrimitive(type.primitive, value.Bits());
      } else {
        WriteValue(type, value, depth, Place{&cls, i});
      }
    }
  }

  void WriteClassMetadata(const NrbfClass& cls, int32_t id) {
    int32_t libraryId = 0;
    // Libraries are settled before the class record begins. The object already has its number, so
    // a root of id 1 in a new library gives that library id 2.
    if (!cls.IsSystemClass()) libraryId = LibraryId(cls.libraryName);
    // The shared scratch vector is enough because nothing between filling it and its last use
    // writes another class.
    std::vector<int32_t>& memberLibraries = w_.memberLibraries_;
    memberLibraries.assign(cls.members.size(), 0);
    if (cls.hasMemberTypes) {
      for (size_t i = 0; i < cls.members.size(); ++i) {
        const NrbfMemberType& type = cls.members[i].type;
        if (!IsValidType(type))
          throw NrbfError("member " + cls.members[i].name + " of " + cls.name + " has no valid type");
        if (type.binaryType == NrbfBinaryType::Class) memberLibraries[i] = LibraryId(type.libraryName);
      }
    }
    NrbfRecordType kind = cls.IsSystemClass() ? (cls.hasMemberTypes ? NrbfRecordType::SystemClassWithMembersAndTypes
                                                                    : NrbfRecordType::SystemClassWithMembers)
                                              : (cls.hasMemberTypes ? NrbfRecordType::ClassWithMembersAndTypes
                                                                    : NrbfRecordType::ClassWithMembers);
    Byte(static_cast<uint8_t>(kind));
    Int32(id);
    String(cls.name);
    Int32(static_cast<int32_t>(cls.members.size()));
    for (const NrbfMember& member : cls.members) String(member.name);
    if (cls.hasMemberTypes) {
      // Type tags for all members come first and their extra data after, in two passes, so the
      // loops cannot be merged.
      for (const NrbfMember& member : cls.members) Byte(static_cast<uint8_t>(member.type.binaryType));
      for (size_t i = 0; i < cls.members.size(); ++i) WriteTypeInfo(cls.members[i].type, memberLibraries[i]);
    }
    if (!cls.IsSystemClass()) Int32(libraryId);
  }

  void WritePrimitive(NrbfPrimitive type, uint64_t bits) {
    // The mask keeps the index inside the 32-entry table.
    size_t size = kFixedSizes[static_cast<uint8_t>(type) & 31];
    if (size != 0) {
      Fixed(bits, size);
      return;
    }
    switch (type) {
      case NrbfPrimitive::Boolean:
        Byte(bits != 0 ? 1 : 0);
        return;
      case NrbfPrimitive::Char:
        WriteChar(bits);
        return;
      case NrbfPrimitive::Decimal:
        // The bits alone do not give the number; the message supplies its text, which is written
        // as a string.
        String(message_.DecimalText(NrbfValue::Raw(NrbfPrimitive::Decimal, bits)));
        return;
      default:
        break;
    }
    throw NrbfError("no value can be written as " + std::string(NrbfPrimitiveName(type)));
  }

  // One UTF-16 code unit as UTF-8; .NET refuses to write half a surrogate pair on its own.
  void WriteChar(uint64_t bits) {
    if (bits > 0xFFFF || (bits >= 0xD800 && bits <= 0xDFFF)) {
      throw NrbfError("the Char value " + std::to_string(bits) + " is not a whole character");
    }
    auto c = static_cast<uint32_t>(bits);
    uint8_t utf8[3];
    size_t n;
    // 0xE9 becomes C3 A9 and 0x20AC becomes E2 82 AC. Three bytes are enough because the value is
    // at most 0xFFFF.
    if (c < 0x80) {
      utf8[0] = static_cast<uint8_t>(c);
      n = 1;
    } else if (c < 0x800) {
      utf8[0] = static_cast<uint8_t>(0xC0 | (c >> 6));
      utf8[1] = static_cast<uint8_t>(0x80 | (c & 0x3F));
      n = 2;
    } else {
      utf8[0] = static_cast<uint8_t>(0xE0 | (c >> 12));
      utf8[1] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
      utf8[2] = static_cast<uint8_t>(0x80 | (c & 0x3F));
      n = 3;
    }
    Bytes(utf8, n);
  }

  // Where a value stands, for error messages only: member `index` of `cls`, or element `index` of an array.
  struct Place {
    // Null marks an array element. The text is built only when an error is thrown, so passing a
    // Place costs little.
    const NrbfClass* cls;
    size_t index;

    std::string Describe() const {
      if (!cls) return "element " + std::to_string(index) + " of an array";
      return "member " + cls->members[index].name + " of " + cls->name;
    }
  };

  void WriteValue(const NrbfMemberType& type, const NrbfValue& value, size_t depth, Place place) {
    // A declared primitive is written bare, with no record or type byte, so a value of another
    // type would be misread and is refused.
    if (type.binaryType == NrbfBinaryType::Primitive) {
      if (!value.IsPrimitive() || value.Primitive() != type.primitive) {
        throw NrbfError(place.Describe() + " is declared " + std::string(NrbfPrimitiveName(type.primitive)) +
                        " but holds another value");
      }
      WritePrimitive(type.primitive, value.Bits());
      return;
    }
    switch (value.Kind()) {
      case NrbfValueKind::Null:
        Byte(static_cast<uint8_t>(NrbfRecordType::ObjectNull));
        return;
      case NrbfValueKind::Primitive:
        // A boxed primitive fits only a slot declared Object, where the type byte written below
        // tells the reader what follows.
        if (type.binaryType != NrbfBinaryType::Object) {
          throw NrbfError(place.Describe() + " holds a " + std::string(NrbfPrimitiveName(value.Primitive())) +
                          " where an object is declared");
        }
        Byte(static_cast<uint8_t>(NrbfRecordType::MemberPrimitiveTyped));
        Byte(static_cast<uint8_t>(value.Primitive()));
        WritePrimitive(value.Primitive(), value.Bits());
        return;
      case NrbfValueKind::Object:
        break;
    }
    uint32_t index = value.Ref().index;
    const NrbfObject& object = Object(index);
    if (!NrbfObjectFits(type, object)) {
      throw NrbfError(place.Describe() + " holds an object that does not fit its declared type");
    }
    // Tested before LookUp, so an inline value gets no entry in `ids_` and is not queued. The same
    // object referred to twice is written twice, with a different negative id each time.
    if (object.kind == NrbfObjectKind::Class && object.isValueType) {
      if (depth >= kMaxValueTypeDepth) {
        throw NrbfError("value-type objects nest deeper than " + std::to_string(kMaxValueTypeDepth) +
                        " (one contains itself?)");
      }
      WriteClass(object, -NextId(), depth + 1);
      return;
    }
    // LookUp must run before the id is read, since it assigns the id of a new object.
    bool isNew = LookUp(index);
    int32_t id = w_.ids_[index];
    // A new string takes the place of its reference and is finished here, so it does not enter the
    // queue.
    if (isNew && object.kind == NrbfObjectKind::String) {
      WriteString(object, id);
      return;
    }
    // The reference goes out now and the object's own record later; the id is already fixed, so
    // pointing forward works.
    if (isNew) w_.queue_.push_back(index);
    Byte(static_cast<uint8_t>(NrbfRecordType::MemberReference));
    Int32(id);
  }

  void WriteString(const NrbfObject& object, int32_t id) {
    Byte(static_cast<uint8_t>(NrbfRecordType::BinaryObjectString));
    Int32(id);
    String(object.text);
  }

  // A string arrives here only as the root. A root of a value-type class is written with its
  // positive id, not inline.
  void WriteTopLevel(uint32_t index) {
    const NrbfObject& object = objects_[index];
    int32_t id = w_.ids_[index];
    switch (object.kind) {
      case NrbfObjectKind::Class:
        WriteClass(object, id, 0);
        return;
      case NrbfObjectKind::String:
        WriteString(object, id);
        return;
      case NrbfObjectKind::PrimitiveArray:
        WritePrimitiveArray(object, id);
        return;
      case NrbfObjectKind::ObjectArray:
        WriteObjectArray(object, id);
        return;
    }
  }

  // Checks the shape against the element count and returns the lengths to write.
  const std::vector<int32_t>& Lengths(const NrbfObject& object, size_t count) {
    if (object.lengths.empty()) {
      // A bare count can stand for one dimension only. The result then lives in `lengths_` and
      // holds until the next call of this method.
      if (!object.lowerBounds.empty() || object.arrayKind == NrbfArrayKind::Rectangular ||
          object.arrayKind == NrbfArrayKind::RectangularOffset) {
        throw NrbfError("an array of this kind needs its lengths");
      }
      if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max())) throw NrbfError("an array too long");
      w_.lengths_.assign(1, static_cast<int32_t>(count));
      return w_.lengths_;
    }
    if (object.lengths.size() > 32) throw NrbfError("an array of more than 32 dimensions");
    uint64_t product = 1;
    for (int32_t length : object.lengths) {
      if (length < 0) throw NrbfError("an array with a negative length");
      product = std::min<uint64_t>(product * static_cast<uint64_t>(length), uint64_t{1} << 40);
    }
    // Lengths 2 and 3 need 6 elements, and a length of 0 needs none.
    if (product != count) {
      throw NrbfError("an array of shape " + std::to_string(product) + " holds " + std::to_string(count) + " elements");
    }
    bool offset = HasLowerBounds(object.arrayKind);
    // Bounds must be present for the offset kinds and absent for the rest, one per dimension.
    if (offset != !object.lowerBounds.empty() || (offset && object.lowerBounds.size() != object.lengths.size())) {
      throw NrbfError("an array's lower bounds do not match its kind and rank");
    }
    bool jagged = object.arrayKind == NrbfArrayKind::Jagged || object.arrayKind == NrbfArrayKind::JaggedOffset;
    bool single = object.arrayKind == NrbfArrayKind::Single || object.arrayKind == NrbfArrayKind::SingleOffset;
    // A jagged array is one-dimensional too: its inner arrays are objects of their own, referred
    // to by its elements.
    if ((jagged || single) && object.lengths.size() != 1) throw NrbfError("a single or jagged array of rank > 1");
    return object.lengths;
  }

  void WriteBinaryArrayHeader(const NrbfObject& object, int32_t id, size_t count) {
    const std::vector<int32_t>& lengths = Lengths(object, count);
    if (!IsValidType(object.elementType)) throw NrbfError("an array's element type is not valid");
    int32_t libraryId = 0;
    // Comes before the record's first byte because it may write a library record of its own.
    if (object.elementType.binaryType == NrbfBinaryType::Class) libraryId = LibraryId(object.elementType.libraryName);
    Byte(static_cast<uint8_t>(NrbfRecordType::BinaryArray));
    Int32(id);
    Byte(static_cast<uint8_t>(object.arrayKind));
    Int32(static_cast<int32_t>(lengths.size()));
    for (int32_t length : lengths) Int32(length);
    // Lengths has made sure this list is empty unless the kind has lower bounds, so no condition
    // is needed.
    for (int32_t bound : object.lowerBounds) Int32(bound);
    Byte(static_cast<uint8_t>(object.elementType.binaryType));
    WriteTypeInfo(object.elementType, libraryId);
  }

  void WritePrimitiveArray(const NrbfObject& object, int32_t id) {
    NrbfPrimitive type = object.elementType.primitive;
    size_t size = NrbfPrimitiveSize(type);
    // Types without a fixed size cannot be held as packed bytes, so their arrays stop here. The
    // test also comes before the division by `size` below.
    if (object.elementType.binaryType != NrbfBinaryType::Primitive || size == 0) {
      throw NrbfError("arrays of " + std::string(NrbfPrimitiveName(type)) + " are not supported");
    }
    if (object.raw.size() % size != 0) throw NrbfError("a primitive array's bytes are not whole elements");
    size_t count = object.raw.size() / size;
    if (!IsPlainSingle(object)) {
      WriteBinaryArrayHeader(object, id, count);
      for (size_t i = 0; i < object.raw.size(); i += size) Bytes(object.raw.data() + i, size);
      return;
    }
    // Called for its checks alone: afterwards the count fits in 32 bits and agrees with a stated
    // length.
    Lengths(object, count);
    Byte(static_cast<uint8_t>(NrbfRecordType::ArraySinglePrimitive));
    Int32(id);
    Int32(static_cast<int32_t>(count));
    Byte(static_cast<uint8_t>(type));
    if (type == NrbfPrimitive::Byte) {
      Bytes(object.raw.data(), object.raw.size());
    } else if (IsChunkedArrayType(type)) {
      // Rounds down to whole elements, so no element is split between two writes. 10000 bytes of
      // Int32 go out as 4096, 4096 and 1808.
      size_t chunk = kArrayChunkBytes / size * size;
      for (size_t done = 0; done < object.raw.size(); done += chunk) {
        Bytes(object.raw.data() + done, std::min(chunk, object.raw.size() - done));
      }
    } else {
      for (size_t i = 0; i < object.raw.size(); i += size) Bytes(object.raw.data() + i, size);
    }
  }

  void WriteObjectArray(const NrbfObject& object, int32_t id) {
    const NrbfMemberType& element = object.elementType;
    if (element.binaryType == NrbfBinaryType::Primitive) {
      throw NrbfError("an array of primitives must be a primitive array");
    }
    bool plain = IsPlainSingle(object);
    if (plain && element.binaryType == NrbfBinaryType::String) {
      Lengths(object, object.values.size());
      Byte(static_cast<uint8_t>(NrbfRecordType::ArraySingleString));
      Int32(id);
      Int32(static_cast<int32_t>(object.values.size()));
    } else if (plain && element.binaryType == NrbfBinaryType::Object) {
      Lengths(object, object.values.size());
      Byte(static_cast<uint8_t>(NrbfRecordType::ArraySingleObject));
      Int32(id);
      Int32(static_cast<int32_t>(object.values.size()));
    } else {
      WriteBinaryArrayHeader(object, id, object.values.size());
    }
    const NrbfValues& values = object.values;
    // Nulls are gathered here, not in WriteValue, because runs are merged only between array
    // elements; null members of a class are written one by one.
    for (size_t i = 0; i < values.size();) {
      if (!values[i].IsNull()) {
        WriteValue(element, values[i], 0, Place{nullptr, i});
        ++i;
        continue;
      }
      size_t run = 1;
      while (i + run < values.size() && values[i + run].IsNull()) ++run;
      if (run == 1) {
        Byte(static_cast<uint8_t>(NrbfRecordType::ObjectNull));
      } else if (run < 256) {
        Byte(static_cast<uint8_t>(NrbfRecordType::ObjectNullMultiple256));
        Byte(static_cast<uint8_t>(run));
      } else {
        Byte(static_cast<uint8_t>(NrbfRecordType::ObjectNullMultiple));
        Int32(static_cast<int32_t>(run));
      }
      i += run;
    }
  }

  NrbfWriter& w_;
  const NrbfMessage& message_;
  std::vector<uint8_t>& out_;
  const std::vector<NrbfObject>& objects_;
  // Marks "no previous lookup".
  static constexpr uint32_t kNone = 0xFFFFFFFFu;

  size_t size_ = 0;  // bytes written; out_ is longer and reused between calls
  int32_t counter_ = 0;
  uint32_t lastLookUp_ = kNone;
  // The declared type used for all members of a class that has no member types.
  const NrbfMemberType objectType_ = NrbfMemberType::Object();
};

std::span<const uint8_t> NrbfWriter::WriteMessage(const NrbfMessage& message) {
  Emitter(*this, message).Run();
  return {out_.data(), messageLength_};
}

std::span<const uint8_t> NrbfWriter::WriteBuffer(const NrbfMessage& message) {
  Emitter(*this, message).Run();
  // The simulated capacity can exceed the real buffer, as the two grow by different rules.
  if (out_.size() < capacity_) out_.resize(capacity_);
  // `out_` may still hold bytes of an earlier, longer message, so the padding has to be cleared.
  // Take keeps the capacity at or above the message length, so the difference cannot be negative.
  std::memset(out_.data() + messageLength_, 0, capacity_ - messageLength_);
  return {out_.data(), capacity_};
}

std::string NrbfWriter::WriteBase64(const NrbfMessage& message) {
  std::span<const uint8_t> buffer = WriteBuffer(message);
  // The padding is most of a small record's buffer; its whole groups of three zero bytes are "AAAA".
  size_t encoded = std::min(buffer.size(), (messageLength_ + 2) / 3 * 3);
  size_t zeroGroups = (buffer.size() - encoded) / 3;
  std::string text;
  text.reserve((buffer.size() + 2) / 3 * 4);
  EncodeBase64(buffer.first(encoded), text);
  text.append(zeroGroups * 4, 'A');
  // At most two bytes remain, and only here can the closing padding appear, unless the first call
  // already covered the whole buffer and nothing is left.
  EncodeBase64(buffer.subspan(encoded + zeroGroups * 3), text);
  return text;
}

}  // namespace velkora
