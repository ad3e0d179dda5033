/*
 * Makes a blank record from a class name and compares two records field by field, both over the
 * same closed set of three classes.
 */
#include "records/record_root.h"

namespace velkora {

RecordPtr MakeBlankRecord(std::string_view className) {
  if (className == UserInfoDataBase::kClassName) return std::make_shared<UserInfoDataBase>(BlankRecord{});
  if (className == UserBattleDataBase::kClassName) return std::make_shared<UserBattleDataBase>(BlankRecord{});
  if (className == UserInventoryDataBase::kClassName) return std::make_shared<UserInventoryDataBase>(BlankRecord{});
  return nullptr;
}

bool SameRecord(const UserDataBase<>& a, const UserDataBase<>& b) {
  // Must come before the cast below, which throws std::bad_cast for a record of another class.
  if (a.ClassName() != b.ClassName()) return false;
  return VisitRecord(
      a, [&b](const auto& record) { return record == dynamic_cast<const std::remove_cvref_t<decltype(record)>&>(b); });
}

}  // namespace velkora
