// How accurate the surface must be (Ruze), and how fine a mesh may be.
//
// A surface whose deviations along the axis give a random half path error
// of RMS ε (mm) loses, on axis,
//     loss = 10·lg(e)·(4π·ε/λ)² = 685.8·(ε/λ)²  dB,
// so a loss L dB allows ε = λ·√(L / 685.8). The error is half the path
// error: a deviation r along the axis at the angle ψ from the focal line
// lengthens the path by 2r·cos²(ψ/2), so δ = r·cos²(ψ/2) (see
// reflector_fit.h, which measures it on a built reflector).
//
// For a trough, the deviation of the surface itself: a deviation r at the
// aperture point y (ψ its angle from the focal line) gives the half path
// error r·√w(y), with
//     w = cos²(ψ/2)  for r normal to the surface (the ray meets it at ψ/2),
//     w = cos⁴(ψ/2)  for r along the axis,
// cos²(ψ/2) = 1 / (1 + (y/2F)²). Uncorrelated Gaussian errors of RMS ε
// leave the coherent field ∫A·e^{−σ²(y)/2} dy, σ = (4π/λ)·ε·√w, so to
// first order in σ² the loss is
//     loss = 10·lg(e)·(4π/λ)²·⟨w⟩·ε² = 685.8·⟨w⟩·(ε/λ)²  dB,
// ⟨w⟩ = ∫|A|·w dy / ∫|A| dy, the mean of w weighted by the aperture
// field's amplitude |A| (not its power: the loss is of the coherent
// field, which sums amplitudes). ⟨w⟩ ≤ 1, so a trough allows a larger ε
// than the plain formula; trough_po.h gives ⟨w⟩ for its aperture field.
// For a uniform aperture, with u₀ = D/4F:
//     ⟨w⟩ = atan(u₀)/u₀ (normal),  (u₀/(1 + u₀²) + atan u₀)/(2u₀) (axial).
//
// A mesh reflects nearly as well as a sheet while its openings stay below
// about λ/10 (a rule of thumb, not a computed figure).
//
// Worked example, f = 1296 MHz (λ = 231.48 mm):
//   ε for 0.25, 0.5, 1 and 3 dB: 4.42, 6.25, 8.84 and 15.31 mm;
//   mesh openings up to 23.1 mm.
#pragma once

#include <array>

namespace parcyl::design {

// 10·lg(e)·(4π)², rounded as antenna texts give it.
inline constexpr double kRuzeDecibels = 685.8;

// The on-axis loss in dB for a half path error of RMS ε.
double RuzeLossDb(double rms_error_mm, double wavelength_mm);
// The RMS half path error that costs `loss_db`.
double AllowedRmsError(double loss_db, double wavelength_mm);

struct AllowedError {
  double loss_db;
  double rms_error_mm;
};

struct SurfaceTolerance {
  std::array<AllowedError, 4> allowed;  // for 0.25, 0.5, 1 and 3 dB
  double mesh_opening_mm;               // λ/10
};

SurfaceTolerance SurfaceToleranceFor(double wavelength_mm);

// The trough's loss for an RMS surface deviation ε with the weight ⟨w⟩
// (0 < ⟨w⟩ ≤ 1), and the ε that costs `loss_db`.
double WeightedRuzeLossDb(double rms_deviation_mm, double wavelength_mm, double mean_weight);
double WeightedAllowedRmsDeviation(double loss_db, double wavelength_mm, double mean_weight);

struct WeightedTolerance {
  double mean_weight = 1;               // ⟨w⟩
  std::array<AllowedError, 4> allowed;  // ε for 0.25, 0.5, 1 and 3 dB
};

WeightedTolerance WeightedToleranceFor(double wavelength_mm, double mean_weight);

}  // namespace parcyl::design
