#pragma once
// The information record: the sound switches, the language, the collection book and two times.

#include "records/blank_record.h"
#include "records/book_type.h"
#include "records/date_time.h"
#include "records/record_dictionary.h"
#include "records/record_list.h"
#include "records/system_language.h"
#include "records/user_data_base.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace velkora {

class UserInfoDataBase final : public UserDataBase<UserInfoDataBase> {
 public:
  static constexpr std::string_view kClassName = "UserInfoDataBase";

  // Per section, the idx numbers met so far in the order first met.
  using BookList = RecordList<int32_t>;
  using Books = RecordDictionary<BookType, BookList>;

  // Fields in stored order.
  bool soundBgmOn = true;
  bool soundEffectOn = true;
  bool tutorialClear = false;
  bool languageSelectClear = false;
  SystemLanguage language = SystemLanguage::Korean;
  // Absent in a record stored without a book; IsCollected gives it one.
  std::optional<Books> books = Books{};
  DateTime firstStartTime;     // the cloud save's played time counts from here
  DateTime cloudLoadCoolTime;  // a cloud load is allowed only after this moment

  // A new record: both times are the shared clock's now.
  UserInfoDataBase();
  explicit UserInfoDataBase(BlankRecord) {}

  // Whether `idx` was met in that section. Gives the record a book and the section a list when they
  // have none, as the original does, so the answer for a new section is stored as an empty list.
  bool IsCollected(BookType bookType, int32_t idx);
  // Enters `idx` in that section once; numbers are never entered twice nor removed.
  void SetCollection(BookType bookType, int32_t idx);
  void SetCloudLoadCoolTime(DateTime nextTime) { cloudLoadCoolTime = nextTime; }
  // True when cloudLoadCoolTime is strictly earlier than the shared clock's now.
  bool AllowCloudLoad() const;

  template <class Visitor>
  void Fields(Visitor& v) {
    v("soundBgmOn", soundBgmOn);
    v("soundEffectOn", soundEffectOn);
    v("tutorialClear", tutorialClear);
    v("languageSelectClear", languageSelectClear);
    v("language", language);
    v("books", books);
    v("firstStartTime", firstStartTime);
    v("cloudLoadCoolTime", cloudLoadCoolTime);
  }

  bool operator==(const UserInfoDataBase&) const = default;

 private:
  BookList& Section(BookType bookType);
};

}  // namespace velkora
