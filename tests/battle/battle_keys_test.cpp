// The desktop's keys name the battle's buttons by their operations, in the states where they act.

#include "battle/battle_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace velkora {
namespace {

// Each case asks for the operation of one key in one state; an empty string means the key does
// nothing there.
TEST(BattleKeys, EachKeyPressesItsButtonOnlyWhereItActs) {
  using S = BattleStateType;
  struct Case {
    const char* key;
    S state;
    std::string operation;
  };
  // Space is the one key here whose operation changes with the state. "5" and "escape" stand for
  // keys without a button even in Play.
  const Case cases[] = {
      {"space", S::Play, "ButtonPuase"},      {"space", S::Pause, "ButtonContinue"},
      {"space", S::Wait, ""},                 {"space", S::End, ""},
      {"1", S::Play, "ButtonUseSkill1"},      {"4", S::Play, "ButtonUseSkill4"},
      {"q", S::Play, "ButtonUsePotion1"},     {"w", S::Play, "ButtonUsePotion2"},
      {"a", S::Play, "ButtonAutoTargeting"},  {"x", S::Play, "ButtonBattleSpeed"},
      {"1", S::Pause, ""},                    {"q", S::Wait, ""},
      {"5", S::Play, ""},                     {"escape", S::Play, ""},
  };
  for (const Case& c : cases) {
    // EXPECT lets the remaining cases run after a mismatch.
    EXPECT_EQ(BattleKeys::OperationOf(c.key, c.state), c.operation)
        << c.key << " in state " << static_cast<int>(c.state);
  }
}

}  // namespace
}  // namespace velkora
