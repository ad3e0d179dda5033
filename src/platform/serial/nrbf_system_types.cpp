/*
 * Builds and reads .NET lists, dictionaries, enumeration values and DateTimes as objects of an
 * NrbfMessage. A list or dictionary type is constructed first and holds the class metadata that
 * both directions use. The Add functions append inner objects before the ones that refer to them
 * and share empty arrays and comparers through the message's table of shared objects. The Read
 * functions check class names and array shapes before trusting any member, then return views that
 * point into the message, which must therefore outlive them.
 */
#include "platform/serial/nrbf_system_types.h"

#include <array>

namespace velkora {

namespace {

// The number after the backtick is the count of generic arguments, so it must agree with the
// arguments passed to NrbfGenericName.
constexpr std::string_view kListName = "System.Collections.Generic.List`1";
constexpr std::string_view kDictionaryName = "System.Collections.Generic.Dictionary`2";
constexpr std::string_view kPairName = "System.Collections.Generic.KeyValuePair`2";

// Leaves libraryName empty, which is how a system class is told from a class of a named library.
NrbfClassPtr MakeClass(std::string name, std::vector<NrbfMember> members) {
  auto cls = std::make_shared<NrbfClass>();
  cls->name = std::move(name);
  cls->members = std::move(members);
  return cls;
}

// Names written by the same library are equal byte for byte; only another writer's need rewriting.
bool SameType(std::string_view actual, std::string_view expected) {
  // The cheap comparison comes first because the second one builds two strings. With it, a List`1
  // of "[[System.Int32, A]]" equals one of "[[System.Int32, B]]".
  return actual == expected || NrbfTypeNameWithoutLibraries(actual) == NrbfTypeNameWithoutLibraries(expected);
}

// Resolves a value to a class object by name alone. Members are not compared, so callers look them
// up by name and check them themselves. The text in `what` only completes the error message.
const NrbfObject& ClassObject(const NrbfMessage& message, const NrbfValue& value, std::string_view expectedName,
                              const char* what) {
  if (value.IsNull()) throw NrbfError(std::string("a null where ") + what + " is expected");
  const NrbfObject& object = message.Deref(value);
  if (!object.IsClass() || !SameType(object.ClassName(), expectedName)) object.Refuse(what);
  return object;
}

// The member's object, which must be there and fit `type`.
const NrbfObject& MemberObject(const NrbfMessage& message, const NrbfObject& owner, std::string_view member,
                               const NrbfMemberType& type, const char* what) {
  const NrbfValue& value = owner.Member(member);
  // A null or an inline primitive stops here, and the error carries the owner's offset because
  // there is no object of its own to point at.
  if (!value.IsObject()) {
    throw NrbfError(std::string(owner.ClassName()) + "." + std::string(member) + " holds no " + what, owner.offset);
  }
  const NrbfObject& object = message.Deref(value);
  if (!NrbfObjectFits(type, object)) object.Refuse(what);
  return object;
}

// An array may carry no lengths or just one. A second length means more dimensions, and any lower
// bound means indexes that need not start at zero.
bool IsPlainSingle(const NrbfObject& array) {
  return array.arrayKind == NrbfArrayKind::Single && array.lowerBounds.empty() && array.lengths.size() <= 1;
}

// Library names are left out of the comparison, so an element type still matches when another
// runtime names its core library differently.
bool SameElementType(const NrbfMemberType& actual, const NrbfMemberType& expected) {
  if (actual.binaryType != expected.binaryType || actual.primitive != expected.primitive) return false;
  return SameType(actual.className, expected.className);
}

}  // namespace

std::string NrbfQualifiedName(std::string_view typeName, std::string_view libraryName) {
  std::string name;
  name.reserve(typeName.size() + 2 + libraryName.size());
  name.append(typeName).append(", ").append(libraryName);
  return name;
}

// The arguments must already be qualified. "List`1" with "A, L" gives "List`1[[A, L]]", and two
// arguments give "[[A, L],[B, M]]" with no space between them.
std::string NrbfGenericName(std::string_view genericName, std::span<const std::string> qualifiedArguments) {
  std::string name(genericName);
  name += '[';
  for (size_t i = 0; i < qualifiedArguments.size(); ++i) {
    if (i > 0) name += ',';
    name.append("[").append(qualifiedArguments[i]).append("]");
  }
  name += ']';
  return name;
}

// Keeps a stack of open brackets to know what each comma means. "D`2[[A, L],[B[], M]], N" becomes
// "D`2[[A],[B[]]]": the commas before L and M sit in arguments, the one between the arguments
// stays, and the last one ends the name.
std::string NrbfTypeNameWithoutLibraries(std::string_view typeName) {
  // Brackets are generic argument lists ('G', "[[..],[..]]"), one argument ('A', "[Name, Library]")
  // or array ranks ('R', "[]", "[,]"). A comma directly inside an argument starts its library.
  std::string out;
  out.reserve(typeName.size());
  std::vector<char> open;
  for (size_t i = 0; i < typeName.size(); ++i) {
    char c = typeName[i];
    if (c == '[') {
      if (i + 1 < typeName.size() && typeName[i + 1] == '[') {
        open.push_back('G');
      } else {
        // A bracket directly inside an argument list opens an argument. Elsewhere it opens an
        // array rank, whose commas must survive, since "[,]" and "[]" are different types.
        open.push_back(!open.empty() && open.back() == 'G' ? 'A' : 'R');
      }
    } else if (c == ']') {
      // A closing bracket with nothing open is copied like any other character instead of popping
      // an empty stack.
      if (!open.empty()) open.pop_back();
    } else if (c == ',') {
      // Outside all brackets a comma starts the library of the whole name, so nothing after it is
      // kept.
      if (open.empty()) break;
      if (open.back() == 'A') {
        while (i + 1 < typeName.size() && typeName[i + 1] != ']') ++i;
        // The skip stops just before the closing bracket, so the next round pops the argument and
        // copies the bracket. The comma itself is dropped.
        continue;
      }
    }
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

NrbfElementType NrbfElementType::Primitive(NrbfPrimitive type) {
  return {NrbfMemberType::Primitive(type),
          NrbfQualifiedName("System." + std::string(NrbfPrimitiveName(type)), kNrbfCoreLibrary)};
}

NrbfElementType NrbfElementType::Class(std::string name, std::string libraryName) {
  // The qualified name must be built before the next statement moves both strings away.
  std::string qualified = NrbfQualifiedName(name, libraryName);
  return {NrbfMemberType::Class(std::move(name), std::move(libraryName)), std::move(qualified)};
}

NrbfElementType NrbfElementType::SystemClass(std::string name) {
  // The member type of a system class carries no library, but a generic argument must name one, so
  // the core library is used there.
  std::string qualified = NrbfQualifiedName(name, kNrbfCoreLibrary);
  return {NrbfMemberType::SystemClass(std::move(name)), std::move(qualified)};
}

NrbfListType::NrbfListType(NrbfElementType elementType) : element(std::move(elementType)) {
  const NrbfMemberType& type = element.memberType;
  // Derives the declared type of the backing array from the element type. A class "Game.Item"
  // gives "Game.Item[]" in the same library, and kinds without a case of their own are declared as
  // object arrays.
  switch (type.binaryType) {
    case NrbfBinaryType::Primitive:
      itemsType = NrbfMemberType::PrimitiveArray(type.primitive);
      break;
    case NrbfBinaryType::Class:
      itemsType = NrbfMemberType::Class(type.className + "[]", type.libraryName);
      break;
    case NrbfBinaryType::SystemClass:
      itemsType = NrbfMemberType::SystemClass(type.className + "[]");
      break;
    case NrbfBinaryType::String:
      itemsType = NrbfMemberType::StringArray();
      break;
    default:
      itemsType = NrbfMemberType::ObjectArray();
      break;
  }
  std::array<std::string, 1> arguments{element.qualifiedName};
  // The member order is relied on elsewhere: AddList supplies its values in this order and
  // ReadList takes the size and version from slots 1 and 2.
  listClass =
      MakeClass(NrbfGenericName(kListName, arguments), {{"_items", itemsType},
                                                        {"_size", NrbfMemberType::Primitive(NrbfPrimitive::Int32)},
                                                        {"_version", NrbfMemberType::Primitive(NrbfPrimitive::Int32)}});
}

// Adds the backing array, then the list that refers to it. The array is `capacity` long while
// _size counts the items, so 3 items with a capacity of 4 give a 4-element array and a _size of 3.
NrbfRef AddList(NrbfMessage& message, const NrbfListType& type, std::span<const NrbfValue> items, int32_t capacity,
                int32_t version) {
  // The sign is tested before the cast, because a negative capacity would turn into a huge size_t
  // and pass the second test.
  if (capacity < 0 || static_cast<size_t>(capacity) < items.size()) {
    throw NrbfError("a list of " + std::to_string(items.size()) + " items with room for " + std::to_string(capacity));
  }
  const NrbfMemberType& element = type.element.memberType;
  bool primitive = element.binaryType == NrbfBinaryType::Primitive;
  NrbfRef array;
  // The check above makes the items empty here too. Lists without room share one empty array per
  // element type in a message, as .NET's List does with its static empty array.
  if (capacity == 0) {
    std::string key = "empty array of " + type.element.qualifiedName;
    array = message.FindShared(key);
    if (array.index == NrbfMessage::kNoObject) {
      array = primitive ? message.AddPrimitiveArrayRaw(element.primitive, {}) : message.AddObjectArray(element, {});
      message.RememberShared(std::move(key), array);
    }
  } else if (primitive) {
    size_t size = NrbfPrimitiveSize(element.primitive);
    if (size == 0)
      throw NrbfError("lists of " + std::string(NrbfPrimitiveName(element.primitive)) + " are not supported");
    // The zero fill gives the unused slots after the last item their default value.
    std::vector<uint8_t> raw(static_cast<size_t>(capacity) * size, 0);
    for (size_t i = 0; i < items.size(); ++i) {
      // Stores the low bytes of each value in little-endian order. The Int32 258 is 0x102 and
      // becomes 02 01 00 00, and item 1 starts at byte 4.
      uint64_t bits = items[i].Expect(element.primitive);
      for (size_t b = 0; b < size; ++b) raw[i * size + b] = static_cast<uint8_t>(bits >> (8 * b));
    }
    array = message.AddPrimitiveArrayRaw(element.primitive, std::move(raw));
  } else {
    NrbfValues values;
    values.reserve(static_cast<size_t>(capacity));
    for (const NrbfValue& item : items) values.push_back(item);
    // Fills the spare slots with default values, so the array's length equals the capacity.
    values.resize(static_cast<size_t>(capacity));
    array = message.AddObjectArray(element, std::move(values));
  }
  // The item count fits an int32_t because it was checked against the capacity.
  return message.AddClassObject(
      type.listClass,
      {NrbfValue::Object(array), NrbfValue::Int32(static_cast<int32_t>(items.size())), NrbfValue::Int32(version)});
}

// Returns pointers to the list and its backing array. Only the first `size` elements belong to the
// list, since the array may have spare room.
NrbfListView ReadList(const NrbfMessage& message, const NrbfValue& value, const NrbfListType& type) {
  NrbfListView view;
  view.list = &ClassObject(message, value, type.listClass->name, "a list");
  view.items = &MemberObject(message, *view.list, "_items", type.itemsType, "a list's backing array");
  // Fitting the declared member type is not enough, as the element type and shape must also match
  // before a caller reads elements by position.
  if (!IsPlainSingle(*view.items) || !SameElementType(view.items->elementType, type.element.memberType)) {
    view.items->Refuse("a single-dimension array of the list's element type");
  }
  // A list of the very class built here holds its members in the order built; others are found by name.
  bool ours = view.list->cls == type.listClass;
  // The pointers are equal for lists made by AddList, and for read ones when the class was among
  // the reader's known classes.
  view.size = (ours ? view.list->values[1] : view.list->Member("_size")).AsInt32();
  view.version = (ours ? view.list->values[2] : view.list->Member("_version")).AsInt32();
  // A full array is fine, so 4 items in 4 slots pass while 5 are refused. The negative test again
  // has to precede the cast.
  if (view.size < 0 || static_cast<size_t>(view.size) > view.items->Length()) {
    throw NrbfError(
        "a list of " + std::to_string(view.size) + " items in an array of " + std::to_string(view.items->Length()),
        view.list->offset);
  }
  return view;
}

// An enumeration is a class with the single field value__, the name .NET gives the underlying
// number. It is declared as Int32 here.
NrbfClassPtr MakeEnumClass(std::string name, std::string libraryName) {
  auto cls = std::make_shared<NrbfClass>();
  cls->name = std::move(name);
  cls->libraryName = std::move(libraryName);
  cls->members = {{"value__", NrbfMemberType::Primitive(NrbfPrimitive::Int32)}};
  return cls;
}

NrbfValue AddEnumValue(NrbfMessage& message, const NrbfClassPtr& enumClass, int32_t value) {
  // The last argument is true here and for dictionary pairs, the two .NET value types this code
  // adds. Lists, comparers and dictionaries leave it out.
  return NrbfValue::Object(message.AddClassObject(enumClass, {NrbfValue::Int32(value)}, true));
}

int32_t ReadEnumValue(const NrbfMessage& message, const NrbfValue& value, std::string_view enumName) {
  const NrbfObject& object = ClassObject(message, value, enumName, "an enumeration value");
  // With exactly one member required, value__ is the whole content and no extra field is silently
  // ignored.
  if (object.values.size() != 1) object.Refuse("an enumeration value with one member");
  return object.Member("value__").AsInt32();
}

// Prepares two classes of the same name, with and without KeyValuePairs, because the member list
// differs once a dictionary has buckets. The dictionary and its pairs take both type arguments,
// the comparer only the key's.
NrbfDictionaryType::NrbfDictionaryType(NrbfElementType keyType, NrbfElementType valueType,
                                       std::string_view comparerGenericName)
    : key(std::move(keyType)), value(std::move(valueType)) {
  std::array<std::string, 2> arguments{key.qualifiedName, value.qualifiedName};
  std::string pairName = NrbfGenericName(kPairName, arguments);
  std::array<std::string, 1> keyArgument{key.qualifiedName};
  std::string comparerName = NrbfGenericName(comparerGenericName, keyArgument);
  const NrbfMemberType int32 = NrbfMemberType::Primitive(NrbfPrimitive::Int32);
  std::vector<NrbfMember> members{
      {"Version", int32}, {"Comparer", NrbfMemberType::SystemClass(comparerName)}, {"HashSize", int32}};
  // Copies the three members before the fourth is added. The full class then takes the extended
  // list.
  emptyDictionaryClass = MakeClass(NrbfGenericName(kDictionaryName, arguments), members);
  members.push_back({"KeyValuePairs", NrbfMemberType::SystemClass(pairName + "[]")});
  dictionaryClass = MakeClass(NrbfGenericName(kDictionaryName, arguments), std::move(members));
  comparerClass = MakeClass(std::move(comparerName), {});
  pairClass = MakeClass(pairName, {{"key", key.memberType}, {"value", value.memberType}});
  // The pair name is moved only here, after its last other use.
  pairElementType = NrbfMemberType::SystemClass(std::move(pairName));
}

NrbfRef AddDictionary(NrbfMessage& message, const NrbfDictionaryType& type,
                      std::span<const std::pair<NrbfValue, NrbfValue>> pairs, int32_t version, int32_t hashSize) {
  // .NET writes the pairs only once the dictionary has buckets, which it makes at the first insertion.
  if (hashSize < 0 || (hashSize == 0 && !pairs.empty())) {
    throw NrbfError("a dictionary of " + std::to_string(pairs.size()) + " pairs in " + std::to_string(hashSize) +
                    " buckets");
  }
  // The key includes the comparer's full name, so dictionaries with the same comparer type refer
  // to one object in the message.
  std::string key = "default comparer " + type.comparerClass->name;
  NrbfRef comparer = message.FindShared(key);
  if (comparer.index == NrbfMessage::kNoObject) {
    comparer = message.AddClassObject(type.comparerClass, {});
    message.RememberShared(std::move(key), comparer);
  }
  NrbfValues members{NrbfValue::Int32(version), NrbfValue::Object(comparer), NrbfValue::Int32(hashSize)};
  // The choice depends on the buckets, not on the pairs: a dictionary with buckets and no pairs
  // still gets an empty KeyValuePairs array.
  if (hashSize == 0) return message.AddClassObject(type.emptyDictionaryClass, std::move(members));
  NrbfValues entries;
  entries.reserve(pairs.size());
  // Each pair becomes an object of its own, in the order given, before the array that refers to
  // them is added.
  for (const auto& [pairKey, pairValue] : pairs) {
    entries.push_back(NrbfValue::Object(message.AddClassObject(type.pairClass, {pairKey, pairValue}, true)));
  }
  members.push_back(NrbfValue::Object(message.AddObjectArray(type.pairElementType, std::move(entries))));
  return message.AddClassObject(type.dictionaryClass, std::move(members));
}

// One name check covers both forms of the class. The pairs are copied into the view in stored
// order, and the comparer is not looked at.
NrbfDictionaryView ReadDictionary(const NrbfMessage& message, const NrbfValue& value, const NrbfDictionaryType& type) {
  NrbfDictionaryView view;
  view.dictionary = &ClassObject(message, value, type.dictionaryClass->name, "a dictionary");
  const NrbfObject& dictionary = *view.dictionary;
  view.version = dictionary.Member("Version").AsInt32();
  view.hashSize = dictionary.Member("HashSize").AsInt32();
  if (view.hashSize < 0) throw NrbfError("a dictionary with a negative bucket count", dictionary.offset);
  // The member is looked up first because the form without buckets does not declare it. A null
  // there counts as no pairs as well.
  bool hasPairs = dictionary.cls->FindMember("KeyValuePairs") >= 0 && !dictionary.Member("KeyValuePairs").IsNull();
  if (!hasPairs) {
    if (view.hashSize > 0) throw NrbfError("a dictionary with buckets but no pairs", dictionary.offset);
    return view;
  }
  // Index 3 is KeyValuePairs, which follows Version, Comparer and HashSize in the full class.
  const NrbfObject& array =
      MemberObject(message, dictionary, "KeyValuePairs", type.dictionaryClass->members[3].type, "a dictionary's pairs");
  if (array.kind != NrbfObjectKind::ObjectArray || !IsPlainSingle(array) ||
      !SameElementType(array.elementType, type.pairElementType)) {
    array.Refuse("a single-dimension array of key-value pairs");
  }
  // .NET drops the pairs of a dictionary without buckets; refusing keeps them from vanishing silently.
  if (view.hashSize == 0 && !array.values.empty()) {
    throw NrbfError("a dictionary with pairs but no buckets", dictionary.offset);
  }
  view.pairs.reserve(array.values.size());
  for (const NrbfValue& element : array.values) {
    // A null element is refused here, so each entry of the view comes from a real pair.
    const NrbfObject& pair = ClassObject(message, element, type.pairClass->name, "a key-value pair");
    view.pairs.emplace_back(pair.Member("key"), pair.Member("value"));
  }
  return view;
}

// Packs the kind into the top two bits above 62 bits of ticks. One tick with kind 1 gives
// 0x4000000000000001.
NrbfValue MakeDateTime(int64_t ticks, NrbfDateTimeKind kind) {
  // The range check also protects the packing, since the sign bits of a negative count would
  // overwrite the kind.
  if (ticks < 0 || ticks > kNrbfMaxDateTimeTicks) throw NrbfError("a DateTime of " + std::to_string(ticks) + " ticks");
  return NrbfValue::DateTime(static_cast<uint64_t>(ticks) | (uint64_t{static_cast<uint8_t>(kind)} << 62));
}

}  // namespace velkora
