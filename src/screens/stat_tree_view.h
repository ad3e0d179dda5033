#pragma once
// The stat-tree screen: a reset button and nothing to spend. The tree grants nothing yet: its container
// of thirty counters is rebuilt, all 0, on the first request after the late start or a reset, and no
// screen or battle reads it. The purchase button stays hidden.

#include "platform/scene/handle.h"
#include "screens/base_view_escape_static.h"
#include "shell/i_late_start.h"

#include <cstdint>
#include <string_view>

namespace velkora {

class Text;

class StatTreeView final : public BaseViewEscapeStatic<StatTreeView>, public ILateStart {
  VELKORA_COMPONENT(StatTreeView)

 public:
  static constexpr std::string_view kResetLabel = "특성 초기화";

  struct StatTreeContainer {
    int32_t cost = 0, range = 0, area = 0, count = 0, attackSpeed = 0, moveSpeed = 0, power = 0, vitality = 0,
            pushBack = 0, weight = 0, stun = 0, weaponBreak = 0, hardness = 0, magicCoat = 0, penetrate = 0,
            meleeDodge = 0, projectileDodge = 0, accuracy = 0, support = 0, vampire = 0, hpRegen = 0, endure = 0,
            slow = 0, placeSpace = 0, provisionsMax = 0, meleeMoveSpeed = 0, distanceUnitTypeRange = 0,
            physicsPower = 0, magicPower = 0, placeableUnitMaxCount = 0;
    bool operator==(const StatTreeContainer&) const = default;
  };

  StatTreeContainer statTreeContainer;
  bool isDirtyStatTree = true;
  Ref<GameObject> purchaseButton;
  Ref<Text> statResetText;

  void Fields(FieldVisitor& v) override;
  static void Operations(OperationList& ops);

  void LateStart() override;
  void Open() override;
  void RefreshView();
  void ButtonResetStatTree();
  void ResetStatTree();
  const StatTreeContainer& GetStatTreeContainer();
};

}  // namespace velkora
