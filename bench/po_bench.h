// Physical optics of the trough (design/trough_po.h) at D = W = 100
// wavelengths, F/D 0.35, 1420 MHz, with each line feed (its pattern solved
// once, before the runs): every figure of one design (SolveTroughPo), and
// the gain at the 81 focal ratios (GainAgainstFocalRatio).
#pragma once

#include <ostream>

#include "figures.h"

namespace parcyl::bench {

void RegisterPoBenchmarks();

// Against the goals: under 5 ms for one design, under 100 ms for the curve.
void PrintPoSummary(const FigureReporter& figures, std::ostream& out);

}  // namespace parcyl::bench
