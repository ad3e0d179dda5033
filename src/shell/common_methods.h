#pragma once
// Angle folding shared by the archer's aim and anything that turns. Angles are in degrees.

namespace velkora {

class CommonMethods final {
 public:
  CommonMethods() = delete;

  // Folds into (-360, 180]: the floating-point remainder keeps the sign of `angle`, and only what
  // lands above 180 is moved down, so negative angles are never moved up (-190 stays -190).
  static float WrapAngle(float angle);
  // Non-negative angles as they are; a negative one as 360 minus the remainder of its size, so a
  // whole number of negative turns gives 360, not 0.
  static float UnwrapAngle(float angle);
};

}  // namespace velkora
