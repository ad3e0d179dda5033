#pragma once
// The game's scene as the trap screens see it: fresh player records in a store of their own, a sprite
// library that knows every trap icon, and the main camera (one of its own while the field has none).

#include "platform/render/camera.h"
#include "records/user_battle_data_base.h"
#include "records/user_inventory_data_base.h"
#include "screens/trap_place_panel.h"
#include "screens/trap_view.h"
#include "fresh_records.h"
#include "view_test_support.h"

#include <array>
#include <charconv>
#include <initializer_list>
#include <string>
#include <vector>

namespace velkora::test {

// Finds "trap_icons/<n>" for any n, so the icon a slot shows can be read back by its name.
class TrapIconSprites final : public SpriteLibrary {
 public:
  SpriteId Find(std::string_view name) override {
    constexpr std::string_view sheet = "trap_icons/";
    if (!name.starts_with(sheet)) return kNoSprite;
    int number = 0;
    const std::string_view digits = name.substr(sheet.size());
    if (std::from_chars(digits.data(), digits.data() + digits.size(), number).ec != std::errc{}) return kNoSprite;
    infos_.push_back({std::string(digits), "trap_icons", {64, 64}});
    return static_cast<SpriteId>(infos_.size() - 1);
  }
  const SpriteInfo* Info(SpriteId id) const override {
    return id >= 0 && static_cast<size_t>(id) < infos_.size() ? &infos_[static_cast<size_t>(id)] : nullptr;
  }

 private:
  std::vector<SpriteInfo> infos_;
};

class TrapScreenTest : public ::testing::Test, public FreshRecords, public ViewWorld {
 protected:
  TrapScreenTest() {
    SpriteLibrary::SetCurrent(&icons);
    camera = Camera::Main(scene);
    if (!camera) camera = scene.CreateObject("TestCamera")->AddComponent<Camera>();
  }

  TrapView& View() { return *TrapView::Inst(); }
  TrapPlacePanel& Panel() { return *TrapPlacePanel::Inst(); }
  UserInventoryDataBase& Inventory() { return UserInventoryDataBase::Inst(); }
  std::array<int32_t, UserBattleDataBase::kTrapSlotCount>& Slots() { return UserBattleDataBase::Inst().placedTraps; }

  // Owns traps `idxs` too, in that order, and rebuilds the screen's list as the start-up does.
  void Own(std::initializer_list<int32_t> idxs) {
    for (int32_t idx : idxs) Inventory().AddTrapData(idx, 0);
    View().LateStart();
  }
  void SetPlacable(int32_t idx, int32_t count) { Inventory().FindTrapData(idx)->placableCount = count; }
  int32_t SelectedIdx() { return View().curSelectData.userData ? View().curSelectData.userData->idx : 0; }

  TrapIconSprites icons;
  Camera* camera = nullptr;
};

}  // namespace velkora::test
