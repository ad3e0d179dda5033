#pragma once
// What the content check asks of every trap template beyond what the reader refuses: the "HpBar" child,
// the body a blocking trap needs to be found by enemies and the pad a trigger trap needs to feel them,
// ranges for the traps that search, the Animator's three states with the events their clips must call,
// and a well-formed projectile and explosion for the kinds that have them.

namespace velkora {

class ContentCheckContext;

void CheckTrapTemplates(ContentCheckContext& c);

}  // namespace velkora
