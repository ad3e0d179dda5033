/*
 * Manages owned items and gem payments. Each of the three add methods looks the kind up first,
 * then either raises its material count or appends a grade 1 entry and reports it to the
 * information record. Serial numbers come from one counter shared by the three lists, so the order
 * of calls decides which entry gets which number. Payments in both gem kinds go through one shared
 * check.
 */
#include "records/user_inventory_data_base.h"

#include "records/book_type.h"
#include "records/user_info_data_base.h"

namespace velkora {

namespace {

template <class Entry>
Entry* FindEntry(RecordList<Entry>& list, int32_t idx) {
  for (Entry& entry : list) {
    if (entry.idx == idx) return &entry;
  }
  return nullptr;
}

// A payment may empty the balance: with 5 left, paying 5 succeeds and leaves 0, while paying 6
// returns false and leaves 5.
bool Pay(float& balance, float point) {
  if (balance < point) return false;
  balance -= point;
  return true;
}

}  // namespace

UserInventoryDataBase::UserInventoryDataBase() {
  // The order of these three calls matters, since each takes the next value of lastNumber.
  curEquipedWeaponIdx = AddWeapon(1, 1).idx;
  AddRelicData(1, 1);
  AddTrapData(1, 1);
}

bool UserInventoryDataBase::UseYellowGem(float point) { return Pay(gold, point); }

bool UserInventoryDataBase::UseVioletGem(float point) { return Pay(dia, point); }

UserInventoryDataBase::UserWeaponData* UserInventoryDataBase::FindWeaponData(int32_t idx) {
  return FindEntry(weaponList, idx);
}

UserInventoryDataBase::UserRelicData* UserInventoryDataBase::FindRelicData(int32_t idx) {
  return FindEntry(relicList, idx);
}

UserInventoryDataBase::UserTrapData* UserInventoryDataBase::FindTrapData(int32_t idx) {
  return FindEntry(trapList, idx);
}

UserInventoryDataBase::UserWeaponData* UserInventoryDataBase::GetCurEquipedWeaponData() {
  return FindWeaponData(curEquipedWeaponIdx);
}

UserInventoryDataBase::UserWeaponData& UserInventoryDataBase::AddWeapon(int32_t idx, int32_t materialCount) {
  if (UserWeaponData* owned = FindWeaponData(idx)) {
    // With 3 copies owned, adding 2 gives 5; number and grade stay as they are and no serial
    // number is used up.
    owned->materialCount += materialCount;
    return *owned;
  }
  UserWeaponData& added =
      weaponList.Add({.idx = idx, .number = LastNumber(), .grade = 1, .materialCount = materialCount});
  UserInfoDataBase::Inst().SetCollection(BookType::Weapon, idx);
  return added;
}

UserInventoryDataBase::UserRelicData& UserInventoryDataBase::AddRelicData(int32_t idx, int32_t materialCount) {
  if (UserRelicData* owned = FindRelicData(idx)) {
    owned->materialCount += materialCount;
    return *owned;
  }
  UserRelicData& added =
      relicList.Add({.idx = idx, .number = LastNumber(), .grade = 1, .materialCount = materialCount});
  UserInfoDataBase::Inst().SetCollection(BookType::Relic, idx);
  return added;
}

UserInventoryDataBase::UserTrapData& UserInventoryDataBase::AddTrapData(int32_t idx, int32_t materialCount) {
  if (UserTrapData* owned = FindTrapData(idx)) {
    // More copies raise materialCount alone; placableCount keeps its value, which is 1 for an
    // entry made below.
    owned->materialCount += materialCount;
    return *owned;
  }
  UserTrapData& added = trapList.Add(
      {.idx = idx, .number = LastNumber(), .grade = 1, .materialCount = materialCount, .placableCount = 1});
  UserInfoDataBase::Inst().SetCollection(BookType::Trap, idx);
  return added;
}

}  // namespace velkora
