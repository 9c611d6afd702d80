#include "parcyl/design/tolerance.h"

#include <cmath>

namespace parcyl::design {

double RuzeLossDb(double rms_error_mm, double wavelength_mm) {
  const double ratio = rms_error_mm / wavelength_mm;
  return kRuzeDecibels * ratio * ratio;
}

double AllowedRmsError(double loss_db, double wavelength_mm) {
  return wavelength_mm * std::sqrt(loss_db / kRuzeDecibels);
}

SurfaceTolerance SurfaceToleranceFor(double wavelength_mm) {
  SurfaceTolerance tolerance{};
  const double losses[] = {0.25, 0.5, 1, 3};
  for (std::size_t i = 0; i < tolerance.allowed.size(); ++i) {
    tolerance.allowed[i] = {losses[i], AllowedRmsError(losses[i], wavelength_mm)};
  }
  tolerance.mesh_opening_mm = wavelength_mm / 10;
  return tolerance;
}

}  // namespace parcyl::design
