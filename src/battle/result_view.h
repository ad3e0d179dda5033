#pragma once
// The result screen at the end of a run: the run's two gem amounts, a card for every other reward, and
// the x3 gem and x2 item bonuses granted as it opens. Closing it returns the battle to the lobby.
//
// The texts and cards show the run as won; the bonuses go into the inventory only, which is saved as
// soon as they are granted so a crash or a kill right after the run cannot lose them.

#include "battle/battle_view.h"
#include "screens/base_view_escape_static.h"

#include <string>

namespace velkora {

class Image;
class ScrollList;
class Text;

class ResultView final : public BaseViewEscapeStatic<ResultView> {
  VELKORA_COMPONENT(ResultView)

 public:
  static constexpr std::string_view kGemRewardedText = "보석 x3배 보상완료";
  // The line under a gem count, "{0}" the wallet's gain.
  static constexpr std::string_view kGemTotalText = "x3 합계 +{0}";
  static constexpr std::string_view kItemRewardedText = "아이템 x2배 보상완료";

  Ref<Text> goldText;
  Ref<Text> gemText;
  // Under each gem line, what the wallet gained with the x3 bonus: the run's gems three times.
  Ref<Text> goldTotalText;
  Ref<Text> gemTotalText;
  // Rows of RewardContentChild cards, for the lines after the two gem lines.
  Ref<ScrollList> scrollView;
  // Each bonus button has a child "Text" with its label.
  Ref<Image> videoButton1;
  Ref<Image> videoButton2;
  bool rewarded1 = false;
  bool rewarded2 = false;

  void Fields(FieldVisitor& v) override;
  void Validate(std::vector<std::string>& faults) const override;
  static void Operations(OperationList& ops);

  void Open() override;
  void Close() override;

  void RefreshView();
  void RefreshScrollview();
  void RefreshVideoButton();
  void RewardingGemX3();
  void RewardingItemX2();
  // Both bonuses are granted as the screen opens, so their buttons only show that they were.
  void ButtonVideoRewardGem() {}
  void ButtonVideoRewardItem() {}

  // "+" and the line's amount in groups of three; "+0" for a run that won nothing.
  static std::string GemText(const BattleView::RewardListData* line);
  // Empty for a run without such gems.
  static std::string GemTotalText(const BattleView::RewardListData* line);
};

}  // namespace velkora
