#pragma once
// The battle record: stage progress, skill and sword-force levels and the ten trap slots.

#include "records/blank_record.h"
#include "records/user_data_base.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace velkora {

class UserBattleDataBase final : public UserDataBase<UserBattleDataBase> {
 public:
  static constexpr std::string_view kClassName = "UserBattleDataBase";
  static constexpr size_t kTrapSlotCount = 10;

  // Fields in stored order.
  int32_t highestStage = 1;        // only ever raised
  int32_t lateSelectStageNum = 1;  // the stage last chosen for play
  int32_t skill1Level = 1;
  int32_t skill2Level = 0;  // 0: not bought yet
  int32_t skill3Level = 0;
  int32_t skill4Level = 0;
  int32_t swordForceLevel = 1;
  int32_t equipedSwordForceSkinIdx = 1;
  // Element i is slot i + 1 as the screens number them: the idx of the trap standing there, 0 for none.
  std::array<int32_t, kTrapSlotCount> placedTraps{0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  bool autoTargeting = false;

  // A new record: trap 1 stands in slot 7.
  UserBattleDataBase() = default;
  explicit UserBattleDataBase(BlankRecord) {}

  void SetLateSelectStageNum(int32_t num) { lateSelectStageNum = num; }
  // Raises highestStage to `num`; a lower or equal number changes nothing.
  void SetHighestStageNum(int32_t num);
  // The level of skill `num`, 1 to 4; any other number is skill 4's.
  int32_t& SkillLevel(int32_t num);

  template <class Visitor>
  void Fields(Visitor& v) {
    v("highestStage", highestStage);
    v("lateSelectStageNum", lateSelectStageNum);
    v("skill1Level", skill1Level);
    v("skill2Level", skill2Level);
    v("skill3Level", skill3Level);
    v("skill4Level", skill4Level);
    v("swordForceLevel", swordForceLevel);
    v("equipedSwordForceSkinIdx", equipedSwordForceSkinIdx);
    v("placedTraps", placedTraps);
    v("autoTargeting", autoTargeting);
  }

  bool operator==(const UserBattleDataBase&) const = default;
};

}  // namespace velkora
