/*
 * Computes far-field power at an angle and the main beam, for a LineAperture and for a uniformly
 * lit line of given length. The power functions square a real field of sin θ and pass the ratio to
 * detail::PowerRatioDb. The beam functions hand detail::SearchBeam that same field and the length
 * in wavelengths.
 */
#include "parcyl/design/pattern.h"

#include <cmath>
#include <numbers>

#include "beam_search.h"

namespace parcyl::design {
namespace {

double SinDeg(double angle_deg) { return std::sin(angle_deg * std::numbers::pi / 180); }

double UniformLineField(double length_mm, double wavelength_mm, double sin_theta) {
  // The field is sin x / x with x = πL·sin θ/λ, so it is 1 at broadside; the x == 0 test avoids
  // 0/0. For example, L = 10λ and sin θ = 0.05 give x = π/2 and a field of 2/π.
  const double x = std::numbers::pi * length_mm * sin_theta / wavelength_mm;
  return x == 0 ? 1.0 : std::sin(x) / x;
}

}  // namespace

double PowerDb(const LineAperture& aperture, double angle_deg) {
  const double field = aperture.Field(SinDeg(angle_deg));
  return detail::PowerRatioDb(field * field);
}

PlaneBeam BeamOf(const LineAperture& aperture, std::stop_token stop) {
  // Only this search receives a stop token; UniformLineBeam passes none.
  return detail::SearchBeam([&aperture](double s) { return aperture.Field(s); },
                            aperture.length_mm() / aperture.wavelength_mm(), stop);
}

double UniformLinePowerDb(double length_mm, double wavelength_mm, double angle_deg) {
  const double field = UniformLineField(length_mm, wavelength_mm, SinDeg(angle_deg));
  return detail::PowerRatioDb(field * field);
}

PlaneBeam UniformLineBeam(double length_mm, double wavelength_mm) {
  return detail::SearchBeam(
      [length_mm, wavelength_mm](double s) { return UniformLineField(length_mm, wavelength_mm, s); },
      length_mm / wavelength_mm);
}

}  // namespace parcyl::design
