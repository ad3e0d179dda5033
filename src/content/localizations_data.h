#pragma once
// One row of the localisation table. `uid` is the key: a Korean text exactly as a screen or the code
// writes it, or the name of a StatType where a stat's name is shown. A missing language reads as empty,
// which the lookup treats as absent.

#include "platform/scene/fields.h"

#include <string>

namespace velkora {

struct LocalizationsData {
  std::string uid;
  std::string kr;
  std::string en;
  std::string jp;

  void Fields(FieldVisitor& v) {
    v("uid", uid, FieldFlags::Required);
    v("kr", kr);
    v("en", en);
    v("jp", jp);
  }

  bool operator==(const LocalizationsData&) const = default;
};

}  // namespace velkora
