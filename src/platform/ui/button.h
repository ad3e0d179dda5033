#pragma once
// A clickable widget: a click (press and release on it) calls `onClick` while it is interactable. Its
// target Image is tinted for the pointer over it, pressing it, and disabled (its own flag off, or a
// CanvasGroup above turning interaction off); the image's own colour is left to game code.

#include "platform/geometry.h"
#include "platform/scene/component.h"
#include "platform/ui/canvas_element.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_event.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velkora {

class Image;

class Button final : public Component,
                     public CanvasElement,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public UiEventSource {
  VELKORA_COMPONENT(Button)

 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };

  bool interactable = true;
  Ref<Image> targetImage;  // null: the Image on the button's object, if any
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  UiEvent onClick;

  void Fields(FieldVisitor& v) override;

  // Its own flag and every CanvasGroup above it.
  bool IsInteractable() const;
  State CurrentState() const;
  Image* TargetImage() const;

  // "Component.Operation" of every binding, as scripts name the button.
  std::vector<std::string> BoundOperations() const { return onClick.OperationNames(gameObject()); }

  void Awake() override;
  void OnDisable() override;

  void PrepareDraw(const CanvasNode& node) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;
  void ListEvents(std::vector<std::pair<std::string_view, const UiEvent*>>& out) const override;

 private:
  Color StateColor(State state) const;

  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace velkora
