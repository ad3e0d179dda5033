/*
 * Turns a desktop key into a click on the button bound to the matching operation. Press asks
 * OperationOf for the operation's name in the present state, then clicks the first clickable
 * button that carries it. Nothing is stored between calls, so the caller passes the state with
 * each key.
 */
#include "battle/battle_keys.h"

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_query.h"

#include <array>
#include <utility>

namespace velkora {

std::string_view BattleKeys::OperationOf(std::string_view key, BattleStateType state) {
  // Space is tested before the Play check because it also works in Pause.
  if (key == "space") {
    if (state == BattleStateType::Play) return "ButtonPuase";
    if (state == BattleStateType::Pause) return "ButtonContinue";
    return {};
  }
  if (state != BattleStateType::Play) return {};
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kPlayKeys{{
      {"1", "ButtonUseSkill1"},
      {"2", "ButtonUseSkill2"},
      {"3", "ButtonUseSkill3"},
      {"4", "ButtonUseSkill4"},
      {"q", "ButtonUsePotion1"},
      {"w", "ButtonUsePotion2"},
      {"a", "ButtonAutoTargeting"},
      {"x", "ButtonBattleSpeed"},
  }};
  for (const auto& [name, operation] : kPlayKeys) {
    if (name == key) return operation;
  }
  return {};
}

bool BattleKeys::Press(Scene& scene, std::string_view key, BattleStateType state) {
  const std::string_view operation = OperationOf(key, state);
  if (operation.empty()) return false;
  for (Button* button : UiQuery::FindButtonsByOperation(scene, operation)) {
    if (UiQuery::IsClickable(*button)) return UiQuery::Click(button->gameObject());
  }
  return false;
}

}  // namespace velkora
