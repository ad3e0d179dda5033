#pragma once
// One card of the list of sword-force looks: card `idx` is look `idx`. A look the sword force has
// reached shows its icon on a white card and can be chosen; a later one is a grey card without icon
// that does nothing when touched.

#include "platform/scene/handle.h"
#include "screens/infinity_base_item_grid_child.h"

namespace velkora {

class GameObject;
class Image;
class Text;

class ForceSkinContentChild final : public InfinityBaseItemGridChild {
  VELKORA_COMPONENT(ForceSkinContentChild)

 public:
  Ref<Image> iconImage;
  Ref<Image> iconBackImage;
  // Shown on the chosen look.
  Ref<GameObject> equipedObj;
  // Shown on a locked look: the sword-force level that unlocks it. Optional.
  Ref<Text> lockText;

  void Fields(FieldVisitor& v) override;
  static void Operations(OperationList& ops);

  void Refresh() override;
  // Chooses this look if the sword force has reached it.
  void ButtonSelect();

  // Whether look `idx` is available at the record's sword-force level.
  static bool IsAvailable(int32_t idx);
  // The lowest sword-force level at which look `idx` is available.
  static int32_t UnlockLevel(int32_t idx);
};

}  // namespace velkora
