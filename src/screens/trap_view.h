#pragma once
// The trap screen. Its combined list pairs every owned trap with its template; the battle finds the
// template of a placed trap through it and the rewards add newly won traps to it. Opened from a slot
// button of the placement panel it works in slot mode: the chosen trap can be placed on that slot or
// taken off it.

#include "content/trap_data_container.h"
#include "screens/base_view_escape_static.h"
#include "shell/i_late_start.h"

#include <cstdint>
#include <vector>

namespace velkora {

class Image;
class Text;

class TrapView final : public BaseViewEscapeStatic<TrapView>, public ILateStart {
  VELKORA_COMPONENT(TrapView)

 public:
  static constexpr std::string_view kPlaceLimitMessage = "해당 함정은 더 이상 배치할 수 없습니다.";

  std::vector<TrapDataContainer> combineDatas;
  std::vector<TrapDataContainer> sortCombineDatas;
  int32_t curSelectSortNum = 1;
  // Points into combineDatas, which keeps it valid as entries are added.
  TrapDataContainer* curSelectData = nullptr;
  // The slot the screen was opened for, counted from 1; 0 is the inventory mode.
  int32_t curSelectPlaceNum = 0;
  Ref<Text> displayNameText;
  Ref<Image> iconImage;
  Ref<Image> iconBackImage;            // tinted with the rarity colour
  Ref<GameObject> placedCountTextObj;  // its second child carries the "placed/allowed" text
  Ref<GameObject> placeButtonObj;
  Ref<GameObject> unplaceButtonObj;

  void Fields(FieldVisitor& v) override;
  static void Operations(OperationList& ops);

  void LateStart() override;
  void Open() override;
  void Open(int32_t num);
  void Close() override;
  void RefreshView();
  void RefreshCombineData();
  void AddCombineData(UserInventoryDataBase::UserTrapData& userData);
  // The entry of owned trap `idx`, or null when the player does not own it.
  TrapDataContainer* FindTrapData(int32_t idx);
  void RefreshTrapsScrollView();
  // The slot-mode part of the info panel for `data`, which becomes the selection.
  void RefreshTrapInfo(TrapDataContainer* data);
  void ButtonChangeSortType(int32_t num);
  void ButtonPlaceTrap();
  void ButtonUnplaceTrap();

  // Negative puts `a` first, positive `b`, 0 means equal; every key sorts larger values first.
  static int32_t SortCombineData(const TrapDataContainer& a, const TrapDataContainer& b);
  static int32_t SortRarityCombineData(const TrapDataContainer& a, const TrapDataContainer& b);
  static int32_t SortGradeCombineData(const TrapDataContainer& a, const TrapDataContainer& b);
  static int32_t SortMaterialCountCombineData(const TrapDataContainer& a, const TrapDataContainer& b);

  // On how many slots trap `idx` stands.
  static int32_t PlacedCount(int32_t idx);

 private:
  void ShowTrap(const TrapDataContainer* data);
};

}  // namespace velkora
