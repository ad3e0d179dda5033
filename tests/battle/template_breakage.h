#pragma once
// One template broken on a copy of the game's data, and the content check's refusal of it: the rows of
// the enemy and trap content tests.

#include "../content/content_data_copy.h"
#include "check/content_checker.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace velkora {

struct Breakage {
  const char* name;
  const char* file;
  const char* from;  // replaced by `to` in `file`
  const char* to;
  const char* message;
};

// The check fails the copy with a line that holds `b.message`.
inline void ExpectRefused(const Breakage& b) {
  ContentDataCopy data;
  ASSERT_TRUE(data.Replace(b.file, b.from, b.to)) << b.from;
  ContentChecker checker(data.Dir().string());
  checker.Run();
  std::vector<std::string> lines;
  for (const ContentProblem& problem : checker.Problems()) lines.push_back(problem.Line());
  EXPECT_TRUE(checker.HasErrors());
  EXPECT_THAT(lines, ::testing::Contains(::testing::HasSubstr(b.message)));
}

}  // namespace velkora
