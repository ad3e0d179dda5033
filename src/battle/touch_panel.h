#pragma once
// The input area over the battle field, lowest of the battle's widgets so every button above it keeps
// its presses. A press, each move of a drag and the release aim the archer alike: the pointer's canvas
// point goes through the field's camera to a world point for BattleView::SetTouchPosition.

#include "platform/geometry.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/pointer_events.h"

namespace velkora {

class BattleView;
class Camera;

class TouchPanel final : public Component, public PointerDownHandler, public PointerUpHandler, public DragHandler {
  VELKORA_COMPONENT(TouchPanel)

 public:
  Ref<Camera> mainCamera;
  Ref<BattleView> battleView;

  void Fields(FieldVisitor& v) override;

  // Takes the camera from MainSystem and the controller from its singleton.
  void Start() override;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 private:
  void Aim(Vec2 screen);
};

}  // namespace velkora
