// A line aperture: the field across the profile of the reflector, and the
// seam through which any symmetric aperture distribution is studied.
//
// The model is scalar aperture-field physical optics with no obliquity
// factor. An aperture of length L carries a real amplitude A(y), even in y
// (the feed sits on the axis), over −L/2 ≤ y ≤ L/2. At an angle θ from
// broadside, with s = sin θ and k = 2π/λ, the far field is
//
//     E(s) = ∫ A(y)·e^{jky·s} dy = 2 ∫₀^{L/2} A(y)·cos(k·y·s) dy,
//
// real because A is even. LineAperture samples A once, at the nodes of a
// composite 8-point Gauss–Legendre rule with one panel per half wavelength
// of y (at least four panels), so the pattern stays accurate however many
// wavelengths the aperture spans; each later evaluation costs a few
// multiplications per node and no call of A.
//
// The figures that depend only on the distribution:
//   Field(s)          E(s) / E(0): 1 at broadside, negative in odd lobes;
//   TaperEfficiency   (∫A dy)² / (L·∫A² dy), 1 for a uniform aperture.
// The power pattern, its −3 dB width and sidelobe are in pattern.h.
//
// Worked example, a cosine distribution over 100 wavelengths:
//
//   const double lambda = 30, length = 3000;   // mm
//   LineAperture cosine(length, lambda, [&](double y) {
//     return std::cos(std::numbers::pi * y / length);
//   });
//   cosine.TaperEfficiency();   // 8/π² = 0.8106
//   cosine.Field(0);            // 1
//   cosine.Field(0.015);        // ≈ 0 (1e-15): the first null, at sin θ = 1.5 λ/L
//
// The cylinder's own distribution, A(y) = cos^q ψ · cos(ψ/2), is built by
// ProfilePlaneAperture in estimates.h.
#pragma once

#include <functional>
#include <vector>

namespace parcyl::design {

class LineAperture {
 public:
  // `amplitude` is called once per node, with 0 ≤ y ≤ length_mm / 2 only,
  // while the aperture is built; it is not kept. Preconditions: a length
  // and wavelength that are finite and positive, and a distribution with a
  // positive integral.
  LineAperture(double length_mm, double wavelength_mm, const std::function<double(double)>& amplitude);

  double length_mm() const { return length_mm_; }
  double wavelength_mm() const { return wavelength_mm_; }

  // E(s) / E(0) at s = sin θ (the field is even in s).
  double Field(double sin_theta) const;

  // (∫A dy)² / (L·∫A² dy) over the whole aperture.
  double TaperEfficiency() const { return taper_efficiency_; }

 private:
  double length_mm_;
  double wavelength_mm_;
  double panel_mm_;  // the width of one quadrature panel over [0, L/2]
  // Per panel, for each of the rule's four node pairs ±x at centre c:
  // w·(A(c + x) + A(c − x))·h/2 and w·(A(c + x) − A(c − x))·h/2, so that
  // the panel's cosine integral takes one cosine and one sine per pair.
  std::vector<double> pair_sums_;
  std::vector<double> pair_differences_;
  double half_integral_;  // ∫₀^{L/2} A dy
  double taper_efficiency_;
};

}  // namespace parcyl::design
