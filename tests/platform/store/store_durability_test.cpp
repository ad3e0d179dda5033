// Kills a process that keeps writing and flushing the store, at random moments, and checks after each kill
// that the store opens and holds exactly the last flushed state (or the one the child was committing when
// it died): never a mix of two flushes, never anything older than a flush the child saw complete.

#include "killed_child.h"
#include "platform/store/data_dir.h"
#include "platform/store/key_value_store.h"
#include "platform/store/store_error.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace velkora {
namespace {

constexpr int kKills = 60;

// A value of a few tens of kilobytes whose length and every byte depend on the round and the key, so a
// value from another round, or a torn one, cannot pass for the right one.
std::string Derived(uint64_t round, char tag) {
  std::size_t size = 20000 + static_cast<std::size_t>((round * 7919 + static_cast<uint64_t>(tag)) % 60000);
  std::string value = std::string(1, tag) + ":" + std::to_string(round) + ":";
  value.reserve(size);
  for (std::size_t i = value.size(); i < size; ++i) value.push_back(static_cast<char>((round * 31 + i) % 251));
  return value;
}

// Everything the store holds after round `round` was flushed.
std::map<std::string, std::string> StateAfter(uint64_t round) {
  if (round == 0) return {};
  std::map<std::string, std::string> state = {
      {"counter", std::to_string(round)}, {"big.a", Derived(round, 'a')}, {"big.b", Derived(round, 'b')}};
  // Present in odd rounds only, so that deletions are part of what must stay whole.
  if (round % 2 == 1) state["odd"] = Derived(round, 'o');
  return state;
}

uint64_t StoredRound(const KeyValueStore& store) {
  std::optional<std::string> counter = store.Get("counter");
  return counter ? std::stoull(*counter) : 0;
}

// The child: continues from whatever the store holds and reports each round once Flush has returned.
int WriteRoundsForever(const std::filesystem::path& dir, const NumberPipe& reports) {
  DataDir dataDir = DataDir::Open(dir);
  KeyValueStore store = KeyValueStore::Open(dataDir);
  for (uint64_t round = StoredRound(store) + 1;; ++round) {
    for (const auto& [key, value] : StateAfter(round)) store.Set(key, value);
    if (round % 2 == 0) store.Delete("odd");
    store.Flush();
    if (!reports.Send(round)) return 3;
  }
}

TEST(StoreDurabilityTest, FlushedStateSurvivesSigkillWhole) {
  ScratchDir scratch;
  std::mt19937 random(20261223);
  std::uniform_int_distribution<int> roundsBeforeKill(0, 3);
  std::uniform_int_distribution<int> extraMicroseconds(0, 8000);

  uint64_t known = 0;  // the newest round known to be flushed
  int killedMidRun = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    // Zero rounds kills it while it opens the store; otherwise somewhere inside a later round.
    const int wait = roundsBeforeKill(random);
    std::vector<uint64_t> flushed;
    ASSERT_NO_FATAL_FAILURE(KillAfterReports(
        [&](const NumberPipe& reports) { return WriteRoundsForever(scratch.Path(), reports); }, wait,
        std::chrono::microseconds(extraMicroseconds(random)), flushed));
    if (!flushed.empty()) known = flushed.back();
    if (wait > 0) ++killedMidRun;

    DataDir dataDir = DataDir::Open(scratch.Path());
    KeyValueStore store = KeyValueStore::Open(dataDir);
    uint64_t stored = StoredRound(store);
    // The child may have committed one more round than it lived to report.
    ASSERT_TRUE(stored == known || stored == known + 1) << "stored round " << stored << ", flushed " << known;
    known = stored;
    std::map<std::string, std::string> expected = StateAfter(stored);
    std::vector<std::string> keys = store.Keys();
    ASSERT_EQ(keys.size(), expected.size()) << "round " << stored;
    for (const auto& [key, value] : expected) {
      std::optional<std::string> read = store.Get(key);
      ASSERT_TRUE(read.has_value()) << key << " missing in round " << stored;
      ASSERT_TRUE(*read == value) << key << " does not belong to round " << stored;
    }
  }
  EXPECT_GT(known, 0u);
  EXPECT_GT(killedMidRun, kKills / 2);
  RecordProperty("rounds_flushed", std::to_string(known));
}

}  // namespace
}  // namespace velkora
