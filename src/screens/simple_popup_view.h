#pragma once
// A notice popup with an optional picture and a first-in-first-out queue of its own: a notice that
// comes while one shows waits, and each close shows the next. With a picture the text stands above it
// in a frame; without one the text alone fills the middle.

#include "platform/render/draw_list.h"
#include "screens/base_view_escape_static.h"

#include <deque>
#include <string>

namespace velkora {

class Image;
class Text;

struct NoticeData {
  std::string text;
  SpriteId iconImage = kNoSprite;  // kNoSprite: no picture
};

class SimplePopupView final : public BaseViewEscapeStatic<SimplePopupView> {
  VELKORA_COMPONENT(SimplePopupView)

 public:
  Ref<Text> topText;
  Ref<Image> centerImageBack;
  Ref<Image> centerImage;
  Ref<Text> centerText;
  std::deque<NoticeData> noticeList;

  void Fields(FieldVisitor& v) override;
  void Validate(std::vector<std::string>& faults) const override;

  using BaseViewEscapeStatic::Open;
  // Shows the notice, or queues it while one is showing.
  void Open(const std::string& text, SpriteId iconImage);
  // Hides the popup, then shows the oldest waiting notice.
  void Close() override;
};

}  // namespace velkora
