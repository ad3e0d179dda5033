#pragma once
// The message popup of the whole game: an item reward (name, count, icon, rarity colour) or a one-line
// text. Requests that come while it is showing wait in two first-in-first-out queues, and each close
// shows the next one: every waiting item reward before any waiting text, whatever order they came in.
// Each entry shown puts the popup on the back key's list again, so one press (or one click of the
// close button) moves on by one entry.
//
// Texts are shown as given: callers pass fixed messages, not localisation keys. `positive` travels
// with its entry only; positive and negative messages look alike.

#include "platform/render/draw_list.h"
#include "screens/base_view_escape_static.h"

#include <deque>
#include <string>

namespace velkora {

class Animator;
class Image;
class Text;

struct ItemRewardPopupData {
  std::string displayName;
  float count = 0.0f;
  SpriteId icon = kNoSprite;
  int rarity = 0;
};

struct TextPopupData {
  std::string displayName;
  bool positive = false;
};

class PopupView final : public BaseViewEscapeStatic<PopupView> {
  VELKORA_COMPONENT(PopupView)

 public:
  static constexpr std::string_view kPopupState = "Popup";

  // Holds the state "Popup", played from its start on every entry shown.
  Ref<Animator> animator;
  Ref<GameObject> itemPopupRoot;
  Ref<GameObject> textPopupRoot;
  Ref<Text> itemNameText;
  Ref<Text> countText;
  // Tinted with the item's rarity colour.
  Ref<Image> backImage;
  Ref<Image> iconImage;
  Ref<Text> centerText;
  std::deque<ItemRewardPopupData> itemPopupStacks;
  std::deque<TextPopupData> textPopupStacks;

  void Fields(FieldVisitor& v) override;
  void Validate(std::vector<std::string>& faults) const override;

  void OpenTextPopup(const std::string& displayName, bool positive);
  void OpenItemRewardPopup(const std::string& displayName, float count, SpriteId icon, int rarity);
  // Hides the popup, then shows the oldest waiting item reward, else the oldest waiting text.
  void Close() override;

  // "+" and the count rounded half away from zero, in groups of three: "+1,000" for 999.5, "+" for 0.
  static std::string CountText(float count);

 private:
  void PlayPopup();
};

}  // namespace velkora
