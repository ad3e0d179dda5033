#pragma once
// The leaderboards screen the game draws in place of the platform's: for the archer-damage and the
// trap-damage boards, the best score ever posted and the latest posts, with their dates.

#include "platform/gameservice/game_service.h"
#include "screens/service_list_view.h"

#include <optional>

namespace velkora {

class LeaderboardView final : public ServiceListView<LeaderboardView> {
  VELKORA_COMPONENT(LeaderboardView)

 public:
  static constexpr std::string_view kArcherBoardText = "궁수 피해";
  static constexpr std::string_view kTrapBoardText = "함정 피해";
  static constexpr std::string_view kBestText = "최고 기록";
  static constexpr std::string_view kRecentText = "최근 기록";
  static constexpr std::string_view kNoScoreText = "기록 없음";
  // The latest posts shown under each board's best.
  static constexpr size_t kShownRecent = 5;

  void Open() override;

 private:
  // Both boards arrive one after the other; the screen is drawn once both have.
  void OnScores(size_t board, bool loaded, const LeaderboardScores& scores);

  std::optional<LeaderboardScores> boards_[2];
  bool failed_ = false;
};

}  // namespace velkora
