/*
 * Passes trigger enters and exits on to the enemy found on this object or its parents, looked up
 * at each event; with no enemy there, the event is dropped.
 */
#include "battle/targeting_area.h"

#include "battle/enemy_behaviour.h"
#include "platform/physics/area_2d.h"
#include "platform/scene/game_object.h"

namespace velkora {

void TargetingArea::OnTriggerEnter2D(Area2D& other) {
  if (EnemyBehaviour* enemy = EnemyBehaviour::FindOnSelfOrParents(gameObject()))
    enemy->AddInAreaTargets(other.gameObject());
}

void TargetingArea::OnTriggerExit2D(Area2D& other) {
  if (EnemyBehaviour* enemy = EnemyBehaviour::FindOnSelfOrParents(gameObject()))
    enemy->RemoveInAreaTargets(other.gameObject());
}

}  // namespace velkora
