// The full-wave inputs' one range check, shared by the solver
// (fullwave_solver.cpp) and the trough built on it (trough_fullwave.cpp).
#pragma once

#include <cmath>
#include <cstddef>
#include <optional>

#include "parcyl/design/fullwave_solver.h"

namespace parcyl::design {

// Nothing when `value` is finite and within [least, most]; else the problem
// naming `input` (and `index`, which conductor or source) and the end crossed.
inline std::optional<FullWaveProblem> FullWaveOutOfRange(FullWaveInput input, double value, double least, double most,
                                                         std::size_t index = 0) {
  if (!std::isfinite(value)) return FullWaveProblem{FullWaveProblemKind::kNotFinite, input, index, value, 0};
  if (value < least) return FullWaveProblem{FullWaveProblemKind::kOutOfRange, input, index, value, least};
  if (value > most) return FullWaveProblem{FullWaveProblemKind::kOutOfRange, input, index, value, most};
  return std::nullopt;
}

}  // namespace parcyl::design
