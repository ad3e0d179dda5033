#pragma once
// The achievements screen the game draws in place of the platform's: every achievement of the content
// with its text, and the date it was unlocked as the game service keeps it, or that it is still to do.

#include "screens/service_list_view.h"

namespace velkora {

struct AchievementUnlock;

class AchievementView final : public ServiceListView<AchievementView> {
  VELKORA_COMPONENT(AchievementView)

 public:
  static constexpr std::string_view kLockedText = "미달성";

  void Open() override;

 private:
  void RefreshView(bool loaded, const std::vector<AchievementUnlock>& unlocks);
};

}  // namespace velkora
