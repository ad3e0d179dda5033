#pragma once
// The key-value store of strings behind the player's records, one SQLite file (prefs.sqlite) in the data
// dir.
//
// Writes are buffered: Set and Delete change only this object, and every later Get, Has and Keys sees them
// at once. Flush writes all pending changes in one transaction and returns once they are on disk
// (WAL journal, synchronous=FULL), so a crash or SIGKILL loses at most what was written since the last
// Flush and never leaves a mix of two flushes. The game flushes on pause, on quit and after a win;
// destroying the store flushes what is still pending as a last resort.
//
// Keys and values are arbitrary byte strings (UTF-8 in practice; an embedded NUL survives). Every SQL
// statement is prepared once when the store opens and takes keys and values as bound parameters only.
// One thread only: the game's main thread.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkora {

class DataDir;

class KeyValueStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";

  // prefs.sqlite in the data dir; see OpenFile.
  static KeyValueStore Open(const DataDir& dataDir);
  // Opens the store in `file`, creating it when missing. An existing file that is not a database, is a
  // database of something else, is damaged or comes from a newer version is refused with a StoreError
  // naming it, and is left exactly as it was: it is never created over, truncated, migrated or deleted.
  static KeyValueStore OpenFile(const std::filesystem::path& file);
  // A store that lives in memory only (tests, tools); Flush commits to memory.
  static KeyValueStore OpenInMemory();

  KeyValueStore(KeyValueStore&& other) noexcept;
  KeyValueStore& operator=(KeyValueStore&& other) noexcept;
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;
  // Flushes pending changes; a failure there goes to the debug log, since a destructor cannot throw.
  ~KeyValueStore();

  // nullopt for a key that was never set or was deleted. Throws StoreError when the file cannot be read.
  std::optional<std::string> Get(std::string_view key) const;
  bool Has(std::string_view key) const;
  // Throws StoreError, changing nothing, for a value larger than SQLite can store.
  void Set(std::string_view key, std::string_view value);
  // Deleting a missing key is not an error.
  void Delete(std::string_view key);
  // Every key that starts with `prefix` (all keys for an empty one), sorted by bytes.
  std::vector<std::string> Keys(std::string_view prefix = {}) const;

  // Makes every pending change durable in one transaction; does nothing when none is pending. On failure
  // (disk full, I/O error) nothing of it is written, the changes stay pending for the next Flush, and a
  // StoreError naming the file is thrown.
  void Flush();
  // Forgets every change made since the last successful Flush, so that neither a later Flush nor the
  // destructor writes them: for a run that stops before it has a whole state to store.
  void DiscardPending();
  // Changes made since the last successful Flush (a key set twice counts once).
  std::size_t PendingChanges() const;

  // The database file; empty for a store in memory.
  const std::filesystem::path& File() const;

 private:
  struct Impl;
  explicit KeyValueStore(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
};

}  // namespace velkora
