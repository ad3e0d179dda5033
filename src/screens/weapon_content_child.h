#pragma once
// A card of the weapon grid; it also marks the equipped weapon.

#include "screens/item_content_child.h"
#include "screens/weapon_view.h"

namespace velkora {

class WeaponContentChild final : public ItemContentChild<WeaponView> {
  VELKORA_COMPONENT(WeaponContentChild)

 public:
  Ref<GameObject> equipedObj;

  void Fields(FieldVisitor& v) override {
    ItemContentChild::Fields(v);
    v("equipedObj", equipedObj);
  }

 protected:
  void RefreshOwnMarks(WeaponView&) override {
    if (GameObject* mark = equipedObj.Get()) mark->SetActive(WeaponView::IsEquipped(data));
  }
};

}  // namespace velkora
