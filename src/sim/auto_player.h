#pragma once
// The automatic player: auto-targeting is on in its records, so the archer aims by itself, and before
// every frame of a battle it presses each skill and snack button that is ready, as a player tapping
// them the moment they light up would. A skill is ready when it is learned and cooled down, a snack
// when it is not in effect and one is owned.

namespace velkora {

class BattleView;

class AutoPlayer final {
 public:
  // Presses the ready buttons; outside Play it presses nothing (the buttons would only explain
  // themselves there).
  void Act(BattleView& battle) const;
};

}  // namespace velkora
