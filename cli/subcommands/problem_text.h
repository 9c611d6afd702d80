// The English words for a value that the design figures refuse, naming the
// value and the limit it broke:
//   {Aperture, TooLarge, 1e200, 100000}
//     -> "the aperture D = 1e+200 mm is above the largest, 100000 mm"
//   {Thickness, TooLarge, 800, 727.27}
//     -> "the thickness --thickness = 800 mm is not below 2F = 727.27 mm, where the rib outline folds"
//   {kTooManyUnknowns, kConductor, 0, 7204, 6000}
//     -> "too many unknowns (7204 > 6000): lower --segments-per-wavelength or D"
#pragma once

#include <string>

#include "parcyl/design/geometry_problem.h"
#include "parcyl/design/illumination.h"
#include "parcyl/design/reflector_fit.h"
#include "parcyl/design/trough_fullwave.h"

namespace parcyl::cli {

std::string ProblemText(const design::GeometryProblem& problem);
// Names the inputs when the estimates are no finite numbers for them.
std::string ProblemText(const design::EstimateProblem& problem, const design::EstimateInputs& inputs);
std::string ProblemText(const design::FitError& error);
// The full-wave solve of `inputs` (trough_fullwave.h): the option or value
// it refused and the end it crossed, or what went wrong in the solve.
std::string ProblemText(const design::FullWaveProblem& problem, const design::TroughFullWaveInputs& inputs);

}  // namespace parcyl::cli
