#pragma once
// New player records in an in-memory store of their own. A fixture derives from it before the scene,
// so the start-up loads the records from it.

#include "platform/store/key_value_store.h"
#include "records/data_base_root.h"

namespace velkora::test {

struct FreshRecords {
  FreshRecords() {
    DataBaseRoot::userDataBaseList = {};
    DataBaseRoot::UseStore(&store);
  }
  ~FreshRecords() {
    DataBaseRoot::UseStore(nullptr);
    DataBaseRoot::userDataBaseList = {};
  }
  KeyValueStore store = KeyValueStore::OpenInMemory();
};

}  // namespace velkora::test
