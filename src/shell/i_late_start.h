#pragma once
// Implemented by components that prepare themselves once the content and the player records are loaded;
// the start-up calls it on every such component under the application object and the main canvas,
// hidden ones included.

namespace velkora {

class ILateStart {
 public:
  virtual ~ILateStart() = default;
  virtual void LateStart() = 0;
};

}  // namespace velkora
