#include "records/user_data_base.h"

#include "records/data_base_root.h"

namespace velkora {

void UserDataBase<>::AddToRecordList(std::shared_ptr<UserDataBase> record) {
  DataBaseRoot::userDataBaseList.Add(std::move(record));
}

}  // namespace velkora
