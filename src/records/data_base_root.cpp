#include "records/data_base_root.h"

#include "platform/store/key_value_store.h"
#include "platform/store/store_error.h"
#include "records/record_codec.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
  // Every record is encoded before the first is stored, so a record that cannot be (past the reader's
  // limits) leaves the store as it was, all the earlier ones included.
  std::vector<std::pair<std::string_view, std::string>> texts;
  texts.reserve(userDataBaseList.size());
  for (const RecordPtr& record : userDataBaseList) texts.emplace_back(record->ClassName(), RecordCodec::Encode(*record));
  KeyValueStore& store = Store();
  for (const auto& [key, text] : texts) store.Set(key, text);
  store.Flush();
}

void DataBaseRoot::ReplaceUserDataAll(RecordPtrList records) {
  RecordPtrList old = std::exchange(userDataBaseList, std::move(records));
  try {
    SaveUserDataAll();
  } catch (...) {
    // A failed flush leaves the new texts pending in the store: the old records' take their place again.
    userDataBaseList = std::move(old);
    for (const RecordPtr& record : userDataBaseList) record->Save();
    throw;
  }
}

}  // namespace velkora
