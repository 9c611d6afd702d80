// The full-wave solver (design/fullwave_solver.h): a trough of F/D 0.35 fed
// by a line source λ/4 in front of a strip of width λ, at 20 segments per
// λ, for D = 5, 10, 20, 50 and 100 λ, solved on two threads: its wall time,
// the fill and the LU apart, and the memory it holds. Beside them, in the
// same run, the LU's rate of operations and Eigen's dense complex matrix
// product on this machine, the rate the LU is built on.
#pragma once

#include <ostream>

#include "figures.h"

namespace parcyl::bench {

void RegisterFullWaveBenchmarks();

// One row per size, the wall time against its goal (under 100 ms at 20 λ,
// under 2 s at 100 λ), then the rates.
void PrintFullWaveSummary(const FigureReporter& figures, std::ostream& out);

}  // namespace parcyl::bench
