#pragma once
// What one stored text holds: a single record (the key-value store's entries) or a list of records (the
// cloud save). The three record classes are the only ones a stored text may hold.

#include "records/record_list.h"
#include "records/user_battle_data_base.h"
#include "records/user_data_base.h"
#include "records/user_info_data_base.h"
#include "records/user_inventory_data_base.h"

#include <memory>
#include <string_view>
#include <variant>

namespace velkora {

using RecordPtr = std::shared_ptr<UserDataBase<>>;
// DataBaseRoot.userDataBaseList and the cloud save's root. Its room and change count are stored too.
using RecordPtrList = RecordList<RecordPtr>;
using RecordRoot = std::variant<RecordPtr, RecordPtrList>;

// A blank record of the named class, or null for any other name.
RecordPtr MakeBlankRecord(std::string_view className);

// Calls `f` with the record as its own class.
template <class F>
decltype(auto) VisitRecord(UserDataBase<>& record, F&& f) {
  if (auto* info = dynamic_cast<UserInfoDataBase*>(&record)) return f(*info);
  if (auto* battle = dynamic_cast<UserBattleDataBase*>(&record)) return f(*battle);
  return f(dynamic_cast<UserInventoryDataBase&>(record));
}

template <class F>
decltype(auto) VisitRecord(const UserDataBase<>& record, F&& f) {
  return VisitRecord(const_cast<UserDataBase<>&>(record),
                     [&](auto& r) -> decltype(auto) { return f(std::as_const(r)); });
}

// Two records hold the same fields (and are of the same class).
bool SameRecord(const UserDataBase<>& a, const UserDataBase<>& b);

}  // namespace velkora
