#pragma once
// The .NET system shapes that stored object graphs use, as BinaryFormatter writes them, with builders
// and checked readers so that mapping code states only its own fields:
// - List<T>: members `_items` (the whole backing array, length = capacity), `_size`, `_version`. An
//   empty list of capacity 0 holds the runtime's one shared empty array of T, written once a message.
// - Dictionary<K, V>: members `Version`, `Comparer` (the default comparer, one shared object),
//   `HashSize`, then `KeyValuePairs` (an array of inline KeyValuePair<K, V> with `key` and `value`)
//   only when it holds entries.
// - enumerations: a value-type class of the enum's own name with one member `value__`.
// - DateTime: a primitive whose 64 bits hold the ticks (bits 0-61) and the kind (bits 62-63).
//
// Readers check the shape (class name, members and their kinds, _size within the array) and throw
// NrbfError with the offset of the object at fault.

#include "platform/serial/nrbf_message.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velkora {

// The core library as it appears inside system type names.
inline constexpr std::string_view kNrbfCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// "Name, Library": a generic argument or a type named outside its own library.
std::string NrbfQualifiedName(std::string_view typeName, std::string_view libraryName);
// "Generic`N[[arg1],[arg2]]" from qualified argument names.
std::string NrbfGenericName(std::string_view genericName, std::span<const std::string> qualifiedArguments);

// A type name with the library parts of its generic arguments left out:
// "List`1[[X, Lib, Version=1.0]]" gives "List`1[[X]]", and "X, Lib" gives "X". Readers compare
// names this way because they accept any library name.
std::string NrbfTypeNameWithoutLibraries(std::string_view typeName);

// The element type of a list, array or dictionary slot, as a member type and as a qualified name.
struct NrbfElementType {
  NrbfMemberType memberType;  // Primitive T, Class "X" + library, SystemClass "X", String, Object
  std::string qualifiedName;  // "System.Int32, mscorlib, ...", "X, Library", ...

  static NrbfElementType Primitive(NrbfPrimitive type);  // the core library's System.<Name>
  static NrbfElementType Class(std::string name, std::string libraryName);
  // A system class whose full name is `name` (e.g. a List of Int32), in the core library.
  static NrbfElementType SystemClass(std::string name);
};

// The metadata of one List<T>, built once and shared by every list of that T.
struct NrbfListType {
  NrbfElementType element;
  NrbfClassPtr listClass;
  NrbfMemberType itemsType;  // the `_items` member: PrimitiveArray T, or Class / SystemClass "X[]"

  explicit NrbfListType(NrbfElementType elementType);
};

struct NrbfListView {
  const NrbfObject* list = nullptr;
  const NrbfObject* items = nullptr;  // the backing array; items->Length() is the capacity
  int32_t size = 0;
  int32_t version = 0;

  int32_t Capacity() const { return static_cast<int32_t>(items->Length()); }
};

// A list with `items` (primitives of the element type for a primitive T, else object values or nulls)
// in a backing array of `capacity` slots (>= items; the rest zero or null) and change count `version`.
NrbfRef AddList(NrbfMessage& message, const NrbfListType& type, std::span<const NrbfValue> items, int32_t capacity,
                int32_t version);
// The list `value` points at, checked against `type` (any library name accepted for the element type).
NrbfListView ReadList(const NrbfMessage& message, const NrbfValue& value, const NrbfListType& type);

// An enumeration type `name` in `libraryName`, over Int32.
NrbfClassPtr MakeEnumClass(std::string name, std::string libraryName);
// An inline enum value.
NrbfValue AddEnumValue(NrbfMessage& message, const NrbfClassPtr& enumClass, int32_t value);
// The Int32 of an enum value of class `enumName`.
int32_t ReadEnumValue(const NrbfMessage& message, const NrbfValue& value, std::string_view enumName);

// The metadata of one Dictionary<K, V>.
struct NrbfDictionaryType {
  NrbfElementType key;
  NrbfElementType value;
  NrbfClassPtr dictionaryClass;       // with KeyValuePairs
  NrbfClassPtr emptyDictionaryClass;  // without: one with no buckets (never added to)
  NrbfClassPtr comparerClass;         // no members
  NrbfClassPtr pairClass;             // KeyValuePair<K, V>
  NrbfMemberType pairElementType;     // SystemClass KeyValuePair<K, V>

  // `comparerGenericName` is the default comparer's generic type, e.g.
  // "System.Collections.Generic.EnumEqualityComparer`1" for an enum key.
  NrbfDictionaryType(NrbfElementType keyType, NrbfElementType valueType, std::string_view comparerGenericName);
};

struct NrbfDictionaryView {
  const NrbfObject* dictionary = nullptr;
  int32_t version = 0;
  int32_t hashSize = 0;
  std::vector<std::pair<NrbfValue, NrbfValue>> pairs;  // in stored order
};

NrbfRef AddDictionary(NrbfMessage& message, const NrbfDictionaryType& type,
                      std::span<const std::pair<NrbfValue, NrbfValue>> pairs, int32_t version, int32_t hashSize);
NrbfDictionaryView ReadDictionary(const NrbfMessage& message, const NrbfValue& value, const NrbfDictionaryType& type);

// DateTime kinds in the top two bits of the stored value.
enum class NrbfDateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2, LocalAmbiguousDst = 3 };
// The largest tick count a DateTime holds (9999-12-31 23:59:59.9999999).
inline constexpr int64_t kNrbfMaxDateTimeTicks = 3155378975999999999;
NrbfValue MakeDateTime(int64_t ticks, NrbfDateTimeKind kind);

}  // namespace velkora
