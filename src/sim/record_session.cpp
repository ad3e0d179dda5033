/*
 * Points the record system at an in-memory store for the lifetime of the object, unloading live
 * records at both ends.
 */
#include "sim/record_session.h"

#include "records/data_base_root.h"
#include "records/user_battle_data_base.h"
#include "records/user_info_data_base.h"
#include "records/user_inventory_data_base.h"

namespace velkora {

RecordSession::RecordSession() {
  Forget();
  DataBaseRoot::UseStore(&store_);
}

RecordSession::~RecordSession() {
  // Records are unloaded and the store pointer is cleared before `store_` itself is destroyed.
  Forget();
  DataBaseRoot::UseStore(nullptr);
}

std::string RecordSession::Text(std::string_view className) const { return store_.Get(className).value_or(""); }

void RecordSession::Forget() { DataBaseRoot::UnloadUserData(); }

}  // namespace velkora
