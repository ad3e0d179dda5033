#include "platform/store/key_value_store.h"

#include "platform/log.h"
#include "platform/store/data_dir.h"
#include "platform/store/store_error.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <system_error>
#include <utility>

namespace velkora {
namespace {

// "VLKR" in the database header marks a file as ours, so a foreign database is never taken for a store.
constexpr int64_t kApplicationId = 0x564C4B52;
// Raised whenever the table changes shape; a file from a newer version is refused, not guessed at.
constexpr int64_t kSchemaVersion = 1;
// Room that SQLite's row header takes beside the key and the value, kept free when checking a value's size.
constexpr int64_t kRowOverhead = 64;

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
    "PRAGMA application_id = 1447840594;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(kApplicationId == 1447840594 && kSchemaVersion == 1, "kCreateSchema writes these numbers");

// Each flush commits with an fsync of the WAL; after a checkpoint the WAL is cut back to 4 MiB instead of
// keeping the size of the largest flush.
constexpr const char* kConnectionSettings =
    "PRAGMA synchronous = FULL;"
    "PRAGMA journal_size_limit = 4194304;";

// SQLite binds a null pointer as SQL NULL, which an empty key or value must not become.
const char* TextOf(std::string_view text) { return text.empty() ? "" : text.data(); }

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const void* bytes = sqlite3_column_blob(statement, column);
  int size = sqlite3_column_bytes(statement, column);
  if (bytes == nullptr || size <= 0) return {};
  return std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

// The smallest string above every string that starts with `prefix`, or nullopt when there is none (the
// prefix is empty or all 0xFF bytes). Bytes compare unsigned, as in SQLite's BINARY collation and
// std::string.
std::optional<std::string> PrefixEnd(std::string_view prefix) {
  std::string end(prefix);
  while (!end.empty() && static_cast<unsigned char>(end.back()) == 0xFF) end.pop_back();
  if (end.empty()) return std::nullopt;
  end.back() = static_cast<char>(static_cast<unsigned char>(end.back()) + 1);
  return end;
}

class Statement {
 public:
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(statement_); }

  // False with the connection's error message set when the SQL does not compile.
  bool Prepare(sqlite3* db, const char* sql) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr) == SQLITE_OK;
  }
  sqlite3_stmt* Get() const { return statement_; }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

// Leaves a statement ready for its next use however the current one ends, and lets go of the bound
// buffers, which belong to the caller.
class StatementUse {
 public:
  explicit StatementUse(const Statement& statement) : statement_(statement.Get()) {}
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }

  bool BindText(int index, std::string_view text) {
    return sqlite3_bind_text(statement_, index, TextOf(text), static_cast<int>(text.size()), SQLITE_STATIC) ==
           SQLITE_OK;
  }
  int Step() { return sqlite3_step(statement_); }
  sqlite3_stmt* Get() const { return statement_; }

 private:
  sqlite3_stmt* statement_;
};

class Connection {
 public:
  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { sqlite3_close(db_); }

  sqlite3** Out() { return &db_; }
  sqlite3* Get() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace

struct KeyValueStore::Impl {
  std::filesystem::path file;
  std::string name;  // how messages name the store
  // Declared before the statements, so that they are finalized before it closes.
  Connection connection;
  Statement get;
  Statement has;
  Statement upsert;
  Statement erase;
  Statement keysFrom;
  Statement keysBetween;
  Statement begin;
  Statement commit;
  Statement rollback;
  int64_t maxRowBytes = 0;
  // Changes not yet flushed: the value to write, or nullopt for a key to delete.
  std::map<std::string, std::optional<std::string>, std::less<>> pending;

  sqlite3* Db() const { return connection.Get(); }
  // SQLite's message, with the system's reason when a file operation failed ("unable to open database file"
  // alone does not say why). Only then: the system's last error is stale after any other failure.
  std::string Reason() const {
    std::string reason = sqlite3_errmsg(Db());
    int code = sqlite3_extended_errcode(Db()) & 0xFF;
    int error = sqlite3_system_errno(Db());
    if ((code == SQLITE_CANTOPEN || code == SQLITE_IOERR || code == SQLITE_FULL) && error != 0) {
      reason += std::string(" (") + std::strerror(error) + ")";
    }
    return reason;
  }
  [[noreturn]] void Fail(const std::string& doing) const {
    throw StoreError(doing + " " + name + ": " + Reason(), OutOfSpace() ? StoreError::Cause::NoSpace
                                                                        : StoreError::Cause::Other);
  }
  // As in Reason, the system's error counts only after a failed file operation.
  bool OutOfSpace() const {
    int code = sqlite3_extended_errcode(Db()) & 0xFF;
    int error = sqlite3_system_errno(Db());
    return code == SQLITE_FULL || (code == SQLITE_IOERR && (error == ENOSPC || error == EDQUOT || error == EFBIG));
  }
  // Refusals of an existing file say that it was not touched, so the player knows the saves are still there.
  [[noreturn]] void Refuse(const std::string& why) const {
    throw StoreError(name + " " + why + "; the file was left untouched");
  }

  // One integer PRAGMA or query; a file that is not a database or is damaged fails here first.
  int64_t QueryInteger(const char* sql) const;
  void CheckAndPrepare(bool created);
  void CheckSchema() const;
  void PrepareStatements();
  std::vector<std::string> StoredKeys(std::string_view prefix) const;
  void Apply(const std::string& key, const std::optional<std::string>& value);
};

int64_t KeyValueStore::Impl::QueryInteger(const char* sql) const {
  Statement statement;
  if (!statement.Prepare(Db(), sql)) {
    int code = sqlite3_errcode(Db());
    if ((code & 0xFF) == SQLITE_NOTADB) Refuse("is not a database");
    if ((code & 0xFF) == SQLITE_CORRUPT) Refuse("is damaged (" + Reason() + ")");
    Fail("cannot read");
  }
  StatementUse use(statement);
  int rc = use.Step();
  if (rc != SQLITE_ROW) {
    if ((rc & 0xFF) == SQLITE_NOTADB) Refuse("is not a database");
    if ((rc & 0xFF) == SQLITE_CORRUPT) Refuse("is damaged (" + Reason() + ")");
    Fail("cannot read");
  }
  return sqlite3_column_int64(use.Get(), 0);
}

void KeyValueStore::Impl::CheckSchema() const {
  int64_t applicationId = QueryInteger("PRAGMA application_id");
  int64_t version = QueryInteger("PRAGMA user_version");
  if (applicationId != kApplicationId) Refuse("is a database of another program, not a Velkora store");
  if (version > kSchemaVersion) {
    Refuse("was written by a newer Velkora (store version " + std::to_string(version) + ", this one reads " +
           std::to_string(kSchemaVersion) + ")");
  }
  // The table must be exactly the one kCreateSchema makes: key as the only primary key column, then value.
  int64_t columns = QueryInteger(
      "SELECT (SELECT count(*) FROM pragma_table_info('prefs')) * 100 +"
      " (SELECT count(*) FROM pragma_table_info('prefs') WHERE (name = 'key' AND pk = 1 AND cid = 0)"
      "  OR (name = 'value' AND pk = 0 AND cid = 1))");
  if (version < kSchemaVersion || columns != 202) Refuse("is marked as a Velkora store but its table is not");
  Statement check;
  if (!check.Prepare(Db(), "PRAGMA quick_check(1)")) Refuse("is damaged (" + Reason() + ")");
  StatementUse use(check);
  int rc = use.Step();
  if (rc != SQLITE_ROW) Refuse("is damaged (" + Reason() + ")");
  if (std::string result = ColumnText(use.Get(), 0); result != "ok") Refuse("is damaged (" + result + ")");
}

void KeyValueStore::Impl::CheckAndPrepare(bool created) {
  sqlite3_extended_result_codes(Db(), 1);
  // Another program reading the file (the sqlite3 shell) may hold it for a moment.
  sqlite3_busy_timeout(Db(), 1000);
  if (sqlite3_db_readonly(Db(), "main") == 1) Refuse("cannot be written (read-only)");

  // A new file, or an existing one that holds nothing at all (a crash while it was being created), gets
  // the table. Anything with content is checked before a single byte is written to it.
  bool empty =
      created || (QueryInteger("PRAGMA application_id") == 0 &&
                  QueryInteger("SELECT count(*) FROM sqlite_master") == 0 && QueryInteger("PRAGMA user_version") == 0);
  if (empty) {
    if (sqlite3_exec(Db(), kCreateSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
      std::string reason = Reason();
      sqlite3_exec(Db(), "ROLLBACK", nullptr, nullptr, nullptr);
      throw StoreError("cannot create the store " + name + ": " + reason);
    }
  } else {
    CheckSchema();
  }

  if (!file.empty()) {
    Statement wal;
    if (!wal.Prepare(Db(), "PRAGMA journal_mode = WAL")) Fail("cannot open");
    StatementUse use(wal);
    if (use.Step() != SQLITE_ROW) Fail("cannot open");
    // A file system without shared memory keeps the rollback journal, which is as safe, only slower.
  }
  if (sqlite3_exec(Db(), kConnectionSettings, nullptr, nullptr, nullptr) != SQLITE_OK) Fail("cannot open");
  maxRowBytes = sqlite3_limit(Db(), SQLITE_LIMIT_LENGTH, -1);
  PrepareStatements();
}

void KeyValueStore::Impl::PrepareStatements() {
  bool ok = get.Prepare(Db(), "SELECT value FROM prefs WHERE key = ?1") &&
            has.Prepare(Db(), "SELECT 1 FROM prefs WHERE key = ?1") &&
            upsert.Prepare(Db(),
                           "INSERT INTO prefs (key, value) VALUES (?1, ?2)"
                           " ON CONFLICT (key) DO UPDATE SET value = excluded.value") &&
            erase.Prepare(Db(), "DELETE FROM prefs WHERE key = ?1") &&
            keysFrom.Prepare(Db(), "SELECT key FROM prefs WHERE key >= ?1 ORDER BY key") &&
            keysBetween.Prepare(Db(), "SELECT key FROM prefs WHERE key >= ?1 AND key < ?2 ORDER BY key") &&
            begin.Prepare(Db(), "BEGIN IMMEDIATE") && commit.Prepare(Db(), "COMMIT") &&
            rollback.Prepare(Db(), "ROLLBACK");
  if (!ok) Fail("cannot open");
}

std::vector<std::string> KeyValueStore::Impl::StoredKeys(std::string_view prefix) const {
  std::optional<std::string> end = PrefixEnd(prefix);
  StatementUse use(end ? keysBetween : keysFrom);
  if (!use.BindText(1, prefix) || (end && !use.BindText(2, *end))) Fail("cannot read");
  std::vector<std::string> keys;
  int rc;
  while ((rc = use.Step()) == SQLITE_ROW) keys.push_back(ColumnText(use.Get(), 0));
  if (rc != SQLITE_DONE) Fail("cannot read");
  return keys;
}

void KeyValueStore::Impl::Apply(const std::string& key, const std::optional<std::string>& value) {
  StatementUse use(value ? upsert : erase);
  if (!use.BindText(1, key) || (value && !use.BindText(2, *value))) Fail("cannot save to");
  if (use.Step() != SQLITE_DONE) Fail("cannot save to");
}

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
KeyValueStore::KeyValueStore(KeyValueStore&& other) noexcept = default;

KeyValueStore& KeyValueStore::operator=(KeyValueStore&& other) noexcept {
  if (this != &other) {
    KeyValueStore old(std::move(*this));  // flushed and closed on leaving
    impl_ = std::move(other.impl_);
  }
  return *this;
}

KeyValueStore::~KeyValueStore() {
  if (!impl_ || impl_->pending.empty()) return;
  try {
    Flush();
  } catch (const StoreError& e) {
    Log::Line(e.what());
  }
}

KeyValueStore KeyValueStore::Open(const DataDir& dataDir) { return OpenFile(dataDir.Resolve(kFileName)); }

KeyValueStore KeyValueStore::OpenFile(const std::filesystem::path& file) {
  auto impl = std::make_unique<Impl>();
  impl->file = file;
  impl->name = file.string();
  std::error_code ec;
  auto status = std::filesystem::symlink_status(file, ec);
  bool exists = !ec && std::filesystem::exists(status);
  if (exists && !std::filesystem::is_regular_file(std::filesystem::status(file, ec))) {
    throw StoreError(impl->name + " is not a file; it was left untouched");
  }
  // An existing file is opened without SQLITE_OPEN_CREATE so that nothing can ever be created over it.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (exists ? 0 : SQLITE_OPEN_CREATE);
  if (sqlite3_open_v2(file.c_str(), impl->connection.Out(), flags, nullptr) != SQLITE_OK) {
    std::string reason = impl->connection.Get() ? impl->Reason() : "out of memory";
    throw StoreError("cannot open " + impl->name + ": " + reason);
  }
  impl->CheckAndPrepare(!exists);
  return KeyValueStore(std::move(impl));
}

KeyValueStore KeyValueStore::OpenInMemory() {
  auto impl = std::make_unique<Impl>();
  impl->name = "the store in memory";
  if (sqlite3_open_v2(":memory:", impl->connection.Out(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    throw StoreError("cannot open " + impl->name);
  }
  impl->CheckAndPrepare(true);
  return KeyValueStore(std::move(impl));
}

std::optional<std::string> KeyValueStore::Get(std::string_view key) const {
  if (auto it = impl_->pending.find(key); it != impl_->pending.end()) return it->second;
  StatementUse use(impl_->get);
  if (!use.BindText(1, key)) impl_->Fail("cannot read");
  int rc = use.Step();
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) impl_->Fail("cannot read");
  return ColumnText(use.Get(), 0);
}

bool KeyValueStore::Has(std::string_view key) const {
  if (auto it = impl_->pending.find(key); it != impl_->pending.end()) return it->second.has_value();
  StatementUse use(impl_->has);
  if (!use.BindText(1, key)) impl_->Fail("cannot read");
  int rc = use.Step();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) impl_->Fail("cannot read");
  return rc == SQLITE_ROW;
}

void KeyValueStore::Set(std::string_view key, std::string_view value) {
  // Checked here so that a value SQLite would refuse cannot sit in the pending changes and fail every
  // later Flush.
  if (static_cast<int64_t>(key.size() + value.size()) + kRowOverhead > impl_->maxRowBytes) {
    throw StoreError("cannot store " + std::to_string(value.size()) + " bytes under \"" +
                     std::string(key.substr(0, 80)) + "\" in " + impl_->name + ": larger than " +
                     std::to_string(impl_->maxRowBytes - kRowOverhead) + " bytes");
  }
  impl_->pending.insert_or_assign(std::string(key), std::string(value));
}

void KeyValueStore::Delete(std::string_view key) { impl_->pending.insert_or_assign(std::string(key), std::nullopt); }

std::vector<std::string> KeyValueStore::Keys(std::string_view prefix) const {
  std::vector<std::string> stored = impl_->StoredKeys(prefix);
  std::set<std::string, std::less<>> keys(stored.begin(), stored.end());
  for (auto it = impl_->pending.lower_bound(prefix);
       it != impl_->pending.end() && std::string_view(it->first).starts_with(prefix); ++it) {
    if (it->second) {
      keys.insert(it->first);
    } else {
      keys.erase(it->first);
    }
  }
  return std::vector<std::string>(keys.begin(), keys.end());
}

void KeyValueStore::Flush() {
  Impl& impl = *impl_;
  if (impl.pending.empty()) return;
  try {
    {
      StatementUse use(impl.begin);
      if (use.Step() != SQLITE_DONE) impl.Fail("cannot save to");
    }
    for (const auto& [key, value] : impl.pending) impl.Apply(key, value);
    StatementUse use(impl.commit);
    if (use.Step() != SQLITE_DONE) impl.Fail("cannot save to");
  } catch (const StoreError&) {
    // SQLite may already have rolled back by itself (a full disk, an I/O error); otherwise undo here so
    // that nothing of this flush is written and the next one starts clean.
    if (sqlite3_get_autocommit(impl.Db()) == 0) {
      StatementUse use(impl.rollback);
      use.Step();
    }
    throw;
  }
  impl.pending.clear();
}

void KeyValueStore::DiscardPending() { impl_->pending.clear(); }

std::size_t KeyValueStore::PendingChanges() const { return impl_->pending.size(); }

const std::filesystem::path& KeyValueStore::File() const { return impl_->file; }

}  // namespace velkora
