// parcyl-calc pattern: the radiation pattern of one plane as CSV, of D W f
// or of a design file (--project), with the chosen feed (feed_options.h).
// Physical optics (--solver po, the default): angle_deg,level_db from -90
// to 90 degrees, or with --full-circle from -180 to 180: the profile plane
// by physical optics of the trough and its feed (trough_po.h), the cos-q
// reference by its aperture model within ±90° (physical optics on the
// circle); the width plane the uniform line of length W. Full wave:
// angle_deg,level_db around the whole circle, the profile plane only;
// both: angle_deg,po_db,full_wave_db around the circle, PO's cell empty
// where the cos-q aperture model has nothing (|angle| > 90).
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "parcyl/design/estimates.h"
#include "parcyl/design/illumination.h"
#include "parcyl/design/input_ranges.h"
#include "parcyl/project/feed_figures.h"
#include "subcommands/feed_options.h"
#include "subcommands/feed_problem_text.h"
#include "subcommands/fullwave_run.h"
#include "subcommands/number_text.h"
#include "subcommands/problem_text.h"
#include "subcommands/project_option.h"
#include "subcommands/reflector_values.h"
#include "subcommands/solver_choice.h"
#include "subcommands/subcommand_support.h"

namespace parcyl::cli {
namespace {

constexpr std::string_view kName = "pattern";

// The full-wave pattern at `angle_deg` in dB against its peak: linear
// between the points of the result's even grid, which starts at -180 and
// wraps around (180 is -180).
double FullWaveLevelDb(const design::FullWaveResult& result, double angle_deg) {
  const std::vector<design::PatternPoint>& grid = result.pattern;
  const double step = 360.0 / static_cast<double>(grid.size());
  const double at = (angle_deg - grid.front().angle_deg) / step;
  const double below = std::floor(at);
  const auto i = static_cast<std::size_t>(below) % grid.size();
  const double next = grid[(i + 1) % grid.size()].directivity_db;
  return grid[i].directivity_db + (at - below) * (next - grid[i].directivity_db) - result.peak_directivity_db;
}

// Every multiple of the step from `from`, and `to` itself as the last row,
// until `row` gives false.
template <typename Row>
void EveryStep(double from, double to, double step, Row row) {
  for (long i = 0;; ++i) {
    const double angle = from + static_cast<double>(i) * step;
    if (angle > to - 1e-9) break;
    if (!row(angle)) return;
  }
  row(to);
}

// The profile plane's physical-optics levels at `angles`: the aperture
// model of the cos-q reference within ±90°, or physical optics of the
// trough with its feed (trough_po.h) for every other feed and for the
// full circle; or why not.
std::variant<std::vector<double>, std::string> ProfileLevels(const project::DesignInputs& design, bool aperture_model,
                                                             const std::vector<double>& angles,
                                                             const design::EstimateInputs& taper_inputs) {
  std::vector<double> levels;
  levels.reserve(angles.size());
  if (aperture_model) {
    auto computed = design::ProfilePlaneAperture(taper_inputs);
    if (const auto* problem = std::get_if<design::EstimateProblem>(&computed)) {
      return ProblemText(*problem, taper_inputs);
    }
    const auto& aperture = std::get<design::LineAperture>(computed);
    for (const double angle : angles) levels.push_back(design::PowerDb(aperture, angle));
    return levels;
  }
  auto figures = project::ComputeFeedFigures(design);
  if (const auto* problem = std::get_if<project::FeedFiguresProblem>(&figures)) {
    return ProblemText(*problem, taper_inputs);
  }
  const auto& feed = std::get<project::FeedFigures>(figures);
  auto computed = design::TroughPoLevelsDb(project::PoInputsOf(design), feed.pattern, feed.po, angles);
  if (const auto* problem = std::get_if<design::TroughPoProblem>(&computed)) return ProblemText(*problem);
  return std::get<std::vector<double>>(std::move(computed));
}

}  // namespace

int PatternMain(const std::vector<std::string>& arguments, SubcommandOutput& output) {
  const auto args = StartSubcommand(arguments, kName, output);
  if (!args) return kUsageError;
  const auto read_solver = ReadSolver(*args);
  if (const auto* refusal = std::get_if<OptionRefusal>(&read_solver)) {
    return Fail(output, kName, refusal->message, refusal->status);
  }
  const Solver solver = std::get<Solver>(read_solver);
  const std::string plane = args->Option(kPlaneOption.name).value_or(std::string(kPlaneOption.default_word));
  const bool full_circle = args->Has(kFullCircleOption.name);
  if (plane == "width" && RunsFullWave(solver)) {
    return Fail(output, kName,
                "--plane width is the uniform line of length W whatever the model, and the full-wave model solves "
                "the profile plane: give --plane width with --solver po",
                kUsageError);
  }
  if (plane == "width" && full_circle) {
    return Fail(output, kName,
                "--full-circle is of the profile plane; the width plane is the uniform line of length W, from -90 "
                "to 90 deg",
                kUsageError);
  }
  const auto project = ReadProjectOption(*args, RunNeeded::kYes);
  if (const auto* message = std::get_if<std::string>(&project)) return Fail(output, kName, *message, kUnusable);
  const auto& design_file = std::get<std::optional<ProjectFile>>(project);
  const auto step = NumberOption(*args, kPatternStepOption, kName, output, design::kDefaultPatternStepDeg);
  if (!step) return kUnusable;
  if (!(*step >= design::kFinestPatternStepDeg && *step <= design::kCoarsestPatternStepDeg)) {
    return Fail(output, kName,
                "the step --step = " + ShortestText(*step) + " deg is not between " +
                    ShortestText(design::kFinestPatternStepDeg) + " and " +
                    ShortestText(design::kCoarsestPatternStepDeg) + " deg",
                kUnusable);
  }
  const auto with_feed = ReadDesignWithFeed(*args, design_file, solver, false);
  if (const auto* refusal = std::get_if<OptionRefusal>(&with_feed)) {
    return Fail(output, kName, refusal->message, refusal->status);
  }
  const auto& design = std::get<project::DesignInputs>(with_feed);
  const design::ReflectorInputs in = project::ChosenReflector(design);
  const design::EstimateInputs taper_inputs{in.aperture_mm, in.width_mm, in.frequency_mhz, in.focal_length_mm,
                                            design.feed.edge_taper_db};

  std::optional<design::TroughFullWaveInputs> trough;
  if (RunsFullWave(solver)) {
    auto read = ReadTroughInputs(*args, in, design.feed);
    if (const auto* refusal = std::get_if<OptionRefusal>(&read)) {
      return Fail(output, kName, refusal->message, refusal->status);
    }
    trough = std::get<design::TroughFullWaveInputs>(read);
  }
  // The rows' angles: the front half-plane for physical optics alone, the
  // circle with full wave or --full-circle.
  const bool circle = full_circle || RunsFullWave(solver);
  std::vector<double> angles;
  EveryStep(circle ? -180 : -90, circle ? 180 : 90, *step, [&](double angle) {
    angles.push_back(angle);
    return true;
  });
  // The cos-q reference keeps the aperture model within ±90°, which means
  // nothing behind: with the circle it takes physical optics, unless full
  // wave sets the circle (then its cells behind stay empty, as before).
  const bool aperture_model = design.feed.model == project::FeedModel::kCosQ && !full_circle;
  std::vector<double> po_levels;
  if (RunsPhysicalOptics(solver)) {
    std::vector<double> po_angles;
    for (const double angle : angles) {
      if (!aperture_model || std::abs(angle) <= 90) po_angles.push_back(angle);
    }
    if (plane == "width") {
      const double wavelength = design::WavelengthMm(in.frequency_mhz);
      for (const double angle : po_angles) po_levels.push_back(design::UniformLinePowerDb(in.width_mm, wavelength, angle));
    } else {
      auto levels = ProfileLevels(design, aperture_model, po_angles, taper_inputs);
      if (const auto* message = std::get_if<std::string>(&levels)) return Fail(output, kName, *message, kUnusable);
      po_levels = std::get<std::vector<double>>(std::move(levels));
    }
    for (const double db : po_levels) {
      if (!std::isfinite(db)) {
        return Fail(output, kName,
                    ProblemText(design::EstimateProblem{design::EstimateProblemKind::kNotComputable, {}, {}, {}, {}},
                                taper_inputs),
                    kUnusable);
      }
    }
  }
  std::optional<FullWaveRun> full_wave;
  if (trough) {
    auto run = RunFullWave(*trough, false);
    if (const auto* message = std::get_if<std::string>(&run)) return Fail(output, kName, *message, kUnusable);
    full_wave = std::get<FullWaveRun>(std::move(run));
  }

  // The rows; a physical-optics cell is empty where its model has nothing.
  std::string out = solver == Solver::kBoth ? "angle_deg,po_db,full_wave_db\n" : "angle_deg,level_db\n";
  out.reserve(angles.size() * 28);
  std::size_t next_po = 0;
  for (const double angle : angles) {
    out += FixedText(angle, 3);
    if (RunsPhysicalOptics(solver)) {
      out += ',';
      if (!aperture_model || std::abs(angle) <= 90) out += FixedText(po_levels[next_po++], 3);
    }
    if (full_wave) {
      const double db = FullWaveLevelDb(full_wave->result, angle);
      if (!std::isfinite(db)) {
        return Fail(output, kName,
                    ProblemText(design::FullWaveProblem{design::FullWaveProblemKind::kNotComputable}, *trough),
                    kUnusable);
      }
      out += ',' + FixedText(db, 3);
    }
    out += '\n';
  }
  output.out = std::move(out);
  return kDone;
}

}  // namespace parcyl::cli
