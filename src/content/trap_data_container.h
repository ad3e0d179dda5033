#pragma once
// A trap template paired with the player's owned entry of it, as the trap screen lists them and the
// upgrade prices take them. The template is held by handle: it lives with the scene's content.

#include "platform/scene/handle.h"
#include "records/user_inventory_data_base.h"

namespace velkora {

class TrapBehaviour;

struct TrapDataContainer {
  Ref<TrapBehaviour> gameData;
  UserInventoryDataBase::UserTrapData* userData = nullptr;
};

}  // namespace velkora
