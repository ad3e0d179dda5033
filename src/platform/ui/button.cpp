/*
 * Pointer handlers only record whether the button is pressed or hovered, and PrepareDraw turns
 * those flags into a tint on the target image at each canvas walk. Disabled outranks pressed,
 * which outranks hovered. Clicks check interactability afresh and then invoke the bound event.
 */
#include "platform/ui/button.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace velkora {

void Button::Fields(FieldVisitor& v) {
  v("interactable", interactable);
  v("targetImage", targetImage);
  v("normalColor", normalColor);
  v("highlightedColor", highlightedColor);
  v("pressedColor", pressedColor);
  v("disabledColor", disabledColor);
  v("onClick", onClick.bindings);
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(gameObject()); }

// PrepareDraw repeats this order of precedence with the walk's values, so the two must change
// together.
Button::State Button::CurrentState() const {
  if (!IsInteractable()) return State::Disabled;
  if (pressed_) return State::Pressed;
  if (hovered_) return State::Highlighted;
  return State::Normal;
}

Image* Button::TargetImage() const {
  if (Image* image = targetImage.Get()) return image;
  // The result can still be null when the object has no Image, so callers must check it.
  return gameObject().GetComponent<Image>();
}

Color Button::StateColor(State state) const {
  switch (state) {
    case State::Normal:
      return normalColor;
    case State::Highlighted:
      return highlightedColor;
    case State::Pressed:
      return pressedColor;
    case State::Disabled:
      return disabledColor;
  }
  return normalColor;
}

void Button::Awake() { onClick.Bind(*this, "onClick"); }

void Button::OnDisable() {
  // Without this reset, a button disabled in mid-press could come back still tinted as pressed.
  pressed_ = false;
  hovered_ = false;
}

void Button::PrepareDraw(const CanvasNode& node) {
  Image* image = TargetImage();
  if (!image) return;
  // The walk already knows the groups above; no need to climb the hierarchy again.
  State state = State::Normal;
  if (!interactable || !node.interactable) {
    state = State::Disabled;
  } else if (pressed_) {
    state = State::Pressed;
  } else if (hovered_) {
    state = State::Highlighted;
  }
  image->SetTint(StateColor(state));
}

void Button::OnPointerDown(const PointerEvent&) {
  if (IsInteractable()) pressed_ = true;
}

// Clears without an interactable check, so a button turned off during the press does not stay
// pressed.
void Button::OnPointerUp(const PointerEvent&) { pressed_ = false; }

void Button::OnPointerClick(const PointerEvent&) {
  // The button may have been turned off since the press. `pressed_` is not consulted, so it does
  // not matter whether the release is delivered before the click.
  if (!IsInteractable()) return;
  onClick.Invoke(gameObject());
}

// Recorded even while disabled, so a button enabled under a resting pointer highlights at once.
void Button::OnPointerEnter(const PointerEvent&) { hovered_ = true; }

void Button::OnPointerExit(const PointerEvent&) { hovered_ = false; }

void Button::ListEvents(std::vector<std::pair<std::string_view, const UiEvent*>>& out) const {
  out.emplace_back("onClick", &onClick);
}

}  // namespace velkora
