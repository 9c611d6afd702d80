// The full-wave solve of a subcommand: the trough of design or pattern
// solved on this machine's cores, with the mesh check of --convergence,
// and every refusal in words (problem_text.h).
//
//   const auto run = RunFullWave(inputs, /*convergence=*/true);
//   std::get<FullWaveRun>(run).result.gain_dbi       // 26.56 for 1000 2000 1420
//   std::get<FullWaveRun>(run).convergence->gain_change_db
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "parcyl/design/trough_fullwave.h"

namespace parcyl::cli {

struct FullWaveRun {
  design::FullWaveResult result;  // gain and aperture efficiency present
  std::optional<design::MeshConvergence> convergence;
};

// std::thread::hardware_concurrency() within 1 to kMaxFullWaveThreads; an
// unknown count (0) is 1. The command line runs one solve at a time, so
// it lends the solve every core.
int FullWaveThreads();

// The solve, and with `convergence` the same trough again with twice the
// segments per wavelength; or why not, naming the option or value.
std::variant<FullWaveRun, std::string> RunFullWave(const design::TroughFullWaveInputs& inputs, bool convergence);

}  // namespace parcyl::cli
