#include "parcyl/design/line_aperture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "gauss_legendre.h"

namespace parcyl::design {
namespace {

// One panel per half wavelength of y: at sin θ = 1 the cosine turns through
// half a cycle per panel, which the 8-point rule integrates to about 1e-12.
// Four panels at least, for the shape of A on an aperture of a wavelength
// or two.
int PanelCount(double length_mm, double wavelength_mm) {
  return std::max(4, static_cast<int>(std::ceil(length_mm / wavelength_mm)));
}

}  // namespace

LineAperture::LineAperture(double length_mm, double wavelength_mm,
                           const std::function<double(double)>& amplitude)
    : length_mm_(length_mm), wavelength_mm_(wavelength_mm) {
  const detail::GaussLegendreRule& rule = detail::EightPointRule();
  const int panels = PanelCount(length_mm, wavelength_mm);
  panel_mm_ = length_mm / 2 / panels;
  const double half = panel_mm_ / 2;
  pair_sums_.reserve(static_cast<std::size_t>(panels) * rule.node.size());
  pair_differences_.reserve(pair_sums_.capacity());

  // ∫₀^{L/2} A dy is summed panel by panel, in the order Field sums at
  // s = 0, so that Field(0) is exactly 1.
  double integral = 0;
  double square_integral = 0;  // ∫₀^{L/2} A² dy
  for (int p = 0; p < panels; ++p) {
    const double centre = (p + 0.5) * panel_mm_;
    double panel = 0;
    for (std::size_t i = 0; i < rule.node.size(); ++i) {
      const double outer = amplitude(centre + half * rule.node[i]);
      const double inner = amplitude(centre - half * rule.node[i]);
      const double weight = rule.weight[i] * half;
      pair_sums_.push_back(weight * (outer + inner));
      pair_differences_.push_back(weight * (outer - inner));
      panel += pair_sums_.back();
      square_integral += weight * (outer * outer + inner * inner);
    }
    integral += panel;
  }
  half_integral_ = integral;
  // Over the whole aperture ∫A = 2·integral and ∫A² = 2·square_integral.
  taper_efficiency_ = (2 * integral) * (2 * integral) / (length_mm * 2 * square_integral);
}

double LineAperture::Field(double sin_theta) const {
  const detail::GaussLegendreRule& rule = detail::EightPointRule();
  const double kappa = 2 * std::numbers::pi / wavelength_mm_ * sin_theta;
  const double half = panel_mm_ / 2;

  // cos(κ(c ± x)) = cos κc·cos κx ∓ sin κc·sin κx: the node offsets x are
  // the same on every panel, so their cosines and sines are taken once.
  std::array<double, 4> cos_offset{};
  std::array<double, 4> sin_offset{};
  for (std::size_t i = 0; i < rule.node.size(); ++i) {
    cos_offset[i] = std::cos(kappa * half * rule.node[i]);
    sin_offset[i] = std::sin(kappa * half * rule.node[i]);
  }
  // The panel centres are evenly spaced, so e^{jκc} steps from panel to
  // panel by one rotation; its rounding grows by about one unit in the last
  // place per panel, far below what the pattern needs.
  const double step_cos = std::cos(kappa * panel_mm_);
  const double step_sin = std::sin(kappa * panel_mm_);
  double centre_cos = std::cos(kappa * half);
  double centre_sin = std::sin(kappa * half);

  double field = 0;
  const std::size_t pairs = rule.node.size();
  for (std::size_t start = 0; start < pair_sums_.size(); start += pairs) {
    double even = 0;
    double odd = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
      even += pair_sums_[start + i] * cos_offset[i];
      odd += pair_differences_[start + i] * sin_offset[i];
    }
    field += centre_cos * even - centre_sin * odd;
    const double next_cos = centre_cos * step_cos - centre_sin * step_sin;
    centre_sin = centre_sin * step_cos + centre_cos * step_sin;
    centre_cos = next_cos;
  }
  return field / half_integral_;
}

}  // namespace parcyl::design
