#pragma once
// What the content check asks of every enemy template beyond what the reader refuses: the tree the
// battle finds by name (the four children, a box range on EnemyRange, a body on Enemy), the Animator's
// four states and the events its clips must call, speeds the damage formula can divide by, an attack
// interval longer than the attack clip (or the enemy never leaves Attack), and a well-formed projectile
// and explosion for the kinds that have them.

namespace velkora {

class ContentCheckContext;

void CheckEnemyTemplates(ContentCheckContext& c);

}  // namespace velkora
