#pragma once
// The ways a running battle stops and comes back, for the tests that the field stands still meanwhile.

#include "battle/battle_view.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace velkora::test {

enum class StillStop { Pause, GiveUp };

struct StillCase {
  const char* name;
  StillStop stop;
};
inline void PrintTo(const StillCase& c, std::ostream* os) { *os << c.name; }

inline const StillCase kStillCases[] = {{"Paused", StillStop::Pause}, {"GivenUp", StillStop::GiveUp}};

inline void StopBattle(BattleView& view, const StillCase& c) {
  if (c.stop == StillStop::Pause) {
    view.ButtonPuase();
  } else {
    view.OnGiveUp();
  }
}

// Continues a paused battle; false for a battle given up, which does not come back.
inline bool ResumeBattle(BattleView& view, const StillCase& c) {
  if (c.stop != StillStop::Pause) return false;
  view.ButtonContinue();
  return true;
}
inline std::string StillCaseName(const ::testing::TestParamInfo<StillCase>& info) { return info.param.name; }

}  // namespace velkora::test
