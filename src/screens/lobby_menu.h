#pragma once
// The lobby's menu: a button for each lobby screen, with its icon and its label, each bound to that
// screen's Open. The battle view shows it in the lobby and hides it for a battle, as it does the trap
// slots; where each button stands is set in data/ui/lobby_menu.json (data/ui/README.md, "Lobby menu").

#include "screens/base_view_static.h"

namespace velkora {

class LobbyMenu final : public BaseViewStatic<LobbyMenu> {
  VELKORA_COMPONENT(LobbyMenu)
};

}  // namespace velkora
