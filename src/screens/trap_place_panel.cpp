/*
 * Draws the placed traps of the battle record onto the slot buttons and sends a click on one to
 * the trap screen. Open and RefreshView only read the record; ButtonSelect hands the slot number
 * to TrapView. SlotWorldPosition works apart from the icons and needs only the button and a main
 * camera. Slots count from 1 in ButtonSelect and from 0 in SlotWorldPosition and the record's
 * array.
 */
#include "screens/trap_place_panel.h"

#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "records/data_base_root.h"
#include "records/user_battle_data_base.h"
#include "screens/trap_view.h"
#include "shell/sprite_system.h"

#include <string>

namespace velkora {

namespace {

constexpr size_t kSlotCount = UserBattleDataBase::kTrapSlotCount;

// Null when the button has no child or its first child has no Image; the callers check for both at
// once.
Image* IconOf(const GameObject& button) {
  GameObject* icon = button.Child(0);
  return icon ? icon->GetComponent<Image>() : nullptr;
}

}  // namespace

void TrapPlacePanel::Fields(FieldVisitor& v) {
  BaseViewStatic::Fields(v);
  v("buttonsRoot", buttonsRoot);
}

void TrapPlacePanel::Validate(std::vector<std::string>& faults) const {
  BaseViewStatic::Validate(faults);
  RequireViewField(buttonsRoot, "buttonsRoot", faults);
  const GameObject* root = buttonsRoot.Get();
  if (!root) return;
  // Only a surplus of buttons is a fault. A panel with fewer passes, and its missing slots are
  // simply not shown.
  if (root->ChildCount() > kSlotCount) {
    faults.push_back("buttonsRoot has " + std::to_string(root->ChildCount()) + " slot buttons; the record has " +
                     std::to_string(kSlotCount) + " slots");
  }
  for (size_t i = 0; i < root->ChildCount(); ++i) {
    if (!IconOf(*root->Child(i))) {
      faults.push_back("slot button " + root->Child(i)->Name() + " has no Image on its first child for the icon");
    }
  }
}

void TrapPlacePanel::Operations(OperationList& ops) {
  BaseViewStatic::Operations(ops);
  ops.Add("ButtonSelect", &TrapPlacePanel::ButtonSelect);
}

void TrapPlacePanel::Open() {
  BaseViewStatic::Open();
  RefreshView();
}

void TrapPlacePanel::RefreshView() {
  const GameObject* root = buttonsRoot.Get();
  // Without the player's records (a tool, a test of other screens) there are no placed traps to show.
  if (!root || !DataBaseRoot::HasStore()) return;
  const auto& placedTraps = UserBattleDataBase::Inst().placedTraps;
  const SpriteSystem* sprites = SpriteSystem::Inst();
  // Bounded by both counts, so surplus buttons never read past the record and missing ones are
  // never asked for.
  for (size_t i = 0; i < root->ChildCount() && i < kSlotCount; ++i) {
    Image* icon = IconOf(*root->Child(i));
    if (!icon) continue;
    const int32_t trap = placedTraps[i];
    // 0 marks an empty slot. Its icon is only disabled, so the button itself stays visible and
    // clickable.
    icon->SetEnabled(trap != 0);
    if (trap != 0 && sprites) icon->SetSprite(sprites->GetTrapIcons(std::to_string(trap)));
  }
}

void TrapPlacePanel::ButtonSelect(int32_t num) {
  if (num < 1 || num > static_cast<int32_t>(kSlotCount)) {
    Log::Format("TrapPlacePanel: there is no trap slot {}", num);
    return;
  }
  TrapView* view = TrapView::Inst();
  if (!view) {
    Log::Line("TrapPlacePanel: no TrapView to open for a slot");
    return;
  }
  // The slot has to be set before Open, which refreshes the screen from it.
  view->curSelectPlaceNum = num;
  view->Open();
}

Vec2 TrapPlacePanel::SlotWorldPosition(int32_t slot) const {
  const GameObject* root = buttonsRoot.Get();
  // A negative slot is refused before the cast, which would turn it into a huge index. Slot 0 is
  // the first button, the one ButtonSelect knows as 1.
  const GameObject* button = root && slot >= 0 ? root->Child(static_cast<size_t>(slot)) : nullptr;
  const Camera* camera = Camera::Main(scene());
  if (!button || !camera) {
    Log::Format("TrapPlacePanel: slot {} has no {} to place a trap through", slot, button ? "camera" : "button");
    return {};
  }
  const Rect rect = RectTransform::SpaceOf(*button).CanvasRect();
  // The centre of the button is projected: a rect with x 100 and width 80 gives the screen x 140.
  return camera->ScreenToWorld({rect.x + rect.width / 2, rect.y + rect.height / 2});
}

}  // namespace velkora
