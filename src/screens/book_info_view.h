#pragma once
// The detail screen of one collection-book entry of the book's current category. An item shows its
// name, its rarity and its stat lines at grade 50; an enemy its name, a note that resistances count
// for named monsters only, and its three resistances. Line objects the entry has nothing for are
// hidden. Whether the entry is collected shows only in its icon: in colour, or a black silhouette.

#include "platform/scene/handle.h"
#include "screens/base_view_escape_static.h"

#include <cstdint>
#include <string_view>

namespace velkora {

class Image;
class Text;
struct BookEntry;

class BookInfoView final : public BaseViewEscapeStatic<BookInfoView> {
  VELKORA_COMPONENT(BookInfoView)

 public:
  static constexpr std::string_view kRarityPrefix = "등급 50 기준\n희귀도 : ";
  static constexpr std::string_view kRegistNote = "(저항력은 네임드 몬스터일 경우에만 적용)";
  static constexpr std::string_view kKnockBackRegist = "밀기 저항력 : {0}";
  static constexpr std::string_view kSlowRegist = "감속 저항력 : {0}";
  static constexpr std::string_view kStunRegist = "기절 저항력 : {0}";

  Ref<Text> displayNameText;
  Ref<Image> iconImage;
  Ref<Image> iconBackImage;
  Ref<Text> rarityText;
  // The parent of the stat-line objects, each holding one Text.
  Ref<GameObject> statsRoot;
  int32_t curSelectIdx = 0;

  void Fields(FieldVisitor& v) override;
  void Validate(std::vector<std::string>& faults) const override;

  // Opens on the entry of catalogue index `idx` in the book's current category.
  void Open(int32_t idx);
  void RefreshView();

  // The entry's icon, white when collected and black when not, on its rarity's colour.
  static void ShowIcon(const BookEntry& entry, const Ref<Image>& icon, const Ref<Image>& back);
};

}  // namespace velkora
