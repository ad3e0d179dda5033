#pragma once
// A generic object graph of one MS-NRBF message, the format of .NET's BinaryFormatter: what NrbfReader
// builds and NrbfWriter writes. It knows no game class; the records code maps its classes to and from it.
//
// The graph lives in an arena: every object (class instance, string, array) is an NrbfObject in the
// message, named by an NrbfRef (its index). Values point at objects by NrbfRef, so shared objects and
// cycles are plain data, and the writer gives each object one id however often it is referenced.
//
// Class metadata (name, library, member names and types) is an immutable NrbfClass shared through
// NrbfClassPtr, so the records code builds each class once and every object of it costs one vector.
//
// Reference objects and value objects. A .NET object of a reference type is written once, as a record
// of its own, and referenced where it stands; a value-type instance (enum value, KeyValuePair, any
// struct) is written inline, inside the record that holds it, every time it occurs. `isValueType` on the
// object chooses between the two; the reader sets it for every record it found inline.

#include "platform/serial/nrbf_error.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace velkora {

// PrimitiveTypeEnumeration. `None` is no primitive (a member of another binary type).
enum class NrbfPrimitive : uint8_t {
  None = 0,
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// BinaryTypeEnumeration: how a member's or an array element's type is described.
enum class NrbfBinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// BinaryArrayTypeEnumeration.
enum class NrbfArrayKind : uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// "Boolean", "Int32", ...; "None" for None.
std::string_view NrbfPrimitiveName(NrbfPrimitive type);
// The bytes of one value in the stream for the fixed-size primitives, 0 for the others (Char, Decimal,
// Null, String, None).
constexpr size_t NrbfPrimitiveSize(NrbfPrimitive type) {
  switch (type) {
    case NrbfPrimitive::Boolean:
    case NrbfPrimitive::Byte:
    case NrbfPrimitive::SByte:
      return 1;
    case NrbfPrimitive::Int16:
    case NrbfPrimitive::UInt16:
      return 2;
    case NrbfPrimitive::Int32:
    case NrbfPrimitive::UInt32:
    case NrbfPrimitive::Single:
      return 4;
    case NrbfPrimitive::Double:
    case NrbfPrimitive::Int64:
    case NrbfPrimitive::UInt64:
    case NrbfPrimitive::TimeSpan:
    case NrbfPrimitive::DateTime:
      return 8;
    default:
      return 0;
  }
}

// A member's (or array element's) declared type: the BinaryType with its additional information.
struct NrbfMemberType {
  NrbfBinaryType binaryType = NrbfBinaryType::Object;
  NrbfPrimitive primitive = NrbfPrimitive::None;  // Primitive and PrimitiveArray
  std::string className;                          // SystemClass and Class: the full type name
  std::string libraryName;                        // Class only

  static NrbfMemberType Primitive(NrbfPrimitive type) { return {NrbfBinaryType::Primitive, type, {}, {}}; }
  static NrbfMemberType PrimitiveArray(NrbfPrimitive type) { return {NrbfBinaryType::PrimitiveArray, type, {}, {}}; }
  static NrbfMemberType String() { return {NrbfBinaryType::String, NrbfPrimitive::None, {}, {}}; }
  static NrbfMemberType Object() { return {NrbfBinaryType::Object, NrbfPrimitive::None, {}, {}}; }
  static NrbfMemberType ObjectArray() { return {NrbfBinaryType::ObjectArray, NrbfPrimitive::None, {}, {}}; }
  static NrbfMemberType StringArray() { return {NrbfBinaryType::StringArray, NrbfPrimitive::None, {}, {}}; }
  static NrbfMemberType SystemClass(std::string name) {
    return {NrbfBinaryType::SystemClass, NrbfPrimitive::None, std::move(name), {}};
  }
  static NrbfMemberType Class(std::string name, std::string library) {
    return {NrbfBinaryType::Class, NrbfPrimitive::None, std::move(name), std::move(library)};
  }

  friend bool operator==(const NrbfMemberType&, const NrbfMemberType&) = default;
};

struct NrbfMember {
  std::string name;
  NrbfMemberType type;
  friend bool operator==(const NrbfMember&, const NrbfMember&) = default;
};

// The metadata of a class record. An empty `libraryName` is a system class (its record kind is
// SystemClassWith...; the core library is named only inside its type name). `hasMemberTypes` false is
// a ClassWithMembers / SystemClassWithMembers record, whose values each carry their own record; the
// member types are then Object.
struct NrbfClass {
  std::string name;
  std::string libraryName;
  std::vector<NrbfMember> members;
  bool hasMemberTypes = true;

  bool IsSystemClass() const { return libraryName.empty(); }
  // Index of the member called `memberName`, or -1.
  int FindMember(std::string_view memberName) const;

  friend bool operator==(const NrbfClass&, const NrbfClass&) = default;
};
using NrbfClassPtr = std::shared_ptr<const NrbfClass>;

// An object of a message: its index in NrbfMessage::Objects().
struct NrbfRef {
  uint32_t index = 0;
  friend bool operator==(NrbfRef, NrbfRef) = default;
};

// Whether `object` may stand where `declared` is the member's or element's type: a string for String,
// an Int32 array for PrimitiveArray Int32, an array for a Class or SystemClass type whose name ends in
// a rank ("X[]", "X[,]", "X[*]") and a class object for any other, any object for Object. A Primitive
// type takes no object.
struct NrbfObject;
bool NrbfObjectFits(const NrbfMemberType& declared, const NrbfObject& object);

enum class NrbfValueKind : uint8_t { Null, Primitive, Object };

// One member value or array element: null, a primitive, or an object of the message. Primitives hold
// their raw bits: integers zero- or sign-extended, Single and Double as IEEE bits, DateTime as .NET's
// 64-bit binary form (ticks and kind), TimeSpan as ticks, Char as a UTF-16 code unit, Decimal as an
// index into the message's decimal texts.
class NrbfValue {
 public:
  NrbfValue() = default;

  static NrbfValue Null() { return {}; }
  static NrbfValue Object(NrbfRef ref) { return NrbfValue(NrbfValueKind::Object, NrbfPrimitive::None, ref.index); }
  static NrbfValue Boolean(bool v) { return Raw(NrbfPrimitive::Boolean, v ? 1 : 0); }
  static NrbfValue Byte(uint8_t v) { return Raw(NrbfPrimitive::Byte, v); }
  static NrbfValue SByte(int8_t v) { return Raw(NrbfPrimitive::SByte, static_cast<uint64_t>(int64_t{v})); }
  static NrbfValue Char(char16_t v) { return Raw(NrbfPrimitive::Char, v); }
  static NrbfValue Int16(int16_t v) { return Raw(NrbfPrimitive::Int16, static_cast<uint64_t>(int64_t{v})); }
  static NrbfValue UInt16(uint16_t v) { return Raw(NrbfPrimitive::UInt16, v); }
  static NrbfValue Int32(int32_t v) { return Raw(NrbfPrimitive::Int32, static_cast<uint64_t>(int64_t{v})); }
  static NrbfValue UInt32(uint32_t v) { return Raw(NrbfPrimitive::UInt32, v); }
  static NrbfValue Int64(int64_t v) { return Raw(NrbfPrimitive::Int64, static_cast<uint64_t>(v)); }
  static NrbfValue UInt64(uint64_t v) { return Raw(NrbfPrimitive::UInt64, v); }
  static NrbfValue Single(float v) { return Raw(NrbfPrimitive::Single, std::bit_cast<uint32_t>(v)); }
  static NrbfValue Double(double v) { return Raw(NrbfPrimitive::Double, std::bit_cast<uint64_t>(v)); }
  static NrbfValue TimeSpan(int64_t ticks) { return Raw(NrbfPrimitive::TimeSpan, static_cast<uint64_t>(ticks)); }
  // .NET's DateTime.ToBinary form without the local-offset adjustment: ticks in bits 0-61, kind in 62-63.
  static NrbfValue DateTime(uint64_t binary) { return Raw(NrbfPrimitive::DateTime, binary); }
  // Any primitive from its raw bits, as documented above (no check: the writer checks).
  static NrbfValue Raw(NrbfPrimitive type, uint64_t bits) { return NrbfValue(NrbfValueKind::Primitive, type, bits); }

  NrbfValueKind Kind() const { return kind_; }
  bool IsNull() const { return kind_ == NrbfValueKind::Null; }
  bool IsObject() const { return kind_ == NrbfValueKind::Object; }
  bool IsPrimitive() const { return kind_ == NrbfValueKind::Primitive; }
  NrbfPrimitive Primitive() const { return primitive_; }
  uint64_t Bits() const { return bits_; }

  // The typed reads throw NrbfError naming the expected and the actual type.
  NrbfRef Ref() const {
    if (kind_ != NrbfValueKind::Object) [[unlikely]] RefuseObject();
    return NrbfRef{static_cast<uint32_t>(bits_)};
  }
  bool AsBoolean() const { return Expect(NrbfPrimitive::Boolean) != 0; }
  uint8_t AsByte() const { return static_cast<uint8_t>(Expect(NrbfPrimitive::Byte)); }
  int32_t AsInt32() const { return static_cast<int32_t>(Expect(NrbfPrimitive::Int32)); }
  int64_t AsInt64() const { return static_cast<int64_t>(Expect(NrbfPrimitive::Int64)); }
  uint64_t AsUInt64() const { return Expect(NrbfPrimitive::UInt64); }
  float AsSingle() const { return std::bit_cast<float>(static_cast<uint32_t>(Expect(NrbfPrimitive::Single))); }
  double AsDouble() const { return std::bit_cast<double>(Expect(NrbfPrimitive::Double)); }
  uint64_t AsDateTime() const { return Expect(NrbfPrimitive::DateTime); }
  // Throws unless the value is a primitive of `type`; returns the raw bits.
  uint64_t Expect(NrbfPrimitive type) const {
    if (kind_ != NrbfValueKind::Primitive || primitive_ != type) [[unlikely]] RefuseKind(type);
    return bits_;
  }

  friend bool operator==(const NrbfValue&, const NrbfValue&) = default;

 private:
  NrbfValue(NrbfValueKind kind, NrbfPrimitive primitive, uint64_t bits)
      : kind_(kind), primitive_(primitive), bits_(bits) {}
  // The NrbfErrors of Ref and Expect.
  [[noreturn]] void RefuseObject() const;
  [[noreturn]] void RefuseKind(NrbfPrimitive expected) const;

  NrbfValueKind kind_ = NrbfValueKind::Null;
  NrbfPrimitive primitive_ = NrbfPrimitive::None;
  uint64_t bits_ = 0;
};

static_assert(std::is_trivially_copyable_v<NrbfValue> && std::is_trivially_destructible_v<NrbfValue>);

// The values of one object, used as a std::vector<NrbfValue>. The first few live inside the object, so
// the small class objects that records are made of (list shells, item entries, enum values) allocate
// nothing; longer arrays keep theirs on the heap.
class NrbfValues {
 public:
  static constexpr size_t kInline = 6;

  NrbfValues() = default;
  NrbfValues(std::initializer_list<NrbfValue> values) { Assign(values.begin(), values.size()); }
  // Implicit, as are the conversion back and the assignments, so that values gathered in a vector pass
  // for an object's.
  NrbfValues(const std::vector<NrbfValue>& values) { Assign(values.data(), values.size()); }
  NrbfValues(std::vector<NrbfValue>&& values) { Take(std::move(values)); }
  NrbfValues(const NrbfValues& other) { Assign(other.data(), other.size()); }
  NrbfValues(NrbfValues&& other) noexcept { MoveFrom(other); }
  NrbfValues& operator=(const NrbfValues& other) {
    if (this != &other) Assign(other.data(), other.size());
    return *this;
  }
  NrbfValues& operator=(NrbfValues&& other) noexcept {
    if (this != &other) MoveFrom(other);
    return *this;
  }
  NrbfValues& operator=(std::initializer_list<NrbfValue> values) {
    Assign(values.begin(), values.size());
    return *this;
  }
  NrbfValues& operator=(std::vector<NrbfValue>&& values) {
    Take(std::move(values));
    return *this;
  }
  operator std::vector<NrbfValue>() const { return {begin(), end()}; }

  size_t size() const { return onHeap_ ? heap_.size() : size_; }
  bool empty() const { return size() == 0; }
  NrbfValue* data() { return onHeap_ ? heap_.data() : Inline(); }
  const NrbfValue* data() const { return onHeap_ ? heap_.data() : Inline(); }
  NrbfValue& operator[](size_t i) { return data()[i]; }
  const NrbfValue& operator[](size_t i) const { return data()[i]; }
  NrbfValue* begin() { return data(); }
  NrbfValue* end() { return data() + size(); }
  const NrbfValue* begin() const { return data(); }
  const NrbfValue* end() const { return data() + size(); }

  void push_back(const NrbfValue& value) {
    if (!onHeap_ && size_ < kInline) {
      Inline()[size_++] = value;
      return;
    }
    if (!onHeap_) Spill(size_ + 1);
    heap_.push_back(value);
  }
  void reserve(size_t n) {
    if (onHeap_) {
      heap_.reserve(n);
    } else if (n > kInline) {
      Spill(n);
    }
  }
  // New values are null.
  void resize(size_t n) {
    if (!onHeap_ && n <= kInline) {
      for (size_t i = size_; i < n; ++i) Inline()[i] = NrbfValue();
      size_ = static_cast<uint32_t>(n);
      return;
    }
    if (!onHeap_) Spill(n);
    heap_.resize(n);
  }
  void clear() {
    heap_.clear();
    onHeap_ = false;
    size_ = 0;
  }

  friend bool operator==(const NrbfValues& a, const NrbfValues& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
  }

 private:
  NrbfValue* Inline() { return reinterpret_cast<NrbfValue*>(inline_); }
  const NrbfValue* Inline() const { return reinterpret_cast<const NrbfValue*>(inline_); }

  void Assign(const NrbfValue* values, size_t n) {
    if (n <= kInline) {
      AssignInline(values, n);
    } else {
      heap_.assign(values, values + n);
      onHeap_ = true;
    }
  }
  void AssignInline(const NrbfValue* values, size_t n) {
    heap_.clear();
    onHeap_ = false;
    size_ = static_cast<uint32_t>(std::min(n, kInline));
    if (size_ > 0) std::memcpy(inline_, values, size_ * sizeof(NrbfValue));
  }
  void Take(std::vector<NrbfValue>&& values) {
    if (values.size() <= kInline) {
      Assign(values.data(), values.size());
    } else {
      heap_ = std::move(values);
      onHeap_ = true;
    }
  }
  void MoveFrom(NrbfValues& other) {
    if (other.onHeap_) {
      heap_ = std::move(other.heap_);
      onHeap_ = true;
    } else {
      AssignInline(other.Inline(), other.size_);
    }
    other.clear();
  }
  // Moves the inline values to the heap, with room for `capacity`.
  void Spill(size_t capacity);

  std::vector<NrbfValue> heap_;
  uint32_t size_ = 0;  // while inline; never above kInline
  bool onHeap_ = false;
  // NrbfValue is trivially copyable, so the inline values are plain bytes until written.
  alignas(NrbfValue) unsigned char inline_[kInline * sizeof(NrbfValue)];
};

enum class NrbfObjectKind : uint8_t { Class, String, PrimitiveArray, ObjectArray };

// One object of the graph. Fields used by each kind:
// - Class: `cls`, `values` (one per member, in the class's order), `isValueType`.
// - String: `text` (UTF-8).
// - PrimitiveArray: `elementType` (Primitive + its type), `raw` (the elements little-endian, as in the
//   stream), and the array shape.
// - ObjectArray: `elementType` (any other binary type), `values` (the elements in row-major order), and
//   the array shape.
// Array shape: `arrayKind`, `lengths` and `lowerBounds`. For a plain single-dimension array from index 0
// (ArraySinglePrimitive, ArraySingleObject, ArraySingleString, or a BinaryArray of kind Single) both
// vectors are left empty and the length is the element count.
struct NrbfObject {
  // Provided, so that a new object in the message is not zero-filled before its members are set.
  NrbfObject() {}

  NrbfObjectKind kind = NrbfObjectKind::Class;
  bool isValueType = false;
  NrbfClassPtr cls;
  NrbfValues values;
  std::string text;
  NrbfMemberType elementType;
  NrbfArrayKind arrayKind = NrbfArrayKind::Single;
  std::vector<int32_t> lengths;
  std::vector<int32_t> lowerBounds;
  std::vector<uint8_t> raw;
  // Where the object's record starts in the message it was read from; NrbfError::kNoOffset when built.
  size_t offset = NrbfError::kNoOffset;

  bool IsClass() const { return kind == NrbfObjectKind::Class; }
  bool IsArray() const { return kind == NrbfObjectKind::PrimitiveArray || kind == NrbfObjectKind::ObjectArray; }
  // The class's name, or "" for strings and arrays.
  std::string_view ClassName() const;
  // Element count of an array (0 for other kinds).
  size_t Length() const;
  // The value of member `memberName` of a class object; throws NrbfError (with this object's offset)
  // when the object is no class object or has no such member.
  const NrbfValue& Member(std::string_view memberName) const;
  // Element `i` of a primitive array whose elements are the size of T (int32_t for Int32, ...); throws
  // NrbfError for another object or an element past the end.
  template <class T>
  T PrimitiveAt(size_t i) const {
    if (kind != NrbfObjectKind::PrimitiveArray || NrbfPrimitiveSize(elementType.primitive) != sizeof(T) ||
        i >= raw.size() / sizeof(T)) {
      RefuseElement(i, sizeof(T));
    }
    T v;
    std::memcpy(&v, raw.data() + i * sizeof(T), sizeof(T));
    return v;
  }
  // Throws NrbfError (with this object's offset) saying `what` was expected instead of this object.
  [[noreturn]] void Refuse(const std::string& what) const;

 private:
  [[noreturn]] void RefuseElement(size_t index, size_t size) const;
};

class NrbfMessage {
 public:
  static constexpr uint32_t kNoObject = 0xFFFFFFFFu;

  NrbfMessage() = default;

  // Adds a class object whose values follow the class's members one for one.
  NrbfRef AddClassObject(NrbfClassPtr cls, NrbfValues values, bool isValueType = false);
  NrbfRef AddString(std::string text);
  // A single-dimension array of a fixed-size primitive type, from its values.
  template <class T>
  NrbfRef AddPrimitiveArray(NrbfPrimitive type, std::span<const T> items) {
    std::vector<uint8_t> bytes(items.size_bytes());
    if (!bytes.empty()) std::memcpy(bytes.data(), items.data(), bytes.size());
    return AddPrimitiveArrayRaw(type, std::move(bytes));
  }
  // The same from the little-endian bytes of the elements.
  NrbfRef AddPrimitiveArrayRaw(NrbfPrimitive type, std::vector<uint8_t> raw);
  // A single-dimension array of references, strings, nulls or objects.
  NrbfRef AddObjectArray(NrbfMemberType elementType, NrbfValues items);
  // Any object, shape included.
  NrbfRef Add(NrbfObject object);
  // A new empty object of `kind`, to be filled where it stays (an NrbfObject is large to move). Its
  // index is Objects().size() - 1; the reference lasts until the next object is added.
  NrbfObject& Emplace(NrbfObjectKind kind);

  // A Decimal primitive from its invariant-culture text ("-12.50"); throws NrbfError for other text.
  NrbfValue AddDecimal(std::string text);
  std::string_view DecimalText(const NrbfValue& value) const;

  // An object that stands for one shared runtime instance (the empty array of a list type, a default
  // comparer): the shape helpers add it once per message under `key` and reuse it.
  NrbfRef FindShared(std::string_view key) const;  // NrbfRef{kNoObject} when absent
  void RememberShared(std::string key, NrbfRef ref);

  // Until SetRoot the message has no root, and the writer refuses it.
  void SetRoot(NrbfRef root) { root_ = root; }
  NrbfRef Root() const { return root_; }

  // Throw NrbfError for an index outside the message.
  const NrbfObject& Get(NrbfRef ref) const {
    if (ref.index >= objects_.size()) [[unlikely]] RefuseRef(ref);
    return objects_[ref.index];
  }
  NrbfObject& GetMutable(NrbfRef ref) {
    if (ref.index >= objects_.size()) [[unlikely]] RefuseRef(ref);
    return objects_[ref.index];
  }
  // The object a value points at; throws NrbfError when the value is null or a primitive.
  const NrbfObject& Deref(const NrbfValue& value) const { return Get(value.Ref()); }
  const std::vector<NrbfObject>& Objects() const { return objects_; }
  void Reserve(size_t objects) { objects_.reserve(objects); }

 private:
  NrbfRef LastRef() const;
  [[noreturn]] void RefuseRef(NrbfRef ref) const;

  std::vector<NrbfObject> objects_;
  std::vector<std::string> decimals_;
  std::vector<std::pair<std::string, NrbfRef>> shared_;
  NrbfRef root_{kNoObject};
};

}  // namespace velkora
