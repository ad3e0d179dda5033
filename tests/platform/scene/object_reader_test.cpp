/*
 * Checks that JSON text becomes a tree of game objects with typed components, and that bad text is
 * refused with an exact message. Two small component types and a nested struct list their fields
 * for a visitor, and the reader fills them from the JSON keys of the same names. The types are
 * registered before the first read, since the JSON gives them only by name. One test compares a
 * good tree value by value; the other reads broken ones and checks the message and that the scene
 * is empty afterwards.
 */
#include "platform/scene/object_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/scene.h"

namespace velkora {
namespace {

enum class Kind : int32_t { Walker = 0, Flyer = 3 };
// The numbers are the enum's values, not positions in the table: Flyer comes second but is 3.
constexpr EnumName kKindNames[] = {{"Walker", 0}, {"Flyer", 3}};

struct StatLine {
  int32_t statType = 0;
  float value = 0;
  void Fields(FieldVisitor& v) {
    v("statType", statType, FieldFlags::Required);
    v("value", value);
  }
};

class Sample : public Component {
  VELKORA_COMPONENT(Sample)
 public:
  int32_t idx = 0;
  int64_t price = 0;
  float speed = 0;
  bool flying = false;
  std::string label;
  Vec2 offset;
  Color tint;
  Kind kind = Kind::Walker;
  std::vector<StatLine> stats;
  Ref<GameObject> target;
  Ref<Sample> other;
  bool wokeWithTarget = false;

  // The strings are the JSON keys, and a key not listed here is refused, apart from type and
  // enabled, which the reader handles itself. Only idx has to be present. kind passes its name
  // table along so that text can be matched to a value.
  void Fields(FieldVisitor& v) override {
    v("idx", idx, FieldFlags::Required);
    v("price", price);
    v("speed", speed);
    v("flying", flying);
    v("label", label);
    v("offset", offset);
    v("tint", tint);
    v("kind", kind, kKindNames);
    v("stats", stats);
    v("target", target);
    v("other", other);
  }
  // Notes the state at this moment, because a look at target after Read could not tell whether it
  // was set before or after Awake.
  void Awake() override { wokeWithTarget = static_cast<bool>(target); }
};

// Refuses a range whose ends are the wrong way round, which neither field alone can tell.
class Range : public Component {
  VELKORA_COMPONENT(Range)
 public:
  float low = 0;
  float high = 1;
  bool woke = false;
  void Fields(FieldVisitor& v) override {
    v("low", low);
    v("high", high);
  }
  // Equal ends pass. A text added to faults makes the read fail, with the place and the
  // component's path put in front of it.
  void Validate(std::vector<std::string>& faults) const override {
    if (low > high) faults.push_back("low is above high");
  }
  void Awake() override { woke = true; }
};

class ObjectReaderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ComponentRegistry::Register<Sample>();
    ComponentRegistry::Register<Range>();
  }

  GameObject* Read(const std::string& text) {
    // The file name goes to both the parser and the reader and heads the error messages. The null
    // parent makes the new object a root of the scene.
    return ObjectReader(scene, "test.json").Read(JsonValue::Parse(text, "test.json"), nullptr);
  }
  std::string ErrorOf(const std::string& text) {
    try {
      Read(text);
    } catch (const DataError& e) {
      return e.what();
    }
    // A read that succeeds gives this text, which equals none of the expected messages, so the
    // case fails.
    return "no error";
  }

  Scene scene;
};

TEST_F(ObjectReaderTest, BuildsATreeWithEveryKindOfField) {
  // target and other point at objects described later in the text, so they can be resolved only
  // once the children exist. Their paths start below the component's own object: Body/Head means
  // Root/Body/Head. The price does not fit in 32 bits.
  GameObject* root = Read(R"({
    "name": "Root", "position": [1, 2], "layer": 3,
    "components": [{"type": "Sample", "idx": 5, "price": 9000000000, "speed": 1.5, "flying": true,
                    "label": "한국어", "offset": [0.5, -1], "tint": "#FF000080", "kind": "Flyer",
                    "stats": [{"statType": 2, "value": 0.25}], "target": "Body/Head", "other": "Body"}],
    "children": [{"name": "Body", "active": false, "children": [{"name": "Head"}],
                  "components": [{"type": "Sample", "idx": 6, "enabled": false}]}]
  })");
  ASSERT_NE(root, nullptr);
  auto* sample = root->GetComponent<Sample>();
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(sample->idx, 5);
  EXPECT_EQ(sample->price, 9000000000);
  EXPECT_FLOAT_EQ(sample->speed, 1.5f);
  EXPECT_TRUE(sample->flying);
  EXPECT_EQ(sample->label, "한국어");
  EXPECT_EQ(sample->offset, Vec2(0.5f, -1));
  EXPECT_FLOAT_EQ(sample->tint.r, 1.0f);
  EXPECT_NEAR(sample->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(sample->kind, Kind::Flyer);
  ASSERT_EQ(sample->stats.size(), 1u);
  EXPECT_FLOAT_EQ(sample->stats[0].value, 0.25f);
  EXPECT_EQ(sample->target.Get(), scene.Find("Root/Body/Head"));
  EXPECT_TRUE(sample->wokeWithTarget) << "references resolve before Awake";
  GameObject* body = root->FindChild("Body");
  // The JSON gives the path of an object, but the field refers to a component, so the reader picks
  // the Sample on that object.
  EXPECT_EQ(sample->other.Get(), body->GetComponent<Sample>());
  EXPECT_FALSE(body->ActiveSelf());
  EXPECT_FALSE(body->GetComponent<Sample>()->Enabled());
  EXPECT_EQ(root->Layer(), 3);
  EXPECT_EQ(root->transform().LocalPosition(), Vec2(1, 2));
}

TEST_F(ObjectReaderTest, ErrorsNameFileLineColumnAndFieldPath) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Columns count from 1. A bad value is reported where it starts, an unknown field at its key,
  // and a missing one at the opening brace of the object that lacks it: 38 characters stand before
  // "Nope", hence 39. The number 3000000000 is above 2147483647, the top of int32_t. A Validate
  // fault belongs to no single value, so here it is placed at 1:1 and the path tells which
  // component is meant.
  const Case cases[] = {
      {R"({"name": "R", "components": [{"type": "Nope"}]})",
       "test.json:1:39: R.components: unknown component type \"Nope\""},
      {"{\"name\": \"R\",\n \"components\": [{\"type\": \"Sample\", \"idx\": 1, \"colour\": 2}]}",
       "test.json:2:46: R.Sample: unknown field \"colour\""},
      {R"({"name": "R", "components": [{"type": "Sample", "idx": "five"}]})",
       "test.json:1:56: R.Sample.idx: expected an integer, found a string"},
      {R"({"name": "R", "components": [{"type": "Sample"}]})",
       "test.json:1:30: R.Sample.idx: missing required field \"idx\""},
      {R"({"name": "R", "components": [{"type": "Sample", "idx": 1, "target": "Missing"}]})",
       "test.json:1:69: R.Sample.target: no object at path \"Missing\""},
      {R"({"name": "R", "components": [{"type": "Sample", "idx": 1, "stats": [{"value": 1}]}]})",
       "test.json:1:69: R.Sample.stats[0].statType: missing required field \"statType\""},
      {R"({"name": "R", "components": [{"type": "Sample", "idx": 1, "kind": "Swimmer"}]})",
       "test.json:1:67: R.Sample.kind: unknown value \"Swimmer\""},
      {R"({"name": "R", "children": [{"name": "C", "layer": 40}]})",
       "test.json:1:51: R/C.layer: expected a layer number from 0 to 31"},
      {R"({"name": "R", "components": [{"type": "Sample", "idx": 3000000000}]})",
       "test.json:1:56: R.Sample.idx: number 3000000000 is out of range"},
      {R"({"name": "R", "children": [{"name": "C", "components": [{"type": "Range", "low": 2, "high": 1}]}]})",
       "test.json:1:1: R/C.Range: low is above high"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf(c.json), c.error) << c.json;
    // The cases share one scene, so an object left by one of them would show up here and in the
    // rounds after it.
    EXPECT_TRUE(scene.Roots().empty()) << "a failed tree leaves nothing behind: " << c.json;
  }
}

}  // namespace
}  // namespace velkora
