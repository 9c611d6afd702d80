// The full-wave figures of a trough and its line feed: the reflector
// y² = 4F·x of aperture D and the feed `dipole-screen`, set up for
// SolveFullWave (fullwave_solver.h) and solved. The entry points of the
// window's full-wave figures and of `parcyl-calc design|pattern --solver`.
//
// The feed `dipole-screen` (line_feed.h, ScreenFeed), E along the focal
// line (TMz):
//   a row of dipoles along the focal line, all in phase, taken as one
//   electric line source on the focal line (F, 0), with a flat conducting
//   strip of width b across the axis a distance s behind them, on the side
//   away from the reflector: the strip from (F + s, −b/2) to (F + s, b/2).
// The solve holds everything of this feed in the profile plane: its
// pattern, its spill past the rims, its blockage of the aperture, the
// diffraction at the strip's edges, the field behind the reflector and the
// coupling between feed and reflector. It leaves out what is not 2-D: the
// dipoles' own length and spacing along the row (a close row of short
// dipoles is a line source), their feed lines and the struts.
//
// The same feed with E across the focal line (TEz, the feed's
// `polarization` kEAcross): the dipoles lie across the focal line, parallel to the strip
// (along y, in the profile plane), taken as one dipole line of 1 A on the
// focal line (fullwave_sources.h step 3), the strip where it was. The
// profile plane is then the dipoles' E-plane: their pattern falls as cos ψ
// towards the rims (a null along the dipoles), so the edge taper is
// stronger and the spill less than in TMz, and the strip's edges diffract
// the other way.
//
// The dipoles stand on the focal line. The feed's phase centre is not an
// input: for a strip much wider than λ it lies near the strip (the
// dipoles and their image in it), for a narrow one near the dipoles; the
// solve gives the gain of this placement, whatever the centre.
//
// 1. Check the feed against its ranges (input_ranges.h): s from λ/20 to λ,
//    b from λ/10 to D, and the strip clear of the reflector by λ/100 (the
//    parabola's depth at |y| = b/2, b²/16F, below F + s − λ/100).
// 2. The conductors: the arc (ParabolicArcForMesh, its vertices on the
//    true parabola) and the strip; the source: 1 A on the focal line.
// 3. SolveFullWave with D for η and W for the gain G = 4π·D·W·η/λ² (the
//    width plane as a uniform line of length W).
//
// The convergence check (CheckConvergence) solves again with twice the
// segments per λ and gives the change of the gain and the largest change
// of the pattern where it is within 30 dB of its peak; it is not part of
// the solve's time.
//
// Worked example: the 1420 MHz trough of D = 1000 mm, W = 2000 mm,
// F = 363.64 mm (λ = 211.27 mm, D = 4.73 λ), with the default feed
// (s = λ/4 = 52.8 mm, b = λ/2 = 105.6 mm):
//   TroughFullWaveInputs in{1000, 2000, 1420, 4000.0 / 11, DefaultScreenFeed(WavelengthMm(1420))};
//   const auto solved = SolveTrough(in, 2, {}, {});
// gives 128 segments, G = 26.56 dBi, η = 0.8038, −3 dB width 10.94°,
// first sidelobe −10.85 dB, largest level behind −16.24 dB. With E across
// the focal line (the feed's polarization kEAcross) the same trough and feed give
// G = 24.46 dBi, η = 0.496, −3 dB width 11.06°, first sidelobe −5.3 dB,
// largest level behind −26.3 dB: the strip, λ/2 along the dipoles' E, is
// now a near-resonant parasitic element rather than a screen, and the
// feed's E-plane pattern under-lights the rims. Doubled to 40
// segments per λ the gain moves by 0.0004 dB and the pattern by at most
// 0.033 dB (within 30 dB of the peak; the field behind converges slowest).
// Physical optics with a 10 dB taper gives 27.03 dBi for this trough.
#pragma once

#include <optional>
#include <stop_token>
#include <variant>

#include "parcyl/design/fullwave_solver.h"
#include "parcyl/design/line_feed.h"  // ScreenFeed, DefaultScreenFeed

namespace parcyl::design {

struct TroughFullWaveInputs {
  double aperture_mm = 0;      // D
  double width_mm = 0;         // W
  double frequency_mhz = 0;    // f
  double focal_length_mm = 0;  // F
  ScreenFeed feed;
  double segments_per_wavelength = kDefaultSegmentsPerWavelength;
};

// Step 2 alone (no checks): the model SolveTrough solves.
FullWaveModel TroughModel(const TroughFullWaveInputs& inputs);

// Steps 1–3. `threads` and `stop` as for SolveFullWave; `progress` may be
// empty.
std::variant<FullWaveResult, FullWaveProblem> SolveTrough(const TroughFullWaveInputs& inputs, int threads,
                                                          std::stop_token stop, const FullWaveProgress& progress);

struct MeshConvergence {
  double segments_per_wavelength = 0;  // of the finer mesh
  double gain_change_db = 0;           // fine − coarse, 10·lg D₂(0)
  double largest_pattern_change_db = 0;  // |fine − coarse| within 30 dB of the peak
};

// The same trough with twice `inputs.segments_per_wavelength`, against
// `coarse` (SolveTrough's result for `inputs`).
std::variant<MeshConvergence, FullWaveProblem> CheckConvergence(const TroughFullWaveInputs& inputs,
                                                                const FullWaveResult& coarse, int threads,
                                                                std::stop_token stop);

}  // namespace parcyl::design
