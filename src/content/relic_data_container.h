#pragma once
// A relic template paired with the player's owned entry of it, as the relic screen lists them and the
// upgrade prices take them. The template is held by handle: it lives with the scene's content.

#include "content/relic_data_behaviour.h"
#include "platform/scene/handle.h"
#include "records/user_inventory_data_base.h"

namespace velkora {

struct RelicDataContainer {
  Ref<RelicDataBehaviour> gameData;
  UserInventoryDataBase::UserRelicData* userData = nullptr;
};

}  // namespace velkora
