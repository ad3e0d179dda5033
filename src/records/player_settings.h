#pragma once
// The player's settings of ours that the three .NET records do not hold (peers share their shape): each
// lives in the store beside them under its own key, as plain text, and waits for the next full save to
// be flushed like the records' own changes. Without a store (tools, some tests) every setting reads as a
// new player's and a change is dropped.

#include <string_view>

namespace velkora {

class PlayerSettings final {
 public:
  static constexpr std::string_view kBattleSpeedKey = "VelkoraBattleSpeed";
  static constexpr std::string_view kFirstBattleHintKey = "VelkoraFirstBattleHintSeen";

  // Whether battles run at twice their speed; off for a new player.
  static bool BattleSpeedDoubled();
  static void SetBattleSpeedDoubled(bool doubled);

  // Whether the first battle's hint has done its job; false for a new player.
  static bool FirstBattleHintSeen();
  static void SetFirstBattleHintSeen();
};

}  // namespace velkora
