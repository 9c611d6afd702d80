// parcyl-calc pattern: the radiation pattern of one plane as CSV, of D W f
// or of a design file (--project). Physical optics (--solver po, the
// default): angle_deg,level_db from -90 to 90 degrees, the aperture field
// of the profile plane or the uniform line of the width plane. Full wave:
// angle_deg,level_db around the whole circle, -180 to 180, the profile
// plane only; both: angle_deg,po_db,full_wave_db around the circle, PO's
// cell empty behind the aperture plane (|angle| > 90), where its model
// has nothing.
#include <cmath>
#include <optional>

#include "parcyl/design/estimates.h"
#include "parcyl/design/illumination.h"
#include "parcyl/design/input_ranges.h"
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

void AppendRow(std::string& out, double angle_deg, double level_db) {
  out += FixedText(angle_deg, 3);
  out += ',';
  out += FixedText(level_db, 3);
  out += '\n';
}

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
  if (plane == "width" && RunsFullWave(solver)) {
    return Fail(output, kName,
                "--plane width is the uniform line of length W whatever the model, and the full-wave model solves "
                "the profile plane: give --plane width with --solver po",
                kUsageError);
  }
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

  std::optional<design::TroughFullWaveInputs> trough;
  if (RunsFullWave(solver)) {
    auto read = ReadTroughInputs(*args, in);
    if (const auto* refusal = std::get_if<OptionRefusal>(&read)) {
      return Fail(output, kName, refusal->message, refusal->status);
    }
    trough = std::get<design::TroughFullWaveInputs>(read);
  }
  const design::EstimateInputs inputs{in.aperture_mm, in.width_mm, in.frequency_mhz, in.focal_length_mm, *taper};
  std::optional<design::LineAperture> aperture;
  if (RunsPhysicalOptics(solver)) {
    auto computed = design::ProfilePlaneAperture(inputs);
    if (const auto* problem = std::get_if<design::EstimateProblem>(&computed)) {
      return Fail(output, kName, ProblemText(*problem, inputs), kUnusable);
    }
    aperture = std::get<design::LineAperture>(std::move(computed));
  }
  std::optional<FullWaveRun> full_wave;
  if (trough) {
    auto run = RunFullWave(*trough, false);
    if (const auto* message = std::get_if<std::string>(&run)) return Fail(output, kName, *message, kUnusable);
    full_wave = std::get<FullWaveRun>(std::move(run));
  }

  const double wavelength = design::WavelengthMm(in.frequency_mhz);
  const auto po_level = [&](double angle) {
    return plane == "width" ? design::UniformLinePowerDb(in.width_mm, wavelength, angle)
                            : design::PowerDb(*aperture, angle);
  };
  // A level that is no finite number ends the run with nothing printed,
  // naming the model that gave it.
  std::optional<std::string> not_finite;
  const auto po_db = [&](double angle) {
    const double db = po_level(angle);
    if (!std::isfinite(db)) {
      not_finite = ProblemText(
          design::EstimateProblem{design::EstimateProblemKind::kNotComputable, {}, {}, {}, {}}, inputs);
    }
    return db;
  };
  const auto full_wave_db = [&](double angle) {
    const double db = FullWaveLevelDb(full_wave->result, angle);
    if (!std::isfinite(db)) {
      not_finite = ProblemText(design::FullWaveProblem{design::FullWaveProblemKind::kNotComputable}, *trough);
    }
    return db;
  };
  if (solver == Solver::kPhysicalOptics) {
    output.out = "angle_deg,level_db\n";
    output.out.reserve(static_cast<std::size_t>(180 / *step + 2) * 20);
    EveryStep(-90, 90, *step, [&](double angle) {
      const double db = po_db(angle);
      if (!not_finite) AppendRow(output.out, angle, db);
      return !not_finite;
    });
  } else if (solver == Solver::kFullWave) {
    output.out = "angle_deg,level_db\n";
    output.out.reserve(static_cast<std::size_t>(360 / *step + 2) * 20);
    EveryStep(-180, 180, *step, [&](double angle) {
      const double db = full_wave_db(angle);
      if (!not_finite) output.out += FixedText(angle, 3) + ',' + FixedText(db, 3) + '\n';
      return !not_finite;
    });
  } else {
    output.out = "angle_deg,po_db,full_wave_db\n";
    output.out.reserve(static_cast<std::size_t>(360 / *step + 2) * 28);
    EveryStep(-180, 180, *step, [&](double angle) {
      const bool in_front = std::abs(angle) <= 90;
      const std::string po_cell = in_front ? FixedText(po_db(angle), 3) : "";
      const double db = full_wave_db(angle);
      if (!not_finite) output.out += FixedText(angle, 3) + ',' + po_cell + ',' + FixedText(db, 3) + '\n';
      return !not_finite;
    });
  }
  if (not_finite) {
    output.out.clear();
    return Fail(output, kName, *not_finite, kUnusable);
  }
  return kDone;
}

}  // namespace parcyl::cli
