// The stored records: encoding the played inventory to its stored text and decoding it back, and the
// save of all three records with its flush against a bare SQLite transaction writing the same rows.
//
// Prints Google Benchmark's table, then
//   records-flush three-records X us bare-sqlite Y us ratio R (save-all Z us)
//   record-encode-ns X record-decode-ns Y
// The goal for the last line is at least 20 times the speed of .NET's formatter on the same record, whose
// figures (measured with the Mono peer, which this program cannot run) are in docs/benchmarks.md.
//
// Times vary with the load on a shared machine; instruction counts do not. `--count-ops N` runs N encodes
// and N decodes of the played inventory (after one of each to warm up) and nothing else, for
//   valgrind --tool=callgrind --toggle-collect='*CountedDecodes*' bench_records --count-ops 200
// (and the same with CountedEncodes), where the function's instructions over N are one operation's.

#include "platform/clock.h"
#include "platform/store/key_value_store.h"
#include "records/data_base_root.h"
#include "records/record_codec.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <variant>
#include <vector>

namespace velkora {
namespace {

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(VELKORA_SOURCE_DIR) + "/tests/fixtures/records/" + name, std::ios::binary);
  if (!in) throw std::runtime_error("missing fixture " + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const std::string& PlayedText() {
  static const std::string text = Fixture("inventory_played.b64");
  return text;
}

void RecordEncode(benchmark::State& state) {
  RecordPtr record = RecordCodec::DecodeRecord(PlayedText(), "UserInventoryDataBase");
  for (auto _ : state) {
    std::string text = RecordCodec::Encode(*record);
    benchmark::DoNotOptimize(text.data());
  }
}

void RecordDecode(benchmark::State& state) {
  for (auto _ : state) {
    RecordRoot root = RecordCodec::Decode(PlayedText());
    benchmark::DoNotOptimize(&root);
  }
}

BENCHMARK(RecordEncode)->Repetitions(5);
BENCHMARK(RecordDecode)->Repetitions(5);

[[gnu::noinline]] size_t CountedEncodes(const UserDataBase<>& record, int count) {
  size_t bytes = 0;
  for (int i = 0; i < count; ++i) bytes += RecordCodec::Encode(record).size();
  return bytes;
}

[[gnu::noinline]] size_t CountedDecodes(int count) {
  size_t records = 0;
  for (int i = 0; i < count; ++i) records += std::holds_alternative<RecordPtr>(RecordCodec::Decode(PlayedText()));
  return records;
}

// The `--count-ops` run; false when the text does not read back as it was stored.
bool CountOps(int count) {
  RecordPtr record = RecordCodec::DecodeRecord(PlayedText(), "UserInventoryDataBase");
  if (RecordCodec::Encode(*record) != PlayedText()) return false;
  size_t bytes = CountedEncodes(*record, count);
  size_t records = CountedDecodes(count);
  std::printf("record-count-ops %d encoded-chars %zu decoded-records %zu\n", count, bytes, records);
  return true;
}

// A folder in the temp dir for the databases, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velkora-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The three played records, as SaveUserDataAll stores them.
struct PlayedRecords {
  std::vector<std::pair<std::string, std::string>> rows{
      {"UserInfoDataBase", Fixture("info_played.b64")},
      {"UserBattleDataBase", Fixture("battle_played.b64")},
      {"UserInventoryDataBase", Fixture("inventory_played.b64")},
  };
};

// The store's own flush of three records that were just set.
void StoreFlushThreeRecords(benchmark::State& state) {
  TempDir dir;
  KeyValueStore store = KeyValueStore::OpenFile(dir.Path() / "prefs.sqlite");
  PlayedRecords records;
  for (auto _ : state) {
    for (const auto& [key, text] : records.rows) store.Set(key, text);
    store.Flush();
  }
}

// DataBaseRoot::SaveUserDataAll with the played records live: encoding, setting and flushing all three.
void SaveUserDataAll(benchmark::State& state) {
  TempDir dir;
  KeyValueStore store = KeyValueStore::OpenFile(dir.Path() / "prefs.sqlite");
  PlayedRecords records;
  for (const auto& [key, text] : records.rows) store.Set(key, text);
  store.Flush();
  DataBaseRoot::UseStore(&store);
  DataBaseRoot::LoadUserData();
  for (auto _ : state) DataBaseRoot::SaveUserDataAll();
  DataBaseRoot::UseStore(nullptr);
  DataBaseRoot::UnloadUserData();
}

void Check(int rc, sqlite3* db, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
  }
}

// The floor: one transaction with three upserts of the same rows, same table, journal and sync settings.
void BareSqliteThreeRows(benchmark::State& state) {
  TempDir dir;
  sqlite3* db = nullptr;
  std::string file = (dir.Path() / "bare.sqlite").string();
  Check(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr),
        db, "open");
  Check(sqlite3_exec(db,
                     "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
                     "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;",
                     nullptr, nullptr, nullptr),
        db, "schema");
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* commit = nullptr;
  Check(sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr), db, "prepare");
  Check(sqlite3_prepare_v2(db,
                           "INSERT INTO prefs (key, value) VALUES (?1, ?2)"
                           " ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                           -1, &upsert, nullptr),
        db, "prepare");
  Check(sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr), db, "prepare");
  PlayedRecords records;
  for (auto _ : state) {
    Check(sqlite3_step(begin), db, "begin");
    sqlite3_reset(begin);
    for (const auto& [key, text] : records.rows) {
      sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_text(upsert, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      Check(sqlite3_step(upsert), db, "upsert");
      sqlite3_reset(upsert);
    }
    Check(sqlite3_step(commit), db, "commit");
    sqlite3_reset(commit);
  }
  sqlite3_finalize(begin);
  sqlite3_finalize(upsert);
  sqlite3_finalize(commit);
  sqlite3_close(db);
}

BENCHMARK(StoreFlushThreeRecords)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(SaveUserDataAll)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BareSqliteThreeRows)->Unit(benchmark::kMicrosecond)->Repetitions(3);

// Keeps the best repetition of each benchmark, for the summary lines.
class BestTimes final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      Keep(best_, run.run_name.function_name, run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations));
      Keep(bestCpu_, run.run_name.function_name, run.cpu_accumulated_time * 1e9 / static_cast<double>(run.iterations));
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Wall time, for what waits on the disk.
  double Best(const std::string& name) const { return Find(best_, name); }
  // Processor time, for pure computation on a machine others share.
  double BestCpu(const std::string& name) const { return Find(bestCpu_, name); }

 private:
  static void Keep(std::map<std::string, double>& best, const std::string& name, double ns) {
    auto [it, added] = best.emplace(name, ns);
    if (!added && ns < it->second) it->second = ns;
  }
  static double Find(const std::map<std::string, double>& best, const std::string& name) {
    auto it = best.find(name);
    return it == best.end() ? std::numeric_limits<double>::quiet_NaN() : it->second;
  }

  std::map<std::string, double> best_;
  std::map<std::string, double> bestCpu_;
};

}  // namespace
}  // namespace velkora

int main(int argc, char** argv) {
  velkora::Clock::Shared() = velkora::Clock::Fixed(639336168000000000);
  if (argc == 3 && std::string(argv[1]) == "--count-ops") {
    int count = std::atoi(argv[2]);
    if (count <= 0) {
      std::fprintf(stderr, "--count-ops needs a positive count\n");
      return 2;
    }
    return velkora::CountOps(count) ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  velkora::BestTimes reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  double flush = reporter.Best("StoreFlushThreeRecords");
  double bare = reporter.Best("BareSqliteThreeRows");
  std::printf("records-flush three-records %.1f us bare-sqlite %.1f us ratio %.2f (save-all %.1f us)\n", flush / 1e3,
              bare / 1e3, flush / bare, reporter.Best("SaveUserDataAll") / 1e3);
  std::printf("record-encode-ns %.0f record-decode-ns %.0f\n", reporter.BestCpu("RecordEncode"),
              reporter.BestCpu("RecordDecode"));
  return 0;
}
