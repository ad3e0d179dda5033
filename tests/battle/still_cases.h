#pragma once
// The ways a running battle stops and comes back, for the tests that the field stands still meanwhile.

#include "battle/battle_view.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace velkora::test {

struct StillCase {
  const char* name;
  void (BattleView::*stop)();
  void (BattleView::*resume)();  // null: the battle does not come back
};
inline void PrintTo(const StillCase& c, std::ostream* os) { *os << c.name; }

inline const StillCase kStillCases[] = {{"Paused", &BattleView::ButtonPuase, &BattleView::ButtonContinue},
                                        {"GivenUp", &BattleView::OnGiveUp, nullptr}};
inline std::string StillCaseName(const ::testing::TestParamInfo<StillCase>& info) { return info.param.name; }

}  // namespace velkora::test
