// The content check refuses a catalogue in which a shop box's rarity band holds no template.

#include "check/content_checker.h"
#include "../content/content_data_copy.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace velkora {
namespace {

// Every template of `file` whose rarity matches `rarities` takes rarity `to` instead.
void SetRarities(const ContentDataCopy& data, const std::string& file, const std::string& rarities, int to) {
  const std::regex rarity("\"rarity\": (" + rarities + ")\\b");
  data.Write(file, std::regex_replace(data.Read(file), rarity, "\"rarity\": " + std::to_string(to)));
}

TEST(ShopBands, ABandWithoutATemplateIsRefusedAtItsKindsFile) {
  struct Case {
    std::string file;
    std::string rarities;
    int to;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"content/relics.json", "3|4|5", 2,
       {"the shop's box \"relic2\" draws among the relics of rarity 3 to 5, and there is none"}},
      {"content/weapons.json", "1|2|3", 4,
       {"the shop's box \"weapon1\" draws among the weapons of rarity 1 to 3, and there is none"}},
      {"content/traps.json", "1|2|3|4|5", 6,
       {"the shop's box \"trap1\" draws among the traps of rarity 1 to 3, and there is none",
        "the shop's box \"trap2\" draws among the traps of rarity 3 to 5, and there is none"}},
      // The ends belong to the band: weapons of rarity 6 alone serve "weapon2", relics of rarity 3 alone
      // serve "relic2" (the stage rewards that named the rarities moved away are refused on their own).
      {"content/weapons.json", "3|4|5", 2, {}},
      {"content/relics.json", "4|5", 6, {}},
  };
  for (const Case& c : cases) {
    ContentDataCopy data;
    SetRarities(data, c.file, c.rarities, c.to);
    ContentChecker checker(data.Dir().string());
    checker.Run();
    std::vector<std::string> expected;
    for (const std::string& message : c.messages) expected.push_back(data.Path(c.file) + ":1:1: " + message);
    std::vector<std::string> bands;
    for (const ContentProblem& problem : checker.Problems()) {
      if (problem.message.starts_with("the shop's box")) bands.push_back(problem.Line());
    }
    EXPECT_EQ(bands, expected) << c.file << " " << c.rarities;
    EXPECT_TRUE(c.messages.empty() || checker.HasErrors());
  }
}

}  // namespace
}  // namespace velkora
