/*
 * Checks that JsonHelper turns JSON text into lists of content records, either from a bare array
 * or from an object with an Items list, as the wrap flag says. Good texts are compared with the
 * expected records; bad ones must throw a DataError whose message gives the name passed in, the
 * line and column and, for a fault in a field, the path to it.
 */
#include "content/json_helper.h"

#include "content/localizations_data.h"
#include "content/stage_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

TEST(JsonHelper, ABareListIsReadThroughTheItemsWrapper) {
  const std::string rows = R"([{"uid": "a", "kr": "가", "en": "A", "jp": "あ"}, {"uid": "b", "en": "B"}])";
  const std::vector<LocalizationsData> wrapped = JsonHelper::FromJson<LocalizationsData>(rows, true);
  ASSERT_EQ(wrapped.size(), 2u);
  EXPECT_EQ(wrapped[0], (LocalizationsData{"a", "가", "A", "あ"}));
  EXPECT_EQ(wrapped[1], (LocalizationsData{"b", "", "B", ""}));  // the missing texts read as empty
  // The same rows already inside an object must give the same list with wrapping off.
  EXPECT_EQ(JsonHelper::FromJson<LocalizationsData>("{\"Items\":" + rows + "}", false), wrapped);
  EXPECT_TRUE(JsonHelper::FromJson<LocalizationsData>("[]", true).empty());
  // Items may be absent, which reads as no rows.
  EXPECT_TRUE(JsonHelper::FromJson<LocalizationsData>("{}", false).empty());
}

TEST(JsonHelper, NestedListsEnumNamesAndNumbers) {
  // rewardType is accepted as a name or as a number, and 4 reads as Trap. Fields left out get
  // defaults: isMiddleBoss is false, and minCount and maxCount are 1.
  const auto blocks = JsonHelper::FromJson<StageData>(R"([{"idx": 3, "enemys": [{"idx": 2, "count": 4}],
      "rewardTypes": [{"rewardType": "Relic", "rarities": [{"rarity": 2, "percent": 12.5}]},
                      {"rewardType": 4, "rarities": []}]}])",
                                                      true);
  ASSERT_EQ(blocks.size(), 1u);
  const StageData& block = blocks[0];
  EXPECT_EQ(block.idx, 3);
  EXPECT_EQ(block.enemys, (std::vector<EnemyListData>{{.isMiddleBoss = false, .idx = 2, .count = 4}}));
  ASSERT_EQ(block.rewardTypes.size(), 2u);
  EXPECT_EQ(block.rewardTypes[0].rewardType, RewardType::Relic);
  EXPECT_EQ(block.rewardTypes[0].rarities,
            (std::vector<RarityListData>{{.rarity = 2, .percent = 12.5f, .minCount = 1, .maxCount = 1}}));
  EXPECT_EQ(block.rewardTypes[1].rewardType, RewardType::Trap);
}

struct BrokenCase {
  std::string text;
  bool wrap;
  std::string expected;  // DataError::what()
};

TEST(JsonHelper, FaultsNameTheFileLineAndColumnOfTheTextAsWritten) {
  // Positions refer to the text passed in, not to the wrapped one: the 5 in the third row is at
  // column 10, and the nine characters of {"Items": put ahead of it must not make that 19. The
  // path likewise starts at [0] with wrapping and at Items[0] without. A missing field is reported
  // at its object's brace, an unknown one at its key.
  const std::vector<BrokenCase> cases = {
      {"[{\"uid\": \"a\"}", true, "rows.json:1:14: "},
      {"[\n  {\"uid\": \"a\",}\n]", true, "rows.json:2:15: "},
      {"[{\"uid\": 5}]", true, "rows.json:1:10: [0].uid: expected a string, found a number"},
      {"[{\"uid\": \"a\"},\n {\"id\": \"b\"}]", true, "rows.json:2:3: [1]: unknown field \"id\""},
      {"[{\"kr\": \"가\"}]", true, "rows.json:1:2: [0].uid: missing required field \"uid\""},
      {"[[]]", true, "rows.json:1:2: [0]: expected an object, found an array"},
      {"{\"Items\": [{\"uid\": 1}]}", false, "rows.json:1:20: Items[0].uid: expected a string, found a number"},
      {"[{\"uid\": \"a\"}]", false, "rows.json:1:1: expected an object, found an array"},
      {"{\"Items\": {}}", false, "rows.json:1:11: Items: expected an array, found an object"},
      {"{\"Items\": [], \"More\": 1}", false, "rows.json:1:15: unknown field \"More\""},
      {"", true, "rows.json:1:1: "},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      JsonHelper::FromJson<LocalizationsData>(c.text, c.wrap, "rows.json");
      // ADD_FAILURE does not return, so the remaining cases still run.
      ADD_FAILURE() << "read without a fault";
    } catch (const DataError& error) {
      // Only the start is compared, so rows that end after the position leave the wording of
      // syntax faults open.
      EXPECT_EQ(std::string(error.what()).substr(0, c.expected.size()), c.expected);
    }
  }
}

TEST(JsonHelper, NumbersMustFitTheirFields) {
  // No value is bent to fit: 1.5 is not truncated, 4294967296 is 2^32 and would become 0 if cut to
  // 32 bits, and 1e39 is beyond the largest float, about 3.4e38.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"([{"idx": 1.5, "enemys": []}])", "blocks:1:10: [0].idx: expected an integer, found 1.5"},
      {R"([{"idx": 4294967296, "enemys": []}])", "blocks:1:10: [0].idx: number 4294967296 is out of range"},
      {R"([{"idx": 1, "enemys": [{"idx": 1, "count": 1, "isMiddleBoss": 1}]}])",
       "blocks:1:63: [0].enemys[0].isMiddleBoss: expected true or false, found a number"},
      {R"([{"idx": 1, "enemys": [], "rewardTypes": [{"rewardType": "Coin"}]}])",
       "blocks:1:58: [0].rewardTypes[0].rewardType: unknown value \"Coin\""},
      {R"([{"idx": 1, "enemys": [], "rewardTypes": [{"rewardType": 1, "rarities": [{"rarity": 1, "percent": 1e39}]}]}])",
       "blocks:1:99: [0].rewardTypes[0].rarities[0].percent: number 1e39 is out of range"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    try {
      JsonHelper::FromJson<StageData>(text, true, "blocks");
      ADD_FAILURE() << "read without a fault";
    } catch (const DataError& error) {
      EXPECT_EQ(error.what(), expected);
    }
  }
}

}  // namespace
}  // namespace velkora
