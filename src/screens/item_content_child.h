#pragma once
// A card of the weapon, relic or trap grid: entry idx - 1 of its screen's display order, with the
// item's rarity colour, its icon, its grade and the mark of the selected card. A card beyond the end of the list
// hides itself. Pressing it selects its item and refreshes the grid so the marks move.

#include "content/localized_text.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/infinity_base_item_grid_child.h"
#include "shell/color_system.h"
#include "shell/sprite_system.h"

#include <string>

namespace velkora {

template <class View>
class ItemContentChild : public InfinityBaseItemGridChild {
 public:
  using Entry = typename View::Entry;

  Entry data;
  Ref<Image> rarityImage;  // tinted with the rarity colour
  Ref<Image> iconImage;
  Ref<GameObject> selectObj;
  // The item's grade, so a long grid shows what each card is worth at a glance.
  Ref<Text> gradeText;

  void Fields(FieldVisitor& v) override {
    InfinityBaseItemGridChild::Fields(v);
    v("rarityImage", rarityImage);
    v("iconImage", iconImage);
    v("selectObj", selectObj);
    v("gradeText", gradeText);
  }

  static void Operations(OperationList& ops) { ops.Add("ButtonSelect", &ItemContentChild::ButtonSelect); }

  void Refresh() override {
    View* view = View::Inst();
    const int entries = view ? static_cast<int>(view->sortCombineDatas.size()) : 0;
    if (idx < 1 || idx > entries) {
      gameObject().SetActive(false);
      return;
    }
    if (!gameObject().ActiveSelf()) gameObject().SetActive(true);
    data = view->sortCombineDatas[static_cast<size_t>(idx - 1)];
    if (Image* frame = rarityImage.Get()) {
      const ColorSystem* colors = ColorSystem::Inst();
      frame->color = colors ? colors->GetRarityColor(data.gameData->rarity) : Color::White();
    }
    if (Image* icon = iconImage.Get()) {
      if (const SpriteSystem* sprites = SpriteSystem::Inst())
        icon->SetSprite((sprites->*View::KindType::Icon)(std::to_string(data.gameData->idx)));
    }
    if (GameObject* mark = selectObj.Get()) mark->SetActive(view->IsSelected(data));
    if (Text* grade = gradeText.Get())
      grade->SetText(LocalizedFormat("Lv.{0}", {std::to_string(data.userData->grade)}));
    RefreshOwnMarks(*view);
  }

  void ButtonSelect() {
    View* view = View::Inst();
    if (!view || !data.userData) return;
    view->RefreshInfo(data);
    view->RefreshScrollView();
  }

 protected:
  // The card's own marks beyond the selection.
  virtual void RefreshOwnMarks(View&) {}
};

}  // namespace velkora
