/*
 * Holds the out-of-line part of the object graph: filling the arena, looking up members and
 * decimals, testing whether an object fits a declared type, and throwing the refusals. Functions
 * that add an object append it through Emplace and then return LastRef, so nothing may be added
 * between the two steps. Decimal texts and shared keys sit in side tables of the same message, so
 * a ref or a Decimal value has meaning only with the message that issued it. The inline reads in
 * the header do their own tests and come here just to throw.
 */
#include "platform/serial/nrbf_message.h"

#include <utility>

namespace velkora {

namespace {

std::string DescribeValue(const NrbfValue& value) {
  switch (value.Kind()) {
    case NrbfValueKind::Null:
      return "null";
    case NrbfValueKind::Object:
      return "an object";
    case NrbfValueKind::Primitive:
      break;
  }
  return "a " + std::string(NrbfPrimitiveName(value.Primitive()));
}

// Plain decimal text as .NET's invariant culture writes it: an optional minus, digits, an optional
// fraction. 29 significant digits at most fit a Decimal; the length bound keeps hostile text short.
bool IsDecimalText(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  // A digit must come before the point, so "", "-" and ".5" stop here.
  if (digits == 0) return false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    size_t fraction = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++fraction;
    // "12." is refused, while "-12.50" goes on with `digits` at 4.
    if (fraction == 0) return false;
    digits += fraction;
  }
  // Stopping short of the end means trailing text, as in "1e5". Leading zeros count towards the
  // 64.
  return i == text.size() && digits <= 64;
}

// "X[]", "X[,]", "X[*]": the name ends in a rank specifier, unlike a generic "List`1[[X]]".
bool NamesArrayType(std::string_view name) {
  if (name.empty() || name.back() != ']') return false;
  // Walks back from the final ']'. In "X[,]" i goes from 3 to 2 and finds '[' at 1; in
  // "List`1[[X]]" it meets another ']' and the answer is no.
  size_t i = name.size() - 1;
  if (i > 0 && name[i - 1] == '*') --i;
  while (i > 0 && name[i - 1] == ',') --i;
  return i > 0 && name[i - 1] == '[';
}

}  // namespace

std::string_view NrbfPrimitiveName(NrbfPrimitive type) {
  switch (type) {
    case NrbfPrimitive::None:
      return "None";
    case NrbfPrimitive::Boolean:
      return "Boolean";
    case NrbfPrimitive::Byte:
      return "Byte";
    case NrbfPrimitive::Char:
      return "Char";
    case NrbfPrimitive::Decimal:
      return "Decimal";
    case NrbfPrimitive::Double:
      return "Double";
    case NrbfPrimitive::Int16:
      return "Int16";
    case NrbfPrimitive::Int32:
      return "Int32";
    case NrbfPrimitive::Int64:
      return "Int64";
    case NrbfPrimitive::SByte:
      return "SByte";
    case NrbfPrimitive::Single:
      return "Single";
    case NrbfPrimitive::TimeSpan:
      return "TimeSpan";
    case NrbfPrimitive::DateTime:
      return "DateTime";
    case NrbfPrimitive::UInt16:
      return "UInt16";
    case NrbfPrimitive::UInt32:
      return "UInt32";
    case NrbfPrimitive::UInt64:
      return "UInt64";
    case NrbfPrimitive::Null:
      return "Null";
    case NrbfPrimitive::String:
      return "String";
  }
  // Reached by a number cast to the enum that has no enumerator, such as 4.
  return "unknown primitive";
}

bool NrbfObjectFits(const NrbfMemberType& declared, const NrbfObject& object) {
  switch (declared.binaryType) {
    case NrbfBinaryType::Primitive:
      return false;
    case NrbfBinaryType::String:
      return object.kind == NrbfObjectKind::String;
    case NrbfBinaryType::Object:
      return true;
    case NrbfBinaryType::SystemClass:
    case NrbfBinaryType::Class:
      // The name alone tells an array type from a class type. Neither the element type nor the
      // object's own class name is compared, so "X[]" takes an array of either kind.
      return NamesArrayType(declared.className) ? object.IsArray() : object.kind == NrbfObjectKind::Class;
    case NrbfBinaryType::ObjectArray:
      // An array of strings has String as its element type, so it fits StringArray and not this.
      return object.kind == NrbfObjectKind::ObjectArray && object.elementType.binaryType == NrbfBinaryType::Object;
    case NrbfBinaryType::StringArray:
      return object.kind == NrbfObjectKind::ObjectArray && object.elementType.binaryType == NrbfBinaryType::String;
    case NrbfBinaryType::PrimitiveArray:
      return object.kind == NrbfObjectKind::PrimitiveArray && object.elementType.primitive == declared.primitive;
  }
  return false;
}

// Linear search; with duplicate names the first one wins.
int NrbfClass::FindMember(std::string_view memberName) const {
  for (size_t i = 0; i < members.size(); ++i) {
    if (members[i].name == memberName) return static_cast<int>(i);
  }
  return -1;
}

void NrbfValue::RefuseObject() const { throw NrbfError("expected an object, found " + DescribeValue(*this)); }

void NrbfValue::RefuseKind(NrbfPrimitive expected) const {
  throw NrbfError("expected a " + std::string(NrbfPrimitiveName(expected)) + ", found " + DescribeValue(*this));
}

std::string_view NrbfObject::ClassName() const {
  // Class is the default kind, so an object not yet filled can have a null `cls`.
  return kind == NrbfObjectKind::Class && cls ? std::string_view(cls->name) : std::string_view();
}

size_t NrbfObject::Length() const {
  if (kind == NrbfObjectKind::ObjectArray) return values.size();
  if (kind == NrbfObjectKind::PrimitiveArray) {
    size_t size = NrbfPrimitiveSize(elementType.primitive);
    // Counts whole elements: 10 raw bytes of Int32 give 2. A type without a fixed size has size 0
    // and must not reach the division.
    return size == 0 ? 0 : raw.size() / size;
  }
  return 0;
}

const NrbfValue& NrbfObject::Member(std::string_view memberName) const {
  if (kind != NrbfObjectKind::Class || !cls) Refuse("a class object with a member " + std::string(memberName));
  int index = cls->FindMember(memberName);
  // `values` is filled separately from the class, so a declared member can still lack a value; the
  // index is checked against both.
  if (index < 0 || static_cast<size_t>(index) >= values.size()) {
    throw NrbfError("class " + cls->name + " has no member " + std::string(memberName), offset);
  }
  return values[static_cast<size_t>(index)];
}

void NrbfObject::Refuse(const std::string& what) const {
  std::string found;
  switch (kind) {
    case NrbfObjectKind::Class:
      found = "an object of class " + (cls ? cls->name : std::string("?"));
      break;
    case NrbfObjectKind::String:
      found = "a string";
      break;
    case NrbfObjectKind::PrimitiveArray:
      found = "an array of " + std::string(NrbfPrimitiveName(elementType.primitive));
      break;
    case NrbfObjectKind::ObjectArray:
      found = "an array of objects";
      break;
  }
  throw NrbfError("expected " + what + ", found " + found, offset);
}

void NrbfObject::RefuseElement(size_t index, size_t size) const {
  // PrimitiveAt makes one test for several faults, and this separates them again. Refuse throws,
  // so the line below is reached just for an index past the end.
  if (kind != NrbfObjectKind::PrimitiveArray || NrbfPrimitiveSize(elementType.primitive) != size) {
    Refuse("an array of " + std::to_string(size) + "-byte primitives");
  }
  throw NrbfError("element " + std::to_string(index) + " of an array of " + std::to_string(Length()), offset);
}

void NrbfValues::Spill(size_t capacity) {
  // Reserving first lets the copy and the value that follows share one allocation: a seventh
  // push_back asks for 7 and gets room for at least 12. `size_` may go stale, since size() reads
  // `heap_` once `onHeap_` is set.
  heap_.reserve(std::max(capacity, kInline * 2));
  heap_.assign(Inline(), Inline() + size_);
  onHeap_ = true;
}

NrbfObject& NrbfMessage::Emplace(NrbfObjectKind kind) {
  // The last index handed out is 0xFFFFFFFE, so no real ref can equal kNoObject.
  if (objects_.size() >= kNoObject) throw NrbfError("too many objects in one message");
  NrbfObject& object = objects_.emplace_back();
  object.kind = kind;
  return object;
}

NrbfRef NrbfMessage::LastRef() const { return NrbfRef{static_cast<uint32_t>(objects_.size() - 1)}; }

NrbfRef NrbfMessage::Add(NrbfObject object) {
  // std::move is just a cast here, so `object.kind` is still intact when Emplace reads it; the
  // move happens in the assignment.
  Emplace(object.kind) = std::move(object);
  return LastRef();
}

NrbfRef NrbfMessage::AddClassObject(NrbfClassPtr cls, NrbfValues values, bool isValueType) {
  NrbfObject& object = Emplace(NrbfObjectKind::Class);
  object.isValueType = isValueType;
  object.cls = std::move(cls);
  object.values = std::move(values);
  return LastRef();
}

NrbfRef NrbfMessage::AddString(std::string text) {
  Emplace(NrbfObjectKind::String).text = std::move(text);
  return LastRef();
}

NrbfRef NrbfMessage::AddPrimitiveArrayRaw(NrbfPrimitive type, std::vector<uint8_t> raw) {
  NrbfObject& object = Emplace(NrbfObjectKind::PrimitiveArray);
  // A new element type starts as Object, so both fields must be set. The shape fields keep their
  // defaults, which mean one dimension from index 0.
  object.elementType.binaryType = NrbfBinaryType::Primitive;
  object.elementType.primitive = type;
  object.raw = std::move(raw);
  return LastRef();
}

NrbfRef NrbfMessage::AddObjectArray(NrbfMemberType elementType, NrbfValues items) {
  NrbfObject& object = Emplace(NrbfObjectKind::ObjectArray);
  object.elementType = std::move(elementType);
  object.values = std::move(items);
  return LastRef();
}

NrbfValue NrbfMessage::AddDecimal(std::string text) {
  // The cut at 80 characters keeps a long text from filling the error message.
  if (!IsDecimalText(text)) throw NrbfError("\"" + text.substr(0, 80) + "\" is not a decimal number");
  decimals_.push_back(std::move(text));
  // The value carries the index of its text, 0 for the first. Equal texts are not merged.
  return NrbfValue::Raw(NrbfPrimitive::Decimal, decimals_.size() - 1);
}

std::string_view NrbfMessage::DecimalText(const NrbfValue& value) const {
  // Expect throws for null, an object or another primitive type. The returned view points into
  // `decimals_`, so it should not be kept across a later AddDecimal.
  uint64_t index = value.Expect(NrbfPrimitive::Decimal);
  if (index >= decimals_.size()) throw NrbfError("a Decimal value of another message");
  return decimals_[index];
}

NrbfRef NrbfMessage::FindShared(std::string_view key) const {
  for (const auto& [name, ref] : shared_) {
    if (name == key) return ref;
  }
  // Get refuses this ref, so a caller must test for it before use.
  return NrbfRef{kNoObject};
}

// Duplicate keys are not checked; FindShared keeps returning the earliest entry.
void NrbfMessage::RememberShared(std::string key, NrbfRef ref) { shared_.emplace_back(std::move(key), ref); }

void NrbfMessage::RefuseRef(NrbfRef ref) const {
  throw NrbfError("object " + std::to_string(ref.index) + " is not in the message");
}

}  // namespace velkora
