#include "parcyl/design/geometry.h"

#include <cmath>
#include <numbers>

#include "geometry_checks.h"
#include "parcyl/design/profile.h"
#include "parcyl/design/input_ranges.h"

namespace parcyl::design {

namespace detail {

std::optional<GeometryProblem> CheckApertureAndFocus(double aperture_mm, double focal_length_mm) {
  if (auto p = CheckPositive(GeometryInput::Aperture, aperture_mm, kMinApertureMm, kMaxApertureMm)) return p;
  return CheckPositive(GeometryInput::FocalLength, focal_length_mm, kMinFocalRatio * aperture_mm,
                       kMaxFocalRatio * aperture_mm);
}

}  // namespace detail

std::optional<GeometryProblem> CheckReflector(const ReflectorInputs& in) {
  using detail::CheckPositive;
  if (auto p = CheckPositive(GeometryInput::Aperture, in.aperture_mm, kMinApertureMm, kMaxApertureMm)) return p;
  if (auto p = CheckPositive(GeometryInput::Width, in.width_mm, 0, kMaxWidthMm)) return p;
  if (auto p = CheckPositive(GeometryInput::Frequency, in.frequency_mhz, kMinFrequencyMhz, kMaxFrequencyMhz))
    return p;
  if (auto p = detail::CheckApertureAndFocus(in.aperture_mm, in.focal_length_mm)) return p;
  return CheckPositive(GeometryInput::Depth, in.depth_mm, 0, kMaxDepthRatio * in.aperture_mm);
}

Checked<ReflectorFigures> ComputeFigures(const ReflectorInputs& in) {
  if (auto problem = CheckReflector(in)) return *problem;
  const double d = in.aperture_mm;
  const double f = in.focal_length_mm;
  ReflectorFigures r{};
  r.developed_width_mm = ProfileArcLength(f, d / 2) - ProfileArcLength(f, -d / 2);
  r.sheet_length_mm = in.width_mm;
  r.sheet_area_m2 = r.developed_width_mm * in.width_mm / 1e6;
  r.aperture_area_m2 = d * in.width_mm / 1e6;
  // The rim point (D²/16F, D/2) lies on the parabola whatever H the caller
  // stored, so the angle at the focus between the axis and the rim depends
  // on D and F only: tan of half of it is D/4F.
  r.rim_angle_deg = 2 * std::atan(d / (4 * f)) * (180 / std::numbers::pi);
  r.focus_above_rim_mm = f - in.depth_mm;
  r.wavelength_mm = 300000 / in.frequency_mhz;
  r.focal_ratio = f / d;
  return r;
}

}  // namespace parcyl::design
