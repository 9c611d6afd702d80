// Radiation patterns of the two principal planes, with their −3 dB widths
// and first sidelobes.
//
// Profile plane (across the parabola): the pattern of the aperture field,
//     P(θ) = |E(sin θ)|² / |E(0)|²,   E as in line_aperture.h.
// Width plane (along the focal line): the line source is uniform over the
// width W, so
//     P(θ) = sinc²(π·W·sin θ / λ),    sinc x = sin x / x.
// Both are normalised to 0 dB at broadside (θ = 0) and given in dB; an
// exact null reads kDecibelFloor, never −∞.
//
// A plane's beam (PlaneBeam), for −90° ≤ θ ≤ 90°:
//   half_power_width_deg  the full width between the −3 dB points; none
//                         when the pattern never falls to −3 dB, as for a
//                         line shorter than about 0.44 λ;
//   first_sidelobe_db     the highest local maximum beyond the first null
//                         (where the field changes sign); none when there
//                         is no null. A pattern that still rises at 90°
//                         has its maximum there: P depends on sin θ only,
//                         so θ = 90° is a stationary point of P(θ).
// Both are found on a grid of sin θ with several points per lobe, then
// refined: the −3 dB point by bisection, each sidelobe by golden-section
// search, to about 1e-13 in sin θ.
//
// Worked example, the width plane of W = 2000 mm at λ = 30 mm (W = 66.7 λ):
//   UniformLineBeam(2000, 30).half_power_width_deg   // 0.7614° (0.8859 λ/W rad)
//   UniformLineBeam(2000, 30).first_sidelobe_db      // −13.26
//   UniformLineBeam(10, 30).half_power_width_deg     // none: W = λ/3
#pragma once

#include <optional>
#include <stop_token>

#include "parcyl/design/line_aperture.h"

namespace parcyl::design {

// The level given for an exact null, in dB.
inline constexpr double kDecibelFloor = -300;

struct PlaneBeam {
  std::optional<double> half_power_width_deg;
  std::optional<double> first_sidelobe_db;
};

// The profile-plane power pattern at θ in degrees, dB against broadside.
double PowerDb(const LineAperture& aperture, double angle_deg);
// Stops early, with an empty beam, once `stop` is requested.
PlaneBeam BeamOf(const LineAperture& aperture, std::stop_token stop = {});

// The width-plane pattern of a uniform line of length_mm.
double UniformLinePowerDb(double length_mm, double wavelength_mm, double angle_deg);
PlaneBeam UniformLineBeam(double length_mm, double wavelength_mm);

}  // namespace parcyl::design
