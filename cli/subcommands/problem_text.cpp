/*
 * Turns the problems that the design code reports into one line of English each, covering geometry
 * inputs, estimates, fits and the full-wave solve. Each public ProblemText overload switches on
 * the problem's kind. The anonymous helpers map an input enum to its name and unit, and they print
 * numbers through ShortestText so that a value can be typed back. The full-wave words also carry a
 * reason for each end of a range, and only the end that was crossed adds its reason. A kind
 * outside a switch falls through to a general sentence after it.
 */
#include "subcommands/problem_text.h"

#include <cmath>

#include "parcyl/design/estimates.h"
#include "parcyl/design/input_ranges.h"
#include "subcommands/number_text.h"

namespace parcyl::cli {
namespace {

// A geometry input's name and unit as messages show them. Both point to string literals, so the
// struct owns no storage.
struct InputWords {
  const char* name;
  const char* unit;
};

// Every GeometryInput case returns. The fallback after the switch is reached only for a value
// outside the enumerators, such as one cast from a number.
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

// Joins the number in ShortestText's form with its unit, so "1000 mm" reads as the value was
// given.
std::string Quantity(double value, const char* unit) { return ShortestText(value) + " " + unit; }

// A full-wave input's name, unit (none for a count) and, for each end of
// its range, why the end is there (input_ranges.h).
struct FullWaveWords {
  // The name as the message shows it, which is either the input's letter or its option.
  std::string name;
  // Empty for counts, which FullWaveQuantity then prints bare.
  std::string unit;
  // Each reason starts with its own separator (": " or " (") and is appended as is. It is empty
  // when that end needs no reason.
  std::string below_why;
  std::string above_why;
};

// Every case but kNone returns, and kNone breaks to the general words. The kConductor and
// kAperture reasons are built from the design constants, so the text follows them.
FullWaveWords WordsFor(design::FullWaveInput input) {
  using design::FullWaveInput;
  switch (input) {
    case FullWaveInput::kFrequency: return {"the frequency f", "MHz", "", ""};
    case FullWaveInput::kSegmentsPerWavelength:
      return {"--segments-per-wavelength", "", ": fewer cannot follow the current along the reflector",
              ": more only add unknowns"};
    case FullWaveInput::kEdgeLevels: return {"the mesh's edge refinement", "levels", "", ""};
    case FullWaveInput::kConductor:
      // 1 / kMinFocalRatio gives the divisor of the aperture: a least ratio of 0.001 would print
      // as "(D/1000)".
      return {"the focal length F", "mm", " (D/" + ShortestText(1 / design::kMinFocalRatio) + ")", ""};
    case FullWaveInput::kLineSource: return {"the feed's line source", "", "", ""};
    case FullWaveInput::kMagneticSource: return {"the feed's slot (magnetic line source)", "", "", ""};
    case FullWaveInput::kDipoleSource: return {"the feed's dipoles across the focal line", "", "", ""};
    case FullWaveInput::kPlaneWave: return {"the plane wave", "V/m", "", ""};
    case FullWaveInput::kAperture:
      // Twice the solver's extent in wavelengths: an extent of 10 would print "(20 wavelengths,
      // ...)".
      return {"the aperture D", "mm", "",
              " (" + ShortestText(2 * design::kMaxFullWaveExtentInWavelengths) +
                  " wavelengths, twice the full-wave solver's extent)"};
    case FullWaveInput::kWidth:
      return {"the width W", "mm", " (half a wavelength, the shortest line the width plane's model takes)", ""};
    case FullWaveInput::kThreads: return {"the solver's threads", "", "", ""};
    case FullWaveInput::kScreenSpacing:
      return {"the dipoles' spacing --screen-spacing", "mm",
              " (lambda/20: closer, their image in the strip cancels them)",
              " (lambda: farther, the strip is no longer their screen)"};
    case FullWaveInput::kScreenWidth:
      return {"the strip's width --screen-width", "mm", " (lambda/10: a narrower strip screens nothing)",
              " (the aperture D: a wider strip hides the whole aperture)"};
    case FullWaveInput::kNone: break;
  }
  return {"a value", "", "", ""};
}

// A length the solver derived (a distance, a depth), to 0.1 mm; the inputs
// and limits are given in full, so that they can be typed back.
std::string DerivedLength(double mm) { return ShortestText(std::round(mm * 10) / 10) + " mm"; }

// An input with no unit, such as --segments-per-wavelength, prints as just "= 4" with no trailing
// unit.
std::string FullWaveQuantity(double value, const std::string& unit) {
  return unit.empty() ? ShortestText(value) : ShortestText(value) + " " + unit;
}

std::string FullWaveOutOfRange(const design::FullWaveProblem& problem) {
  // The side crossed is read off the value against the limit rather than carried in the problem,
  // so a value equal to its limit reads as below.
  const bool above = problem.value > problem.limit;
  // The trough and its feed, every point within the solver's extent of the
  // vertex (the focal length is checked as one of its points).
  if (problem.input == design::FullWaveInput::kConductor && above) {
    // For kConductor the value is a distance derived from the whole geometry, not one input. It is
    // rounded by DerivedLength, while the limit is printed in full.
    return "the trough and its feed reach " + DerivedLength(problem.value) + " from the vertex, beyond " +
           ShortestText(design::kMaxFullWaveExtentInWavelengths) + " wavelengths, " + Quantity(problem.limit, "mm") +
           ", the full-wave solver's extent: lower D, F or f";
  }
  const FullWaveWords words = WordsFor(problem.input);
  // For example, --segments-per-wavelength = 2 against a least of 4 gives
  // "--segments-per-wavelength = 2 is below the smallest, 4: fewer cannot follow the current along
  // the reflector".
  return words.name + " = " + FullWaveQuantity(problem.value, words.unit) +
         (above ? " is above the largest, " : " is below the smallest, ") +
         FullWaveQuantity(problem.limit, words.unit) + (above ? words.above_why : words.below_why);
}

// What the solver was given, for the faults that no single input explains.
std::string FullWaveInputsText(const design::TroughFullWaveInputs& in) {
  // Lists every input the solver took, so that a singular or non-finite solve can be rerun with
  // the same values.
  return "D = " + Quantity(in.aperture_mm, "mm") + ", W = " + Quantity(in.width_mm, "mm") + ", f = " +
         Quantity(in.frequency_mhz, "MHz") + ", F = " + Quantity(in.focal_length_mm, "mm") + ", --screen-width " +
         Quantity(in.feed.width_mm, "mm") + ", --screen-spacing " + Quantity(in.feed.spacing_mm, "mm") +
         " and --segments-per-wavelength " + ShortestText(in.segments_per_wavelength);
}

}  // namespace

std::string ProblemText(const design::GeometryProblem& problem) {
  using design::ProblemKind;
  // The name and the "name = value" text are built before the switch because most kinds use them.
  // NotFinite and TooManyRows build their own text.
  const InputWords words = WordsFor(problem.input);
  const std::string value = std::string(words.name) + " = " + Quantity(problem.value, words.unit);
  switch (problem.kind) {
    case ProblemKind::NotFinite: return std::string(words.name) + " is not a finite number";
    case ProblemKind::NotPositive: return value + " is not above 0";
    case ProblemKind::Negative: return value + " is below 0";
    case ProblemKind::TooSmall: return value + " is below the smallest, " + Quantity(problem.limit, words.unit);
    case ProblemKind::TooLarge:
      // The thickness's upper end is 2F rather than a fixed largest value. For example, 800 mm at
      // F = 400 gives "is not below 2F = 800 mm, the radius of curvature at the vertex".
      if (problem.input == design::GeometryInput::Thickness) {
        return value + " is not below 2F = " + Quantity(problem.limit, words.unit) +
               ", the radius of curvature at the vertex";
      }
      return value + " is above the largest, " + Quantity(problem.limit, words.unit);
    case ProblemKind::TooManyRows:
      // Here the value and the limit are counts of rows, so they print without the input's unit.
      return std::string(words.name) + " gives " + ShortestText(problem.value) + " rows, more than " +
             ShortestText(problem.limit);
  }
  return value + " cannot be used";
}

std::string ProblemText(const design::EstimateProblem& problem, const design::EstimateInputs& inputs) {
  using design::EstimateProblemKind;
  // The edge taper is read from the inputs, because the problem carries no value for the kinds
  // that name it.
  const double edge_taper_db = inputs.edge_taper_db;
  switch (problem.kind) {
    case EstimateProblemKind::kInputNotPositive:
      return "the edge taper --edge-taper = " + ShortestText(edge_taper_db) + " dB is not a finite positive number";
    case EstimateProblemKind::kRimBehindFeed:
      // The optional fields are filled for their own kinds. value_or(0) keeps the text printable
      // even if one is absent.
      return "the rim angle is " + FixedText(problem.rim_angle_deg.value_or(0), 1) + " deg at F/D = " +
             ShortestText(inputs.focal_length_mm / inputs.aperture_mm) +
             ": the feed model (cos^q psi) takes rim angles below 90 deg, F/D above " +
             ShortestText(design::kFeedModelLeastFocalRatio);
    case EstimateProblemKind::kTooManyWavelengths:
      // Only the width is told apart here, and any other input is reported as the aperture.
      return std::string(problem.input == design::ReflectorInput::kWidth ? "the width W" : "the aperture D") +
             " is more than " + ShortestText(design::kLargestSizeInWavelengths) +
             " wavelengths, beyond what the pattern search covers";
    case EstimateProblemKind::kTaperWithinSpaceTaper:
      return "the edge taper --edge-taper = " + ShortestText(edge_taper_db) +
             " dB is not above the space taper alone, " + FixedText(problem.space_taper_db.value_or(0), 2) + " dB";
    case EstimateProblemKind::kOutOfRange:
      // One kind covers two inputs: an edge taper above its largest, and otherwise a width below
      // half a wavelength, whose limit is given in mm.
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
  // The row number is turned into text once, for the two kinds that point at a single point.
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

std::string ProblemText(const design::FullWaveProblem& problem, const design::TroughFullWaveInputs& in) {
  using design::FullWaveProblemKind;
  // The wavelength in mm is needed only by the crossing-feed message, to place the plane the strip
  // must stay behind.
  const double lambda = design::WavelengthMm(in.frequency_mhz);
  switch (problem.kind) {
    case FullWaveProblemKind::kNotFinite:
      // kConductor stands for the whole geometry rather than one input, so a non-finite value is
      // named as a point of the trough or feed.
      return (problem.input == design::FullWaveInput::kConductor ? "a point of the trough or its feed"
                                                                  : WordsFor(problem.input).name) +
             " is not a finite number";
    case FullWaveProblemKind::kOutOfRange: return FullWaveOutOfRange(problem);
    case FullWaveProblemKind::kTooManyUnknowns:
      return "too many unknowns (" + ShortestText(problem.value) + " > " + ShortestText(problem.limit) +
             "): lower --segments-per-wavelength or D";
    case FullWaveProblemKind::kSourceOnConductor:
      return "the dipoles on the focal line are " + DerivedLength(problem.value) +
             " from the reflector, closer than lambda/100 = " + Quantity(problem.limit, "mm") +
             ": choose a longer focal length";
    // The braces scope the locals to this case.
    case FullWaveProblemKind::kFeedCrossesReflector: {
      const double half = in.feed.width_mm / 2;
      // Recomputes both sides of the check for the message. The reflector's depth at b/2 off the
      // axis is (b/2)^2 / 4F: for b = 400 mm and F = 500 mm it is 200 * 200 / 2000 = 20 mm. That
      // depth is set against F + s less the clearance in wavelengths times lambda.
      const double plane = in.focal_length_mm + in.feed.spacing_mm - design::kLeastSourceClearanceInWavelengths * lambda;
      return "the strip reaches the reflector: at b/2 = " + Quantity(half, "mm") + " off the axis the reflector is " +
             DerivedLength(half * half / (4 * in.focal_length_mm)) + " deep, not below F + s - lambda/100 = " +
             DerivedLength(plane) + "; narrow --screen-width or widen --screen-spacing";
    }
    case FullWaveProblemKind::kSingularMatrix:
      return "the full-wave matrix is singular (an exactly zero pivot) for " + FullWaveInputsText(in);
    case FullWaveProblemKind::kNotComputable:
      return "the full-wave figures are not finite numbers for " + FullWaveInputsText(in);
    case FullWaveProblemKind::kNoLapack:
      return "the full-wave solver needs LAPACKE on OpenBLAS (liblapacke.so.3, Debian's liblapacke and "
             "libopenblas0), which could not be opened";
    case FullWaveProblemKind::kStopped:  // the command line never stops a solve
      return "the full-wave solve was stopped";
    case FullWaveProblemKind::kNoSource: return "the full-wave model has no source";
    case FullWaveProblemKind::kMixedSources: return "the full-wave model has both line sources and a plane wave";
    case FullWaveProblemKind::kDegenerateConductor:
      return "a conductor of the full-wave model has too few vertices or an edge of zero length";
    case FullWaveProblemKind::kSourceOfOtherPolarization:
      // This uses the full-wave names, so a source reads as, for example, "the feed's slot
      // (magnetic line source)".
      return WordsFor(problem.input).name + " does not drive the polarization the full-wave model solves";
  }
  return "the full-wave model cannot solve these values";
}

}  // namespace parcyl::cli
