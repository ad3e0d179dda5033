/*
 * Turns pointer input into the battle's aim point. Start fetches the camera and the battle, and
 * the press, release and drag handlers all go through Aim, which converts the screen point to
 * world space. Until both references are set, Aim drops the input.
 */
#include "battle/touch_panel.h"

#include "battle/battle_view.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "shell/main_system.h"

namespace velkora {

void TouchPanel::Fields(FieldVisitor& v) {
  v("mainCamera", mainCamera);
  v("battleView", battleView);
}

void TouchPanel::Start() {
  // Without a MainSystem the camera keeps the value read through Fields, whereas battleView is
  // overwritten either way.
  if (const MainSystem* system = MainSystem::Inst()) mainCamera = system->mainCamera;
  battleView = BattleView::Inst();
}

void TouchPanel::OnPointerDown(const PointerEvent& event) { Aim(event.position); }

void TouchPanel::OnPointerUp(const PointerEvent& event) { Aim(event.position); }

void TouchPanel::OnBeginDrag(const PointerEvent& event) { Aim(event.position); }

void TouchPanel::OnDrag(const PointerEvent& event) { Aim(event.position); }

// The release that ends a drag reaches OnPointerUp as well, which aims.
void TouchPanel::OnEndDrag(const PointerEvent&) {}

void TouchPanel::Aim(Vec2 screen) {
  const Camera* camera = mainCamera.Get();
  BattleView* battle = battleView.Get();
  if (!camera || !battle) return;
  battle->SetTouchPosition(camera->ScreenToWorld(screen));
}

}  // namespace velkora
