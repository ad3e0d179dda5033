/*
 * Turns records into JSON text and back, without losing the stored counters that a byte-for-byte
 * rewrite needs. Writing builds a tree of `Node`s first and prints it afterwards, because the
 * layout of a container depends on its children. Reading walks a parsed `JsonValue` and fills a
 * blank record. Both directions visit a class through its own `Fields` list, so the keys must
 * stand in exactly that order. List capacities, change counts and bucket counts are written only
 * where they differ from what plain additions give, and the reader fills in the same defaults.
 */
#include "records/record_json.h"

#include "platform/data/json.h"
#include "platform/text/number_format.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

namespace velkora {

namespace {

// Indexed by the number of the `DateTimeKind` when writing, and the position found is cast back to
// the kind when reading. The order must therefore follow the enum's values from 0 to 3.
constexpr std::string_view kKindNames[] = {"Unspecified", "Utc", "Local", "LocalAmbiguousDst"};
// float.NaN as .NET has it (0/0 on x86: the sign bit set), so a record read from "NaN" is written with the
// same bytes as .NET writes it.
const float kDotNetNaN = std::bit_cast<float>(0xFFC00000u);

// ---------------------------------------------------------------- writing

// A JSON value about to be printed; scalars hold their final text.
struct Node {
  enum class Kind { Scalar, Object, Array };
  Kind kind = Kind::Scalar;
  // Printed as it stands, so a string must have gone through `Quoted` before it is put here.
  std::string text;
  std::string key;  // for a member of an object
  // An object's members carry their keys; a vector of pairs would need Node complete here.
  std::vector<Node> members;
  std::vector<Node> items;

  // The factories fill the struct by position: kind, text, key, members, items. A field inserted
  // between these shifts the values after it.
  static Node Scalar(std::string text) { return Node{Kind::Scalar, std::move(text), {}, {}, {}}; }
  static Node Object() { return Node{Kind::Object, {}, {}, {}, {}}; }
  static Node Array() { return Node{Kind::Array, {}, {}, {}, {}}; }
  // Members print in the order they are added. The reader checks that order, so the calls to this
  // must follow it.
  Node& Add(std::string memberKey, Node value) {
    value.key = std::move(memberKey);
    members.push_back(std::move(value));
    return *this;
  }
  bool IsScalar() const { return kind == Kind::Scalar; }
};

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[(c >> 4) & 0xF];
      out += kHex[c & 0xF];
    } else {
      out += c;
    }
  }
  return out + '"';
}

template <class Integer>
Node IntegerNode(Integer value) {
  return Node::Scalar(std::to_string(value));
}

// JSON numbers cannot express NaN or the infinities, so these go out as quoted texts that the
// reader's float overload knows. Negative zero is quoted too, and needs `signbit` because it
// compares equal to 0. The sign and payload of a NaN are not kept.
Node FloatNode(float value) {
  if (std::isnan(value)) return Node::Scalar(Quoted("NaN"));
  if (std::isinf(value)) return Node::Scalar(Quoted(value > 0 ? "Infinity" : "-Infinity"));
  if (value == 0 && std::signbit(value)) return Node::Scalar(Quoted("-0"));
  return Node::Scalar(FormatFloatRoundTrip(value));
}

// A container whose children are all scalars goes on one line, as the peer prints it.
void Print(std::string& out, const Node& node, int indent) {
  if (node.IsScalar()) {
    out += node.text;
    return;
  }
  bool isObject = node.kind == Node::Kind::Object;
  size_t count = isObject ? node.members.size() : node.items.size();
  if (count == 0) {
    out += isObject ? "{}" : "[]";
    return;
  }
  // Only scalars keep a container flat; even an empty child list breaks it over several lines. So
  // {"ticks": 5, "kind": "Utc"} stays on one line, while an array of two such objects puts each on
  // its own line.
  bool flat = true;
  for (size_t i = 0; i < count; ++i) flat = flat && (isObject ? node.members[i] : node.items[i]).IsScalar();
  out += isObject ? '{' : '[';
  for (size_t i = 0; i < count; ++i) {
    // In the broken layout the line break follows the comma directly, so no line ends in a space.
    if (i > 0) out += flat ? ", " : ",";
    if (!flat) {
      out += '\n';
      out.append(indent + 2, ' ');
    }
    if (isObject) {
      out += Quoted(node.members[i].key);
      out += ": ";
    }
    Print(out, isObject ? node.members[i] : node.items[i], indent + 2);
  }
  // The closing bracket goes back to the indent of the container itself, two less than its
  // children.
  if (!flat) {
    out += '\n';
    out.append(indent, ' ');
  }
  out += isObject ? '}' : ']';
}

// Needed as an overload of its own: without it a bool would be promoted to int and printed as 1 or
// 0, which the reader refuses for a bool field.
Node ToNode(bool value) { return Node::Scalar(value ? "true" : "false"); }
Node ToNode(int32_t value) { return IntegerNode(value); }
Node ToNode(int64_t value) { return IntegerNode(value); }
Node ToNode(uint64_t value) { return IntegerNode(value); }
Node ToNode(float value) { return FloatNode(value); }
Node ToNode(SystemLanguage value) { return IntegerNode(static_cast<int32_t>(value)); }

// The reader accepts exactly these two members in this order.
Node ToNode(DateTime value) {
  Node node = Node::Object();
  node.Add("ticks", IntegerNode(value.Ticks()));
  node.Add("kind", Node::Scalar(Quoted(kKindNames[static_cast<int>(value.Kind())])));
  return node;
}

template <size_t N>
Node ToNode(const std::array<int32_t, N>& values) {
  Node node = Node::Array();
  for (int32_t value : values) node.items.push_back(IntegerNode(value));
  return node;
}

// Declared ahead of its definition because the list overload below calls it for entries, while the
// definition itself needs the list overload for fields that are lists.
template <class Entry>
requires requires { Entry::kClassName; }
Node ToNode(const Entry& entry);

template <class T>
Node ToNode(const RecordList<T>& list) {
  Node items = Node::Array();
  for (const T& item : list) items.items.push_back(ToNode(item));
  // The short array form is used only when the reader's defaults would restore both numbers. A
  // list of 3 items with version 5 takes the long form. A negative version becomes a huge size_t
  // in the cast, never equals the size, and so takes the long form as well.
  if (list.Capacity() == RecordList<T>::CapacityAfterAdds(list.size()) &&
      static_cast<size_t>(list.Version()) == list.size()) {
    return items;
  }
  Node node = Node::Object();
  node.Add("capacity", IntegerNode(list.Capacity()));
  node.Add("version", IntegerNode(list.Version()));
  node.Add("items", std::move(items));
  return node;
}

// An absent dictionary is written as null and an empty one as an object, so the two stay distinct
// when read back.
Node ToNode(const std::optional<UserInfoDataBase::Books>& books) {
  if (!books) return Node::Scalar("null");
  Node node = Node::Object();
  // The two markers are independent of each other, but `$version` must come before `$hashSize` and
  // both before the sections. With plain additions, three sections fill 3 buckets and a fourth
  // grows them to 7, so four sections in 7 buckets need no `$hashSize`.
  if (static_cast<size_t>(books->Version()) != books->size()) node.Add("$version", IntegerNode(books->Version()));
  if (books->HashSize() != UserInfoDataBase::Books::HashSizeAfterAdds(books->size())) {
    node.Add("$hashSize", IntegerNode(books->HashSize()));
  }
  for (const auto& [type, list] : *books) {
    // A section type without a name is written as its number, which the reader parses back from
    // the key.
    std::optional<std::string_view> name = BookTypeName(type);
    node.Add(name ? std::string(*name) : std::to_string(static_cast<int32_t>(type)), ToNode(list));
  }
  return node;
}

// Fills an object node from a class's field list.
struct FieldWriter {
  Node& node;
  template <class T>
  void operator()(std::string_view name, const T& value) {
    node.Add(std::string(name), ToNode(value));
  }
};

// The same `Fields` list also serves the reader, which assigns to what it visits, hence the cast.
// `FieldWriter` takes each field by const reference, so the entry is not changed.
template <class Entry>
requires requires { Entry::kClassName; }
Node ToNode(const Entry& entry) {
  Node node = Node::Object();
  FieldWriter writer{node};
  const_cast<Entry&>(entry).Fields(writer);
  return node;
}

// The class name goes first because `Reader::Record` picks the class to build from the first key.
// Entries inside a record are written without it, since their type follows from the field that
// holds them.
Node RecordNode(const UserDataBase<>& record) {
  Node node = Node::Object();
  node.Add("class", Node::Scalar(Quoted(record.ClassName())));
  FieldWriter writer{node};
  VisitRecord(const_cast<UserDataBase<>&>(record), [&writer](auto& concrete) { concrete.Fields(writer); });
  return node;
}

std::string Printed(const Node& node) {
  std::string out;
  Print(out, node, 0);
  out += '\n';
  return out;
}

// ---------------------------------------------------------------- reading

class Reader {
 public:
  explicit Reader(const std::string& file) : file_(file) {}

  // Does not return, which the callers rely on: after a failed check they go straight on as if the
  // check had passed.
  [[noreturn]] void Fail(const JsonValue& at, const std::string& path, const std::string& message) const {
    throw DataError(file_, at.Pos(), path, message);
  }

  // An object whose first key is "capacity" is a list in its long form, and an array is a list in
  // its short form. Everything else, an empty object included, goes to `Record`, which reports
  // what is wrong with it.
  RecordRoot Root(const JsonValue& json) {
    bool isList = json.IsArray() || (json.IsObject() && !json.Members().empty() && json.Members()[0].key == "capacity");
    if (!isList) return Record(json, "$");
    return List<RecordPtr>(json, "$",
                           [this](const JsonValue& item, const std::string& path) { return Record(item, path); });
  }

  RecordPtr Record(const JsonValue& json, const std::string& path) {
    if (!json.IsObject())
      Fail(json, path, "expected a record object, found " + std::string(JsonValue::KindName(json.GetKind())));
    const auto& members = json.Members();
    if (members.empty() || members[0].key != "class") Fail(json, path, "a record's first key must be \"class\"");
    const JsonValue& name = members[0].value;
    if (!name.IsString()) Fail(name, path + ".class", "expected a class name");
    // Gives null for a class name it does not know, so the test must come before the record is
    // visited.
    RecordPtr record = MakeBlankRecord(ClassName(name.AsString()));
    if (!record) {
      Fail(name, path + ".class",
           "unknown record class \"" + name.AsString() +
               "\" (expected UserInfoDataBase, UserBattleDataBase or UserInventoryDataBase)");
    }
    // Fields are matched from member 1 on, because member 0 is the class name checked above.
    VisitRecord(*record,
                [&](auto& concrete) { ReadFields(json, path, 1, std::string(concrete.kClassName), concrete); });
    return record;
  }

 private:
  // The peer accepts nested class names written with '.' as well as '+'.
  static std::string ClassName(std::string name) {
    // Turns "Outer.Inner" into "Outer+Inner", the form the names are compared in.
    for (char& c : name) {
      if (c == '.') c = '+';
    }
    return name;
  }

  // Matches an object's members, in order, against the field list of the class it is read into.
  struct FieldMatcher {
    Reader& reader;
    const JsonValue& json;
    const std::string& path;
    const std::string& className;
    // The index of the member that the next field must match. It moves on only after a field has
    // been read, so after the visit it points at the first member no field has claimed.
    size_t next;

    template <class F>
    void operator()(std::string_view name, F& field) {
      const auto& members = json.Members();
      std::string fieldName(name);
      if (next >= members.size()) reader.Fail(json, path, className + " field " + fieldName + " is missing");
      const auto& member = members[next];
      if (member.key != name) {
        // Looks ahead only to word the error. For fields A, B, the members B, A give "A is out of
        // order", while B alone gives "A is missing".
        bool later = false;
        for (size_t i = next + 1; i < members.size(); ++i) later = later || members[i].key == name;
        std::string message = className + " field " + fieldName +
                              (later ? " is out of order: expected here, found " + member.key
                                     : " is missing (found " + member.key + " in its place)");
        // Thrown directly rather than through `Fail`, which reports the position of a value; here
        // the key is the wrong part.
        throw DataError(reader.file_, member.keyPos, path, message);
      }
      // The type of the field picks the `Value` overload, which comes back to `ReadFields` for
      // nested entries. The path grows with each level and names the exact spot in an error.
      reader.Value(member.value, path + "." + fieldName, field);
      ++next;
    }
  };

  // Reads the members of `json` from `first` on into the fields of `target`; no member may be left over.
  template <class T>
  void ReadFields(const JsonValue& json, const std::string& path, size_t first, const std::string& className,
                  T& target) {
    FieldMatcher matcher{*this, json, path, className, first};
    target.Fields(matcher);
    const auto& members = json.Members();
    // A class of two fields read from member 1 ends with `next` at 3, so a member at index 3 is an
    // error. A repeated key is caught here too, or as a mismatch in the matcher.
    if (matcher.next < members.size()) {
      const auto& extra = members[matcher.next];
      throw DataError(file_, extra.keyPos, path, className + " has no field " + extra.key);
    }
  }

  template <class Integer>
  Integer IntegerValue(const JsonValue& json, const std::string& path, std::string_view typeName) {
    if (!json.IsNumber())
      Fail(json, path,
           "expected " + std::string(typeName) + ", found " + std::string(JsonValue::KindName(json.GetKind())));
    // Parses the number's own text instead of going through a double, which could not hold all
    // 64-bit values exactly.
    const std::string& text = json.NumberText();
    Integer value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Tested before the general failure to give the better message: 2147483648 is out of range for
    // an Int32. The next test refuses "1.5" and "1e3", where parsing stops before the end of the
    // text, and "-1" for a UInt64, where no sign is allowed.
    if (error == std::errc::result_out_of_range)
      Fail(json, path, text + " is out of range for " + std::string(typeName));
    if (error != std::errc() || end != text.data() + text.size())
      Fail(json, path, text + " is not " + std::string(typeName));
    return value;
  }

  void Value(const JsonValue& json, const std::string& path, bool& out) {
    if (!json.IsBool())
      Fail(json, path, "expected true or false, found " + std::string(JsonValue::KindName(json.GetKind())));
    out = json.AsBool();
  }
  void Value(const JsonValue& json, const std::string& path, int32_t& out) {
    out = IntegerValue<int32_t>(json, path, "an Int32");
  }
  void Value(const JsonValue& json, const std::string& path, int64_t& out) {
    out = IntegerValue<int64_t>(json, path, "an Int64");
  }
  void Value(const JsonValue& json, const std::string& path, uint64_t& out) {
    out = IntegerValue<uint64_t>(json, path, "a UInt64");
  }
  void Value(const JsonValue& json, const std::string& path, SystemLanguage& out) {
    out = static_cast<SystemLanguage>(IntegerValue<int32_t>(json, path, "a language code (Int32)"));
  }

  // Takes a number or one of the four texts that `FloatNode` writes. Other strings are refused,
  // even if they spell a number.
  void Value(const JsonValue& json, const std::string& path, float& out) {
    if (json.IsString()) {
      const std::string& text = json.AsString();
      if (text == "NaN") {
        out = kDotNetNaN;
      } else if (text == "Infinity") {
        out = std::numeric_limits<float>::infinity();
      } else if (text == "-Infinity") {
        out = -std::numeric_limits<float>::infinity();
      } else if (text == "-0") {
        out = -0.0f;
      } else {
        Fail(json, path,
             "\"" + text + "\" is not a Single (the only texts are \"NaN\", \"Infinity\", \"-Infinity\", \"-0\")");
      }
      return;
    }
    if (!json.IsNumber())
      Fail(json, path, "expected a Single, found " + std::string(JsonValue::KindName(json.GetKind())));
    const std::string& text = json.NumberText();
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Catches numbers too large for a float, such as 1e39, instead of turning them into infinity.
    if (error == std::errc::result_out_of_range) Fail(json, path, text + " is out of range for a Single");
    if (error != std::errc() || end != text.data() + text.size()) Fail(json, path, text + " is not a Single");
  }

  void Value(const JsonValue& json, const std::string& path, DateTime& out) {
    const auto& members = json.Members();
    if (!json.IsObject() || members.size() != 2 || members[0].key != "ticks" || members[1].key != "kind") {
      Fail(json, path, "expected {\"ticks\": N, \"kind\": K}");
    }
    int64_t ticks = IntegerValue<int64_t>(members[0].value, path + ".ticks", "an Int64");
    if (ticks < 0 || ticks > kMaxTicks) Fail(members[0].value, path + ".ticks", "ticks out of range");
    const JsonValue& kind = members[1].value;
    // The position in the table is the kind's number, the reverse of what the writer does. A value
    // that is not a string matches nothing and ends in the failure below.
    for (size_t k = 0; k < std::size(kKindNames); ++k) {
      if (kind.IsString() && kind.AsString() == kKindNames[k]) {
        out = DateTime::FromParts(ticks, static_cast<DateTimeKind>(k));
        return;
      }
    }
    Fail(kind, path + ".kind", "kind must be one of Unspecified, Utc, Local, LocalAmbiguousDst");
  }

  template <size_t N>
  void Value(const JsonValue& json, const std::string& path, std::array<int32_t, N>& out) {
    if (!json.IsArray()) Fail(json, path, "expected an array of " + std::to_string(N) + " integers");
    // The array has a fixed size, so a short row is not padded and a long one is not cut. With N =
    // 10, nine slots are an error.
    if (json.Items().size() != N) {
      Fail(json, path, "expected " + std::to_string(N) + " slots, found " + std::to_string(json.Items().size()));
    }
    for (size_t i = 0; i < N; ++i) Value(json.Items()[i], path + "[" + std::to_string(i) + "]", out[i]);
  }

  template <class Entry>
  requires requires { Entry::kClassName; }
  void Value(const JsonValue& json, const std::string& path, Entry& out) {
    if (!json.IsObject())
      Fail(json, path, "expected an object, found " + std::string(JsonValue::KindName(json.GetKind())));
    // The class name is optional in an entry, since the field already fixes the type. If given it
    // must match, and the fields then start at member 1 instead of 0.
    size_t first = 0;
    const auto& members = json.Members();
    if (!members.empty() && members[0].key == "class") {
      const JsonValue& name = members[0].value;
      if (!name.IsString() || ClassName(name.AsString()) != Entry::kClassName) {
        Fail(name, path + ".class", "expected " + std::string(Entry::kClassName));
      }
      first = 1;
    }
    ReadFields(json, path, first, std::string(Entry::kClassName), out);
  }

  template <class T>
  void Value(const JsonValue& json, const std::string& path, RecordList<T>& out) {
    // `T` decides which overload reads an item, so lists of plain numbers and lists of entries
    // share this code.
    out = List<T>(json, path, [this](const JsonValue& item, const std::string& itemPath) {
      T value{};
      Value(item, itemPath, value);
      return value;
    });
  }

  void Value(const JsonValue& json, const std::string& path, std::optional<UserInfoDataBase::Books>& out) {
    if (json.IsNull()) {
      out.reset();
      return;
    }
    if (!json.IsObject()) Fail(json, path, "expected an object of book sections or null");
    const auto& members = json.Members();
    size_t next = 0;
    std::optional<int32_t> version;
    std::optional<int32_t> hashSize;
    // The markers are looked for only at the front and in this order. One found anywhere else is
    // taken for a section key.
    if (next < members.size() && members[next].key == "$version") {
      version = IntegerValue<int32_t>(members[next].value, path + ".$version", "an Int32");
      ++next;
    }
    if (next < members.size() && members[next].key == "$hashSize") {
      hashSize = IntegerValue<int32_t>(members[next].value, path + ".$hashSize", "an Int32");
      // `Restore` would refuse this too, but the error would then point at the whole object
      // instead of this value.
      if (*hashSize < 0) Fail(members[next].value, path + ".$hashSize", "a bucket count cannot be negative");
      ++next;
    }
    std::vector<UserInfoDataBase::Books::Entry> entries;
    for (; next < members.size(); ++next) {
      const auto& member = members[next];
      std::optional<BookType> type = BookTypeFromName(member.key);
      if (!type) {
        int32_t number = 0;
        const std::string& key = member.key;
        // A key that is not a known name must be a whole Int32; "12x" fails because parsing stops
        // before its end.
        auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
        if (error != std::errc() || end != key.data() + key.size()) {
          throw DataError(file_, member.keyPos, path,
                          "\"" + key + "\" is not a book section (Weapon, Relic, Trap, Enemy or a number)");
        }
        type = static_cast<BookType>(number);
      }
      // Compares types, not key texts, so a section given once by name and once by its number
      // counts as a repeat.
      for (const auto& entry : entries) {
        if (entry.key == *type)
          throw DataError(file_, member.keyPos, path, "book section " + member.key + " is given twice");
      }
      UserInfoDataBase::BookList list;
      Value(member.value, path + "." + member.key, list);
      entries.push_back({*type, std::move(list)});
    }
    // Taken before the entries are moved away; the default for the change count and the message
    // below still need it.
    size_t count = entries.size();
    int32_t wantedSize = hashSize.value_or(UserInfoDataBase::Books::HashSizeAfterAdds(count));
    try {
      out = UserInfoDataBase::Books::Restore(std::move(entries), version.value_or(static_cast<int32_t>(count)),
                                             wantedSize);
    } catch (const std::invalid_argument& e) {
      Fail(json, path, e.what());
    }
    // `Restore` rounds the bucket count up to a prime and may grow it as entries join. A text
    // asking for 5 would get 7, and 3 buckets with four sections would grow to 7 as well. Both are
    // refused, because the number written back would differ from the one read.
    if (out->HashSize() != wantedSize) {
      Fail(json, path,
           "$hashSize " + std::to_string(wantedSize) + " cannot be reached with " + std::to_string(count) +
               " sections (it becomes " + std::to_string(out->HashSize()) + ")");
    }
  }

  // An array, or {"capacity": C, "version": V, "items": [...]} for a list whose room or change count is
  // not what plain additions give.
  template <class T, class ReadItem>
  RecordList<T> List(const JsonValue& json, const std::string& path, ReadItem readItem) {
    // Points at the array to read: the value itself in the short form, its "items" member in the
    // long one.
    const JsonValue* items = &json;
    std::optional<int32_t> capacity;
    std::optional<int32_t> version;
    if (json.IsObject()) {
      const auto& members = json.Members();
      if (members.size() != 3 || members[0].key != "capacity" || members[1].key != "version" ||
          members[2].key != "items") {
        Fail(json, path, "expected an array or {\"capacity\": C, \"version\": V, \"items\": [...]}");
      }
      capacity = IntegerValue<int32_t>(members[0].value, path + ".capacity", "an Int32");
      version = IntegerValue<int32_t>(members[1].value, path + ".version", "an Int32");
      items = &members[2].value;
    }
    if (!items->IsArray())
      Fail(*items, path, "expected an array, found " + std::string(JsonValue::KindName(items->GetKind())));
    std::vector<T> values;
    values.reserve(items->Items().size());
    for (size_t i = 0; i < items->Items().size(); ++i) {
      // The item's path leaves out "items", so the third element is "$[2]" in both forms of a root
      // list.
      values.push_back(readItem(items->Items()[i], path + "[" + std::to_string(i) + "]"));
    }
    // Taken before the move in the call below, since the order in which arguments are evaluated is
    // not fixed and the defaults need the count.
    size_t count = values.size();
    try {
      return RecordList<T>::Restore(std::move(values), capacity.value_or(RecordList<T>::CapacityAfterAdds(count)),
                                    version.value_or(static_cast<int32_t>(count)));
    } catch (const std::invalid_argument& e) {
      // `Restore` knows nothing of files, so its complaint is passed on here with the position and
      // path of the whole list.
      Fail(json, path, e.what());
    }
  }

  // A reference, so the file name must outlive the reader.
  const std::string& file_;
};

}  // namespace

std::string RecordJson::Write(const UserDataBase<>& record) { return Printed(RecordNode(record)); }

// The pointers are dereferenced directly, so the root must not hold a null one. The list is put
// together here rather than by the `ToNode` overload for lists, because each record needs its
// "class" key from `RecordNode`. The choice between short and long form follows the same rule.
std::string RecordJson::Write(const RecordRoot& root) {
  if (const RecordPtr* record = std::get_if<RecordPtr>(&root)) return Write(**record);
  const RecordPtrList& list = std::get<RecordPtrList>(root);
  Node items = Node::Array();
  for (const RecordPtr& record : list) items.items.push_back(RecordNode(*record));
  if (list.Capacity() == RecordPtrList::CapacityAfterAdds(list.size()) &&
      static_cast<size_t>(list.Version()) == list.size()) {
    return Printed(items);
  }
  Node node = Node::Object();
  node.Add("capacity", IntegerNode(list.Capacity()));
  node.Add("version", IntegerNode(list.Version()));
  node.Add("items", std::move(items));
  return Printed(node);
}

// The reader lives for this one call only, so its reference to `file` stays valid throughout.
RecordRoot RecordJson::Read(const JsonValue& json, const std::string& file) { return Reader(file).Root(json); }

}  // namespace velkora
