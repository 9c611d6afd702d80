// The search behind PlaneBeam, for any real field pattern that is even in
// s = sin θ and 1 at s = 0.
#pragma once

#include <cstddef>
#include <functional>
#include <stop_token>

#include "parcyl/design/pattern.h"

namespace parcyl::design::detail {

// `length_in_wavelengths` sets the grid: a pattern's lobes are about λ/L
// wide in s, and the grid puts several points in each.
// Stops early, with an empty beam, once `stop` is requested: the grid is
// checked every kStopCheckInterval evaluations of the field.
inline constexpr std::size_t kStopCheckInterval = 256;
PlaneBeam SearchBeam(const std::function<double(double)>& field, double length_in_wavelengths,
                     std::stop_token stop = {});

// 10·lg of a power ratio, kDecibelFloor for zero.
double PowerRatioDb(double power_ratio);

}  // namespace parcyl::design::detail
