// The reflector's figures from the aperture D, the width W, the frequency f
// and the run's focal length F and depth H (both given by the caller: the
// calculation stores F ≈ 4D/11 and H = D²/16F, and these figures use the
// stored values, not fresh ones).
//
// Worked example: D = 1000, W = 2000, f = 1296, F = 4000/11 = 363.636…,
// H = D²/16F = 171.875:
//   developed width   ≈ 1073.96 mm  (s(D/2) − s(−D/2), about 1.074·D)
//   flat sheet        ≈ 1073.96 × 2000 mm, ≈ 2.148 m²
//   aperture area     = 2 m²
//   rim angle         ≈ 69.0°       (2·atan(D/4F), from the axis to the rim
//                                    seen from the focal line)
//   focus above rim   ≈ 191.76 mm   (F − H)
//   wavelength        ≈ 231.48 mm   (300000/f)
//   F/D               ≈ 0.3636
//
//   const ReflectorInputs in{1000, 2000, 1296, 4000.0 / 11, 171.875};
//   const auto checked = ComputeFigures(in);
//   if (const auto* figures = std::get_if<ReflectorFigures>(&checked)) …
#pragma once

#include <optional>

#include "parcyl/design/geometry_problem.h"

namespace parcyl::design {

struct ReflectorInputs {
  double aperture_mm;      // D
  double width_mm;         // W
  double frequency_mhz;    // f
  double focal_length_mm;  // F, the run's
  double depth_mm;         // H, the run's
  friend bool operator==(const ReflectorInputs&, const ReflectorInputs&) = default;
};

struct ReflectorFigures {
  double developed_width_mm;    // the bent sheet laid flat, across the profile
  double sheet_length_mm;       // the flat sheet's other side: W
  double sheet_area_m2;         // developed width × W
  double aperture_area_m2;      // D × W
  double rim_angle_deg;         // 2·atan(D/4F)
  double focus_above_rim_mm;    // F − H: the focal line's height above the rim plane
  double wavelength_mm;         // 300000/f: c taken as 300 000 km/s, as the calculation does
  double focal_ratio;           // F/D
};

// The first problem among D, W, f, F, H (input_ranges.h), or nothing.
std::optional<GeometryProblem> CheckReflector(const ReflectorInputs& inputs);

Checked<ReflectorFigures> ComputeFigures(const ReflectorInputs& inputs);

}  // namespace parcyl::design
