/*
 * Registers the component types that the battle's and lobby's layouts name, so that a scene being
 * built can find them. One static function does it all: three helpers bring the types of the
 * sprite system, the escape system and the item grid, and the other types are registered one by
 * one. Nothing is returned or kept here; the result is in the shared ComponentRegistry, which a
 * type must have reached before a layout that names it is built.
 */
#include "battle/battle_component_types.h"

#include "battle/battle_view.h"
#include "battle/castle_behaviour.h"
#include "battle/player_behaviour.h"
#include "battle/player_projectile.h"
#include "battle/result_view.h"
#include "battle/reward_content_child.h"
#include "battle/rising_text.h"
#include "battle/skill_behaviour.h"
#include "battle/touch_panel.h"
#include "platform/scene/component_type.h"
#include "screens/book_content_child.h"
#include "screens/book_info_view.h"
#include "screens/book_view.h"
#include "screens/escape_system.h"
#include "screens/force_skin_content_child.h"
#include "screens/force_skin_view.h"
#include "screens/infinity_base_item_grid_parent.h"
#include "screens/info_view.h"
#include "screens/money_view.h"
#include "screens/normal_stage_select_view.h"
#include "screens/purchase_reward_view.h"
#include "screens/relic_content_child.h"
#include "screens/relic_view.h"
#include "screens/skill_view.h"
#include "screens/stat_tree_view.h"
#include "screens/setting_view.h"
#include "screens/shop_view.h"
#include "screens/trap_content_child.h"
#include "screens/lobby_menu.h"
#include "screens/trap_place_panel.h"
#include "screens/trap_select_view.h"
#include "screens/trap_view.h"
#include "screens/weapon_content_child.h"
#include "screens/weapon_view.h"
#include "shell/sprite_system.h"

namespace velkora {

// A new component class that a battle layout names needs a line here, or in one of the helpers,
// and its header above, since the type itself is the template argument.
void BattleComponentTypes::Register() {
  // The battle's layouts also name the banner's AutoInactive and the damage text's CanvasGroupFade.
  SpriteSystem::RegisterComponentTypes();
  // BattleView::OpenView finds this system through its Inst() and hands it the battle's back key
  // action.
  EscapeSystem::RegisterComponentTypes();
  ComponentRegistry::Register<BattleView>();
  ComponentRegistry::Register<CastleBehaviour>();
  ComponentRegistry::Register<TouchPanel>();
  ComponentRegistry::Register<RisingText>();
  ComponentRegistry::Register<PlayerBehaviour>();
  ComponentRegistry::Register<PlayerProjectile>();
  ComponentRegistry::Register<ResultView>();
  ComponentRegistry::Register<RewardContentChild>();
  ComponentRegistry::Register<SkillBehaviour>();
  InfinityBaseItemGridParent::RegisterComponentTypes();
  ComponentRegistry::Register<NormalStageSelectView>();
  ComponentRegistry::Register<TrapPlacePanel>();
  ComponentRegistry::Register<LobbyMenu>();
  // BattleView::PlaceTraps finds the player's traps through this view, so without one in the scene
  // every placed slot stays empty.
  ComponentRegistry::Register<TrapView>();
  ComponentRegistry::Register<WeaponView>();
  ComponentRegistry::Register<RelicView>();
  ComponentRegistry::Register<TrapSelectView>();
  ComponentRegistry::Register<WeaponContentChild>();
  ComponentRegistry::Register<RelicContentChild>();
  ComponentRegistry::Register<TrapContentChild>();
  ComponentRegistry::Register<MoneyView>();
  ComponentRegistry::Register<SkillView>();
  ComponentRegistry::Register<ForceSkinView>();
  ComponentRegistry::Register<ForceSkinContentChild>();
  ComponentRegistry::Register<InfoView>();
  ComponentRegistry::Register<StatTreeView>();
  ComponentRegistry::Register<BookView>();
  ComponentRegistry::Register<BookContentChild>();
  ComponentRegistry::Register<BookInfoView>();
  ComponentRegistry::Register<SettingView>();
  ComponentRegistry::Register<ShopView>();
  ComponentRegistry::Register<PurchaseRewardView>();
}

}  // namespace velkora
