#pragma once
// Base of the scene singletons: every system and screen of the game is reached through its class's
// Inst(). The instance created last wins; Inst() never creates anything and reads as null once the
// instance is destroyed (a scene reload replaces it).

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace velkora {

template <class T>
class SimpleStaticMono : public Component {
 public:
  static T* Inst() { return inst.Get(); }

  // A class that overrides Awake calls this first.
  void Awake() override { inst = static_cast<T*>(this); }

 protected:
  static inline Ref<T> inst;
};

}  // namespace velkora
