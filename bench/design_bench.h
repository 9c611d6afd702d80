// The design estimates: everything for one reflector (efficiencies, gain,
// both planes' widths and sidelobes, the tolerance table), and the
// profile-plane pattern a plot draws, 3,601 angles from −90° to 90° in
// steps of 0.05°, the aperture built in the same call. Each for a small
// reflector (1000 mm at 1296 MHz, 4.3 λ) and a large one (3000 mm at
// 10 GHz, 100 λ).
#pragma once

#include <ostream>

#include "figures.h"

namespace parcyl::bench {

void RegisterDesignBenchmarks();

// One row per case against its goal: under 1 ms for the estimates, under
// 5 ms for the pattern.
void PrintDesignSummary(const FigureReporter& figures, std::ostream& out);

}  // namespace parcyl::bench
