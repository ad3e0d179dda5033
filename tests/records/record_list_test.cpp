/*
 * Pins the room and the change count of RecordList, both for lists built by adding and for lists
 * restored from stored numbers. Room grows by doubling from whatever the list has, and
 * CapacityAfterAdds must predict the result without adding. Restore takes the stored room and
 * count as they are, or throws when the room is impossible.
 */
#include "records/record_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace velkora {
namespace {

TEST(RecordListTest, GrowsAsTheDotNetListDoes) {
  RecordList<int32_t> list;
  std::vector<int32_t> capacities;
  for (int32_t i = 0; i < 9; ++i) {
    list.Add(i);
    capacities.push_back(list.Capacity());
  }
  // The first add makes room for 4; the fifth and the ninth find the list full and double it to 8
  // and 16.
  EXPECT_THAT(capacities, ::testing::ElementsAre(4, 4, 4, 4, 8, 8, 8, 8, 16));
  EXPECT_EQ(list.Version(), 9);
  EXPECT_TRUE(list.Contains(8));
  EXPECT_FALSE(list.Contains(9));
}

TEST(RecordListTest, CapacityAfterAddsMatchesAdding) {
  for (size_t count : {0u, 1u, 4u, 5u, 8u, 9u, 100u}) {
    RecordList<int32_t> list;
    for (size_t i = 0; i < count; ++i) list.Add(1);
    EXPECT_EQ(RecordList<int32_t>::CapacityAfterAdds(count), list.Capacity()) << count;
  }
}

TEST(RecordListTest, ARestoredListKeepsItsRoomAndGrowsFromIt) {
  // Adding to an empty list never gives a room of 3, so the later 6 proves that growth doubles the
  // restored room.
  RecordList<int32_t> list = RecordList<int32_t>::Restore(std::vector<int32_t>{1, 2, 3}, 3, 17);
  EXPECT_EQ(list.Capacity(), 3);
  EXPECT_EQ(list.Version(), 17);
  list.Add(4);
  EXPECT_EQ(list.Capacity(), 6);
  EXPECT_EQ(list.Version(), 18);
}

TEST(RecordListTest, RestoreRefusesRoomBelowTheElementsOrAboveTheBound) {
  EXPECT_THROW(RecordList<int32_t>::Restore(std::vector<int32_t>{1, 2}, 1, 2), std::invalid_argument);
  EXPECT_THROW(RecordList<int32_t>::Restore(std::vector<int32_t>{}, -1, 0), std::invalid_argument);
  EXPECT_THROW(RecordList<int32_t>::Restore(std::vector<int32_t>{}, RecordList<int32_t>::kMaxStoredCapacity + 1, 0),
               std::invalid_argument);
  EXPECT_NO_THROW(RecordList<int32_t>::Restore(std::vector<int32_t>{}, RecordList<int32_t>::kMaxStoredCapacity, 0));
}

TEST(RecordListTest, TheChangeCountWrapsLikeAnInt32) {
  RecordList<int32_t> list = RecordList<int32_t>::Restore(std::vector<int32_t>{}, 0, 2147483647);
  // Adding one to 2147483647 must wrap to the lowest Int32.
  list.Add(1);
  EXPECT_EQ(list.Version(), -2147483647 - 1);
}

}  // namespace
}  // namespace velkora
