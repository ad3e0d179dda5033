#include "platform/store/key_value_store.h"

#include <map>

#include "platform/store/data_dir.h"
#include "platform/store/store_error.h"

namespace velkora {

struct KeyValueStore::Impl {
  std::filesystem::path file;
  std::map<std::string, std::optional<std::string>, std::less<>> pending;
};

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
KeyValueStore::KeyValueStore(KeyValueStore&& other) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&& other) noexcept = default;
KeyValueStore::~KeyValueStore() = default;

KeyValueStore KeyValueStore::Open(const DataDir& dataDir) { return OpenFile(dataDir.Resolve(kFileName)); }
KeyValueStore KeyValueStore::OpenFile(const std::filesystem::path& file) {
  throw StoreError("cannot open " + file.string() + ": the store is not built yet");
}
KeyValueStore KeyValueStore::OpenInMemory() { throw StoreError("cannot open the store: not built yet"); }

std::optional<std::string> KeyValueStore::Get(std::string_view) const { return std::nullopt; }
bool KeyValueStore::Has(std::string_view key) const { return Get(key).has_value(); }
void KeyValueStore::Set(std::string_view, std::string_view) {}
void KeyValueStore::Delete(std::string_view) {}
std::vector<std::string> KeyValueStore::Keys(std::string_view) const { return {}; }
void KeyValueStore::Flush() {}
std::size_t KeyValueStore::PendingChanges() const { return impl_->pending.size(); }
const std::filesystem::path& KeyValueStore::File() const { return impl_->file; }

}  // namespace velkora
