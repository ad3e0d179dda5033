/*
 * Moves records between the key-value store and memory. A load decodes the text found under the
 * class name; when that text is missing, empty or undecodable, a fresh record is made and stored
 * at once. Loads and saves both go through the store that DataBaseRoot provides, so it has to be
 * in place first. The typed template in the header casts the loaded record to its class and puts
 * it on the record list.
 */
#include "records/user_data_base.h"

#include "platform/log.h"
#include "platform/store/key_value_store.h"
#include "records/data_base_root.h"
#include "records/record_codec.h"

#include <chrono>
#include <string>

namespace velkora {

namespace {

int64_t UnixTimeNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Stores `text` under "<className>.corrupt.<unix-time>" and flushes it, and returns that key. A second
// damaged text in the same second gets ".2", ".3" ... rather than replacing the first.
std::string KeepAside(KeyValueStore& store, std::string_view className, const std::string& text) {
  std::string stem = std::string(className) + ".corrupt." + std::to_string(UnixTimeNow());
  std::string key = stem;
  // Counting starts at 2 because the bare stem is the first copy. A key that already holds the
  // same text ends the search, so that text is not kept twice under one stem. With the stem and
  // ".2" holding other texts, the key ends in ".3".
  for (int copy = 2; store.Has(key) && store.Get(key) != text; ++copy) key = stem + "." + std::to_string(copy);
  store.Set(key, text);
  store.Flush();
  return key;
}

}  // namespace

std::shared_ptr<UserDataBase<>> UserDataBase<>::LoadStored(std::string_view className,
                                                           std::shared_ptr<UserDataBase> (*makeFresh)()) {
  KeyValueStore& store = DataBaseRoot::Store();
  std::optional<std::string> text = store.Get(className);
  if (text && !text->empty()) {
    try {
      return RecordCodec::DecodeRecord(*text, className);
    } catch (const RecordError& error) {
      // Has to come before SaveStored below, which overwrites the text under className.
      std::string key = KeepAside(store, className, *text);
      Log::Format("{}: the stored record cannot be read ({}); kept it aside as {} and started a new record", className,
                  error.what(), key);
    }
  }
  std::shared_ptr<UserDataBase> fresh = makeFresh();
  SaveStored(*fresh);
  return fresh;
}

void UserDataBase<>::SaveStored(const UserDataBase& record) {
  DataBaseRoot::Store().Set(record.ClassName(), RecordCodec::Encode(record));
}

void UserDataBase<>::AddToRecordList(std::shared_ptr<UserDataBase> record) {
  DataBaseRoot::userDataBaseList.Add(std::move(record));
}

}  // namespace velkora
