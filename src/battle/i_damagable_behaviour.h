#pragma once
// What an enemy can hurt: the castle and the traps. An object in an enemy's range or blast that carries
// no component with this interface is passed over by every attack.

namespace velkora {

class GameObject;

class IDamagableBehaviour {
 public:
  virtual void OnTakeDamage(float damage) = 0;

  // The first component of `object` that can be hurt, or null.
  static IDamagableBehaviour* Find(GameObject& object);

 protected:
  ~IDamagableBehaviour() = default;
};

}  // namespace velkora
