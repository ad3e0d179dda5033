/*
 * Fills the achievements screen by matching the content's achievements with the unlocks the game
 * service reports. Open shows a loading text and asks the service; RefreshView then shows the
 * lines, or a failure text.
 */
#include "screens/achievement_view.h"

#include "content/localized_text.h"
#include "platform/gameservice/game_service.h"
#include "screens/service_text.h"
#include "shell/build_settings.h"
#include "shell/google_service_system.h"

#include <algorithm>

namespace velkora {

void AchievementView::Open() {
  ServiceListView::Open();
  ShowLoading(LocalizedText(kLoadingText));
  GameService* service = GameService::Current();
  if (!service) {
    RefreshView(false, {});
    return;
  }
  // The answer may come after the view is gone or closed, so the callback holds a Ref and tests
  // both before touching it.
  const Ref<AchievementView> self(this);
  service->LoadAchievements([self](bool loaded, const std::vector<AchievementUnlock>& unlocks) {
    if (AchievementView* view = self.Get(); view && view->IsActive()) view->RefreshView(loaded, unlocks);
  });
}

void AchievementView::RefreshView(bool loaded, const std::vector<AchievementUnlock>& unlocks) {
  const GoogleServiceSystem* system = GoogleServiceSystem::Inst();
  if (!loaded || !system) {
    ShowLines({});
    SetStatus(LocalizedText(kFailedText));
    return;
  }
  std::vector<ServiceLine> lines;
  for (const AchievementData& achievement : system->achievementDatas) {
    const std::string id = BuildSettings::Current().AchievementId(achievement.key);
    auto unlock = std::find_if(unlocks.begin(), unlocks.end(), [&id](const AchievementUnlock& u) { return u.id == id; });
    // An achievement without an id in the build settings stays locked, even if an unlock with an
    // empty id matched.
    const bool unlocked = !id.empty() && unlock != unlocks.end();
    lines.push_back({LocalizedText(achievement.title), LocalizedText(achievement.description),
                     unlocked ? ServiceDateText(unlock->unlockedTicks) : LocalizedText(kLockedText), achievement.icon,
                     unlocked});
  }
  ShowLines(std::move(lines));
}

}  // namespace velkora
