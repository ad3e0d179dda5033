#include "platform/store/key_value_store.h"

#include "platform/store/data_dir.h"
#include "platform/store/store_error.h"
#include "scratch_dir.h"
#include "unprivileged.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace velkora {
namespace {

using Keys = std::vector<std::string>;

// Binary mode and a raw byte iterator keep NULs and line ends as they are. A file that cannot be
// opened reads as an empty string.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// bytes are in the file when this returns.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Runs SQL on a file through a connection of its own, as another program would.
void ExecOn(const std::filesystem::path& file, const std::string& sql) {
  // A failed ASSERT leaves this helper but not the calling test, which carries on with the file as
  // it is.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// On success the store is closed again before the empty string is returned, so no connection from
// here stays open on the file.
std::string OpenError(const std::filesystem::path& file) {
  try {
    KeyValueStore store = KeyValueStore::OpenFile(file);
    return {};
  } catch (const StoreError& e) {
    return e.what();
  }
}

// Gives every test its own scratch folder, in which the store file does not exist until something
// creates it. Each Open() makes a separate store on the same path, so a test can write through one
// and read through another.
class KeyValueStoreTest : public testing::Test {
 protected:
  std::filesystem::path File() const { return scratch.Path() / KeyValueStore::kFileName; }
  KeyValueStore Open() const { return KeyValueStore::OpenFile(File()); }

  ScratchDir scratch;
};

TEST_F(KeyValueStoreTest, ValuesSurviveFlushAndReopenByteForByte) {
  struct Case {
    std::string key;
    std::string value;
  };
  std::string megabyte(1 << 20, '\0');
  // 131 is odd, so each run of 256 bytes holds every byte value once: 0, 131, 6, 137 and so on.
  // That covers NULs and sequences that are not valid UTF-8.
  for (std::size_t i = 0; i < megabyte.size(); ++i) megabyte[i] = static_cast<char>(i * 131 % 256);
  // The "nul" value needs its explicit length of 12 (6 + 1 + 5), since a plain literal would stop
  // after "before". The quote key would break any SQL put together by pasting strings.
  const std::vector<Case> cases = {
      {"UserInfoDataBase", "AAEAAAD/////AQAAAAAAAAAMAgAAAA=="},
      {"empty value", ""},
      {"", "value under the empty key"},
      {"세이브.セーブ.ключ", "기록 記録 запись"},
      {"large", megabyte},
      {"nul", std::string("before\0after", 12)},
      {"quote'); DROP TABLE prefs; --", "'\"%_?1"},
  };
  {
    KeyValueStore store = Open();
    for (const Case& c : cases) store.Set(c.key, c.value);
    for (const Case& c : cases) EXPECT_EQ(store.Get(c.key), c.value) << "before flush: " << c.key;
    store.Flush();
    EXPECT_EQ(store.PendingChanges(), 0u);
  }
  KeyValueStore store = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(store.Has(c.key));
    std::optional<std::string> value = store.Get(c.key);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->size(), c.value.size());
    // Compared inside EXPECT_TRUE so that a mismatch does not print a megabyte; the size check
    // above already reports the lengths.
    EXPECT_TRUE(*value == c.value);
  }
  EXPECT_EQ(store.Keys().size(), cases.size());
}

TEST_F(KeyValueStoreTest, MissingKeyReadsAsNothing) {
  KeyValueStore store = Open();
  EXPECT_EQ(store.Get("UserBattleDataBase"), std::nullopt);
  EXPECT_FALSE(store.Has("UserBattleDataBase"));
  store.Set("UserBattleDataBase", "");
  EXPECT_EQ(store.Get("UserBattleDataBase"), "") << "an empty value is a value, not a missing key";
  EXPECT_TRUE(store.Has("UserBattleDataBase"));
}

TEST_F(KeyValueStoreTest, WritesAreSeenAtOnceAndKeptUntilFlush) {
  KeyValueStore store = Open();
  store.Set("a", "1");
  store.Set("a", "2");
  store.Set("b", "1");
  EXPECT_EQ(store.Get("a"), "2");
  // Pending changes are counted by key, not by call: three Sets on "a" and "b" make 2.
  EXPECT_EQ(store.PendingChanges(), 2u);

  // Another reader of the file sees only what was flushed.
  auto flushedValue = [&](const char* key) {
    // A fresh store has nothing pending of its own, so what it returns comes from the file.
    KeyValueStore reader = Open();
    return reader.Get(key);
  };
  EXPECT_EQ(flushedValue("a"), std::nullopt);
  store.Flush();
  EXPECT_EQ(flushedValue("a"), "2");
  store.Set("a", "3");
  EXPECT_EQ(flushedValue("a"), "2");
  EXPECT_EQ(store.Get("a"), "3");
}

TEST_F(KeyValueStoreTest, DeleteHidesAtOnceAndIsFlushedLikeAWrite) {
  {
    KeyValueStore store = Open();
    store.Set("kept", "1");
    store.Set("gone", "1");
    store.Set("back", "1");
    store.Flush();
    store.Delete("gone");
    // Delete followed by Set on the same key must leave the later value, and deleting an unknown
    // key must do no harm. Both are checked before the flush and again after reopening.
    store.Delete("back");
    store.Set("back", "2");
    store.Delete("never there");
    EXPECT_EQ(store.Get("gone"), std::nullopt);
    EXPECT_FALSE(store.Has("gone"));
    EXPECT_EQ(store.Keys(), (Keys{"back", "kept"}));
    store.Flush();
  }
  KeyValueStore store = Open();
  EXPECT_EQ(store.Keys(), (Keys{"back", "kept"}));
  EXPECT_EQ(store.Get("back"), "2");
}

TEST_F(KeyValueStoreTest, ClosingFlushesWhatIsPending) {
  {
    KeyValueStore store = Open();
    // No Flush here: the destructor at the end of the block has to write the value.
    store.Set("UserInventoryDataBase", "written just before quitting");
  }
  EXPECT_EQ(Open().Get("UserInventoryDataBase"), "written just before quitting");

  KeyValueStore assigned = Open();
  assigned.Set("replaced", "yes");
  // Move assignment discards the old store, so it must flush that store's pending changes first,
  // just as the destructor does.
  assigned = KeyValueStore::OpenInMemory();
  EXPECT_EQ(Open().Get("replaced"), "yes");
}

TEST_F(KeyValueStoreTest, KeysWithAPrefixMergeFlushedAndPendingChanges) {
  KeyValueStore store = Open();
  for (const char* key :
       {"UserInfoDataBase", "UserInfoDataBase.corrupt.1700000000", "UserInfoDataBase.corrupt.1700000001",
        "UserBattleDataBase", "a\xff", "a\xff\xff", "b", "\xff", "\xff\xff"}) {
    store.Set(key, "v");
  }
  store.Flush();
  // From here on the file and the pending changes disagree: one flushed key is hidden and two new
  // ones are not in the file yet. Keys has to combine both.
  store.Delete("UserInfoDataBase.corrupt.1700000000");
  store.Set("UserInfoDataBase.corrupt.1800000000", "v");
  store.Set("a", "v");

  struct Case {
    std::string prefix;
    Keys keys;
  };
  // The vectors are compared in order, so the merged result must be sorted by unsigned byte, with
  // "a" before "a\xff". The last prefix has one digit more than the stored timestamps and so
  // matches nothing.
  const std::vector<Case> cases = {
      {"UserInfoDataBase.corrupt.", {"UserInfoDataBase.corrupt.1700000001", "UserInfoDataBase.corrupt.1800000000"}},
      {"UserInfoDataBase",
       {"UserInfoDataBase", "UserInfoDataBase.corrupt.1700000001", "UserInfoDataBase.corrupt.1800000000"}},
      {"User",
       {"UserBattleDataBase", "UserInfoDataBase", "UserInfoDataBase.corrupt.1700000001",
        "UserInfoDataBase.corrupt.1800000000"}},
      // Prefixes ending in 0xFF bytes have no simple upper bound.
      {"a", {"a", "a\xff", "a\xff\xff"}},
      {"a\xff", {"a\xff", "a\xff\xff"}},
      {"\xff", {"\xff", "\xff\xff"}},
      {"\xff\xff", {"\xff\xff"}},
      {"c", {}},
      {"UserInfoDataBase.corrupt.17000000000", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(store.Keys(c.prefix), c.keys) << "prefix " << c.prefix;
  // Nine keys flushed, one deleted and two added make 10.
  EXPECT_EQ(store.Keys().size(), 10u);
  EXPECT_EQ(store.Keys(""), store.Keys());
}

TEST_F(KeyValueStoreTest, FailedFlushKeepsTheChangesForTheNextOne) {
  KeyValueStore store = Open();
  store.Set("UserBattleDataBase", "stage 12");
  // Another program holding the write lock makes the flush fail after the busy timeout.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without changing any data.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  try {
    store.Flush();
    ADD_FAILURE() << "a flush that wrote nothing reported success";
  } catch (const StoreError& e) {
    EXPECT_NE(std::string(e.what()).find("cannot save to " + File().string()), std::string::npos) << e.what();
  }
  // The failed flush must not drop the change: it still counts as pending and is still readable.
  EXPECT_EQ(store.PendingChanges(), 1u);
  EXPECT_EQ(store.Get("UserBattleDataBase"), "stage 12");
  // Frees the write lock; without this the second flush would fail like the first.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  store.Flush();
  EXPECT_EQ(store.PendingChanges(), 0u);
  EXPECT_EQ(Open().Get("UserBattleDataBase"), "stage 12");
}

TEST_F(KeyValueStoreTest, FileIsKeptInWalMode) {
  // The temporary store dies at the end of the statement, which flushes the value and closes the
  // file before it is inspected.
  Open().Set("k", "v");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  // The text belongs to the statement, so it has to be read before the finalize below.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

// Whatever is already in the file's place is refused by name and left exactly as it was, with no journal
// or WAL file created beside it.
TEST_F(KeyValueStoreTest, ForeignFilesAreRefusedAndLeftUntouched) {
  struct Case {
    std::string name;
    std::function<void(const std::filesystem::path&)> make;
    std::string says;
  };
  std::string binary(4096, '\0');
  // The pattern starts 3, 10, 17, which is no SQLite header. The "damaged header" case puts the
  // genuine 16 bytes, 15 characters and a NUL, in front of it, so looking at the header alone
  // would not expose that file.
  for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 7 + 3);
  const std::vector<Case> cases = {
      {"text", [](const auto& f) { WriteBytes(f, "gold=100\ndia=5\n"); }, "is not a database"},
      {"binary", [&](const auto& f) { WriteBytes(f, binary); }, "is not a database"},
      {"damaged header", [&](const auto& f) { WriteBytes(f, std::string("SQLite format 3\0", 16) + binary); },
       "is not a database"},
      {"another program's database", [](const auto& f) { ExecOn(f, "CREATE TABLE scores (name TEXT, score INT)"); },
       "is a database of another program"},
      {"a newer version",
       [](const auto& f) {
         // The mark and the table are those of a store; the version number 2 is what has to cause
         // the refusal.
         ExecOn(f,
                "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
                "PRAGMA application_id = 1447840594; PRAGMA user_version = 2;");
       },
       "was written by a newer Velkora (store version 2"},
      {"our mark on another table",
       [](const auto& f) {
         // Mark and version both fit here, so the refusal has to come from looking at the table's
         // columns.
         ExecOn(f, "CREATE TABLE prefs (name TEXT); PRAGMA application_id = 1447840594; PRAGMA user_version = 1;");
       },
       "is marked as a Velkora store but its table is not"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The position in the vector names the file: 0.sqlite, 1.sqlite and so on. The subtraction
    // works because c is a reference into cases; with a copy it would be meaningless.
    std::filesystem::path file = scratch.Path() / (std::to_string(&c - cases.data()) + ".sqlite");
    c.make(file);
    // Taken after the file is made and before the store sees it, so any byte changed by the
    // refused open shows up below.
    std::string before = ReadBytes(file);
    std::string error = OpenError(file);
    EXPECT_NE(error.find(file.string() + " " + c.says), std::string::npos) << error;
    EXPECT_NE(error.find("left untouched"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_TRUE(ReadBytes(file) == before);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
      EXPECT_FALSE(std::filesystem::exists(file.string() + suffix)) << suffix;
    }
  }
}

TEST_F(KeyValueStoreTest, FolderInThePlaceOfTheFileIsRefused) {
  std::filesystem::create_directory(File());
  EXPECT_NE(OpenError(File()).find(File().string() + " is not a file"), std::string::npos);
}

// SQLite opens a write-protected file read-only without a word; every flush would then fail.
TEST_F(KeyValueStoreTest, ReadOnlyFileIsRefusedAtOpen) {
  Open().Set("k", "v");
  std::filesystem::permissions(File(), std::filesystem::perms::owner_read);
  std::string error = AsUnprivilegedUser(scratch.Path(), [&] { return OpenError(File()); });
  EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
}

// A crash while the file was first being made can leave it empty; that is a new store, not a foreign file.
TEST_F(KeyValueStoreTest, EmptyFileBecomesAStore) {
  WriteBytes(File(), "");
  // Closing the temporary store flushes the value, so the next line reads it back from the file
  // that began empty.
  Open().Set("k", "v");
  EXPECT_EQ(Open().Get("k"), "v");
}

TEST_F(KeyValueStoreTest, OpenInTheDataDirUsesPrefsSqlite) {
  // Declared before the store and so destroyed after it: the folder stays locked until the store
  // has closed.
  DataDir dir = DataDir::Open(scratch.Path() / "data");
  KeyValueStore store = KeyValueStore::Open(dir);
  EXPECT_EQ(store.File(), scratch.Path() / "data" / "prefs.sqlite");
  store.Set("k", "v");
  store.Flush();
  EXPECT_TRUE(std::filesystem::exists(store.File()));
}

TEST(KeyValueStoreInMemoryTest, BehavesLikeAFileWithoutOne) {
  KeyValueStore store = KeyValueStore::OpenInMemory();
  EXPECT_TRUE(store.File().empty());
  store.Set("k", "v");
  store.Flush();
  // The key is already flushed, so the second flush has to remove it as well as add "j".
  store.Delete("k");
  store.Set("j", "w");
  store.Flush();
  EXPECT_EQ(store.Keys(), (Keys{"j"}));
  EXPECT_EQ(store.Get("k"), std::nullopt);
}

}  // namespace
}  // namespace velkora
