#pragma once
// The desktop's keys for the battle's buttons: Space pauses and continues, 1 to 4 the skills, Q and W
// the snacks, A auto-aim and X the double speed. A key presses the button its operation is bound to as a
// click would, with the button's sound, and does nothing while that button is hidden or not
// interactable; the back key is the view framework's.

#include "content/battle_state_type.h"

#include <string_view>

namespace velkora {

class Scene;

class BattleKeys final {
 public:
  // The bound operation a key presses in that state of the battle; empty for none.
  static std::string_view OperationOf(std::string_view key, BattleStateType state);
  // True when a button took the press.
  static bool Press(Scene& scene, std::string_view key, BattleStateType state);
};

}  // namespace velkora
