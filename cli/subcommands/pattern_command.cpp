// parcyl-calc pattern: the radiation pattern of one plane as CSV,
// angle_deg,level_db from -90 to 90 degrees, of D W f or of a design file
// (--project).
#include <cmath>

#include "parcyl/design/estimates.h"
#include "parcyl/design/illumination.h"
#include "parcyl/design/input_ranges.h"
#include "subcommands/number_text.h"
#include "subcommands/problem_text.h"
#include "subcommands/project_option.h"
#include "subcommands/reflector_values.h"
#include "subcommands/subcommand_support.h"

namespace parcyl::cli {
namespace {

constexpr std::string_view kName = "pattern";

void AppendRow(std::string& out, double angle_deg, double level_db) {
  out += FixedText(angle_deg, 3);
  out += ',';
  out += FixedText(level_db, 3);
  out += '\n';
}

}  // namespace

int PatternMain(const std::vector<std::string>& arguments, SubcommandOutput& output) {
  const auto args = StartSubcommand(arguments, kName, output);
  if (!args) return kUsageError;
  const std::string plane = args->Option(kPlaneOption.name).value_or(std::string(kPlaneOption.default_word));
  const auto project = ReadProjectOption(*args, RunNeeded::kYes);
  if (const auto* message = std::get_if<std::string>(&project)) return Fail(output, kName, *message, kUnusable);
  const auto& design_file = std::get<std::optional<ProjectFile>>(project);
  const auto taper = NumberOption(*args, kEdgeTaperOption, kName, output, FallbackSettings(design_file).feed.edge_taper_db);
  const auto step =
      taper ? NumberOption(*args, kPatternStepOption, kName, output, design::kDefaultPatternStepDeg) : std::nullopt;
  if (!step) return kUnusable;
  if (!(*step >= design::kFinestPatternStepDeg && *step <= design::kCoarsestPatternStepDeg)) {
    return Fail(output, kName,
                "the step --step = " + ShortestText(*step) + " deg is not between " +
                    ShortestText(design::kFinestPatternStepDeg) + " and " +
                    ShortestText(design::kCoarsestPatternStepDeg) + " deg",
                kUnusable);
  }
  const auto reflector = ReadReflector(*args, design_file);
  if (const auto* message = std::get_if<std::string>(&reflector)) return Fail(output, kName, *message, kUnusable);
  const auto& in = std::get<design::ReflectorInputs>(reflector);

  const design::EstimateInputs inputs{in.aperture_mm, in.width_mm, in.frequency_mhz, in.focal_length_mm, *taper};
  const auto aperture = design::ProfilePlaneAperture(inputs);
  if (const auto* problem = std::get_if<design::EstimateProblem>(&aperture)) {
    return Fail(output, kName, ProblemText(*problem, inputs), kUnusable);
  }
  const double wavelength = design::WavelengthMm(in.frequency_mhz);
  output.out = "angle_deg,level_db\n";
  output.out.reserve(static_cast<std::size_t>(180 / *step + 2) * 20);
  const auto level = [&](double angle) {
    return plane == "width" ? design::UniformLinePowerDb(in.width_mm, wavelength, angle)
                            : design::PowerDb(std::get<design::LineAperture>(aperture), angle);
  };
  // Every multiple of the step from -90, and 90 itself as the last row;
  // a level that is no finite number ends the run with nothing printed.
  const auto row = [&](double angle) {
    const double db = level(angle);
    if (!std::isfinite(db)) return false;
    AppendRow(output.out, angle, db);
    return true;
  };
  bool finite = true;
  for (long i = 0; finite; ++i) {
    const double angle = -90 + static_cast<double>(i) * *step;
    if (angle > 90 - 1e-9) break;
    finite = row(angle);
  }
  if (!finite || !row(90)) {
    output.out.clear();
    return Fail(output, kName,
                ProblemText(design::EstimateProblem{design::EstimateProblemKind::kNotComputable, {}, {}, {}, {}},
                            inputs),
                kUnusable);
  }
  return kDone;
}

}  // namespace parcyl::cli
