/*
 * Answers and updates the collection book and times the cloud load. Sections are created on first
 * access, so even a lookup can change the record.
 */
#include "records/user_info_data_base.h"

namespace velkora {

// The second time copies the first rather than reading the clock again, which relies on
// firstStartTime being declared before cloudLoadCoolTime.
UserInfoDataBase::UserInfoDataBase() : firstStartTime(DateTime::Now()), cloudLoadCoolTime(firstStartTime) {}

UserInfoDataBase::BookList& UserInfoDataBase::Section(BookType bookType) {
  if (!books) books.emplace();
  if (BookList* list = books->Find(bookType)) return *list;
  return books->Add(bookType, BookList{});
}

bool UserInfoDataBase::IsCollected(BookType bookType, int32_t idx) { return Section(bookType).Contains(idx); }

void UserInfoDataBase::SetCollection(BookType bookType, int32_t idx) {
  if (!IsCollected(bookType, idx)) Section(bookType).Add(idx);
}

bool UserInfoDataBase::AllowCloudLoad() const { return cloudLoadCoolTime.Ticks() < DateTime::Now().Ticks(); }

}  // namespace velkora
