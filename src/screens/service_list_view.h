#pragma once
// The base of the screens that show what the game service keeps for the player (the leaderboards, the
// achievements): a list of lines and a status text that says while they load, or that they could not.
// The lines come from the service's completions, so the screen is shown at once and filled a moment
// later.

#include "platform/ui/text.h"
#include "screens/base_view_escape_static.h"
#include "screens/service_line_list.h"

#include <string>
#include <utility>
#include <vector>

namespace velkora {

template <class T>
class ServiceListView : public BaseViewEscapeStatic<T> {
 public:
  static constexpr std::string_view kLoadingText = "불러오는 중입니다. 잠시만 기다려주세요.";
  static constexpr std::string_view kFailedText = "기록을 불러올 수 없습니다.";

  Ref<ServiceLineList> lineList;
  Ref<Text> statusText;

  void Fields(FieldVisitor& v) override {
    BaseViewEscapeStatic<T>::Fields(v);
    v("lineList", lineList);
    v("statusText", statusText);
  }
  void Validate(std::vector<std::string>& faults) const override {
    BaseViewEscapeStatic<T>::Validate(faults);
    RequireViewField(lineList, "lineList", faults);
    RequireViewField(statusText, "statusText", faults);
  }

 protected:
  void ShowLoading(const std::string& localisedText) {
    SetStatus(localisedText);
    if (ServiceLineList* list = lineList.Get()) list->Show({});
  }
  void ShowLines(std::vector<ServiceLine> lines) {
    SetStatus("");
    if (ServiceLineList* list = lineList.Get()) list->Show(std::move(lines));
  }

  void SetStatus(const std::string& text) {
    if (Text* status = statusText.Get()) status->SetText(text);
  }
};

}  // namespace velkora
