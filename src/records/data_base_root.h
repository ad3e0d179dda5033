#pragma once
// Every record loaded since the process started, and the store they are kept in.
//
// Start-up hands over the store (UseStore), then loads the records (LoadUserData); the save triggers
// call SaveUserDataAll. The list outlives scene reloads: each start-up appends three more records, and
// the last of each class is the live one, so saving the list in order leaves the live ones stored.

#include "records/record_root.h"

namespace velkora {

class KeyValueStore;

class DataBaseRoot final {
 public:
  DataBaseRoot() = delete;

  static inline RecordPtrList userDataBaseList;

  // The store every Load and Save uses from now on; it must outlive them. Null detaches it.
  static void UseStore(KeyValueStore* store);
  static bool HasStore();
  // The attached store; std::logic_error when start-up has not attached one.
  static KeyValueStore& Store();

  // Loads the information, battle and inventory records, in that order: a new inventory record enters
  // its first items in the information record's book.
  static void LoadUserData();
  // Forgets the three live records and the list, as a process starts; the store is left as it is. For
  // whoever plays several players in one process (the simulator, tests).
  static void UnloadUserData();
  // Saves every record of the list in list order, then makes the store durable (StoreError on failure).
  // A record the reader would refuse is a RecordError, and then nothing is stored.
  static void SaveUserDataAll();
  // Makes `records` the record list and saves it all in one flush, so a process killed at any moment
  // leaves the store with every old record or every new one. When the store cannot take them
  // (StoreError), the old list comes back and the store's pending texts are the old records' again.
  static void ReplaceUserDataAll(RecordPtrList records);

 private:
  static inline KeyValueStore* store_ = nullptr;
};

}  // namespace velkora
