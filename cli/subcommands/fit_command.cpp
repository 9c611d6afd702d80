// parcyl-calc fit: the parabola that fits depths measured under a
// straightedge, read from a file or standard input by the reader of
// measured data (design/measured_data.h), or kept in a design file
// (--project), whose run gives the frequency and the chosen focal length
// to set the fit against, and whose feed left where the design puts it
// loses the defocus of feed_figures.h.
#include <cmath>
#include <nlohmann/json.hpp>

#include "parcyl/design/illumination.h"
#include "parcyl/design/input_ranges.h"
#include "parcyl/design/reflector_fit.h"
#include "parcyl/project/feed_figures.h"
#include "subcommands/figure_output.h"
#include "subcommands/number_text.h"
#include "subcommands/points_file.h"
#include "subcommands/problem_text.h"
#include "subcommands/project_option.h"
#include "subcommands/reflector_values.h"
#include "subcommands/subcommand_support.h"

namespace parcyl::cli {
namespace {

// Passed to StartSubcommand and to every Fail so that messages name this subcommand.
constexpr std::string_view kName = "fit";

// The frequency, or why it is refused: its text as given when the number
// is beyond a double ("1e4000").
std::optional<std::string> FrequencyProblem(double frequency, const std::string& text) {
  const std::string value =
      "the frequency --frequency = " + (std::isfinite(frequency) ? ShortestText(frequency) : text);
  // NaN is caught first; !(frequency > 0) then catches zero and negatives, and +infinity passes
  // both and is refused by the largest bound, printed as its text.
  if (std::isnan(frequency)) return value + " is not a number";
  if (!(frequency > 0)) return value + " MHz is not above 0";
  if (frequency < design::kMinFrequencyMhz) {
    return value + " MHz is below the smallest, " + ShortestText(design::kMinFrequencyMhz) + " MHz";
  }
  if (frequency > design::kMaxFrequencyMhz) {
    return value + " MHz is above the largest, " + ShortestText(design::kMaxFrequencyMhz) + " MHz";
  }
  return std::nullopt;
}

std::string RuzeLine(const design::ReflectorFit& fit, double frequency_mhz) {
  // The literal label is padded to the same 30 columns as the other figure lines; this is reached
  // only when ruze_loss_db holds a value.
  std::string line = "Ruze loss                     " + FixedText(*fit.ruze_loss_db, 2) + " dB";
  if (!fit.ruze_rule_holds) {
    // Needed only for the sentence, to show the lambda/10 bound in millimetres.
    const double wavelength = design::WavelengthMm(frequency_mhz);
    line += " (the rule no longer holds: the RMS half-path error " + FixedText(fit.half_path_rms_mm, 2) +
            " mm is above lambda/10 = " + FixedText(design::kRuzeLargestErrorInWavelengths * wavelength, 2) + " mm)";
  }
  return line + "\n";
}

// The design file's feed where the design puts it, on the fitted
// reflector (feed_figures.h): none without a design file's run; a
// refusal of physical optics as nullopt inside.
using Defocus = std::optional<std::optional<double>>;

std::string Text(const design::ReflectorFit& fit, std::size_t points, const design::FitOptions& options,
                 const Defocus& defocus) {
  std::string out;
  out += "Points                        " + std::to_string(points) + "\n";
  out += "Focal length F                " + FixedText(fit.focal_length_mm, 1) + " mm\n";
  out += "Vertex position               " + FixedText(fit.vertex_position_mm, 1) + " mm along the straightedge\n";
  out += "Vertex depth                  " + FixedText(fit.vertex_depth_mm, 1) + " mm\n";
  out += "RMS deviation                 " + FixedText(fit.rms_deviation_mm, 2) + " mm\n";
  out += "Largest deviation             " + FixedText(fit.largest_deviation_mm, 2) + " mm at " +
         ShortestText(fit.largest_deviation_position_mm) + " mm (point " +
         std::to_string(fit.largest_deviation_point + 1) + ")\n";
  if (fit.ruze_loss_db) out += RuzeLine(fit, *options.frequency_mhz);
  if (fit.focal_length_error_mm) {
    const double shift = *fit.focal_length_error_mm;
    out += "Design focal length           " + FixedText(*options.design_focal_length_mm, 1) + " mm; the fitted F is " +
           FixedText(std::fabs(shift), 1) + " mm " + (shift >= 0 ? "longer" : "shorter") + "\n";
  }
  out += "Feed                          on the axis, " + FixedText(fit.focal_length_mm, 1) +
         " mm above the fitted vertex\n";
  // The outer optional is set only when there are design inputs; the inner one holds a loss only
  // when physical optics gave a number.
  if (defocus) {
    out += "Feed as designed              " +
           (*defocus ? FixedText(**defocus, 2) + " dB below the gain on the fitted focal line (axial defocus, physical "
                                                 "optics of the design file's feed)"
                     : std::string("no estimate: physical optics refuses the feed this far from the fitted focus")) +
           "\n";
  }
  return out;
}

nlohmann::ordered_json Json(const design::ReflectorFit& fit, std::size_t points, const Defocus& defocus) {
  // ordered_json keeps keys in the order written; the Ruze keys appear only with a loss, and
  // defocus_loss_db is null when physical optics refused but absent without design inputs.
  nlohmann::ordered_json j;
  j["points"] = points;
  j["focal_length_mm"] = fit.focal_length_mm;
  j["vertex_position_mm"] = fit.vertex_position_mm;
  j["vertex_depth_mm"] = fit.vertex_depth_mm;
  j["rms_deviation_mm"] = fit.rms_deviation_mm;
  j["max_deviation_mm"] = fit.largest_deviation_mm;
  j["max_deviation_position_mm"] = fit.largest_deviation_position_mm;
  if (fit.ruze_loss_db) {
    j["ruze_loss_db"] = *fit.ruze_loss_db;
    j["ruze_rule_holds"] = fit.ruze_rule_holds;
  }
  if (fit.focal_length_error_mm) j["focal_length_error_mm"] = *fit.focal_length_error_mm;
  if (defocus) j["defocus_loss_db"] = NumberOrNull(*defocus);
  return j;
}

// The design's focal length to set the fit against, or why it is refused.
std::optional<std::string> FocalLengthProblem(double focal_length_mm) {
  const std::string value = "--focal-length = " + ShortestText(focal_length_mm) + " mm";
  // The finiteness check comes first so NaN or infinity never reaches the printed value; the
  // negated range test would also refuse NaN.
  if (!std::isfinite(focal_length_mm)) return "--focal-length is not a finite number";
  if (!(focal_length_mm >= design::kMinFocalLengthMm && focal_length_mm <= design::kMaxFocalLengthMm)) {
    return value + " is not between " + ShortestText(design::kMinFocalLengthMm) + " and " +
           ShortestText(design::kMaxFocalLengthMm) + " mm";
  }
  return std::nullopt;
}

}  // namespace

int FitMain(const std::vector<std::string>& arguments, SubcommandOutput& output) {
  const auto args = StartSubcommand(arguments, kName, output);
  if (!args) return kUsageError;
  // The fit needs no run; a design file without one only lends its measured points.
  const auto project = ReadProjectOption(*args, RunNeeded::kNo);
  if (const auto* message = std::get_if<std::string>(&project)) return Fail(output, kName, *message, kUnusable);
  const auto& design_file = std::get<std::optional<ProjectFile>>(project);
  design::FitOptions options;
  std::optional<project::DesignInputs> design;
  // Only a file with a run supplies the frequency and design focal length and keeps its inputs for
  // the defocus estimate.
  if (design_file && design_file->file.has_run) {
    // The file's run and focal choice, checked as design checks them.
    const auto chosen = ReadReflector(SubcommandArguments{}, design_file);
    if (const auto* message = std::get_if<std::string>(&chosen)) return Fail(output, kName, *message, kUnusable);
    options.frequency_mhz = std::get<design::ReflectorInputs>(chosen).frequency_mhz;
    options.design_focal_length_mm = std::get<design::ReflectorInputs>(chosen).focal_length_mm;
    design = design_file->file.inputs;
  }
  // Read after the file, so --frequency overrides the run's frequency, and it is also written into
  // `design` so the defocus estimate uses the same frequency.
  if (const auto text = args->Option("--frequency")) {
    const auto read = ReadNumberOption(*args, kFrequencyOption);
    if (const auto* message = std::get_if<std::string>(&read)) return Fail(output, kName, *message, kUnusable);
    const auto& frequency = std::get<std::optional<double>>(read);
    if (const auto problem = FrequencyProblem(*frequency, *text)) return Fail(output, kName, *problem, kUnusable);
    options.frequency_mhz = *frequency;
    if (design) design->run.frequency_mhz = *frequency;
  }
  // Likewise overrides the file's focal choice, setting the design to focal-length mode at the
  // given value.
  if (args->Option(kFitFocalLengthOption.name)) {
    const auto read = ReadNumberOption(*args, kFitFocalLengthOption);
    if (const auto* message = std::get_if<std::string>(&read)) return Fail(output, kName, *message, kUnusable);
    const double focal_length = *std::get<std::optional<double>>(read);
    if (const auto problem = FocalLengthProblem(focal_length)) return Fail(output, kName, *problem, kUnusable);
    options.design_focal_length_mm = focal_length;
    if (design) design->focal = {project::FocalMode::kFocalLength, focal_length};
  }
  // `read_points` owns points read from a file and `points` is a span over either it or the design
  // file's points, so `read_points` must outlive every use of `points`.
  std::vector<design::DepthPoint> read_points;
  std::span<const design::DepthPoint> points;
  // A FILE argument wins over the design file's points; with neither a design file nor an
  // argument, "-" reads standard input.
  if (design_file && args->values.empty()) {
    points = *design_file->file.inputs.points;
    if (points.empty()) {
      return Fail(output, kName,
                  "the design file '" + design_file->path +
                      "' holds no measured points; give them as FILE, or - for standard input",
                  kUnusable);
    }
  } else {
    auto read = ReadPointsFile(args->values.empty() ? "-" : args->values[0], kName);
    if (const auto* message = std::get_if<std::string>(&read)) return Fail(output, kName, *message, kUnusable);
    read_points = std::get<std::vector<design::DepthPoint>>(std::move(read));
    points = read_points;
  }
  const auto fit = design::FitReflector(points, options);
  if (const auto* error = std::get_if<design::FitError>(&fit)) {
    return Fail(output, kName, ProblemText(*error), kUnusable);
  }
  const auto& f = std::get<design::ReflectorFit>(fit);
  // Left empty without design inputs, so neither output writes a defocus figure.
  Defocus defocus;
  if (design) {
    const auto loss = project::DefocusLossDb(*design, f.focal_length_mm);
    // Any result of DefocusLossDb other than a double becomes the inner nullopt, written as "no
    // estimate" or null.
    defocus = std::holds_alternative<double>(loss) ? std::optional<double>(std::get<double>(loss)) : std::nullopt;
  }
  // --json chooses between the two renderings of the same fit, point count and defocus.
  output.out = args->Has("--json") ? Json(f, points.size(), defocus).dump(2) + "\n"
                                   : Text(f, points.size(), options, defocus);
  return kDone;
}

}  // namespace parcyl::cli
