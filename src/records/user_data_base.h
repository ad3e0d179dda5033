#pragma once
// The stored player records. `UserDataBase<>` is the abstract base every record is held through (the
// record list, the cloud save); `UserDataBase<T>` gives record class T its one live record, loading it
// from the key-value store under T's class name and saving it there.
//
//   UserBattleDataBase::Inst().SetHighestStageNum(12);   // loads the record first if none is live
//   UserBattleDataBase::Inst().Save();                    // written now, durable at the next flush
//
// Records live in the store start-up hands to DataBaseRoot::UseStore before the first Load; new records
// take their times from Clock::Shared().

#include <memory>
#include <string_view>

namespace velkora {

template <class T = void>
class UserDataBase;

template <>
class UserDataBase<void> {
 public:
  virtual ~UserDataBase() = default;

  // Writes this record into the store under its class's key.
  virtual void Save() = 0;
  // The record's class name, which is also its key in the store.
  virtual std::string_view ClassName() const = 0;

  // Records compare by their fields; the bases add none.
  bool operator==(const UserDataBase&) const = default;

 protected:
  UserDataBase() = default;
  UserDataBase(const UserDataBase&) = default;
  UserDataBase& operator=(const UserDataBase&) = default;

  // The record stored under `className`, which must be of that class. When nothing is stored, or the
  // stored text cannot be decoded, a record from `makeFresh` is written at once in its place; an
  // undecodable text is first kept aside under "<className>.corrupt.<unix-time>" (flushed) and logged,
  // so nothing the player had is ever lost.
  static std::shared_ptr<UserDataBase> LoadStored(std::string_view className,
                                                  std::shared_ptr<UserDataBase> (*makeFresh)());
  // Encodes `record` and stores the text under its class name.
  static void SaveStored(const UserDataBase& record);
  // Appends a record that became live to DataBaseRoot.userDataBaseList.
  static void AddToRecordList(std::shared_ptr<UserDataBase> record);
};

// T is the record class itself and has a constructor without arguments that makes a new record.
template <class T>
class UserDataBase : public UserDataBase<> {
 public:
  // The live record, loaded first when there is none.
  static T& Inst() {
    if (!inst) Load();
    return *inst;
  }

  // Reads the record of class T from the store, makes it the live record and appends it to the record
  // list. The record it replaces stays in the list.
  static void Load() {
    inst = std::static_pointer_cast<T>(LoadStored(T::kClassName, &MakeFresh));
    AddToRecordList(inst);
  }

  // Whether a record of class T is live.
  static bool IsLoaded() { return inst != nullptr; }
  // Drops the live record (the record list keeps it): the next Inst loads again. For a process that
  // switches to another store, such as a test.
  static void Unload() { inst.reset(); }

  // Writes `data` into the store under T's key.
  static void Save(const T& data) { SaveStored(data); }
  void Save() override { Save(static_cast<const T&>(*this)); }
  std::string_view ClassName() const override { return T::kClassName; }

  bool operator==(const UserDataBase&) const = default;

 protected:
  UserDataBase() = default;

 private:
  static std::shared_ptr<UserDataBase<>> MakeFresh() { return std::make_shared<T>(); }

  static inline std::shared_ptr<T> inst;
};

}  // namespace velkora
