#include "records/record_codec.h"

#include "platform/serial/base64.h"
#include "platform/serial/nrbf_error.h"
#include "platform/serial/nrbf_message.h"
#include "platform/serial/nrbf_reader.h"
#include "platform/serial/nrbf_system_types.h"
#include "platform/serial/nrbf_writer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velkora {

namespace {

using Inventory = UserInventoryDataBase;

// The library our classes are written under; any name is read.
constexpr std::string_view kLibrary = "Velkora, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// Names just the element type of a record list. No object is written under it, so it is not among
// the accepted classes.
constexpr std::string_view kRecordBaseName = "UserDataBase";
constexpr std::string_view kLanguageName = "SystemLanguage";
constexpr std::string_view kBookTypeName = "BookType";
constexpr std::string_view kEnumComparer = "System.Collections.Generic.EnumEqualityComparer`1";

// Entries are plain values held inside an inventory list, built by default. Records are held by
// pointer and built from BlankRecord, so the two take different branches below.
template <class T>
constexpr bool kIsEntry = std::is_same_v<T, Inventory::UserWeaponData> || std::is_same_v<T, Inventory::UserRelicData> ||
                          std::is_same_v<T, Inventory::UserTrapData>;

// A type name with the library names dropped from its generic arguments:
// "List`1[[X, Lib]]" -> "List`1[[X]]". Other writers name the game's library and the core library
// differently (.NET Core says System.Private.CoreLib), so classes are recognised by this form.
class TypeNameReader {
 public:
  explicit TypeNameReader(std::string_view text) : text_(text) {}

  // Empty when the text is no well-formed type name.
  std::string Read() {
    std::string out;
    // Text left over after a complete type makes the whole name malformed.
    if (!Type(out, 0) || pos_ != text_.size()) return {};
    return out;
  }

 private:
  // Bounds the recursion on nested generic arguments: the outer name is depth 0, depth 8 is still
  // read, and depth 9 is refused.
  static constexpr int kMaxDepth = 8;

  // Reads one type at `pos_`: its name, then generic arguments, then array suffixes. For
  // "List`1[[X, Lib]]" it copies "List`1", opens the argument list, reads X by calling itself,
  // skips ", Lib" and closes both brackets, giving "List`1[[X]]".
  bool Type(std::string& out, int depth) {
    if (depth > kMaxDepth) return false;
    size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != '[' && text_[pos_] != ']' && text_[pos_] != ',') ++pos_;
    if (pos_ == start) return false;
    out.append(text_.substr(start, pos_ - start));
    // Two brackets open generic arguments; "[]" fails this test and is left to the array loop
    // below.
    if (Peek("[[")) {
      out += '[';
      // Takes just the outer bracket. The second one belongs to the first argument and is taken
      // inside the loop.
      ++pos_;
      for (bool first = true;; first = false) {
        if (!first) {
          // A comma between arguments announces another one; anything else ends the loop and must
          // be the outer closing bracket.
          if (!Peek(",")) break;
          out += ',';
          ++pos_;
        }
        if (!Peek("[")) return false;
        ++pos_;
        out += '[';
        if (!Type(out, depth + 1)) return false;
        // Everything from the comma to the closing bracket is the library name with its version
        // and key, and is dropped.
        if (Peek(",")) {
          while (pos_ < text_.size() && text_[pos_] != ']') ++pos_;
        }
        if (!Peek("]")) return false;
        ++pos_;
        out += ']';
      }
      if (!Peek("]")) return false;
      ++pos_;
      out += ']';
    }
    while (Peek("[]")) {
      pos_ += 2;
      out += "[]";
    }
    return true;
  }

  // Near the end of the text the substring comes out shorter and so compares unequal. `pos_` moves
  // only over characters already seen, so it never passes the end.
  bool Peek(std::string_view what) const { return text_.substr(pos_, what.size()) == what; }

  std::string_view text_;
  size_t pos_ = 0;
};

std::string PlainTypeName(std::string_view name) { return TypeNameReader(name).Read(); }

// Every class a stored record may contain, built once.
struct Shapes {
  // Members are initialised in the order they are declared, and later ones read earlier ones:
  // `books` takes the name of `intList`, and the ClassOf calls read `language`, `books` and the
  // lists. Moving a member above one it needs would read it before it is built.
  NrbfClassPtr language = MakeEnumClass(std::string(kLanguageName), std::string(kLibrary));
  NrbfClassPtr bookType = MakeEnumClass(std::string(kBookTypeName), std::string(kLibrary));
  NrbfListType intList{NrbfElementType::Primitive(NrbfPrimitive::Int32)};
  NrbfDictionaryType books{NrbfElementType::Class(std::string(kBookTypeName), std::string(kLibrary)),
                           NrbfElementType::SystemClass(intList.listClass->name), kEnumComparer};
  NrbfListType weaponList{
      NrbfElementType::Class(std::string(Inventory::UserWeaponData::kClassName), std::string(kLibrary))};
  NrbfListType relicList{
      NrbfElementType::Class(std::string(Inventory::UserRelicData::kClassName), std::string(kLibrary))};
  NrbfListType trapList{
      NrbfElementType::Class(std::string(Inventory::UserTrapData::kClassName), std::string(kLibrary))};
  NrbfListType recordList{NrbfElementType::Class(std::string(kRecordBaseName), std::string(kLibrary))};

  NrbfClassPtr weapon = ClassOf<Inventory::UserWeaponData>();
  NrbfClassPtr relic = ClassOf<Inventory::UserRelicData>();
  NrbfClassPtr trap = ClassOf<Inventory::UserTrapData>();
  NrbfClassPtr info = ClassOf<UserInfoDataBase>();
  NrbfClassPtr battle = ClassOf<UserBattleDataBase>();
  NrbfClassPtr inventory = ClassOf<UserInventoryDataBase>();

  // The allow-list: game classes by name, system classes by their names as we write them and, for other
  // writers' names, by plain type name.
  std::vector<std::string> gameClasses;
  std::vector<std::string> systemClassNames;
  std::vector<std::string> systemClasses;
  // Every class we write, for the reader to share instead of rebuilding.
  std::vector<NrbfClassPtr> known;

  // Sorts the classes into the two groups Allows tells apart: game classes, and system classes
  // under both their full and their plain names.
  Shapes() {
    for (const NrbfClassPtr& cls : {language, bookType, weapon, relic, trap, info, battle, inventory}) {
      gameClasses.push_back(cls->name);
      known.push_back(cls);
    }
    for (const NrbfClassPtr& cls :
         {intList.listClass, weaponList.listClass, relicList.listClass, trapList.listClass, recordList.listClass,
          books.dictionaryClass, books.comparerClass, books.pairClass}) {
      systemClassNames.push_back(cls->name);
      systemClasses.push_back(PlainTypeName(cls->name));
      known.push_back(cls);
    }
    // Shared with the reader only; the accepted names take nothing from it.
    known.push_back(books.emptyDictionaryClass);
  }

  // Maps an element type to its list class at compile time. A new element type needs a branch here
  // and a list member above, since a type without a branch reaches no return; the same holds for
  // the two lookups below.
  template <class T>
  const NrbfListType& ListOf() const {
    if constexpr (std::is_same_v<T, int32_t>) return intList;
    if constexpr (std::is_same_v<T, Inventory::UserWeaponData>) return weaponList;
    if constexpr (std::is_same_v<T, Inventory::UserRelicData>) return relicList;
    if constexpr (std::is_same_v<T, Inventory::UserTrapData>) return trapList;
    if constexpr (std::is_same_v<T, RecordPtr>) return recordList;
  }

  template <class Entry>
  const NrbfClassPtr& EntryClass() const {
    if constexpr (std::is_same_v<Entry, Inventory::UserWeaponData>) return weapon;
    if constexpr (std::is_same_v<Entry, Inventory::UserRelicData>) return relic;
    if constexpr (std::is_same_v<Entry, Inventory::UserTrapData>) return trap;
  }

  // The class we write objects of T with.
  template <class T>
  const NrbfClassPtr& ClassFor() const {
    if constexpr (kIsEntry<T>) return EntryClass<T>();
    if constexpr (std::is_same_v<T, UserInfoDataBase>) return info;
    if constexpr (std::is_same_v<T, UserBattleDataBase>) return battle;
    if constexpr (std::is_same_v<T, UserInventoryDataBase>) return inventory;
  }

  // Gives the stored type of a field from its C++ type. A new field type needs a branch here and a
  // matching Value overload in both Encoder and Decoder.
  template <class F>
  NrbfMemberType MemberTypeOf() const {
    if constexpr (std::is_same_v<F, bool>) return NrbfMemberType::Primitive(NrbfPrimitive::Boolean);
    if constexpr (std::is_same_v<F, int32_t>) return NrbfMemberType::Primitive(NrbfPrimitive::Int32);
    if constexpr (std::is_same_v<F, int64_t>) return NrbfMemberType::Primitive(NrbfPrimitive::Int64);
    if constexpr (std::is_same_v<F, uint64_t>) return NrbfMemberType::Primitive(NrbfPrimitive::UInt64);
    if constexpr (std::is_same_v<F, float>) return NrbfMemberType::Primitive(NrbfPrimitive::Single);
    if constexpr (std::is_same_v<F, DateTime>) return NrbfMemberType::Primitive(NrbfPrimitive::DateTime);
    if constexpr (std::is_same_v<F, SystemLanguage>)
      return NrbfMemberType::Class(language->name, language->libraryName);
    if constexpr (std::is_same_v<F, std::array<int32_t, UserBattleDataBase::kTrapSlotCount>>) {
      return NrbfMemberType::PrimitiveArray(NrbfPrimitive::Int32);
    }
    if constexpr (std::is_same_v<F, std::optional<UserInfoDataBase::Books>>) {
      return NrbfMemberType::SystemClass(books.dictionaryClass->name);
    }
    // What remains with a value_type is a RecordList. The optional and the fixed array have one
    // too and must be excluded by name, because an earlier return does not stop this branch from
    // being compiled for them.
    if constexpr (requires { typename F::value_type; } && !std::is_same_v<F, std::optional<UserInfoDataBase::Books>> &&
                  !std::is_same_v<F, std::array<int32_t, UserBattleDataBase::kTrapSlotCount>>) {
      return NrbfMemberType::SystemClass(ListOf<typename F::value_type>().listClass->name);
    }
  }

  // A class's metadata from its field list: each field under its name, in stored order.
  template <class T>
  NrbfClassPtr ClassOf() const {
    std::vector<NrbfMember> members;
    // The visitor ignores the value and notes the name and type, so the metadata cannot drift from
    // what Fields lists.
    auto collect = [this, &members](std::string_view name, auto& field) {
      members.push_back({std::string(name), MemberTypeOf<std::remove_cvref_t<decltype(field)>>()});
    };
    // An object is needed just to have fields to visit; its values are not looked at.
    T blank = Blank<T>();
    blank.Fields(collect);
    return std::make_shared<const NrbfClass>(
        NrbfClass{std::string(T::kClassName), std::string(kLibrary), std::move(members), true});
  }

  template <class T>
  static T Blank() {
    if constexpr (kIsEntry<T>) {
      return T{};
    } else {
      return T(BlankRecord{});
    }
  }

  // A class that comes with a library name must be one of the game classes, whatever that library
  // is called. One without must be a system class: the exact names are tried first, which saves
  // parsing, then the plain form, so "List`1[[X, LibA]]" also fits a list we write as "List`1[[X,
  // LibB]]".
  bool Allows(std::string_view className, std::string_view libraryName) const {
    if (!libraryName.empty()) return std::find(gameClasses.begin(), gameClasses.end(), className) != gameClasses.end();
    if (std::find(systemClassNames.begin(), systemClassNames.end(), className) != systemClassNames.end()) return true;
    return std::find(systemClasses.begin(), systemClasses.end(), PlainTypeName(className)) != systemClasses.end();
  }
};

const Shapes& GetShapes() {
  // Built on first use, and once even if several threads arrive together.
  static const Shapes shapes;
  return shapes;
}

// ---------------------------------------------------------------- writing

class Encoder {
 public:
  // Adds the objects of one message. Both arguments are kept by reference and must outlive the
  // encoder.
  Encoder(const Shapes& shapes, NrbfMessage& message) : shapes_(shapes), message_(message) {}

  NrbfValue Record(const RecordPtr& record) {
    // A record that stands in the list twice is written once; the second place refers to the same
    // object, and the decoder restores that sharing.
    auto known = written_.find(record.get());
    if (known != written_.end()) return NrbfValue::Object(known->second);
    // VisitRecord hands over the concrete class, which Object needs to choose the metadata.
    NrbfRef ref = VisitRecord(*record, [this](const auto& concrete) { return Object(concrete); });
    written_.emplace(record.get(), ref);
    return NrbfValue::Object(ref);
  }

  NrbfRef RecordList(const RecordPtrList& list) {
    std::vector<NrbfValue> items;
    items.reserve(list.size());
    for (const RecordPtr& record : list) items.push_back(Record(record));
    // Capacity and version go along with the items, so a list that is read and written back keeps
    // them.
    return AddList(message_, shapes_.recordList, items, list.Capacity(), list.Version());
  }

  // Writes an object's values without names: ClassOf made the members from the same Fields, so
  // both stand in the same order.
  template <class T>
  NrbfRef Object(const T& object) {
    const NrbfClassPtr& cls = shapes_.ClassFor<T>();
    NrbfValues values;
    values.reserve(cls->members.size());
    auto visit = [this, &values](std::string_view, auto& field) { values.push_back(Value(field)); };
    // Fields takes a non-const object because reading fills fields through it. This visitor just
    // reads, so dropping const changes nothing.
    const_cast<T&>(object).Fields(visit);
    // Added after its values, so the lists and entries it refers to are already in the message.
    return message_.AddClassObject(cls, std::move(values));
  }

 private:
  // The overload is picked by the field's C++ type, which must agree with the member type
  // MemberTypeOf gives for it.
  NrbfValue Value(bool v) { return NrbfValue::Boolean(v); }
  NrbfValue Value(int32_t v) { return NrbfValue::Int32(v); }
  NrbfValue Value(int64_t v) { return NrbfValue::Int64(v); }
  NrbfValue Value(uint64_t v) { return NrbfValue::UInt64(v); }
  NrbfValue Value(float v) { return NrbfValue::Single(v); }
  // All 64 bits are written, kind included, with no time conversion.
  NrbfValue Value(DateTime v) { return NrbfValue::DateTime(v.binary); }
  NrbfValue Value(SystemLanguage v) { return AddEnumValue(message_, shapes_.language, static_cast<int32_t>(v)); }

  NrbfValue Value(const std::array<int32_t, UserBattleDataBase::kTrapSlotCount>& slots) {
    return NrbfValue::Object(message_.AddPrimitiveArray<int32_t>(NrbfPrimitive::Int32, slots));
  }

  // Ints go into the list's array as they are; an entry becomes an object of its own that the
  // array refers to.
  template <class T>
  NrbfValue Value(const velkora::RecordList<T>& list) {
    std::vector<NrbfValue> items;
    items.reserve(list.size());
    for (const T& item : list) {
      if constexpr (std::is_same_v<T, int32_t>) {
        items.push_back(NrbfValue::Int32(item));
      } else {
        items.push_back(NrbfValue::Object(Object(item)));
      }
    }
    return NrbfValue::Object(AddList(message_, shapes_.ListOf<T>(), items, list.Capacity(), list.Version()));
  }

  NrbfValue Value(const std::optional<UserInfoDataBase::Books>& books) {
    // Missing books are stored as null, which stays distinct from a dictionary with no sections.
    if (!books) return NrbfValue::Null();
    std::vector<std::pair<NrbfValue, NrbfValue>> pairs;
    pairs.reserve(books->size());
    for (const auto& [type, list] : *books) {
      pairs.emplace_back(AddEnumValue(message_, shapes_.bookType, static_cast<int32_t>(type)), Value(list));
    }
    // Version and hash size are written as held, so Books::Restore gets them back on reading.
    return NrbfValue::Object(AddDictionary(message_, shapes_.books, pairs, books->Version(), books->HashSize()));
  }

  const Shapes& shapes_;
  NrbfMessage& message_;
  // Keyed by address, which works because the root keeps the records alive while the encoder runs.
  std::unordered_map<const UserDataBase<>*, NrbfRef> written_;
};

NrbfMessage MessageOf(const RecordRoot& root) {
  NrbfMessage message;
  // Enough for a played inventory: its root, three lists with their arrays and a few dozen entries.
  message.Reserve(64);
  Encoder encoder(GetShapes(), message);
  // A single record becomes the root object itself; otherwise the root is the list that refers to
  // the records.
  if (const RecordPtr* record = std::get_if<RecordPtr>(&root)) {
    message.SetRoot(encoder.Record(*record).Ref());
  } else {
    message.SetRoot(encoder.RecordList(std::get<RecordPtrList>(root)));
  }
  return message;
}

// ---------------------------------------------------------------- reading

// The elements `read(0)` to `read(count - 1)`, made as a list is restored from them, so that none is
// gathered in a vector first.
template <class Read>
class Generated {
 public:
  Generated(int32_t count, Read read) : count_(count), read_(std::move(read)) {}

  class Iterator {
   public:
    // Points back at the range, so the range must outlive its iterators.
    Iterator(const Generated* range, int32_t i) : range_(range), i_(i) {}
    // Runs `read` at each dereference and returns a new value; going over the range twice would
    // read the elements twice.
    auto operator*() const { return range_->read_(i_); }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return i_ != other.i_; }

   private:
    const Generated* range_;
    int32_t i_;
  };

  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, count_); }

 private:
  int32_t count_;
  Read read_;
};

// Where in a record a value stands ("UserInventoryDataBase.weaponList[2].grade"), as a chain on the
// stack that is only rendered when something is refused.
struct Path {
  // Points at the caller's Path on the stack, so a Path may be used only while the calls that made
  // its parents are still running.
  const Path* parent = nullptr;
  std::string_view name;
  // Tells three kinds of step apart: 0 and up is a list element, -1 a named field, -2 and below a
  // book section.
  int64_t index = -1;

  Path Field(std::string_view field) const { return Path{this, field, -1}; }
  Path Element(int64_t i) const { return Path{this, {}, i}; }
  // Shifts the section number below -1: Weapon (0) becomes -2 and Enemy (3) becomes -5, which Text
  // turns back with -2 - (-5) = 3.
  Path Section(BookType type) const { return Path{this, {}, -2 - static_cast<int64_t>(type)}; }

  std::string Text() const {
    // Renders the parents first, so the text reads from the outermost name inwards.
    std::string text = parent ? parent->Text() : std::string();
    if (index >= 0) return text + "[" + std::to_string(index) + "]";
    if (index <= -2) {
      auto type = static_cast<BookType>(static_cast<int32_t>(-2 - index));
      std::optional<std::string_view> section = BookTypeName(type);
      // A section number without a name is shown as its digits.
      return text + "." + (section ? std::string(*section) : std::to_string(static_cast<int32_t>(type)));
    }
    return text.empty() ? std::string(name) : text + "." + std::string(name);
  }
};

class Decoder {
 public:
  // Reads one message. The decoder keeps references to it and to the shapes, so both must outlive
  // it.
  Decoder(const Shapes& shapes, const NrbfMessage& message) : shapes_(shapes), message_(message) {}

  // A system class at the root can only be the list of records; everything else is handed to
  // Record, which refuses what is not one.
  RecordRoot Root() {
    const NrbfObject& root = message_.Get(message_.Root());
    if (root.IsClass() && root.cls->IsSystemClass()) {
      Path list{nullptr, "the list of records"};
      NrbfListView view =
          Checked(list, [&] { return ReadList(message_, NrbfValue::Object(message_.Root()), shapes_.recordList); });
      // Only a list can hold one record twice; each is read once and shared.
      read_.resize(message_.Objects().size());
      // Nothing is read on this line: each record is decoded when Restored reaches it.
      Generated records(view.size, [&](int32_t i) { return Record(view.items->values[i], list.Element(i)); });
      return Restored<RecordPtr>(records, view, list);
    }
    // `read_` stays empty here, so the index tests in Record skip the lookup.
    return Record(NrbfValue::Object(message_.Root()), Path{nullptr, "the root"});
  }

 private:
  // Every refusal made here goes through this, so its message starts with the place in the record.
  [[noreturn]] static void Refuse(const Path& path, const std::string& what) {
    throw RecordError(path.Text() + ": " + what);
  }

  // Runs a read of the serial layer, naming the field when it refuses.
  template <class Read>
  static std::invoke_result_t<Read> Checked(const Path& path, Read read) {
    try {
      return read();
    } catch (const NrbfError& e) {
      Refuse(path, e.what());
    }
  }

  // Reads the record a value refers to, or returns the one already read from the same object, so
  // two list places share one record.
  RecordPtr Record(const NrbfValue& value, const Path& path) {
    if (!value.IsObject()) Refuse(path, "expected a record, found " + Found(value));
    uint32_t index = value.Ref().index;
    if (index < read_.size() && read_[index]) return read_[index];
    const NrbfObject& object = message_.Deref(value);
    // The class name chooses which blank record to make; system classes and unknown names leave it
    // null and are refused below.
    RecordPtr record = object.IsClass() && !object.cls->IsSystemClass() ? MakeBlankRecord(object.ClassName()) : nullptr;
    if (!record) {
      Refuse(path, "expected UserInfoDataBase, UserBattleDataBase or UserInventoryDataBase, found " + Found(value));
    }
    // The path starts again at the class name, so a message names the record's class and field and
    // not its place in the list.
    VisitRecord(*record, [&](auto& concrete) { Fill(object, Path{nullptr, concrete.kClassName}, concrete); });
    // Remembered once completely filled.
    if (index < read_.size()) read_[index] = record;
    return record;
  }

  // Names what stands in place of the expected value. Null and primitives are answered first, as
  // only an object can be looked up in the message.
  std::string Found(const NrbfValue& value) const {
    if (value.IsNull()) return "null";
    if (value.IsPrimitive()) return std::string(NrbfPrimitiveName(value.Primitive()));
    const NrbfObject& object = message_.Deref(value);
    if (object.IsClass()) return std::string(object.ClassName());
    return object.kind == NrbfObjectKind::String ? "a string" : "an array";
  }

  // Reads every field of `target` from the class object's members, by name: the members must be
  // exactly the class's fields, in any order, as .NET reads them. Writers keep the declared order, so
  // each member is first looked for where the field stands.
  template <class T>
  void Fill(const NrbfObject& object, const Path& path, T& target) {
    // Serves as the expected position of the next field and, after the visit, as the number of
    // fields the class has.
    size_t field = 0;
    // Compares pointers, not contents: it holds when the reader reused a class from
    // `knownClasses`, and then no names need comparing.
    if (object.cls == shapes_.ClassFor<T>()) {
      // The reader handed over our own class: its members are the fields, in order.
      auto visit = [&](std::string_view name, auto& out) { Value(object.values[field++], path.Field(name), out); };
      target.Fields(visit);
      return;
    }
    const std::vector<NrbfMember>& members = object.cls->members;
    auto visit = [&](std::string_view name, auto& out) {
      // With members stored as b, a, field a is expected at 0, does not match there, and is found
      // at 1 by name.
      int at = field < members.size() && members[field].name == name ? static_cast<int>(field)
                                                                     : object.cls->FindMember(name);
      if (at < 0) Refuse(path.Field(name), "missing");
      Value(object.values[static_cast<size_t>(at)], path.Field(name), out);
      ++field;
    };
    target.Fields(visit);
    // Each field was found by now, so a different count means surplus members: either a name the
    // class does not have, which the loop reports, or a known name occurring twice.
    if (members.size() != field) {
      for (const NrbfMember& member : members) {
        bool known = false;
        auto find = [&](std::string_view name, auto&) { known = known || name == member.name; };
        // Visits the fields again just for their names; the values already read are left alone.
        target.Fields(find);
        if (!known) Refuse(path, "has no field " + member.name);
      }
      Refuse(path, "a field is stored twice");
    }
  }

  // The scalar overloads accept exactly the stored type they ask for. A refused read throws before
  // the assignment, so `out` keeps its old value.
  void Value(const NrbfValue& v, const Path& path, bool& out) {
    out = Checked(path, [&] { return v.AsBoolean(); });
  }
  void Value(const NrbfValue& v, const Path& path, int32_t& out) {
    out = Checked(path, [&] { return v.AsInt32(); });
  }
  void Value(const NrbfValue& v, const Path& path, int64_t& out) {
    out = Checked(path, [&] { return v.AsInt64(); });
  }
  void Value(const NrbfValue& v, const Path& path, uint64_t& out) {
    out = Checked(path, [&] { return v.AsUInt64(); });
  }
  void Value(const NrbfValue& v, const Path& path, float& out) {
    out = Checked(path, [&] { return v.AsSingle(); });
  }
  void Value(const NrbfValue& v, const Path& path, DateTime& out) {
    // The stored bits are taken over whole, so the kind survives until the record is written
    // again.
    out = DateTime{Checked(path, [&] { return v.AsDateTime(); })};
  }
  void Value(const NrbfValue& v, const Path& path, SystemLanguage& out) {
    // The number is cast without a range check here, so a language this enum does not list is
    // carried along unchanged.
    out = static_cast<SystemLanguage>(Checked(path, [&] { return ReadEnumValue(message_, v, kLanguageName); }));
  }

  void Value(const NrbfValue& v, const Path& path, std::array<int32_t, UserBattleDataBase::kTrapSlotCount>& out) {
    if (!v.IsObject()) Refuse(path, "expected ten Int32 slots, found " + Found(v));
    const NrbfObject& array = message_.Deref(v);
    // Kind, element type and shape must all fit before the elements are read as raw Int32 values.
    if (array.kind != NrbfObjectKind::PrimitiveArray || array.elementType.primitive != NrbfPrimitive::Int32 ||
        !array.lengths.empty()) {
      Refuse(path, "expected an Int32 array, found " + Found(v));
    }
    // Nine or eleven slots are refused, not padded or cut. The messages spell out "ten", so they
    // must change together with kTrapSlotCount.
    if (array.Length() != out.size()) Refuse(path, "holds " + std::to_string(array.Length()) + " slots, not ten");
    for (size_t i = 0; i < out.size(); ++i) out[i] = array.PrimitiveAt<int32_t>(i);
  }

  // Accepts an entry by shared class or, for other writers, by class name whatever its library.
  // The pointer test comes first to spare the string comparison.
  template <class Entry>
  requires kIsEntry<Entry>
  void Value(const NrbfValue& v, const Path& path, Entry& out) {
    const NrbfObject* object = v.IsObject() ? &message_.Deref(v) : nullptr;
    if (!object || !object->IsClass() ||
        (object->cls != shapes_.EntryClass<Entry>() && object->ClassName() != Entry::kClassName)) {
      Refuse(path, "expected " + std::string(Entry::kClassName) + ", found " + Found(v));
    }
    Fill(*object, path, out);
  }

  // ReadList checks the list object and gives a view of its items; the elements are then made one
  // by one while the list is restored.
  template <class T>
  void Value(const NrbfValue& v, const Path& path, velkora::RecordList<T>& out) {
    if (!v.IsObject()) Refuse(path, "expected a list, found " + Found(v));
    NrbfListView view = Checked(path, [&] { return ReadList(message_, v, shapes_.ListOf<T>()); });
    // Each element is read straight into the list.
    Generated items(view.size, [&](int32_t i) {
      if constexpr (std::is_same_v<T, int32_t>) {
        return view.items->PrimitiveAt<int32_t>(static_cast<size_t>(i));
      } else {
        // Starts as a default entry and has every field overwritten, as Fill refuses an entry with
        // one missing.
        T item;
        Value(view.items->values[i], path.Element(i), item);
        return item;
      }
    });
    // Assigned after all elements were read, so a refusal leaves the old list in place.
    out = Restored<T>(items, view, path);
  }

  // Null clears the books. Otherwise each pair becomes a section with its list of ints, and the
  // dictionary is restored with its stored version and hash size.
  void Value(const NrbfValue& v, const Path& path, std::optional<UserInfoDataBase::Books>& out) {
    if (v.IsNull()) {
      out.reset();
      return;
    }
    NrbfDictionaryView view = Checked(path, [&] { return ReadDictionary(message_, v, shapes_.books); });
    std::vector<UserInfoDataBase::Books::Entry> entries;
    entries.reserve(view.pairs.size());
    for (const auto& pair : view.pairs) {
      const auto& key = pair.first;
      const auto& value = pair.second;
      auto type = static_cast<BookType>(Checked(path, [&] { return ReadEnumValue(message_, key, kBookTypeName); }));
      UserInfoDataBase::BookList list;
      // The section joins the path, so a refused element is reported as, for example, ".Relic[3]"
      // after the field's name.
      Value(value, path.Section(type), list);
      entries.push_back({type, std::move(list)});
    }
    try {
      // Restore may refuse the entries, version or hash size with invalid_argument, which becomes
      // a RecordError naming this field.
      out = UserInfoDataBase::Books::Restore(std::move(entries), view.version, view.hashSize);
    } catch (const std::invalid_argument& e) {
      Refuse(path, e.what());
    }
  }

  // Shared by the record list and the lists inside records; turns a refused capacity, version or
  // item set into a RecordError with its path.
  template <class T, class Items>
  static velkora::RecordList<T> Restored(Items&& items, const NrbfListView& view, const Path& path) {
    try {
      return velkora::RecordList<T>::Restore(std::forward<Items>(items), view.Capacity(), view.version);
    } catch (const std::invalid_argument& e) {
      Refuse(path, e.what());
    }
  }

  const Shapes& shapes_;
  const NrbfMessage& message_;
  // Records already read, by object index; empty unless the root is a list.
  std::vector<RecordPtr> read_;
};

// Settings for the one shared reader: size limits, the accepted classes, and the class objects to
// reuse.
NrbfReadOptions ReadOptions() {
  NrbfReadOptions options;
  // A cloud save of many restarts holds a few hundred objects; these bounds keep what a hostile text can
  // make the reader allocate to a few megabytes.
  options.limits.maxObjects = 1u << 16;
  // Tied to the largest capacity a RecordList may store, so the two limits move together.
  options.limits.maxArrayElements = static_cast<size_t>(RecordList<int32_t>::kMaxStoredCapacity);
  // Asks GetShapes at call time and captures nothing, so the callback has no lifetime to look
  // after.
  options.allowClass = [](std::string_view className, std::string_view libraryName) {
    return GetShapes().Allows(className, libraryName);
  };
  // Reusing these objects is what lets Fill and the entry check recognise our own classes by
  // pointer.
  options.knownClasses = GetShapes().known;
  return options;
}

// One writer per thread keeps its output buffer between records.
NrbfWriter& Writer() {
  thread_local NrbfWriter writer;
  return writer;
}

// The stored buffer ends in zeros, which Base64 writes as 'A' (six zero bits) and pads with '='. They are
// written directly instead of being encoded, and on reading they are not decoded: they lie after the
// message's end record, where nothing is read.
std::string Base64OfBuffer(std::span<const uint8_t> buffer, size_t messageLength) {
  // Rounds the message length up to a multiple of 3, so encoding stops at a group boundary. With a
  // 256-byte buffer and a 100-byte message, head is 102 and 154 zeros remain.
  size_t head = std::min(buffer.size(), (messageLength + 2) / 3 * 3);
  std::string text;
  text.reserve((buffer.size() + 2) / 3 * 4);
  EncodeBase64(buffer.first(head), text);
  size_t zeros = buffer.size() - head;
  // Three zero bytes make four characters: 154 zeros give 51 groups, or 204 'A's, and one byte is
  // left over.
  text.append(zeros / 3 * 4, 'A');
  // One leftover byte takes two characters and two pads, two bytes take three and one. In the
  // example 136 + 204 + 4 = 344 characters, just what was reserved.
  if (zeros % 3 == 1) text += "AA==";
  if (zeros % 3 == 2) text += "AAA=";
  return text;
}

// Cuts whole four-character groups only, so the rest still decodes to the same leading bytes:
// "QUJDAAAAAA==" becomes "QUJD".
std::string_view WithoutZeroTail(std::string_view text) {
  // A length that is no multiple of four is returned untouched, for the decoder to judge as it
  // stands.
  if (text.size() % 4 != 0) return text;
  // The padded group must go first; behind it the loops would find no plain "AAAA" at the end.
  if (text.ends_with("AA==") || text.ends_with("AAA=")) text.remove_suffix(4);
  // The tail is most of a small record's text: eight groups a step, then one at a time.
  constexpr std::string_view kEightGroups = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";
  while (text.ends_with(kEightGroups)) text.remove_suffix(kEightGroups.size());
  while (text.ends_with("AAAA")) text.remove_suffix(4);
  return text;
}

}  // namespace


std::string RecordCodec::Encode(const UserDataBase<>& record) {
  // The record is not owned here; an aliasing pointer lends it to the encoder without a copy.
  RecordPtr borrowed(RecordPtr(), const_cast<UserDataBase<>*>(&record));
  // The borrowed pointer keeps nothing alive, which is enough because encoding ends before this
  // returns.
  return Encode(RecordRoot{borrowed});
}

namespace {

RecordRoot DecodeBytes(std::span<const uint8_t> bytes) {
  // One reader, built on first use, serves all decoding; ReadOptions therefore runs once.
  static const NrbfReader reader(ReadOptions());
  try {
    NrbfMessage message = reader.Read(bytes);
    return Decoder(GetShapes(), message).Root();
  } catch (const NrbfError& e) {
    // Catches what was not given a path inside the decoder, such as a message that cannot be read
    // at all.
    throw RecordError(e.what());
  }
}

// The written message, read back as a load would read it: a record the reader refuses (one past its
// object or element limits) is never handed out to be stored, since the next start would keep it aside.
void CheckReadable(std::span<const uint8_t> buffer, size_t messageLength) {
  try {
    DecodeBytes(buffer.first(messageLength));
  } catch (const RecordError& e) {
    throw RecordError(std::string("cannot be stored, it could not be loaded again: ") + e.what());
  }
}

}  // namespace

std::vector<uint8_t> RecordCodec::EncodeBuffer(const RecordRoot& root) {
  NrbfWriter& writer = Writer();
  std::span<const uint8_t> buffer = writer.WriteBuffer(MessageOf(root));
  CheckReadable(buffer, writer.MessageLength());
  return std::vector<uint8_t>(buffer.begin(), buffer.end());
}

std::string RecordCodec::Encode(const RecordRoot& root) {
  NrbfWriter& writer = Writer();
  std::span<const uint8_t> buffer = writer.WriteBuffer(MessageOf(root));
  CheckReadable(buffer, writer.MessageLength());
  return Base64OfBuffer(buffer, writer.MessageLength());
}

RecordRoot RecordCodec::DecodeBuffer(const std::vector<uint8_t>& buffer) { return DecodeBytes(buffer); }

// Trims white space at both ends, drops the zero tail, decodes the rest into a reusable buffer and
// reads the records from it. Failures of the text and of the message both come out as RecordError.
RecordRoot RecordCodec::Decode(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  if (text.empty()) throw RecordError("the text is empty");
  // One buffer per thread keeps its room between records of the usual size (a cloud save is a few
  // kilobytes), and only the bytes of this text are read from it; a larger text gets room of its own,
  // given back afterwards, so a hostile one leaves nothing behind.
  constexpr size_t kKeptRoom = size_t{1} << 16;
  thread_local std::vector<uint8_t> kept;
  std::vector<uint8_t> large;
  std::string_view head = WithoutZeroTail(text);
  // An upper bound on the decoded size, used to choose and size the buffer; the true length comes
  // from the decoder.
  size_t room = Base64DecodedCapacity(head.size());
  std::vector<uint8_t>& buffer = room <= kKeptRoom ? kept : large;
  // Grows but never shrinks, so `kept` may be longer than this text needs and stays within
  // kKeptRoom.
  if (buffer.size() < room) buffer.resize(room);
  size_t length = 0;
  try {
    length = DecodeBase64Into(head, buffer);
  } catch (const Base64Error& e) {
    throw RecordError(std::string("not Base64: ") + e.what());
  }
  // Passes on just the decoded bytes; behind them the kept buffer may still hold those of an
  // earlier text.
  return DecodeBytes(std::span<const uint8_t>(buffer).first(length));
}

// Decodes the whole text before looking at the class, so damaged text is reported as such first. A
// list of records is refused even when it holds just one.
RecordPtr RecordCodec::DecodeRecord(std::string_view text, std::string_view className) {
  RecordRoot root = Decode(text);
  const RecordPtr* record = std::get_if<RecordPtr>(&root);
  if (!record) throw RecordError("holds a list of records, not a " + std::string(className));
  if ((*record)->ClassName() != className) {
    throw RecordError("holds a " + std::string((*record)->ClassName()) + ", not a " + std::string(className));
  }
  return *record;
}

}  // namespace velkora
