// The two beams of a crossed feed compared: a trough fed by crossed dipoles
// (one row along the focal line, one across it) has a beam for each
// polarisation, and a radio astronomer measuring polarisation needs how
// far they differ, since the difference turns an unpolarised source into
// an apparent polarised one (instrumental polarisation, "leakage" of
// Stokes I into Q for dipoles along and across).
//
// The model. Each beam is the profile plane's 2-D directivity D₂(φ) of its
// own solve (fullwave_solver.h), each normalised to its own radiated
// power; both troughs share W and its uniform line (the width plane is the
// same for both polarisations), so the ratio of gains at any φ is the
// ratio of D₂. With the sum and difference beams
//     S(φ) = D_a(φ) + D_b(φ),   Δ(φ) = D_a(φ) − D_b(φ),
// (a: E along the focal line, b: across it):
// 1. the gain difference 10·lg(D_a(0)/D_b(0)) on the axis, and each
//    beam's peak direction and −3 dB width, and their differences;
// 2. the leakage m(φ) = Δ(φ)/S(φ): what a point source at φ of no
//    polarisation shows as Q/I; m(0) on the axis, and its largest |m| over
//    the sum beam's −3 dB width;
// 3. the beam-integrated leakage ∫Δ dφ / ∫S dφ over the sum beam's −3 dB
//    width: what a source filling that beam evenly shows;
// 4. the same two after the gains are calibrated (each beam divided by its
//    value on the axis, so m = 0 there): what the beams' shapes alone
//    leave, the residual a calibrated instrument still shows off the axis
//    and on an extended source. Over the same −3 dB width of step 3.
// The sum beam's −3 dB points are found by stepping out from its peak by
// kBeamStepDeg and bisecting to 1e-9°; the integrals by 8-point
// Gauss–Legendre on 64 panels (the beams are smooth over their main lobe).
//
// Limits: the profile plane only (the width plane is the same uniform line
// for both, so it adds no difference: a real trough's ends do); the two
// rows of dipoles are taken at the same place (crossed dipoles share their
// centre) and uncoupled; the difference of gains says nothing of the
// polarisations' isolation (cross-polarisation), which a 2-D model of
// perfectly separated fields does not hold.
//
// Worked example (tests/design/beam_difference_test.cpp): a bare line
// source (D = 1) against a bare dipole line across (D = 2·cos²φ): the
// gain difference −3.01 dB, m(0) = −1/3, the sum beam 1 + 2·cos²φ half
// at ±60°, where m = 0, and the integrated leakage
//     −sin(2π/3) / (4π/3 + sin(2π/3)) = −0.1713;
// calibrated, 1 against cos²φ: m = 0.6 at ±60° and integrated
//     (π/3 − sin(2π/3)/2) / (π + sin(2π/3)/2) = 0.1718.
// The 1420 MHz trough of 1 m × 2 m (F = 363.6 mm) with the default
// dipole-screen, crossed: 26.56 against 24.46 dBi (2.10 dB), −3 dB widths
// 10.94° and 11.06°, m(0) = 0.237.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "parcyl/design/fullwave_solver.h"

namespace parcyl::design {

inline constexpr double kBeamStepDeg = 0.01;

// D₂ at φ (degrees), linear, normalised to the pattern's own power.
using DirectivityAt = std::function<double(double angle_deg)>;

// D₂(φ) of a solved model: |F(φ)|² over the mean of |F|², from the result's
// peak directivity (fullwave_solver.h). It refers to `model` and `result`,
// which must outlive it.
DirectivityAt DirectivityOf(const FullWaveModel& model, const FullWaveResult& result);

// D₂ of a beam known at sampled angles, such as physical optics'
// (trough_po.h, TroughPoLevelsDb): `directivity_db` (10·lg D₂) at
// `angles_deg`, strictly increasing; between two samples linear in dB,
// outside them the nearest end's. Sampled every kBeamSampleStepDeg the
// interpolation errs by h²/8 of the curvature in dB: a beam of −3 dB
// width θ (in degrees) falls as 12·(φ/θ)² dB, so the error is 3e-4/θ² dB
// and a −3 dB point moves by 2.5e-5/θ degrees, 1.2e-3 dB and 5e-5° for
// the 0.5° beam of a trough 100 λ across.
inline constexpr double kBeamSampleStepDeg = 0.01;
DirectivityAt SampledDirectivity(std::vector<double> angles_deg, std::vector<double> directivity_db);

struct BeamDifference {
  double gain_difference_db = 0;           // 10·lg(D_a(0)/D_b(0))
  double peak_direction_a_deg = 0;
  double peak_direction_b_deg = 0;
  std::optional<double> half_power_width_a_deg;  // none: no −3 dB points within ±90°
  std::optional<double> half_power_width_b_deg;
  double leakage_on_axis = 0;              // m(0)
  double largest_leakage_in_beam = 0;      // the largest |m| over the sum beam's −3 dB width
  double integrated_leakage = 0;           // ∫Δ / ∫S over it
  double calibrated_largest_leakage_in_beam = 0;  // step 4
  double calibrated_integrated_leakage = 0;
  double sum_beam_low_deg = 0;             // the sum beam's −3 dB points
  double sum_beam_high_deg = 0;
};

// Steps 1–4 for beams that peak within ±90° of the axis; nothing when the
// sum beam has no −3 dB point on a side within ±90° of its peak, or a
// figure comes out not finite.
std::optional<BeamDifference> CompareBeams(const DirectivityAt& a, const DirectivityAt& b);

}  // namespace parcyl::design
