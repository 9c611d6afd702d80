// parcyl-calc design: every figure of the reflector, its estimates by
// physical optics and its full-wave figures (--solver), of D W f or of a
// design file (--project).
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "parcyl/design/input_ranges.h"
#include "parcyl/design/estimates.h"
#include "parcyl/design/geometry.h"
#include "subcommands/design_fullwave_output.h"
#include "subcommands/figure_output.h"
#include "subcommands/fullwave_run.h"
#include "subcommands/number_text.h"
#include "subcommands/problem_text.h"
#include "subcommands/project_option.h"
#include "subcommands/reflector_values.h"
#include "subcommands/solver_choice.h"
#include "subcommands/subcommand_support.h"

namespace parcyl::cli {
namespace {

constexpr std::string_view kName = "design";

void AddGeometryJson(nlohmann::ordered_json& j, const design::ReflectorInputs& in,
                     const design::ReflectorFigures& figures) {
  j["aperture_mm"] = in.aperture_mm;
  j["width_mm"] = in.width_mm;
  j["frequency_mhz"] = in.frequency_mhz;
  j["wavelength_mm"] = figures.wavelength_mm;
  j["focal_length_mm"] = in.focal_length_mm;
  j["f_over_d"] = figures.focal_ratio;
  j["depth_mm"] = in.depth_mm;
  j["rim_angle_deg"] = figures.rim_angle_deg;
  j["focus_above_rim_mm"] = figures.focus_above_rim_mm;
  j["arc_width_mm"] = figures.developed_width_mm;
  j["sheet_area_m2"] = figures.sheet_area_m2;
  j["aperture_area_m2"] = figures.aperture_area_m2;
}

void AddEstimatesJson(nlohmann::ordered_json& j, double edge_taper_db, const design::DesignEstimates& e) {
  j["edge_taper_db"] = edge_taper_db;
  j["space_taper_db"] = e.feed.space_taper_db;
  j["feed_exponent"] = e.feed.feed_exponent;
  j["taper_efficiency"] = e.taper_efficiency;
  j["spillover_efficiency"] = e.spillover_efficiency;
  j["aperture_efficiency"] = e.aperture_efficiency;
  j["gain_dbi"] = e.gain_dbi;
  j["hpbw_profile_deg"] = NumberOrNull(e.profile_plane.half_power_width_deg);
  j["hpbw_width_deg"] = NumberOrNull(e.width_plane.half_power_width_deg);
  j["first_sidelobe_profile_db"] = NumberOrNull(e.profile_plane.first_sidelobe_db);
  j["first_sidelobe_width_db"] = NumberOrNull(e.width_plane.first_sidelobe_db);
  const char* const rms_keys[] = {"surface_rms_0_25db_mm", "surface_rms_0_5db_mm", "surface_rms_1db_mm",
                                  "surface_rms_3db_mm"};
  for (std::size_t i = 0; i < e.tolerance.allowed.size(); ++i) j[rms_keys[i]] = e.tolerance.allowed[i].rms_error_mm;
  j["mesh_opening_max_mm"] = e.tolerance.mesh_opening_mm;
}

std::string GeometryText(const design::ReflectorInputs& in, const design::ReflectorFigures& f) {
  std::string out;
  AppendFigureLine(out, "Aperture D", ShortestText(in.aperture_mm) + " mm");
  AppendFigureLine(out, "Width W", ShortestText(in.width_mm) + " mm");
  AppendFigureLine(out, "Frequency f", ShortestText(in.frequency_mhz) + " MHz");
  AppendFigureLine(out, "Wavelength", FixedText(f.wavelength_mm, 1) + " mm");
  AppendFigureLine(out, "Focal length F", FixedText(in.focal_length_mm, 1) + " mm (F/D " + FixedText(f.focal_ratio, 3) + ")");
  AppendFigureLine(out, "Depth H", FixedText(in.depth_mm, 1) + " mm");
  AppendFigureLine(out, "Rim angle", FixedText(f.rim_angle_deg, 1) + " deg");
  AppendFigureLine(out, "Focal line above the rim", FixedText(f.focus_above_rim_mm, 1) + " mm");
  AppendFigureLine(out, "Developed sheet width", FixedText(f.developed_width_mm, 1) + " mm");
  AppendFigureLine(out, "Flat sheet", FixedText(f.developed_width_mm, 1) + " x " + ShortestText(f.sheet_length_mm) + " mm, " +
                              FixedText(f.sheet_area_m2, 3) + " m2");
  AppendFigureLine(out, "Aperture area", FixedText(f.aperture_area_m2, 3) + " m2");
  return out;
}

std::string EstimatesText(double taper, const design::DesignEstimates& e) {
  std::string out;
  AppendFigureLine(out, "Edge taper", ShortestText(taper) + " dB (space taper " + FixedText(e.feed.space_taper_db, 2) +
                              " dB, feed cos^" + FixedText(e.feed.feed_exponent, 3) + ")");
  AppendFigureLine(out, "Taper efficiency", FixedText(e.taper_efficiency, 3));
  AppendFigureLine(out, "Spillover efficiency", FixedText(e.spillover_efficiency, 3));
  AppendFigureLine(out, "Aperture efficiency", FixedText(e.aperture_efficiency, 3));
  AppendFigureLine(out, "Gain", FixedText(e.gain_dbi, 1) + " dBi (an upper bound: no blockage, losses or surface errors)");
  AppendFigureLine(out, "Half-power width, profile", FixedOrNone(e.profile_plane.half_power_width_deg, 1, " deg"));
  AppendFigureLine(out, "Half-power width, width", FixedOrNone(e.width_plane.half_power_width_deg, 1, " deg"));
  AppendFigureLine(out, "First sidelobe, profile", FixedOrNone(e.profile_plane.first_sidelobe_db, 1, " dB"));
  AppendFigureLine(out, "First sidelobe, width", FixedOrNone(e.width_plane.first_sidelobe_db, 1, " dB"));
  for (const auto& allowed : e.tolerance.allowed) {
    AppendFigureLine(out, "Surface RMS for " + ShortestText(allowed.loss_db) + " dB", FixedText(allowed.rms_error_mm, 1) + " mm");
  }
  AppendFigureLine(out, "Mesh opening up to", FixedText(e.tolerance.mesh_opening_mm, 1) + " mm (rule of thumb: wavelength/10)");
  return out;
}

bool Finite(const design::ReflectorFigures& f) {
  for (const double value : {f.developed_width_mm, f.sheet_length_mm, f.sheet_area_m2, f.aperture_area_m2,
                             f.rim_angle_deg, f.focus_above_rim_mm, f.wavelength_mm, f.focal_ratio}) {
    if (!std::isfinite(value)) return false;
  }
  return true;
}

// The full-wave inputs and solve, when --solver asks for them.
struct FullWave {
  design::TroughFullWaveInputs inputs;
  FullWaveRun run;
};

std::string Json(Solver solver, const design::ReflectorInputs& in, const design::ReflectorFigures& f, double taper,
                 const std::optional<design::DesignEstimates>& po, const std::optional<FullWave>& full_wave) {
  nlohmann::ordered_json j;
  // --solver po writes the keys it wrote before there was a choice.
  if (RunsFullWave(solver)) j["solver"] = SolverWord(solver);
  AddGeometryJson(j, in, f);
  if (po) AddEstimatesJson(j, taper, *po);
  if (full_wave) j["full_wave"] = FullWaveJson(full_wave->run, full_wave->inputs);
  return j.dump(2) + "\n";
}

std::string Text(const design::ReflectorInputs& in, const design::ReflectorFigures& f, double taper,
                 const std::optional<design::DesignEstimates>& po, const std::optional<FullWave>& full_wave) {
  std::string out = GeometryText(in, f);
  if (po) out += EstimatesText(taper, *po);
  if (full_wave) out += FullWaveText(full_wave->run, full_wave->inputs, po ? &*po : nullptr);
  return out;
}

}  // namespace

int DesignMain(const std::vector<std::string>& arguments, SubcommandOutput& output) {
  const auto args = StartSubcommand(arguments, kName, output);
  if (!args) return kUsageError;
  const auto solver = ReadSolver(*args);
  if (const auto* refusal = std::get_if<OptionRefusal>(&solver)) {
    return Fail(output, kName, refusal->message, refusal->status);
  }
  const auto project = ReadProjectOption(*args, RunNeeded::kYes);
  if (const auto* message = std::get_if<std::string>(&project)) return Fail(output, kName, *message, kUnusable);
  const auto& design_file = std::get<std::optional<ProjectFile>>(project);
  const project::DesignInputs settings = FallbackSettings(design_file);
  const auto taper = NumberOption(*args, kEdgeTaperOption, kName, output, settings.feed.edge_taper_db);
  if (!taper) return kUnusable;
  const auto reflector = ReadReflector(*args, design_file);
  if (const auto* message = std::get_if<std::string>(&reflector)) return Fail(output, kName, *message, kUnusable);
  const auto& in = std::get<design::ReflectorInputs>(reflector);
  const auto figures = design::ComputeFigures(in);
  if (const auto* problem = std::get_if<design::GeometryProblem>(&figures)) {
    return Fail(output, kName, ProblemText(*problem), kUnusable);
  }
  std::optional<design::TroughFullWaveInputs> trough;
  if (RunsFullWave(std::get<Solver>(solver))) {
    auto read = ReadTroughInputs(*args, in);
    if (const auto* refusal = std::get_if<OptionRefusal>(&read)) {
      return Fail(output, kName, refusal->message, refusal->status);
    }
    trough = std::get<design::TroughFullWaveInputs>(read);
  }
  const design::EstimateInputs inputs{in.aperture_mm, in.width_mm, in.frequency_mhz, in.focal_length_mm, *taper};
  std::optional<design::DesignEstimates> po;
  if (RunsPhysicalOptics(std::get<Solver>(solver))) {
    auto estimates = design::EstimateDesign(inputs);
    if (const auto* problem = std::get_if<design::EstimateProblem>(&estimates)) {
      return Fail(output, kName, ProblemText(*problem, inputs), kUnusable);
    }
    po = std::get<design::DesignEstimates>(std::move(estimates));
  }
  const auto& f = std::get<design::ReflectorFigures>(figures);
  if (!Finite(f)) {
    return Fail(output, kName,
                ProblemText(design::EstimateProblem{design::EstimateProblemKind::kNotComputable, {}, {}, {}, {}},
                            inputs),
                kUnusable);
  }
  std::optional<FullWave> full_wave;
  if (trough) {
    auto run = RunFullWave(*trough, args->Has(kConvergenceOption.name));
    if (const auto* message = std::get_if<std::string>(&run)) return Fail(output, kName, *message, kUnusable);
    full_wave = FullWave{*trough, std::get<FullWaveRun>(std::move(run))};
  }
  output.out = args->Has("--json") ? Json(std::get<Solver>(solver), in, f, *taper, po, full_wave)
                                   : Text(in, f, *taper, po, full_wave);
  return kDone;
}

}  // namespace parcyl::cli
