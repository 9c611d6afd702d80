// parcyl-calc design: every figure of the reflector and its estimates, of
// D W f or of a design file (--project).
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "parcyl/design/input_ranges.h"
#include "parcyl/design/estimates.h"
#include "parcyl/design/geometry.h"
#include "subcommands/number_text.h"
#include "subcommands/problem_text.h"
#include "subcommands/project_option.h"
#include "subcommands/reflector_values.h"
#include "subcommands/subcommand_support.h"

namespace parcyl::cli {
namespace {

constexpr std::string_view kName = "design";

nlohmann::ordered_json OrNull(const std::optional<double>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json Json(const design::ReflectorInputs& in, const design::ReflectorFigures& figures,
                            double edge_taper_db, const design::DesignEstimates& e) {
  nlohmann::ordered_json j;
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
  j["edge_taper_db"] = edge_taper_db;
  j["space_taper_db"] = e.feed.space_taper_db;
  j["feed_exponent"] = e.feed.feed_exponent;
  j["taper_efficiency"] = e.taper_efficiency;
  j["spillover_efficiency"] = e.spillover_efficiency;
  j["aperture_efficiency"] = e.aperture_efficiency;
  j["gain_dbi"] = e.gain_dbi;
  j["hpbw_profile_deg"] = OrNull(e.profile_plane.half_power_width_deg);
  j["hpbw_width_deg"] = OrNull(e.width_plane.half_power_width_deg);
  j["first_sidelobe_profile_db"] = OrNull(e.profile_plane.first_sidelobe_db);
  j["first_sidelobe_width_db"] = OrNull(e.width_plane.first_sidelobe_db);
  const char* const rms_keys[] = {"surface_rms_0_25db_mm", "surface_rms_0_5db_mm", "surface_rms_1db_mm",
                                  "surface_rms_3db_mm"};
  for (std::size_t i = 0; i < e.tolerance.allowed.size(); ++i) j[rms_keys[i]] = e.tolerance.allowed[i].rms_error_mm;
  j["mesh_opening_max_mm"] = e.tolerance.mesh_opening_mm;
  return j;
}

void Line(std::string& out, std::string_view what, const std::string& value) {
  out += what;
  out.append(what.size() < 30 ? 30 - what.size() : 1, ' ');
  out += value;
  out += '\n';
}

std::string OrNone(const std::optional<double>& value, int decimals, std::string_view unit) {
  return value ? FixedText(*value, decimals) + std::string(unit) : "none";
}

std::string Text(const design::ReflectorInputs& in, const design::ReflectorFigures& f, double taper,
                 const design::DesignEstimates& e) {
  std::string out;
  Line(out, "Aperture D", ShortestText(in.aperture_mm) + " mm");
  Line(out, "Width W", ShortestText(in.width_mm) + " mm");
  Line(out, "Frequency f", ShortestText(in.frequency_mhz) + " MHz");
  Line(out, "Wavelength", FixedText(f.wavelength_mm, 1) + " mm");
  Line(out, "Focal length F", FixedText(in.focal_length_mm, 1) + " mm (F/D " + FixedText(f.focal_ratio, 3) + ")");
  Line(out, "Depth H", FixedText(in.depth_mm, 1) + " mm");
  Line(out, "Rim angle", FixedText(f.rim_angle_deg, 1) + " deg");
  Line(out, "Focal line above the rim", FixedText(f.focus_above_rim_mm, 1) + " mm");
  Line(out, "Developed sheet width", FixedText(f.developed_width_mm, 1) + " mm");
  Line(out, "Flat sheet", FixedText(f.developed_width_mm, 1) + " x " + ShortestText(f.sheet_length_mm) + " mm, " +
                              FixedText(f.sheet_area_m2, 3) + " m2");
  Line(out, "Aperture area", FixedText(f.aperture_area_m2, 3) + " m2");
  Line(out, "Edge taper", ShortestText(taper) + " dB (space taper " + FixedText(e.feed.space_taper_db, 2) +
                              " dB, feed cos^" + FixedText(e.feed.feed_exponent, 3) + ")");
  Line(out, "Taper efficiency", FixedText(e.taper_efficiency, 3));
  Line(out, "Spillover efficiency", FixedText(e.spillover_efficiency, 3));
  Line(out, "Aperture efficiency", FixedText(e.aperture_efficiency, 3));
  Line(out, "Gain", FixedText(e.gain_dbi, 1) + " dBi (an upper bound: no blockage, losses or surface errors)");
  Line(out, "Half-power width, profile", OrNone(e.profile_plane.half_power_width_deg, 1, " deg"));
  Line(out, "Half-power width, width", OrNone(e.width_plane.half_power_width_deg, 1, " deg"));
  Line(out, "First sidelobe, profile", OrNone(e.profile_plane.first_sidelobe_db, 1, " dB"));
  Line(out, "First sidelobe, width", OrNone(e.width_plane.first_sidelobe_db, 1, " dB"));
  for (const auto& allowed : e.tolerance.allowed) {
    Line(out, "Surface RMS for " + ShortestText(allowed.loss_db) + " dB", FixedText(allowed.rms_error_mm, 1) + " mm");
  }
  Line(out, "Mesh opening up to", FixedText(e.tolerance.mesh_opening_mm, 1) + " mm (rule of thumb: wavelength/10)");
  return out;
}

bool Finite(const design::ReflectorFigures& f) {
  for (const double value : {f.developed_width_mm, f.sheet_length_mm, f.sheet_area_m2, f.aperture_area_m2,
                             f.rim_angle_deg, f.focus_above_rim_mm, f.wavelength_mm, f.focal_ratio}) {
    if (!std::isfinite(value)) return false;
  }
  return true;
}

}  // namespace

int DesignMain(const std::vector<std::string>& arguments, SubcommandOutput& output) {
  const auto args = StartSubcommand(arguments, kName, output);
  if (!args) return kUsageError;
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
  const design::EstimateInputs inputs{in.aperture_mm, in.width_mm, in.frequency_mhz, in.focal_length_mm, *taper};
  const auto estimates = design::EstimateDesign(inputs);
  if (const auto* problem = std::get_if<design::EstimateProblem>(&estimates)) {
    return Fail(output, kName, ProblemText(*problem, inputs), kUnusable);
  }
  const auto& f = std::get<design::ReflectorFigures>(figures);
  const auto& e = std::get<design::DesignEstimates>(estimates);
  if (!Finite(f)) {
    return Fail(output, kName,
                ProblemText(design::EstimateProblem{design::EstimateProblemKind::kNotComputable, {}, {}, {}, {}},
                            inputs),
                kUnusable);
  }
  output.out = args->Has("--json") ? Json(in, f, *taper, e).dump(2) + "\n" : Text(in, f, *taper, e);
  return kDone;
}

}  // namespace parcyl::cli
