#pragma once
// Lets layouts and templates name the battle's components: the controller, the castle, the touch panel,
// the archer, and the battle's and lobby's screens that the battle layouts hold. Each helper adds the
// types it brings here, so GameScene::Build has one call for the whole battle.

namespace velkora {

class BattleComponentTypes final {
 public:
  static void Register();
};

}  // namespace velkora
