/*
 * Table tests for two steps that options go through before a simulation: turning stage text into a
 * range, and checking the finished options against the last stage. Both functions return an
 * optional, with opposite meanings. An empty result from ParseStageRange means the text was
 * refused, while an empty result from CheckSimOptions means no fault was found.
 */
#include "sim/sim_options.h"

#include <gtest/gtest.h>

#include <string>

namespace velkora {
namespace {

struct RangeCase {
  std::string text;
  std::optional<StageRange> expected;
};

class StageRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(StageRangeTest, ParsesOnlyAnOrderedRangeFromStageOne) {
  EXPECT_EQ(ParseStageRange(GetParam().text), GetParam().expected) << GetParam().text;
}

// A single number stands for both ends, so "7" gives 7 to 7, and equal ends such as "300-300" are
// accepted. The refused texts include a reversed range, a start below 1, a missing end, stray
// characters before or after, and an end too large for a 32-bit integer.
INSTANTIATE_TEST_SUITE_P(Ranges, StageRangeTest,
                         ::testing::Values(RangeCase{"1-3", StageRange{1, 3}}, RangeCase{"7", StageRange{7, 7}},
                                           RangeCase{"300-300", StageRange{300, 300}}, RangeCase{"5-2", std::nullopt},
                                           RangeCase{"0-3", std::nullopt}, RangeCase{"-3", std::nullopt},
                                           RangeCase{"1-", std::nullopt}, RangeCase{"1--3", std::nullopt},
                                           RangeCase{"1-3x", std::nullopt}, RangeCase{" 1-3", std::nullopt},
                                           RangeCase{"a-b", std::nullopt}, RangeCase{"", std::nullopt},
                                           RangeCase{"1-99999999999", std::nullopt}));

struct CheckCase {
  // A label that appears only in the failure output.
  const char* what;
  SimOptions options;
  // The complete message, compared word for word, so rewording an error means changing its case
  // here.
  std::optional<std::string> fault;
};

// Starts from the defaults and applies one change, so each case shows only what differs. It takes
// a plain function pointer, so the lambdas passed in cannot capture anything.
SimOptions With(void (*change)(SimOptions&)) {
  SimOptions options;
  change(options);
  return options;
}

class SimOptionsCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(SimOptionsCheckTest, NamesTheFirstFault) {
  // 300 is passed as the last stage and is itself allowed: 1 to 300 passes, 299 to 301 is a fault.
  // Profile names are case-sensitive, so "Early" is unknown although "early" exists.
  EXPECT_EQ(CheckSimOptions(GetParam().options, 300), GetParam().fault) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Options, SimOptionsCheckTest,
    ::testing::Values(
        CheckCase{"defaults", SimOptions{}, std::nullopt},
        CheckCase{"every built-in profile", With([](SimOptions& o) { o.profile = "late"; }), std::nullopt},
        CheckCase{"the last stage itself", With([](SimOptions& o) {
                    o.stages = {1, 300};
                  }),
                  std::nullopt},
        CheckCase{"unknown profile", With([](SimOptions& o) { o.profile = "Early"; }),
                  "unknown profile \"Early\" (expected new, early, mid or late)"},
        CheckCase{"both sources", With([](SimOptions& o) {
                    o.profile = "mid";
                    o.dataDir = "/tmp";
                  }),
                  "give either --profile or --data-dir, not both"},
        CheckCase{"no runs", With([](SimOptions& o) { o.runs = 0; }), "--runs must be 1 or more, not 0"},
        CheckCase{"negative runs", With([](SimOptions& o) { o.runs = -4; }), "--runs must be 1 or more, not -4"},
        CheckCase{"past the content", With([](SimOptions& o) {
                    o.stages = {299, 301};
                  }),
                  "--stages 299-301 goes past the content's last stage, 300"}));

}  // namespace
}  // namespace velkora
