#pragma once
// The six skill and snack buttons of the battle screen. They are laid out before the battle view (whose
// fields name their widgets), so their bindings cannot reach it by path: each press goes through this
// panel to the battle controller of the moment.

#include "platform/scene/component.h"

namespace velkora {

class BattleSkillsPanel final : public Component {
  VELKORA_COMPONENT(BattleSkillsPanel)

 public:
  static void Operations(OperationList& ops);

  void ButtonUseSkill1();
  void ButtonUseSkill2();
  void ButtonUseSkill3();
  void ButtonUseSkill4();
  void ButtonUsePotion1();
  void ButtonUsePotion2();
};

}  // namespace velkora
