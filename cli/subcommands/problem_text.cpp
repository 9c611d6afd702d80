#include "subcommands/problem_text.h"

#include "parcyl/design/estimates.h"
#include "parcyl/design/input_ranges.h"
#include "subcommands/number_text.h"

namespace parcyl::cli {
namespace {

struct InputWords {
  const char* name;
  const char* unit;
};

InputWords WordsFor(design::GeometryInput input) {
  using design::GeometryInput;
  switch (input) {
    case GeometryInput::Aperture: return {"the aperture D", "mm"};
    case GeometryInput::Width: return {"the width W", "mm"};
    case GeometryInput::Frequency: return {"the frequency f", "MHz"};
    case GeometryInput::FocalLength: return {"the focal length F", "mm"};
    case GeometryInput::Depth: return {"the depth H", "mm"};
    case GeometryInput::Step: return {"the step --step", "mm"};
    case GeometryInput::Thickness: return {"the thickness --thickness", "mm"};
    case GeometryInput::RibDepth: return {"the rib depth --rib-depth", "mm"};
  }
  return {"a value", ""};
}

std::string Quantity(double value, const char* unit) { return ShortestText(value) + " " + unit; }

}  // namespace

std::string ProblemText(const design::GeometryProblem& problem) {
  using design::ProblemKind;
  const InputWords words = WordsFor(problem.input);
  const std::string value = std::string(words.name) + " = " + Quantity(problem.value, words.unit);
  switch (problem.kind) {
    case ProblemKind::NotFinite: return std::string(words.name) + " is not a finite number";
    case ProblemKind::NotPositive: return value + " is not above 0";
    case ProblemKind::Negative: return value + " is below 0";
    case ProblemKind::TooSmall: return value + " is below the smallest, " + Quantity(problem.limit, words.unit);
    case ProblemKind::TooLarge:
      if (problem.input == design::GeometryInput::Thickness) {
        return value + " is not below 2F = " + Quantity(problem.limit, words.unit) +
               ", the radius of curvature at the vertex";
      }
      return value + " is above the largest, " + Quantity(problem.limit, words.unit);
    case ProblemKind::TooManyRows:
      return std::string(words.name) + " gives " + ShortestText(problem.value) + " rows, more than " +
             ShortestText(problem.limit);
  }
  return value + " cannot be used";
}

std::string ProblemText(const design::EstimateProblem& problem, const design::EstimateInputs& inputs) {
  using design::EstimateProblemKind;
  const double edge_taper_db = inputs.edge_taper_db;
  switch (problem.kind) {
    case EstimateProblemKind::kInputNotPositive:
      return "the edge taper --edge-taper = " + ShortestText(edge_taper_db) + " dB is not a finite positive number";
    case EstimateProblemKind::kRimBehindFeed:
      return "the rim angle is " + FixedText(problem.rim_angle_deg.value_or(0), 1) + " deg at F/D = " +
             ShortestText(inputs.focal_length_mm / inputs.aperture_mm) +
             ": the feed model (cos^q psi) takes rim angles below 90 deg, F/D above " +
             ShortestText(design::kFeedModelLeastFocalRatio);
    case EstimateProblemKind::kTooManyWavelengths:
      return std::string(problem.input == design::ReflectorInput::kWidth ? "the width W" : "the aperture D") +
             " is more than " + ShortestText(design::kLargestSizeInWavelengths) +
             " wavelengths, beyond what the pattern search covers";
    case EstimateProblemKind::kTaperWithinSpaceTaper:
      return "the edge taper --edge-taper = " + ShortestText(edge_taper_db) +
             " dB is not above the space taper alone, " + FixedText(problem.space_taper_db.value_or(0), 2) + " dB";
    case EstimateProblemKind::kOutOfRange:
      if (problem.input == design::ReflectorInput::kEdgeTaper) {
        return "the edge taper --edge-taper = " + ShortestText(edge_taper_db) + " dB is above the largest, " +
               ShortestText(problem.limit.value_or(0)) + " dB (beyond it no real feed gives the taper)";
      }
      return "the width W = " + ShortestText(inputs.width_mm) + " mm is below half a wavelength, " +
             ShortestText(problem.limit.value_or(0)) + " mm, the least the estimates' line model takes";
    case EstimateProblemKind::kNotComputable:
      return "the estimates are not finite numbers for D = " + ShortestText(inputs.aperture_mm) +
             " mm, W = " + ShortestText(inputs.width_mm) + " mm, f = " + ShortestText(inputs.frequency_mhz) +
             " MHz, F = " + ShortestText(inputs.focal_length_mm) + " mm and --edge-taper = " +
             ShortestText(edge_taper_db) + " dB";
    case EstimateProblemKind::kStopped:  // the command line never stops a computation
      return "the estimates were stopped";
  }
  return "no estimate for these values";
}

std::string ProblemText(const design::FitError& error) {
  using design::FitErrorKind;
  const std::string row = std::to_string(error.row);
  switch (error.kind) {
    case FitErrorKind::kTooFewPoints: return "a fit needs at least 4 points";
    case FitErrorKind::kAllAtOnePosition: return "every point is at the same position";
    case FitErrorKind::kTwoPositionsOnly:
      return "the points are at only two distinct positions; a parabola needs three";
    case FitErrorKind::kPositionsTooClose:
      return "the positions are too close together, against their span, to tell a parabola; measure across "
             "the whole reflector";
    case FitErrorKind::kNotConcave:
      return "the points do not curve away from the straightedge (deepest in the middle), so no parabola "
             "of this reflector fits them";
    case FitErrorKind::kNonFiniteValue: return "point " + row + ": a value that is not a finite number";
    case FitErrorKind::kOutOfRange:
      return "point " + row + ": a value beyond " + ShortestText(design::kMaxMeasuredMm) + " mm";
    case FitErrorKind::kNotComputable:
      return "the fitted focal length is not a finite positive number for these points (their positions span "
             "too little for a double)";
  }
  return "the points cannot be fitted";
}

}  // namespace parcyl::cli
