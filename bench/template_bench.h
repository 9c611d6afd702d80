// The rib template's outputs: the profile table as CSV at its largest
// (100,001 rows: D = 1000 mm at a 0.01 mm step), and the whole tiled PDF
// for D = 3000 mm on A4 (86 pages), from the inputs to the file.
#pragma once

#include <ostream>

#include "figures.h"

namespace parcyl::bench {

void RegisterTemplateBenchmarks();

// Each figure against its goal: the CSV under 50 ms, the PDF under 300 ms.
void PrintTemplateSummary(const FigureReporter& figures, std::ostream& out);

}  // namespace parcyl::bench
