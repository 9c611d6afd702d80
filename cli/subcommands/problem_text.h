// The English words for a value that the design figures refuse, naming the
// value and the limit it broke:
//   {Aperture, TooLarge, 1e200, 100000}
//     -> "the aperture D = 1e+200 mm is above the largest, 100000 mm"
//   {Thickness, TooLarge, 800, 727.27}
//     -> "the thickness --thickness = 800 mm is not below 2F = 727.27 mm, where the rib outline folds"
#pragma once

#include <string>

#include "parcyl/design/geometry_problem.h"
#include "parcyl/design/illumination.h"
#include "parcyl/design/reflector_fit.h"

namespace parcyl::cli {

std::string ProblemText(const design::GeometryProblem& problem);
// Names the inputs when the estimates are no finite numbers for them.
std::string ProblemText(const design::EstimateProblem& problem, const design::EstimateInputs& inputs);
std::string ProblemText(const design::FitError& error);

}  // namespace parcyl::cli
