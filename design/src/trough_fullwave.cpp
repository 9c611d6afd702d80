/*
 * Checks a trough's inputs for the full-wave solver, builds its conductors and solves it, and
 * measures how far the answer moves when the mesh is made finer. CheckTrough derives λ from the
 * frequency and checks each limit before the model is built, because the arc's vertex count
 * depends on D/λ. TroughModel puts the parabolic arc first and appends the feed's conductors.
 * CheckConvergence re-solves the same inputs at twice the segments per wavelength and compares
 * gain and pattern with a coarse result that the caller passes in.
 */
#include "parcyl/design/trough_fullwave.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "parcyl/design/illumination.h"
#include "parcyl/design/input_ranges.h"
#include "fullwave_checks.h"

namespace parcyl::design {
namespace {

// Step 1, and what must hold before the arc is built at all: its vertices
// are counted from D/λ, so D must be inside the solver's extent first.
std::optional<FullWaveProblem> CheckTrough(const TroughFullWaveInputs& in) {
  // The frequency is checked first because λ comes from it, and every later limit but the
  // aperture's lower bound scales with λ.
  if (auto p = FullWaveOutOfRange(FullWaveInput::kFrequency, in.frequency_mhz, kMinFrequencyMhz, kMaxFrequencyMhz)) {
    return p;
  }
  const double lambda = WavelengthMm(in.frequency_mhz);
  if (auto p = FullWaveOutOfRange(FullWaveInput::kSegmentsPerWavelength, in.segments_per_wavelength,
                                  kMinSegmentsPerWavelength, kMaxSegmentsPerWavelength)) {
    return p;
  }
  // The arc spans ±D/2, so the aperture may reach twice the extent while F may reach only the
  // extent itself.
  const double extent = kMaxFullWaveExtentInWavelengths * lambda;
  if (auto p = FullWaveOutOfRange(FullWaveInput::kAperture, in.aperture_mm, kMinApertureMm, 2 * extent)) return p;
  // F's lower bound is D·kMinFocalRatio, so the aperture must already have passed its own check.
  if (auto p = FullWaveOutOfRange(FullWaveInput::kConductor, in.focal_length_mm, in.aperture_mm * kMinFocalRatio,
                                  extent)) {
    return p;
  }
  if (auto p = FullWaveOutOfRange(FullWaveInput::kScreenSpacing, in.feed.spacing_mm,
                                  kMinScreenSpacingInWavelengths * lambda, kMaxScreenSpacingInWavelengths * lambda)) {
    return p;
  }
  if (auto p = FullWaveOutOfRange(FullWaveInput::kScreenWidth, in.feed.width_mm, kMinScreenWidthInWavelengths * lambda,
                                  in.aperture_mm)) {
    return p;
  }
  const double half = in.feed.width_mm / 2;
  // The parabola's height y = x²/(4F) at the strip's ends. For example b = 100 and F = 350 give
  // 2500/1400 ≈ 1.79 mm, which must stay at least the clearance below the strip plane F + s.
  const double depth_at_strip_ends = half * half / (4 * in.focal_length_mm);
  const double strip_plane = in.focal_length_mm + in.feed.spacing_mm;
  if (depth_at_strip_ends > strip_plane - kLeastSourceClearanceInWavelengths * lambda) {
    // The strip's width is reported as the offending value, with 0 as the limit.
    return FullWaveProblem{FullWaveProblemKind::kFeedCrossesReflector, FullWaveInput::kScreenWidth, 0,
                           in.feed.width_mm, 0};
  }
  return std::nullopt;
}

}  // namespace

FullWaveModel TroughModel(const TroughFullWaveInputs& in) {
  const double lambda = WavelengthMm(in.frequency_mhz);
  const double f = in.focal_length_mm;
  // The reflector arc is always conductors[0], followed by the feed's conductors in FeedModel's
  // order. The model's other fields are kept as FeedModel set them.
  std::vector<Polyline> conductors{ParabolicArcForMesh(f, in.aperture_mm, lambda, in.segments_per_wavelength)};
  FullWaveModel model = FeedModel(in.feed, f, in.frequency_mhz);
  conductors.insert(conductors.end(), model.conductors.begin(), model.conductors.end());
  model.conductors = std::move(conductors);
  return model;
}

std::variant<FullWaveResult, FullWaveProblem> SolveTrough(const TroughFullWaveInputs& inputs, int threads,
                                                          std::stop_token stop, const FullWaveProgress& progress) {
  // Validation runs before TroughModel, because the mesh size grows with D/λ and segments per
  // wavelength.
  if (auto problem = CheckTrough(inputs)) return *problem;
  FullWaveOptions options;
  options.mesh.segments_per_wavelength = inputs.segments_per_wavelength;
  options.aperture_mm = inputs.aperture_mm;
  options.width_mm = inputs.width_mm;
  options.progress = progress;
  return SolveFullWave(TroughModel(inputs), options, threads, std::move(stop));
}

std::variant<MeshConvergence, FullWaveProblem> CheckConvergence(const TroughFullWaveInputs& inputs,
                                                                const FullWaveResult& coarse, int threads,
                                                                std::stop_token stop) {
  TroughFullWaveInputs finer = inputs;
  finer.segments_per_wavelength = 2 * inputs.segments_per_wavelength;
  // The finer solve reports no progress, because it gets an empty callback.
  auto solved = SolveTrough(finer, threads, std::move(stop), {});
  if (const auto* problem = std::get_if<FullWaveProblem>(&solved)) return *problem;
  const FullWaveResult& fine = std::get<FullWaveResult>(solved);

  MeshConvergence convergence;
  convergence.segments_per_wavelength = finer.segments_per_wavelength;
  // A positive change means the finer mesh gives more directivity at 0°.
  convergence.gain_change_db = fine.directivity_at_zero_db - coarse.directivity_at_zero_db;
  // The fine pattern read at the coarse one's angles, linearly between its
  // own (both grids are even over the circle; the farthest current, and so
  // the grid, is the same for both meshes but for rounding).
  const std::vector<PatternPoint>& f = fine.pattern;
  const double step = 360.0 / static_cast<double>(f.size());
  for (const PatternPoint& c : coarse.pattern) {
    // Points more than 30 dB below the coarse peak are skipped, so deep nulls cannot dominate the
    // largest change.
    if (c.directivity_db < coarse.peak_directivity_db - 30) continue;
    // A fractional index into the fine grid, clamped at 0. For example, with the grid starting at
    // −180°, a 1° step and a coarse angle of 10.4°, at = 190.4, i = 190 and the weight is 0.4. The
    // modulo makes the last interval wrap to index 0.
    const double at = std::max(0.0, (c.angle_deg - f.front().angle_deg) / step);
    const double below = std::floor(at);
    const auto i = static_cast<std::size_t>(below) % f.size();
    const double level = f[i].directivity_db + (at - below) * (f[(i + 1) % f.size()].directivity_db - f[i].directivity_db);
    // This keeps the largest absolute difference in dB over all coarse points that were compared.
    convergence.largest_pattern_change_db = std::max(convergence.largest_pattern_change_db, std::abs(level - c.directivity_db));
  }
  return convergence;
}

}  // namespace parcyl::design
