/*
 * Pins how RecordDictionary sizes its buckets, orders its entries and comes back from stored
 * numbers. Adding n entries to an empty dictionary must give the size that HashSizeAfterAdds works
 * out without adding, and a change count of n. Restore takes entries, a change count and a bucket
 * count, and may end with more buckets than it was given.
 */
#include "records/record_dictionary.h"

#include <gtest/gtest.h>

#include <vector>

namespace velkora {
namespace {

using Dictionary = RecordDictionary<int32_t, int32_t>;

TEST(RecordDictionaryTest, BucketCountsFollowTheDotNetPrimes) {
  struct Case {
    size_t count;
    int32_t hashSize;
  };
  // The sizes change where an add finds the buckets full: 3 hold three entries, so the fourth
  // moves to 7 and the eighth to 17.
  for (const Case& c : std::vector<Case>{
           {0, 0}, {1, 3}, {3, 3}, {4, 7}, {7, 7}, {8, 17}, {17, 17}, {18, 37}, {38, 89}, {90, 197}, {198, 431}}) {
    EXPECT_EQ(Dictionary::HashSizeAfterAdds(c.count), c.hashSize) << c.count;
    Dictionary dictionary;
    for (size_t i = 0; i < c.count; ++i) dictionary.Add(static_cast<int32_t>(i), 0);
    EXPECT_EQ(dictionary.HashSize(), c.hashSize) << c.count;
    EXPECT_EQ(static_cast<size_t>(dictionary.Version()), c.count);
  }
}

TEST(RecordDictionaryTest, PrimesBeyondTheTableSkipMultiplesOfTheHashPrime) {
  EXPECT_EQ(HashPrimeAtLeast(7199370), 7199371);
  // 7200493 is prime, but one more than a multiple of 101.
  EXPECT_EQ(HashPrimeAtLeast(7200493), 7200511);
  // Doubling 89 gives 178, yet the answer is 197 and not the nearer prime 179, because the sizes
  // step through a fixed table.
  EXPECT_EQ(ExpandedHashPrime(3), 7);
  EXPECT_EQ(ExpandedHashPrime(89), 197);
}

TEST(RecordDictionaryTest, KeepsInsertionOrderAndStableValues) {
  Dictionary dictionary;
  int32_t& first = dictionary.Add(3, 30);
  dictionary.Add(1, 10);
  // Twenty more entries make 22, which outgrow 3, 7 and 17 buckets, so the reference taken before
  // must outlive several regrowths.
  for (int32_t k = 10; k < 30; ++k) dictionary.Add(k, k);
  EXPECT_EQ(&first, dictionary.Find(3));
  EXPECT_EQ(dictionary.begin()->key, 3);
  EXPECT_EQ(std::next(dictionary.begin())->key, 1);
  EXPECT_THROW(dictionary.Add(1, 0), std::invalid_argument);
}

TEST(RecordDictionaryTest, RestoreTakesWhatDotNetMakesOfTheStoredNumbers) {
  struct Case {
    const char* name;
    size_t count;
    int32_t storedHashSize;
    int32_t hashSize;
  };
  for (const Case& c : std::vector<Case>{{"as written", 3, 3, 3},
                                         {"room to spare", 2, 17, 17},
                                         {"not a prime", 2, 4, 7},
                                         {"too small, grows while adding", 5, 3, 7}}) {
    std::vector<Dictionary::Entry> entries;
    for (size_t i = 0; i < c.count; ++i) entries.push_back({static_cast<int32_t>(i), 0});
    // The count of 41 must survive even when five entries outgrow 3 buckets during the restore.
    Dictionary dictionary = Dictionary::Restore(entries, 41, c.storedHashSize);
    EXPECT_EQ(dictionary.HashSize(), c.hashSize) << c.name;
    EXPECT_EQ(dictionary.Version(), 41) << c.name;
  }
}

TEST(RecordDictionaryTest, RestoreRefusesWhatDotNetWouldDropOrRefuse) {
  EXPECT_THROW(Dictionary::Restore({{1, 0}, {1, 2}}, 2, 3), std::invalid_argument);
  EXPECT_THROW(Dictionary::Restore({{1, 0}}, 1, 0), std::invalid_argument);
  EXPECT_THROW(Dictionary::Restore({}, 0, -3), std::invalid_argument);
  EXPECT_NO_THROW(Dictionary::Restore({}, 0, 0));
}

}  // namespace
}  // namespace velkora
