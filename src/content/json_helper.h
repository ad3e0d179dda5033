#pragma once
// Reads lists of plain records (rows with a Fields(visitor) list, such as LocalizationsData) from JSON
// text. A record's members are read by name: an unknown member, a wrong type or a missing required member
// is a DataError "file:line:column: path: what is wrong", as everywhere else the game reads data.
//
// The stored form is {"Items": [row, ...]}. A text that holds the bare array is read with
// `lapingListText`, which wraps it as {"Items": text} first; positions in errors then still point into
// the text as written.

#include "platform/data/json.h"
#include "platform/scene/fields.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velkora {

class JsonHelper final {
 public:
  JsonHelper() = delete;

  template <class T>
  static std::vector<T> FromJson(std::string_view jsonText, bool lapingListText,
                                 const std::string& file = "json text") {
    std::vector<T> items;
    ReadItems(MakeFieldRef(items), jsonText, lapingListText, file);
    return items;
  }

  // Fills the fields `lister` names from `object`; `path` prefixes the field names in errors.
  static void ReadFields(const std::function<void(FieldVisitor&)>& lister, const JsonValue& object,
                         const std::string& path, const std::string& file);
  // One field from `value`.
  static void ReadValue(const FieldRef& field, const JsonValue& value, const std::string& path,
                        const std::string& file);

 private:
  static void ReadItems(const FieldRef& items, std::string_view jsonText, bool lapingListText, const std::string& file);
};

}  // namespace velkora
