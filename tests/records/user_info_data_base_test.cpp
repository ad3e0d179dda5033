/*
 * Checks the player information record against a clock held at kFixtureTicks: what a new record
 * contains, how the collection book fills, and when a cloud load is allowed. The book maps a
 * section to a list of numbers; SetCollection writes to it and IsCollected reads it, though the
 * read also creates what it does not find. The cloud-load cases set a cool time relative to the
 * fixed clock and ask AllowCloudLoad about it.
 */
#include "records/user_info_data_base.h"

#include "record_test_env.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace velkora {
namespace {

using ::testing::ElementsAre;

class InfoTest : public RecordTest {};

TEST_F(InfoTest, NewRecordStartsNowWithEveryDefault) {
  UserInfoDataBase info;
  EXPECT_TRUE(info.soundBgmOn);
  EXPECT_TRUE(info.soundEffectOn);
  EXPECT_FALSE(info.tutorialClear);
  EXPECT_FALSE(info.languageSelectClear);
  EXPECT_EQ(info.language, SystemLanguage::Korean);
  ASSERT_TRUE(info.books.has_value());
  EXPECT_TRUE(info.books->empty());
  EXPECT_EQ(info.firstStartTime, DateTime::FromLocalTicks(kFixtureTicks));
  EXPECT_EQ(info.cloudLoadCoolTime, info.firstStartTime);
  EXPECT_EQ(info.firstStartTime.Kind(), DateTimeKind::Local);
}

TEST_F(InfoTest, SetCollectionEntersANumberOnceInOrderOfFirstMeeting) {
  UserInfoDataBase info;
  info.SetCollection(BookType::Enemy, 5);
  info.SetCollection(BookType::Enemy, 2);
  info.SetCollection(BookType::Enemy, 5);
  info.SetCollection(BookType::Weapon, 5);
  EXPECT_THAT(*info.books->Find(BookType::Enemy), ElementsAre(5, 2));
  EXPECT_THAT(*info.books->Find(BookType::Weapon), ElementsAre(5));
  EXPECT_TRUE(info.IsCollected(BookType::Enemy, 2));
  EXPECT_FALSE(info.IsCollected(BookType::Relic, 5));
}

// The question is not a pure read: with the book reset it makes the book again and enters an empty
// Trap list. That single insertion accounts for version 1 and the smallest table size, 3.
TEST_F(InfoTest, AskingAboutASectionGivesItAnEmptyList) {
  UserInfoDataBase info;
  info.books.reset();
  EXPECT_FALSE(info.IsCollected(BookType::Trap, 1));
  ASSERT_TRUE(info.books.has_value());
  ASSERT_NE(info.books->Find(BookType::Trap), nullptr);
  EXPECT_TRUE(info.books->Find(BookType::Trap)->empty());
  EXPECT_EQ(info.books->Version(), 1);
  EXPECT_EQ(info.books->HashSize(), 3);
}

// The table grows only when a new section no longer fits: the fourth section takes it from 3 to 7
// and the eighth from 7 to 17.
TEST_F(InfoTest, TheBookGrowsThroughTheHashPrimes) {
  UserInfoDataBase info;
  std::vector<int32_t> sizes;
  for (int32_t section = 0; section < 9; ++section) {
    info.SetCollection(static_cast<BookType>(section), 1);
    sizes.push_back(info.books->HashSize());
  }
  EXPECT_THAT(sizes, ElementsAre(3, 3, 3, 7, 7, 7, 7, 17, 17));
}

struct CoolTimeCase {
  const char* name;
  int64_t offsetTicks;  // cloudLoadCoolTime relative to now
  bool allowed;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CoolTimeCase& c, std::ostream* os) { *os << c.name; }

class CloudLoadTest : public RecordTest, public ::testing::WithParamInterface<CoolTimeCase> {};

TEST_P(CloudLoadTest, AllowedOnlyStrictlyAfterTheCoolTime) {
  UserInfoDataBase info;
  // The offset is added to the clock's own time, so -1 is a cool time that ended one tick ago.
  info.SetCloudLoadCoolTime(DateTime::FromLocalTicks(kFixtureTicks + GetParam().offsetTicks));
  EXPECT_EQ(info.AllowCloudLoad(), GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(Moments, CloudLoadTest,
                         ::testing::Values(CoolTimeCase{"exactly_now", 0, false},
                                           CoolTimeCase{"one_tick_ago", -1, true},
                                           CoolTimeCase{"one_tick_ahead", 1, false},
                                           CoolTimeCase{"a_day_ago", -kTicksPerDay, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InfoTest, TheCoolTimeComparesTicksWhateverItsKind) {
  UserInfoDataBase info;
  // One tick earlier than the local clock's count, but marked Utc. A conversion between kinds
  // would shift the value by the zone's offset; the raw tick comparison does not.
  info.SetCloudLoadCoolTime(DateTime::FromParts(kFixtureTicks - 1, DateTimeKind::Utc));
  EXPECT_TRUE(info.AllowCloudLoad());
}

}  // namespace
}  // namespace velkora
