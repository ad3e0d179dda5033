/*
 * Draws one look's card from the player's sword-force level and handles its choice. Refresh
 * derives lock, colour and mark from the battle record each time and stores none of them on the
 * card. ButtonSelect writes the choice to that record, then has the archer and the whole list read
 * it again.
 */
#include "screens/force_skin_content_child.h"

#include "content/game_data_base.h"
#include "content/localized_text.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "records/user_battle_data_base.h"
#include "screens/force_skin_view.h"
#include "shell/sprite_system.h"

#include <string>

namespace velkora {

namespace {

constexpr std::string_view kUnlockPattern = "검기\nLv. {0}";

}  // namespace

void ForceSkinContentChild::Fields(FieldVisitor& v) {
  InfinityBaseItemGridChild::Fields(v);
  v("iconImage", iconImage);
  v("iconBackImage", iconBackImage);
  v("equipedObj", equipedObj);
  v("lockText", lockText);
}

void ForceSkinContentChild::Operations(OperationList& ops) {
  ops.Add("ButtonSelect", &ForceSkinContentChild::ButtonSelect);
}

bool ForceSkinContentChild::IsAvailable(int32_t idx) {
  return idx <= GameDataBase::CalculateForceIconLastIdx(UserBattleDataBase::Inst().swordForceLevel);
}

// Looks up to 1 need level 0, look 2 needs 10 and look 53 needs 520. The lock itself comes from
// CalculateForceIconLastIdx in IsAvailable, so the two calculations must be changed together or
// the card will name a wrong level.
int32_t ForceSkinContentChild::UnlockLevel(int32_t idx) { return idx <= 1 ? 0 : (idx - 1) * 10; }

void ForceSkinContentChild::Refresh() {
  // The last row may have more cards than looks remain; those fall outside the range and hide.
  const bool inList = idx >= 1 && idx <= GameDataBase::Last_Force_Icon_Idx;
  gameObject().SetActive(inList);
  if (!inList) return;
  const bool available = IsAvailable(idx);
  if (Image* icon = iconImage.Get()) {
    if (const SpriteSystem* sprites = SpriteSystem::Inst())
      icon->SetSprite(sprites->GetForceIcons(std::to_string(idx)));
    icon->SetEnabled(available);
  }
  if (Image* back = iconBackImage.Get()) back->color = available ? Color::White() : Color::Grey();
  if (Text* lock = lockText.Get()) {
    lock->gameObject().SetActive(!available);
    lock->SetText(LocalizedFormat(kUnlockPattern, {std::to_string(UnlockLevel(idx))}));
  }
  if (GameObject* mark = equipedObj.Get()) mark->SetActive(UserBattleDataBase::Inst().equipedSwordForceSkinIdx == idx);
}

void ForceSkinContentChild::ButtonSelect() {
  // A locked card stays active with only its icon disabled, so a touch can still arrive and is
  // refused here.
  if (!IsAvailable(idx)) return;
  UserBattleDataBase::Inst().equipedSwordForceSkinIdx = idx;
  ForceSkinView::RefreshArcherProjectile();
  // The full list is refreshed, not just this card, because the previously chosen card has to drop
  // its mark.
  if (ForceSkinView* view = ForceSkinView::Inst()) view->RefreshScrollView();
}

}  // namespace velkora
