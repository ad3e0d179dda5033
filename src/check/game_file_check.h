#pragma once
// The content check's look at the other files the game reads as it builds its scene, each through the
// game's own reader: the rarity colours (content/colors.json), the physics layers (physics.json) and the
// build settings (settings.json). A file the game would refuse is refused here with its file:line:column.

namespace velkora {

class ContentCheckContext;

void CheckGameFiles(ContentCheckContext& c);
// The layouts of the field and the screens (world/, ui/) with their references and bindings, built as the
// game builds its scene; it runs last, once every other check has passed, where the checker is asked to.
void CheckLayouts(ContentCheckContext& c);

}  // namespace velkora
