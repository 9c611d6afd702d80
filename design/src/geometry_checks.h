// The range checks shared by the geometry's entry points.
#pragma once

#include <cmath>
#include <optional>

#include "parcyl/design/geometry_problem.h"

namespace parcyl::design::detail {

// A positive finite value within [min, max]; min may be 0 (then only
// "not positive" applies below).
inline std::optional<GeometryProblem> CheckPositive(GeometryInput input, double value, double min, double max) {
  if (!std::isfinite(value)) return GeometryProblem{input, ProblemKind::NotFinite, value, 0};
  if (!(value > 0)) return GeometryProblem{input, ProblemKind::NotPositive, value, 0};
  if (value < min) return GeometryProblem{input, ProblemKind::TooSmall, value, min};
  if (value > max) return GeometryProblem{input, ProblemKind::TooLarge, value, max};
  return std::nullopt;
}

// A finite value from 0 up to max.
inline std::optional<GeometryProblem> CheckNonNegative(GeometryInput input, double value, double max) {
  if (!std::isfinite(value)) return GeometryProblem{input, ProblemKind::NotFinite, value, 0};
  if (value < 0) return GeometryProblem{input, ProblemKind::Negative, value, 0};
  if (value > max) return GeometryProblem{input, ProblemKind::TooLarge, value, max};
  return std::nullopt;
}

// D and then F, the two every figure needs.
std::optional<GeometryProblem> CheckApertureAndFocus(double aperture_mm, double focal_length_mm);

}  // namespace parcyl::design::detail
