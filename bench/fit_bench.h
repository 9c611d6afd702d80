// `parcyl-calc fit` on a survey of kMaxMeasuredPoints (10^6) points, as the
// command runs it: the file read within its limit (files/read_file.h), its
// points read (design/measured_data.h), the text let go, then the fit
// (design/reflector_fit.h). The file, some 19 MB of "u,d" lines, is written
// once before the runs.
#pragma once

#include <ostream>

#include "figures.h"

namespace parcyl::bench {

void RegisterFitBenchmarks();

// Against the goals: under 0.5 s, and at most twice the file's size in
// memory held at once.
void PrintFitSummary(const FigureReporter& figures, std::ostream& out);

}  // namespace parcyl::bench
