/*
 * Requests the scores of two boards and draws them as one list once both answers are in. Open
 * clears the state of the previous opening before it sends the requests, and each answer lands in
 * its own slot of boards_ through OnScores. A missing service or a single failed answer puts the
 * failure text in place of the list.
 */
#include "screens/leaderboard_view.h"

#include "content/localized_text.h"
#include "platform/text/number_format.h"
#include "screens/service_text.h"
#include "shell/build_settings.h"

namespace velkora {

void LeaderboardView::Open() {
  ServiceListView::Open();
  ShowLoading(LocalizedText(kLoadingText));
  boards_[0].reset();
  boards_[1].reset();
  failed_ = false;
  GameService* service = GameService::Current();
  if (!service) {
    SetStatus(LocalizedText(kFailedText));
    return;
  }
  // The callbacks hold a Ref, so an answer that finds the view gone or inactive is dropped.
  const Ref<LeaderboardView> self(this);
  const std::string ids[2] = {BuildSettings::Current().archerLeaderboardId, BuildSettings::Current().trapLeaderboardId};
  for (size_t board = 0; board < 2; ++board) {
    service->LoadScores(ids[board], [self, board](bool loaded, const LeaderboardScores& scores) {
      if (LeaderboardView* view = self.Get(); view && view->IsActive()) view->OnScores(board, loaded, scores);
    });
  }
}

void LeaderboardView::OnScores(size_t board, bool loaded, const LeaderboardScores& scores) {
  failed_ = failed_ || !loaded;
  // A failed answer fills its slot too; otherwise the wait for both would never end.
  boards_[board] = scores;
  if (!boards_[0] || !boards_[1]) return;
  if (failed_) {
    SetStatus(LocalizedText(kFailedText));
    return;
  }
  const std::string_view titles[2] = {kArcherBoardText, kTrapBoardText};
  const char* icons[2] = {"ui_icons/Skill1", "trap_icons/1"};
  std::vector<ServiceLine> lines;
  for (size_t i = 0; i < 2; ++i) {
    const LeaderboardScores& shown = *boards_[i];
    if (!shown.best) {
      lines.push_back({LocalizedText(titles[i]), LocalizedText(kNoScoreText), "", icons[i], false});
      continue;
    }
    lines.push_back({LocalizedText(titles[i]), LocalizedText(kBestText) + "  " + ServiceDateText(shown.best->postedTicks),
                     FormatNumber("#,##0", shown.best->value), icons[i], true});
    // With eight recent posts a board gives six lines: its best and the first five.
    for (size_t r = 0; r < shown.recent.size() && r < kShownRecent; ++r) {
      lines.push_back({"", LocalizedText(kRecentText) + "  " + ServiceDateText(shown.recent[r].postedTicks),
                       FormatNumber("#,##0", shown.recent[r].value), "", true});
    }
  }
  ShowLines(std::move(lines));
}

}  // namespace velkora
