/*
 * Checks how a layer table is read from JSON and how it answers which layers meet. One test loads
 * the game's own data file and pins the masks and pairs that the battle relies on; others parse
 * short texts through Parse. Lookups by name return an optional, so a result is dereferenced only
 * after Find has been shown to succeed. Bad input must throw DataError, with a message that gives
 * the file, line, column and path.
 */
#include "platform/physics/physics_layers.h"

#include "platform/data/json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

PhysicsLayers Parse(const std::string& text) {
  return PhysicsLayers::FromJson(JsonValue::Parse(text, "physics.json"), "physics.json");
}

TEST(PhysicsLayersTest, GameDataNamesTheLayersTheBattleUses) {
  PhysicsLayers layers = PhysicsLayers::Load(std::string(VELKORA_SOURCE_DIR) + "/data/physics.json");
  // Explosions find the castle and traps with the mask 768, traps find enemies with 8192.
  EXPECT_EQ(layers.Mask({"Castle", "Trap"}), 768u);
  // A mask has bit n set for layer n: 768 is 256 + 512, layers 8 and 9, and 8192 is 1 << 13.
  EXPECT_EQ(layers.Mask({"Enemy"}), 8192u);
  struct Case {
    const char* a;
    const char* b;
    bool meet;
  };
  const std::vector<Case> cases = {
      {"EnemyRange", "Castle", true},
      {"EnemyRange", "Trap", true},
      {"EnemyRange", "Enemy", false},
      {"EnemyProjectile", "Castle", true},
      {"EnemyProjectile", "Enemy", false},
      {"PlayerProjectile", "Enemy", true},
      {"PlayerProjectile", "Castle", false},
      {"Trap", "Enemy", true},
      {"Enemy", "Enemy", false},
      {"Default", "Default", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    ASSERT_TRUE(layers.Find(c.a) && layers.Find(c.b));
    EXPECT_EQ(layers.Meet(*layers.Find(c.a), *layers.Find(c.b)), c.meet);
    // Meeting has no direction, so both orders must agree.
    EXPECT_EQ(layers.Meet(*layers.Find(c.b), *layers.Find(c.a)), c.meet);
  }
}

TEST(PhysicsLayersTest, ReadsNamesAndPairs) {
  PhysicsLayers layers = Parse(R"({"layers": {"A": 0, "B": 31, "C": 7}, "meet": [["A", "B"], ["C", "C"]]})");
  EXPECT_EQ(layers.Name(31), "B");
  EXPECT_EQ(layers.Name(3), "") << "unnamed layers exist without a name";
  EXPECT_EQ(layers.Find("C"), 7);
  EXPECT_EQ(layers.Find("D"), std::nullopt);
  // One unknown name voids the whole mask; a partial mask would silently leave a layer out.
  EXPECT_EQ(layers.Mask({"A", "D"}), std::nullopt);
  EXPECT_TRUE(layers.Meet(0, 31));
  EXPECT_TRUE(layers.Meet(31, 0));
  EXPECT_TRUE(layers.Meet(7, 7));
  EXPECT_FALSE(layers.Meet(0, 0));
  // 31 is the highest layer, so its bit is the top one of a 32-bit mask, hence the unsigned 1.
  EXPECT_EQ(layers.MeetMask(0), 1u << 31);
  EXPECT_FALSE(layers.Meet(-1, 0));
  EXPECT_FALSE(layers.Meet(0, 32));
}

TEST(PhysicsLayersTest, DefaultLetsEveryLayerMeet) {
  // A table built without data starts with everything meeting, whereas one read from JSON has only
  // its listed pairs.
  PhysicsLayers layers;
  EXPECT_TRUE(layers.Meet(0, 31));
  layers.SetMeet(0, 31, false);
  EXPECT_FALSE(layers.Meet(31, 0));
  EXPECT_TRUE(layers.Meet(0, 30));
}

TEST(PhysicsLayersTest, FaultsNameTheirPlace) {
  struct Case {
    const char* text;
    const char* expected;  // the whole message: file:line:column: path: what
  };
  // Columns count from 1. In the case with layer 32 the number starts at column 18, and a fault in
  // a value points there; a name used twice points at the second key, column 21.
  const std::vector<Case> cases = {
      {R"([])", "physics.json:1:1: expected an object with \"layers\" and \"meet\", found an array"},
      {R"({"meet": []})", "physics.json:1:1: layers: missing"},
      {R"({"layers": {}})", "physics.json:1:1: meet: missing"},
      {R"({"layers": {}, "meet": [], "colour": 1})",
       "physics.json:1:28: colour: unknown key (expected \"layers\" or \"meet\")"},
      {R"({"layers": [], "meet": []})",
       "physics.json:1:12: layers: expected an object of layer names and numbers, found an array"},
      {R"({"layers": {"A": 32}, "meet": []})",
       "physics.json:1:18: layers.A: expected a layer number from 0 to 31, found 32"},
      {R"({"layers": {"A": 1.5}, "meet": []})",
       "physics.json:1:18: layers.A: expected a layer number from 0 to 31, found 1.5"},
      {R"({"layers": {"A": "8"}, "meet": []})",
       "physics.json:1:18: layers.A: expected a layer number from 0 to 31, found a string"},
      {R"({"layers": {"A": 1, "A": 2}, "meet": []})", "physics.json:1:21: layers.A: layer named twice"},
      {R"({"layers": {"A": 1, "B": 1}, "meet": []})", "physics.json:1:26: layers.B: layer 1 is already named \"A\""},
      {R"({"layers": {"": 1}, "meet": []})", "physics.json:1:13: layers: a layer name must not be empty"},
      {R"({"layers": {"A": 1}, "meet": {}})",
       "physics.json:1:30: meet: expected a list of layer pairs, found an object"},
      {R"({"layers": {"A": 1}, "meet": [["A"]]})",
       "physics.json:1:31: meet[0]: expected a pair of layer names such as [\"Enemy\", \"Castle\"]"},
      {R"({"layers": {"A": 1}, "meet": [["A", 1]]})",
       "physics.json:1:37: meet[0][1]: expected a layer name, found a number"},
      {R"({"layers": {"A": 1}, "meet": [["A", "A"], ["A", "B"]]})",
       "physics.json:1:49: meet[1][1]: unknown layer \"B\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      Parse(c.text);
      // Reached only if Parse did not throw. It records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      EXPECT_EQ(std::string(e.what()), c.expected);
    }
  }
}

TEST(PhysicsLayersTest, MissingFileIsAnError) {
  EXPECT_THROW(PhysicsLayers::Load(std::string(VELKORA_TEST_BINARY_DIR) + "/no-such-physics.json"), DataError);
}

}  // namespace
}  // namespace velkora
