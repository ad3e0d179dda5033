/*
 * Holds the borrowed store and passes loading and unloading on to the three record classes. A
 * store must be attached before saving, even with an empty list, because the flush asks for it.
 */
#include "records/data_base_root.h"

#include "platform/store/key_value_store.h"

#include <stdexcept>

namespace velkora {

void DataBaseRoot::UseStore(KeyValueStore* store) { store_ = store; }

bool DataBaseRoot::HasStore() { return store_ != nullptr; }

KeyValueStore& DataBaseRoot::Store() {
  if (!store_) throw std::logic_error("the player records have no store: call DataBaseRoot::UseStore first");
  return *store_;
}

void DataBaseRoot::LoadUserData() {
  UserInfoDataBase::Load();
  UserBattleDataBase::Load();
  UserInventoryDataBase::Load();
}

void DataBaseRoot::UnloadUserData() {
  UserInfoDataBase::Unload();
  UserBattleDataBase::Unload();
  UserInventoryDataBase::Unload();
  userDataBaseList = RecordPtrList{};
}

void DataBaseRoot::SaveUserDataAll() {
  for (const RecordPtr& record : userDataBaseList) record->Save();
  // One flush after all the saves; a save that throws skips it.
  Store().Flush();
}

}  // namespace velkora
