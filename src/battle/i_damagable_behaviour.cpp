/*
 * Casts the object's own components in order and takes the first match; parents and children are
 * not searched.
 */
#include "battle/i_damagable_behaviour.h"

#include "platform/scene/game_object.h"

namespace velkora {

IDamagableBehaviour* IDamagableBehaviour::Find(GameObject& object) {
  for (const auto& component : object.Components()) {
    if (auto* damagable = dynamic_cast<IDamagableBehaviour*>(component.get())) return damagable;
  }
  return nullptr;
}

}  // namespace velkora
