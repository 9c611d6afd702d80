/*
 * Runs the trough's full-wave solve on as many threads as FullWaveThreads allows and turns every
 * refusal into text through ProblemText. A result without gain or aperture efficiency is refused
 * as not computable. With convergence, the result goes to CheckConvergence, and a non-finite gain
 * or pattern change is refused the same way.
 */
#include "subcommands/fullwave_run.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "parcyl/design/input_ranges.h"
#include "subcommands/problem_text.h"

namespace parcyl::cli {

int FullWaveThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  // The limit is cast to unsigned so that all three arguments of std::clamp have one type, as its
  // template requires.
  return static_cast<int>(std::clamp(cores, 1u, static_cast<unsigned>(design::kMaxFullWaveThreads)));
}

std::variant<FullWaveRun, std::string> RunFullWave(const design::TroughFullWaveInputs& inputs, bool convergence) {
  const int threads = FullWaveThreads();
  auto solved = design::SolveTrough(inputs, threads, {}, {});
  if (const auto* problem = std::get_if<design::FullWaveProblem>(&solved)) return ProblemText(*problem, inputs);
  // convergence starts empty; only a passed check below fills it.
  FullWaveRun run{std::get<design::FullWaveResult>(std::move(solved)), std::nullopt};
  // With D and W given the solver always gives both; without them the
  // figures the subcommands print would be missing.
  if (!run.result.gain_dbi || !run.result.aperture_efficiency) {
    return ProblemText(design::FullWaveProblem{design::FullWaveProblemKind::kNotComputable}, inputs);
  }
  if (!convergence) return run;
  auto checked = design::CheckConvergence(inputs, run.result, threads, {});
  if (const auto* problem = std::get_if<design::FullWaveProblem>(&checked)) {
    design::TroughFullWaveInputs finer = inputs;
    finer.segments_per_wavelength *= 2;
    // The refusal is worded against a copy with the doubled count, so the message names the
    // segments per wavelength the check itself used.
    return "the check with twice the segments (--convergence): " + ProblemText(*problem, finer);
  }
  run.convergence = std::get<design::MeshConvergence>(checked);
  if (!std::isfinite(run.convergence->gain_change_db) || !std::isfinite(run.convergence->largest_pattern_change_db)) {
    return ProblemText(design::FullWaveProblem{design::FullWaveProblemKind::kNotComputable}, inputs);
  }
  return run;
}

}  // namespace parcyl::cli
