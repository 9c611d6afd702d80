// parcyl-calc pattern: the radiation pattern of one plane as CSV,
// angle_deg,level_db from -90 to 90 degrees.
#include <cmath>

#include "parcyl/design/estimates.h"
#include "parcyl/design/illumination.h"
#include "subcommands/number_text.h"
#include "subcommands/problem_text.h"
#include "subcommands/reflector_values.h"
#include "subcommands/subcommand_support.h"

namespace parcyl::cli {
namespace {

constexpr std::string_view kName = "pattern";
// 0.001 degree gives 180,001 rows, as many as anyone plots.
constexpr double kFinestStepDeg = 0.001;

void AppendRow(std::string& out, double angle_deg, double level_db) {
  out += FixedText(angle_deg, 3);
  out += ',';
  out += FixedText(level_db, 3);
  out += '\n';
}

}  // namespace

int PatternMain(const std::vector<std::string>& arguments, SubcommandOutput& output) {
  const auto args =
      StartSubcommand(arguments, {{}, {"--mark", "--edge-taper", "--plane", "--step"}}, kName, output);
  if (!args) return kUsageError;
  const std::string plane = args->Option("--plane").value_or("profile");
  if (plane != "profile" && plane != "width") {
    return Fail(output, kName, "--plane takes profile or width, not '" + plane + "'", kUsageError);
  }
  const auto taper = NumberOption(*args, "--edge-taper", 10, kName, output);
  const auto step = taper ? NumberOption(*args, "--step", 0.5, kName, output) : std::nullopt;
  if (!step) return kUnusable;
  if (!(*step >= kFinestStepDeg && *step <= 180)) {
    return Fail(output, kName, "the step --step = " + ShortestText(*step) + " deg is not between 0.001 and 180 deg",
                kUnusable);
  }
  const auto reflector = ReadReflector(args->values);
  if (const auto* message = std::get_if<std::string>(&reflector)) return Fail(output, kName, *message, kUnusable);
  const auto& in = std::get<design::ReflectorInputs>(reflector);

  const auto aperture =
      design::ProfilePlaneAperture({in.aperture_mm, in.width_mm, in.frequency_mhz, in.focal_length_mm, *taper});
  if (const auto* problem = std::get_if<design::EstimateProblem>(&aperture)) {
    return Fail(output, kName, ProblemText(*problem, *taper), kUnusable);
  }
  const double wavelength = design::WavelengthMm(in.frequency_mhz);
  output.out = "angle_deg,level_db\n";
  output.out.reserve(static_cast<std::size_t>(180 / *step + 2) * 20);
  const auto level = [&](double angle) {
    return plane == "width" ? design::UniformLinePowerDb(in.width_mm, wavelength, angle)
                            : design::PowerDb(std::get<design::LineAperture>(aperture), angle);
  };
  // Every multiple of the step from -90, and 90 itself as the last row.
  for (long i = 0;; ++i) {
    const double angle = -90 + static_cast<double>(i) * *step;
    if (angle > 90 - 1e-9) break;
    AppendRow(output.out, angle, level(angle));
  }
  AppendRow(output.out, 90, level(90));
  return kDone;
}

}  // namespace parcyl::cli
