#include "platform/ui/scene_picture.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"

namespace velkora {

void ScenePicture::Fill(Scene& scene, DrawList& list) {
  list.Clear();
  world_.Draw(scene, list);
  canvases_.clear();
  scene.FindAll(canvases_);
  for (Canvas* canvas : canvases_) {
    // A canvas inside another is drawn by the outer one's walk.
    const GameObject* parent = canvas->gameObject().Parent();
    if (canvas->Enabled() && !(parent && Canvas::Of(*parent))) canvas->Draw(list);
  }
}

}  // namespace velkora
