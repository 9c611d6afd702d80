// The design file (.parcyl, project/design_file.h) of a surveyed design,
// 10,000 measured points: saved (written out and synced to the disk by
// files::WriteWholeFile) and opened (read and parsed by ReadDesignFile), on
// the build folder's own disk, not a memory file system.
#pragma once

#include <ostream>

#include "figures.h"

namespace parcyl::bench {

void RegisterDesignFileBenchmarks();

// Each figure against its goal: save and open each under 50 ms.
void PrintDesignFileSummary(const FigureReporter& figures, std::ostream& out);

}  // namespace parcyl::bench
