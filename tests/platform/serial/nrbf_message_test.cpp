/*
 * Checks that NrbfValues acts like a std::vector of NrbfValue on both sides of its inline
 * capacity, and that objects keep their values while a message grows. The parameterized tests take
 * each size through filling, copying, moving, assigning and resizing, with a plain vector as the
 * model. Int32s() supplies consecutive numbers, so a lost, repeated or misplaced value shows up as
 * a wrong number.
 */
#include "platform/serial/nrbf_message.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace velkora {
namespace {

std::vector<NrbfValue> Int32s(size_t count, int32_t first = 0) {
  std::vector<NrbfValue> values;
  for (size_t i = 0; i < count; ++i) values.push_back(NrbfValue::Int32(first + static_cast<int32_t>(i)));
  return values;
}

// Object values live inside the object up to kInline and on the heap beyond; every way of filling,
// copying, moving and growing them must keep the same values either side of that line.
class NrbfValuesTest : public testing::TestWithParam<size_t> {};

TEST_P(NrbfValuesTest, HoldsWhatAVectorWouldHold) {
  size_t count = GetParam();
  std::vector<NrbfValue> expected = Int32s(count);

  NrbfValues pushed;
  for (const NrbfValue& value : expected) pushed.push_back(value);
  NrbfValues fromVector = expected;
  NrbfValues fromMovedVector = Int32s(count);
  NrbfValues reserved;
  reserved.reserve(count);
  for (const NrbfValue& value : expected) reserved.push_back(value);
  for (const NrbfValues* values : {&pushed, &fromVector, &fromMovedVector, &reserved}) {
    EXPECT_EQ(std::vector<NrbfValue>(*values), expected);
    EXPECT_EQ(values->size(), count);
    EXPECT_EQ(values->empty(), count == 0);
  }

  NrbfValues copy = pushed;
  // With count equal to kInline this push takes the copy past the inline room while `pushed` stays
  // within it.
  copy.push_back(NrbfValue::Boolean(true));
  EXPECT_EQ(std::vector<NrbfValue>(pushed), expected) << "a copy is its own";
  NrbfValues moved = std::move(copy);
  ASSERT_EQ(moved.size(), count + 1);
  EXPECT_TRUE(moved[count].AsBoolean());
  // The target already holds count + 1 values, so assignment has to replace them and drop the
  // extra one.
  moved = pushed;
  EXPECT_EQ(moved, pushed);
  if (count > 0) {
    moved[count - 1] = NrbfValue::Null();
    EXPECT_FALSE(moved == pushed);
  }
}

TEST_P(NrbfValuesTest, GrowsWithNullsAndShrinks) {
  size_t count = GetParam();
  NrbfValues values = Int32s(2, 5);
  // Starting from the values 5 and 6, sizes 0 and 1 cut the list, and sizes above 2 keep both and
  // add nulls.
  values.resize(count);
  ASSERT_EQ(values.size(), count);
  for (size_t i = 0; i < count; ++i) {
    if (i < 2) {
      EXPECT_EQ(values[i].AsInt32(), 5 + static_cast<int>(i));
    } else {
      EXPECT_TRUE(values[i].IsNull()) << i;
    }
  }
  values = {NrbfValue::Int32(1)};
  EXPECT_EQ(std::vector<NrbfValue>(values), Int32s(1, 1));
  values.clear();
  EXPECT_TRUE(values.empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, NrbfValuesTest,
                         testing::Values(0, 1, NrbfValues::kInline - 1, NrbfValues::kInline, NrbfValues::kInline + 1,
                                         3 * NrbfValues::kInline));

TEST(NrbfMessageTest, ObjectsKeepTheirValuesWhenTheMessageGrows) {
  NrbfMessage message;
  auto cls = std::make_shared<const NrbfClass>(NrbfClass{"C", "Lib", {}, true});
  std::vector<NrbfRef> refs;
  // Lengths cycle through 0 to 8 and the numbers start at i, so object 10 holds just 10 and object
  // 11 holds 11 and 12. Values that ended up in the wrong object would be noticed.
  for (size_t i = 0; i < 100; ++i) refs.push_back(message.AddClassObject(cls, Int32s(i % 9, static_cast<int>(i))));
  // Checked after all 100 objects are in, so that early ones have lived through the growth.
  for (size_t i = 0; i < refs.size(); ++i) {
    EXPECT_EQ(std::vector<NrbfValue>(message.Get(refs[i]).values), Int32s(i % 9, static_cast<int>(i))) << i;
  }
}

}  // namespace
}  // namespace velkora
