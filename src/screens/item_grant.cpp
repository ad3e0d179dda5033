/*
 * Routes a paid reward by its kind to the matching inventory call, then hands the owned item that
 * comes back to the screen of that kind.
 */
#include "screens/item_grant.h"

#include "records/user_inventory_data_base.h"
#include "screens/relic_view.h"
#include "screens/trap_view.h"
#include "screens/weapon_view.h"

namespace velkora {

namespace {

template <class View, class Owned>
void AddToScreen(Owned& owned) {
  // The inventory call is evaluated as the argument, so the item is paid even when the screen has
  // no instance.
  if (View* view = View::Inst()) view->AddCombineData(owned);
}

}  // namespace

bool GrantItem(RewardType kind, int32_t idx, int32_t count) {
  UserInventoryDataBase& inventory = UserInventoryDataBase::Inst();
  switch (kind) {
    case RewardType::Weapon:
      AddToScreen<WeaponView>(inventory.AddWeapon(idx, count));
      return true;
    case RewardType::Relic:
      AddToScreen<RelicView>(inventory.AddRelicData(idx, count));
      return true;
    case RewardType::Trap:
      AddToScreen<TrapView>(inventory.AddTrapData(idx, count));
      return true;
    case RewardType::Gem:
    case RewardType::Potion:
      break;
  }
  return false;
}

}  // namespace velkora
