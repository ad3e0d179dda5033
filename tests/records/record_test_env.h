#pragma once
// A clean slate for record tests: an in-memory store, a clock fixed at 2026-12-23 10:00:00 local (the
// fixtures' moment), no live records and an empty record list; everything is put back afterwards.

#include "platform/clock.h"
#include "platform/store/key_value_store.h"
#include "records/data_base_root.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace velkora {

inline constexpr int64_t kFixtureTicks = 639336168000000000;

class RecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataBaseRoot::UnloadUserData();
    Clock::Shared() = Clock::Fixed(kFixtureTicks);
    DataBaseRoot::UseStore(&store);
  }
  void TearDown() override {
    DataBaseRoot::UseStore(nullptr);
    DataBaseRoot::UnloadUserData();
    Clock::Shared() = Clock();
  }

  KeyValueStore store = KeyValueStore::OpenInMemory();
};

inline std::string FixturePath(const std::string& name) {
  return std::string(VELKORA_SOURCE_DIR) + "/tests/fixtures/records/" + name;
}

// Empty when the fixture is missing, which every comparison with it then shows.
inline std::string ReadFixture(const std::string& name) {
  std::ifstream in(FixturePath(name), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace velkora
