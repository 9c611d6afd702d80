/*
 * Turns an RMS surface error into a Ruze loss in decibels and back into the error a given loss
 * allows, optionally scaled by a mean weight; the tolerance tables apply that inverse to each
 * tabled loss at one wavelength.
 */
#include "parcyl/design/tolerance.h"

#include <cmath>

namespace parcyl::design {

double RuzeLossDb(double rms_error_mm, double wavelength_mm) {
  // The loss grows with the square of the error in wavelengths: doubling the error quadruples it.
  const double ratio = rms_error_mm / wavelength_mm;
  return kRuzeDecibels * ratio * ratio;
}

double AllowedRmsError(double loss_db, double wavelength_mm) {
  // Inverts RuzeLossDb, so RuzeLossDb(AllowedRmsError(L, λ), λ) gives back L.
  return wavelength_mm * std::sqrt(loss_db / kRuzeDecibels);
}

namespace {
constexpr double kTabledLossesDb[] = {0.25, 0.5, 1, 3};
}  // namespace

SurfaceTolerance SurfaceToleranceFor(double wavelength_mm) {
  SurfaceTolerance tolerance{};
  const auto& losses = kTabledLossesDb;
  for (std::size_t i = 0; i < tolerance.allowed.size(); ++i) {
    tolerance.allowed[i] = {losses[i], AllowedRmsError(losses[i], wavelength_mm)};
  }
  tolerance.mesh_opening_mm = wavelength_mm / 10;
  return tolerance;
}

double WeightedRuzeLossDb(double rms_deviation_mm, double wavelength_mm, double mean_weight) {
  return RuzeLossDb(rms_deviation_mm, wavelength_mm) * mean_weight;
}

double WeightedAllowedRmsDeviation(double loss_db, double wavelength_mm, double mean_weight) {
  // Dividing by √w keeps the weighted loss at the target: with w = 4 the allowed deviation halves,
  // the unweighted loss falls to a quarter, and the factor 4 restores it.
  return AllowedRmsError(loss_db, wavelength_mm) / std::sqrt(mean_weight);
}

WeightedTolerance WeightedToleranceFor(double wavelength_mm, double mean_weight) {
  WeightedTolerance tolerance{mean_weight, {}};
  for (std::size_t i = 0; i < tolerance.allowed.size(); ++i) {
    tolerance.allowed[i] = {kTabledLossesDb[i], WeightedAllowedRmsDeviation(kTabledLossesDb[i], wavelength_mm, mean_weight)};
  }
  return tolerance;
}

}  // namespace parcyl::design
