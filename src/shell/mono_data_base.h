#pragma once
// A scene singleton that finds or makes itself: inst() takes an existing T from the scene, or makes an
// object named after T carrying one, and lets it load its resources. A second T destroys its object.

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace velkora {

class MonoDataBaseBase : public Component {
 public:
  virtual void ResourceLoad() {}
};

template <class T>
class MonoDataBase : public MonoDataBaseBase {
 public:
  static T* inst(Scene& scene) {
    if (!instance_) Load(scene);
    return instance_.Get();
  }

  static void Load(Scene& scene) {
    if (!instance_) instance_ = scene.FindFirst<T>(true);
    if (!instance_) {
      GameObject* object = scene.CreateObject(std::string(T::kTypeName));
      object->AddComponent<T>();  // its Awake registers it
    }
    instance_->ResourceLoad();
  }

  void Awake() override {
    if (instance_ && instance_.Get() != this) {
      scene().Destroy(&gameObject());
      return;
    }
    instance_ = static_cast<T*>(this);
  }

 private:
  static inline Ref<T> instance_;
};

}  // namespace velkora
