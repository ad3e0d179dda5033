/*
 * Fills plain records from parsed JSON by pairing object members with listed field names. Control
 * starts in ReadItems, which parses the text and passes on the list; ReadFields checks an object's
 * members and hands each value to ReadValue, which stores it or recurses for nested records and
 * list elements. The path grows at each step down, so an error can name the place it came from.
 * Values are written straight into the target as they are read, so an error part way through
 * leaves earlier fields already changed.
 */
#include "content/json_helper.h"

#include "platform/scene/field_copier.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velkora {

namespace {

constexpr std::string_view kItemsMember = "Items";

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The root has an empty path and must not produce a leading dot: "" and "Items" give "Items",
// while "Items[2]" and "uid" give "Items[2].uid".
std::string Join(const std::string& path, std::string_view name) {
  return path.empty() ? std::string(name) : path + "." + std::string(name);
}

}  // namespace

void JsonHelper::ReadItems(const FieldRef& items, std::string_view jsonText, bool lapingListText,
                           const std::string& file) {
  // The text is parsed as written, so a syntax error names its own line and column; wrapping it then
  // only decides where the list is found.
  const JsonValue document = JsonValue::Parse(jsonText, file);
  // A bare array is read with an empty path, so its errors name "[2].uid" where the stored form
  // names "Items[2].uid".
  if (lapingListText) {
    ReadValue(items, document, "", file);
    return;
  }
  // The list is treated as the only field of a one-field record, so any other root member is
  // rejected as unknown. It is not marked Required: a root object without it leaves the list as it
  // was, which is empty when called from FromJson.
  ReadFields([&items](FieldVisitor& v) { v.Visit(kItemsMember, items, FieldFlags::None); }, document, "", file);
}

void JsonHelper::ReadFields(const std::function<void(FieldVisitor&)>& lister, const JsonValue& object,
                            const std::string& path, const std::string& file) {
  if (!object.IsObject()) {
    throw DataError(file, object.Pos(), path,
                    "expected an object, found " + std::string(JsonValue::KindName(object.GetKind())));
  }
  const std::vector<NamedField> fields = CollectFields(lister);
  // Unknown members are looked for before anything is stored, so a misspelt key fails before any
  // field of this object changes.
  for (const auto& member : object.Members()) {
    const bool known =
        std::any_of(fields.begin(), fields.end(), [&](const NamedField& f) { return f.name == member.key; });
    if (!known) throw DataError(file, member.keyPos, path, "unknown field " + Quote(member.key));
  }
  for (const NamedField& field : fields) {
    const JsonValue* value = object.Find(field.name);
    if (!value) {
      // Flags are bits, so Required is tested with a mask and still counts when combined with
      // others. An absent optional field is skipped and keeps the value it had.
      if ((static_cast<uint32_t>(field.flags) & static_cast<uint32_t>(FieldFlags::Required)) != 0) {
        throw DataError(file, object.Pos(), Join(path, field.name), "missing required field " + Quote(field.name));
      }
      continue;
    }
    ReadValue(field.field, *value, Join(path, field.name), file);
  }
}

void JsonHelper::ReadValue(const FieldRef& field, const JsonValue& value, const std::string& path,
                           const std::string& file) {
  // Throws and never returns, so code after a failed check can rely on the check having held.
  // Position and path are those of the value being read.
  auto fail = [&](const std::string& message) { throw DataError(file, value.Pos(), path, message); };
  auto expect = [&](bool ok, const char* what) {
    if (!ok) fail(std::string("expected ") + what + ", found " + std::string(JsonValue::KindName(value.GetKind())));
  };
  // Both bounds are inclusive. The check is made in 64 bits before the caller narrows: 3000000000
  // is an integer but fails for an int32_t field instead of wrapping.
  auto integer = [&](int64_t lo, int64_t hi) {
    expect(value.IsNumber(), "an integer");
    if (!value.IsInteger()) fail("expected an integer, found " + value.NumberText());
    const int64_t v = value.AsInt64();
    if (v < lo || v > hi) fail("number " + value.NumberText() + " is out of range");
    return v;
  };
  // The limit is the target type's largest value: 1e39 fits a double but is refused for a float,
  // where the cast would be undefined.
  auto number = [&](double limit) {
    expect(value.IsNumber(), "a number");
    const double d = value.AsDouble();
    if (!std::isfinite(d) || d < -limit || d > limit) fail("number " + value.NumberText() + " is out of range");
    return d;
  };
  // The field's pointer or descriptor type selects the branch at compile time, so each kind of
  // field accepts only its own JSON kind, with no conversion from strings to numbers.
  std::visit(
      [&](const auto& target) {
        using T = std::decay_t<decltype(target)>;
        if constexpr (std::is_same_v<T, bool*>) {
          expect(value.IsBool(), "true or false");
          *target = value.AsBool();
        } else if constexpr (std::is_same_v<T, int32_t*>) {
          *target =
              static_cast<int32_t>(integer(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
        } else if constexpr (std::is_same_v<T, int64_t*>) {
          *target = integer(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
        } else if constexpr (std::is_same_v<T, float*>) {
          *target = static_cast<float>(number(std::numeric_limits<float>::max()));
        } else if constexpr (std::is_same_v<T, double*>) {
          *target = number(std::numeric_limits<double>::max());
        } else if constexpr (std::is_same_v<T, std::string*>) {
          expect(value.IsString(), "a string");
          *target = value.AsString();
        } else if constexpr (std::is_same_v<T, EnumField>) {
          // A name must match a listed one exactly. An integer is only checked against the int32_t
          // range, so a number without a name is passed to the setter as it is.
          if (value.IsString()) {
            auto it = std::find_if(target.names.begin(), target.names.end(),
                                   [&](const EnumName& n) { return n.name == value.AsString(); });
            if (it == target.names.end()) fail("unknown value " + Quote(value.AsString()));
            target.set(target.target, it->value);
          } else {
            expect(value.IsNumber(), "a name or an integer");
            target.set(target.target, static_cast<int32_t>(integer(std::numeric_limits<int32_t>::min(),
                                                                   std::numeric_limits<int32_t>::max())));
          }
        } else if constexpr (std::is_same_v<T, ListField>) {
          expect(value.IsArray(), "an array");
          const auto& items = value.Items();
          // The list gets its final length before any element is referenced, since growing it in
          // the loop could move elements already handed out. An empty array gives length zero and
          // reads nothing.
          target.resize(target.target, items.size());
          for (size_t i = 0; i < items.size(); ++i) {
            ReadValue(ListElement(target, i), items[i], path + "[" + std::to_string(i) + "]", file);
          }
        } else if constexpr (std::is_same_v<T, StructField>) {
          // A nested record follows the same member rules as the root and keeps the current path
          // as its prefix.
          ReadFields([&target](FieldVisitor& v) { target.fields(target.target, v); }, value, path, file);
        } else {
          // Vectors, colours and references belong to scene objects, which plain records do not hold.
          fail("a plain record cannot hold this field");
        }
      },
      field);
}

}  // namespace velkora
