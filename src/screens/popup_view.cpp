/*
 * Shows one popup entry at a time and queues the rest. Both open methods either queue the request,
 * when the popup is active, or open it, switch to their own root, fill the widgets and restart the
 * animation. Close hides the popup and feeds the next waiting entry back through the same open
 * methods, so queued and direct requests are drawn alike.
 */
#include "screens/popup_view.h"

#include "platform/anim/animator.h"
#include "platform/log.h"
#include "platform/text/number_format.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/color_system.h"

#include <utility>

namespace velkora {

namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void PopupView::Fields(FieldVisitor& v) {
  BaseViewEscapeStatic::Fields(v);
  v("animator", animator);
  v("itemPopupRoot", itemPopupRoot);
  v("textPopupRoot", textPopupRoot);
  v("itemNameText", itemNameText);
  v("countText", countText);
  v("backImage", backImage);
  v("iconImage", iconImage);
  v("centerText", centerText);
}

void PopupView::Validate(std::vector<std::string>& faults) const {
  BaseViewEscapeStatic::Validate(faults);
  RequireViewField(animator, "animator", faults);
  RequireViewField(itemPopupRoot, "itemPopupRoot", faults);
  RequireViewField(textPopupRoot, "textPopupRoot", faults);
  RequireViewField(itemNameText, "itemNameText", faults);
  RequireViewField(countText, "countText", faults);
  RequireViewField(backImage, "backImage", faults);
  RequireViewField(iconImage, "iconImage", faults);
  RequireViewField(centerText, "centerText", faults);
}

void PopupView::OpenTextPopup(const std::string& displayName, bool positive) {
  // While the popup is active nothing on screen is touched, so the entry being read is not
  // overwritten.
  if (IsActive()) {
    textPopupStacks.push_back({displayName, positive});
    return;
  }
  Open();
  SetShown(itemPopupRoot, false);
  SetShown(textPopupRoot, true);
  if (Text* text = centerText.Get()) text->SetText(displayName);
  PlayPopup();
}

void PopupView::OpenItemRewardPopup(const std::string& displayName, float count, SpriteId icon, int rarity) {
  if (IsActive()) {
    itemPopupStacks.push_back({displayName, count, icon, rarity});
    return;
  }
  Open();
  // Both roots are set every time, because the previous entry may have been of the other kind.
  SetShown(itemPopupRoot, true);
  SetShown(textPopupRoot, false);
  if (Text* text = itemNameText.Get()) text->SetText(displayName);
  if (Text* text = countText.Get()) text->SetText(CountText(count));
  // The colour is set on every path, so no reward keeps the tint of the one before it.
  if (Image* back = backImage.Get()) {
    if (const ColorSystem* colors = ColorSystem::Inst()) {
      back->color = colors->GetRarityColor(rarity);
    } else {
      Log::Format("PopupView: no ColorSystem for rarity {}; the reward shows white", rarity);
      back->color = Color::White();
    }
  }
  if (Image* image = iconImage.Get()) image->SetSprite(icon);
  PlayPopup();
}

void PopupView::Close() {
  // Must come first: the open methods below queue their request while the popup is active, so the
  // next entry would go back into the queue instead of being shown.
  BaseViewEscapeStatic::Close();
  if (!itemPopupStacks.empty()) {
    // Taken out before pop_front destroys the element, since the open call uses the strings by
    // reference. With rewards A and B and text T waiting, successive closes show A, B, then T.
    ItemRewardPopupData next = std::move(itemPopupStacks.front());
    itemPopupStacks.pop_front();
    OpenItemRewardPopup(next.displayName, next.count, next.icon, next.rarity);
  } else if (!textPopupStacks.empty()) {
    TextPopupData next = std::move(textPopupStacks.front());
    textPopupStacks.pop_front();
    OpenTextPopup(next.displayName, next.positive);
  }
}

std::string PopupView::CountText(float count) { return "+" + FormatNumber("#,###", static_cast<double>(count)); }

void PopupView::PlayPopup() {
  if (Animator* popupAnimator = animator.Get()) popupAnimator->Play(kPopupState);
}

}  // namespace velkora
