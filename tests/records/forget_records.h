#pragma once
// Tests that load the player's records forget them afterwards, so the next test loads its own.

#include "records/data_base_root.h"
#include "records/user_battle_data_base.h"
#include "records/user_info_data_base.h"
#include "records/user_inventory_data_base.h"

namespace velkora {

// The three records and the save list as a process starts.
inline void ForgetRecords() {
  UserInfoDataBase::Unload();
  UserBattleDataBase::Unload();
  UserInventoryDataBase::Unload();
  DataBaseRoot::userDataBaseList = RecordPtrList{};
}

}  // namespace velkora
