#pragma once
// A weapon template paired with the player's owned entry of it, as the weapon screen lists them and the
// upgrade prices take them. The template is held by handle: it lives with the scene's content.

#include "content/weapon_data_behaviour.h"
#include "platform/scene/handle.h"
#include "records/user_inventory_data_base.h"

namespace velkora {

struct WeaponDataContainer {
  Ref<WeaponDataBehaviour> gameData;
  UserInventoryDataBase::UserWeaponData* userData = nullptr;
};

}  // namespace velkora
