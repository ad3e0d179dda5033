#pragma once
// Records as JSON, in the shape the reference peer on Mono prints and reads, so the outputs of both can
// be compared byte for byte: a record is an object whose first key is "class", then every field in
// stored order; a list of records is an array. Integers are exact, floats are Mono's round-trip text,
// dates are {"ticks": N, "kind": K}. A list or book whose room or change count is not what its plain
// additions give carries them ({"capacity", "version", "items"}; "$version", "$hashSize").

#include "records/record_root.h"

#include <string>

namespace velkora {

class JsonValue;

class RecordJson final {
 public:
  RecordJson() = delete;

  // Two-space indented, containers of scalars on one line, with a final newline.
  static std::string Write(const RecordRoot& root);
  static std::string Write(const UserDataBase<>& record);

  // A record (an object) or a list of records (an array or the {"capacity", ...} form). A missing, extra
  // or misordered field, a wrong type or an out-of-range number throws DataError naming `file`, line,
  // column and the field's path ("$.weaponList[2].grade").
  static RecordRoot Read(const JsonValue& json, const std::string& file);
};

}  // namespace velkora
