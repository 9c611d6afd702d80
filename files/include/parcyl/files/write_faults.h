// The writer's fault seam, for tests: the next calls of a step fail as the
// system would, with a given errno, without touching the disk.
//
//   files::FailWriteStep(files::WriteStep::kSyncFile, ENOSPC);
//   files::WriteWholeFile("rib.svg", bytes);  // fails at fsync; rib.svg as it was
//
//   files::FailWriteStep(files::WriteStep::kWrite, EIO, 3);  // the third piece
//
// A fault is used once and then gone; ClearWriteFaults() drops any that were
// not reached. The seam is one process-wide setting: tests that use it must
// not write files from two threads at once.
#pragma once

#include "parcyl/files/whole_file.h"

namespace parcyl::files {

// The `occurrence`-th call of `step` from now on (1 = the next) fails with
// `error_number`.
void FailWriteStep(WriteStep step, int error_number, int occurrence = 1);
void ClearWriteFaults();

}  // namespace parcyl::files
