/*
 * Builds v scaled by 10^n as an Extended for |n| up to kExactScaleLimit, nothing beyond; v = 0
 * gives zero.
 */
#include "parcyl/number/exact_scale.h"

namespace parcyl {

std::optional<Extended> ExactScale(std::uint64_t v, int n) {
  if (n > kExactScaleLimit || n < -kExactScaleLimit) return std::nullopt;
  if (v == 0) return Extended{0};
  return FromBits(BitsOfPositive(ExactScaleParts(v, n), false));
}

}  // namespace parcyl
