/*
 * Folds degrees by the remainder of a full turn.
 */
#include "shell/common_methods.h"

#include <cmath>

namespace velkora {

float CommonMethods::WrapAngle(float angle) {
  const float folded = std::fmod(angle, 360.0f);
  // 540 leaves 180 and stays; 190 becomes -170.
  return folded > 180.0f ? folded - 360.0f : folded;
}

float CommonMethods::UnwrapAngle(float angle) {
  if (angle >= 0.0f) return angle;
  // -450 leaves 90, giving 270.
  return 360.0f - std::fmod(-angle, 360.0f);
}

}  // namespace velkora
