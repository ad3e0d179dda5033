#pragma once
// What the content check asks of the achievements: content/achievements.json reads, each key stands
// once and has the game service's identifier in settings.json (else it could never be unlocked), and
// its texts have localisation rows.

namespace velkora {

class ContentCheckContext;

void CheckAchievements(ContentCheckContext& c);

}  // namespace velkora
