// The kernel's H0⁽²⁾(x) for x in [16, 1000] (design/hankel.h): the solver's
// own function against Boost.Math's J0 and Y0 in double (no promotion), the
// measure by which hankel.h keeps or drops its large-argument series.
#pragma once

#include <ostream>

#include "figures.h"

namespace parcyl::bench {

void RegisterHankelBenchmarks();

// Nanoseconds per value of each, and their ratio.
void PrintHankelSummary(const FigureReporter& figures, std::ostream& out);

}  // namespace parcyl::bench
