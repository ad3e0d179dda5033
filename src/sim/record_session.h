#pragma once
// The player's records of one simulated player: while a session lives, the records load from and save
// to its own store in memory, never a real player's store. It starts with no live record, so the
// game's start-up (or whoever calls Inst first) loads the ones put into the store.

#include "platform/store/key_value_store.h"

#include <string>
#include <string_view>

namespace velkora {

class RecordSession final {
 public:
  RecordSession();
  ~RecordSession();
  RecordSession(const RecordSession&) = delete;
  RecordSession& operator=(const RecordSession&) = delete;

  KeyValueStore& Store() { return store_; }
  // The stored text of a record class; empty when none is stored.
  std::string Text(std::string_view className) const;

 private:
  static void Forget();

  KeyValueStore store_ = KeyValueStore::OpenInMemory();
};

}  // namespace velkora
