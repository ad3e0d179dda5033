#pragma once
// The inventory record: owned weapons, relics and traps, the two gem balances and the snack counts.

#include "records/blank_record.h"
#include "records/record_list.h"
#include "records/user_data_base.h"

#include <cstdint>
#include <string_view>

namespace velkora {

class UserInventoryDataBase final : public UserDataBase<UserInventoryDataBase> {
 public:
  static constexpr std::string_view kClassName = "UserInventoryDataBase";

  // Owned items, one entry per kind. `number` is a serial number unique across the three lists; `grade`
  // starts at 1; `materialCount` counts copies gathered and not yet spent on upgrades.
  struct UserWeaponData {
    static constexpr std::string_view kClassName = "UserInventoryDataBase+UserWeaponData";
    int32_t idx = 0;
    uint64_t number = 0;
    int64_t grade = 0;
    int64_t materialCount = 0;

    template <class Visitor>
    void Fields(Visitor& v) {
      v("idx", idx);
      v("number", number);
      v("grade", grade);
      v("materialCount", materialCount);
    }
    bool operator==(const UserWeaponData&) const = default;
  };

  struct UserRelicData {
    static constexpr std::string_view kClassName = "UserInventoryDataBase+UserRelicData";
    int32_t idx = 0;
    uint64_t number = 0;
    int64_t grade = 0;
    int64_t materialCount = 0;

    template <class Visitor>
    void Fields(Visitor& v) {
      v("idx", idx);
      v("number", number);
      v("grade", grade);
      v("materialCount", materialCount);
    }
    bool operator==(const UserRelicData&) const = default;
  };

  struct UserTrapData {
    static constexpr std::string_view kClassName = "UserInventoryDataBase+UserTrapData";
    int32_t idx = 0;
    uint64_t number = 0;
    int64_t grade = 0;
    int64_t materialCount = 0;
    int32_t placableCount = 0;  // how many copies may stand on the slots at once

    template <class Visitor>
    void Fields(Visitor& v) {
      v("idx", idx);
      v("number", number);
      v("grade", grade);
      v("materialCount", materialCount);
      v("placableCount", placableCount);
    }
    bool operator==(const UserTrapData&) const = default;
  };

  // Fields in stored order.
  RecordList<UserWeaponData> weaponList;
  int32_t curEquipedWeaponIdx = 1;  // must always name an owned weapon
  RecordList<UserRelicData> relicList;
  RecordList<UserTrapData> trapList;
  float gold = 0;  // yellow gems
  float dia = 0;   // violet gems
  int32_t potion1 = 10;
  int32_t potion2 = 10;
  uint64_t lastNumber = 0;  // the serial number the next new entry gets

  // A new record owns weapon 1 (equipped), relic 1 and trap 1, numbered 0, 1 and 2, and enters them in
  // the information record's collection book, which is loaded first when it is not live yet.
  UserInventoryDataBase();
  explicit UserInventoryDataBase(BlankRecord) {}

  void AddYellowGem(float point) { gold += point; }
  // Pays `point` when the balance is at least that much; otherwise changes nothing and returns false.
  bool UseYellowGem(float point);
  void AddVioletGem(float point) { dia += point; }
  bool UseVioletGem(float point);

  // The first entry of that idx, or null. The entry stays where it is while the record lives.
  UserWeaponData* FindWeaponData(int32_t idx);
  UserRelicData* FindRelicData(int32_t idx);
  UserTrapData* FindTrapData(int32_t idx);
  // The entry of curEquipedWeaponIdx, or null when it names no owned weapon.
  UserWeaponData* GetCurEquipedWeaponData();

  // An owned kind gains `materialCount` copies; a new kind gets a new entry of grade 1 with the next
  // serial number and is entered in the collection book.
  UserWeaponData& AddWeapon(int32_t idx, int32_t materialCount);
  UserRelicData& AddRelicData(int32_t idx, int32_t materialCount);
  UserTrapData& AddTrapData(int32_t idx, int32_t materialCount);

  // Hands out the next serial number.
  uint64_t LastNumber() { return lastNumber++; }

  template <class Visitor>
  void Fields(Visitor& v) {
    v("weaponList", weaponList);
    v("curEquipedWeaponIdx", curEquipedWeaponIdx);
    v("relicList", relicList);
    v("trapList", trapList);
    v("gold", gold);
    v("dia", dia);
    v("potion1", potion1);
    v("potion2", potion2);
    v("lastNumber", lastNumber);
  }

  bool operator==(const UserInventoryDataBase&) const = default;
};

}  // namespace velkora
