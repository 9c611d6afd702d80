// parcyl-calc design: every figure of the reflector, its estimates with
// the chosen feed (project/feed_estimates.h) and its full-wave figures
// (--solver), of D W f or of a design file (--project).
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "parcyl/design/beam_difference.h"
#include "parcyl/design/estimates.h"
#include "parcyl/design/geometry.h"
#include "parcyl/project/crossed_feed.h"
#include "parcyl/project/feed_estimates.h"
#include "subcommands/design_crossed_output.h"
#include "subcommands/design_fullwave_output.h"
#include "subcommands/feed_options.h"
#include "subcommands/feed_problem_text.h"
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

// The subcommand's name, used by StartSubcommand and in every Fail message.
constexpr std::string_view kName = "design";

// An ordered_json keeps keys in the order they are assigned, so this order is the order of the
// keys in the output. The measures given on input come from `in`, and the derived ones come from
// `figures`.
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

// The feed's own words and sizes, null where another model has none.
void AddFeedJson(nlohmann::ordered_json& j, const project::DesignInputs& design, const project::FeedEstimates& e) {
  const project::FeedSettings& settings = design.feed;
  // get_if gives null unless the feed variant holds that alternative, so at most one of screen,
  // corner and slot is non-null.
  const auto* screen = std::get_if<design::ScreenFeed>(&e.feed.feed);
  const auto* corner = std::get_if<design::CornerFeed>(&e.feed.feed);
  // When `has` is false, the key holds null whatever value is passed in.
  const auto number_or_null = [](bool has, double value) {
    return has ? nlohmann::ordered_json(value) : nlohmann::ordered_json(nullptr);
  };
  j["feed"] = project::NameOfFeedModel(settings.model);
  j["polarization"] = PolarizationWord(design::Polarisation(e.feed.feed));
  // The edge taper is a setting, but it is written only when the estimates used a taper, which is
  // also the case for the space taper and the exponent.
  j["edge_taper_db"] = number_or_null(e.taper.has_value(), settings.edge_taper_db);
  j["space_taper_db"] = number_or_null(e.taper.has_value(), e.taper ? e.taper->space_taper_db : 0);
  j["feed_exponent"] = number_or_null(e.taper.has_value(), e.taper ? e.taper->feed_exponent : 0);
  j["screen_spacing_mm"] = number_or_null(screen != nullptr, screen ? screen->spacing_mm : 0);
  j["screen_width_mm"] = number_or_null(screen != nullptr, screen ? screen->width_mm : 0);
  j["corner_angle_deg"] = number_or_null(corner != nullptr, corner ? corner->angle_deg : 0);
  j["corner_side_mm"] = number_or_null(corner != nullptr, corner ? corner->side_mm : 0);
  const auto* slot = std::get_if<design::SlotFeed>(&e.feed.feed);
  j["slot_width_mm"] = number_or_null(slot != nullptr, slot ? slot->width_mm : 0);
  // The per-station count is always written. With a count of 0, the station count and the width
  // are written as 0, whatever the settings hold.
  j["struts_per_station"] = settings.struts.per_station;
  j["strut_stations"] = settings.struts.per_station > 0 ? settings.struts.stations : 0;
  j["strut_width_mm"] = settings.struts.per_station > 0 ? settings.struts.width_mm : 0;
  j["strut_blocked_fraction"] = e.feed.po.strut_blocked_fraction;
}

void AddEstimatesJson(nlohmann::ordered_json& j, const project::FeedEstimates& e) {
  j["taper_efficiency"] = e.taper_efficiency;
  j["spillover_efficiency"] = e.spillover_efficiency;
  j["phase_efficiency"] = e.phase_efficiency;
  j["blockage_loss_db"] = e.blockage_loss_db;
  j["aperture_efficiency"] = e.aperture_efficiency;
  j["gain_dbi"] = e.gain_dbi;
  j["hpbw_profile_deg"] = NumberOrNull(e.profile_plane.half_power_width_deg);
  j["hpbw_width_deg"] = NumberOrNull(e.width_plane.half_power_width_deg);
  j["first_sidelobe_profile_db"] = NumberOrNull(e.profile_plane.first_sidelobe_db);
  j["first_sidelobe_width_db"] = NumberOrNull(e.width_plane.first_sidelobe_db);
  j["back_lobe_db"] = e.back_lobe_db;
  j["best_f_over_d"] = NumberOrNull(e.feed.curve.best_focal_ratio);
  j["best_gain_dbi"] = NumberOrNull(e.feed.curve.best_gain_dbi);
  // For 0.25, 0.5, 1 and 3 dB (tolerance.h).
  const char* const normal_keys[] = {"surface_rms_normal_0_25db_mm", "surface_rms_normal_0_5db_mm",
                                     "surface_rms_normal_1db_mm", "surface_rms_normal_3db_mm"};
  const char* const axial_keys[] = {"surface_rms_axial_0_25db_mm", "surface_rms_axial_0_5db_mm",
                                    "surface_rms_axial_1db_mm", "surface_rms_axial_3db_mm"};
  // The i-th allowed error takes the i-th key, in the order of the losses named above.
  for (std::size_t i = 0; i < e.normal_tolerance.allowed.size(); ++i) {
    j[normal_keys[i]] = e.normal_tolerance.allowed[i].rms_error_mm;
  }
  for (std::size_t i = 0; i < e.axial_tolerance.allowed.size(); ++i) {
    j[axial_keys[i]] = e.axial_tolerance.allowed[i].rms_error_mm;
  }
  j["mesh_opening_max_mm"] = e.mesh_opening_mm;
}

// The text view of the same geometry. Lengths derived by the code get one decimal and ratios
// three, while the typed D, W and f are shown in their shortest form.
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
  // The flat sheet is the developed width by the sheet length, for example "1234.5 x 2000 mm,
  // 2.469 m2".
  AppendFigureLine(out, "Flat sheet", FixedText(f.developed_width_mm, 1) + " x " + ShortestText(f.sheet_length_mm) + " mm, " +
                              FixedText(f.sheet_area_m2, 3) + " m2");
  AppendFigureLine(out, "Aperture area", FixedText(f.aperture_area_m2, 3) + " m2");
  return out;
}

// The checks run in order: a taper model first, then the screen, corner and slot feeds, then a
// measured pattern. Anything left is a bare row of dipoles.
std::string FeedLine(const project::DesignInputs& design, const project::FeedEstimates& e) {
  const std::string name(project::NameOfFeedModel(design.feed.model));
  if (e.taper) {
    return name + ", edge taper " + ShortestText(design.feed.edge_taper_db) + " dB (space taper " +
           FixedText(e.taper->space_taper_db, 2) + " dB, feed cos^" + FixedText(e.taper->feed_exponent, 3) + ")";
  }
  if (const auto* screen = std::get_if<design::ScreenFeed>(&e.feed.feed)) {
    return name + ": dipoles " + FixedText(screen->spacing_mm, 1) + " mm in front of a strip " +
           FixedText(screen->width_mm, 1) + " mm wide";
  }
  if (const auto* corner = std::get_if<design::CornerFeed>(&e.feed.feed)) {
    return name + ": dipoles " + FixedText(corner->spacing_mm, 1) + " mm from the apex of two plates of " +
           FixedText(corner->side_mm, 1) + " mm at " + ShortestText(corner->angle_deg) + " deg";
  }
  if (const auto* slot = std::get_if<design::SlotFeed>(&e.feed.feed)) {
    return name + ": a slot along the focal line in a wall " + FixedText(slot->width_mm, 1) + " mm wide";
  }
  if (design.feed.model == project::FeedModel::kMeasured) {
    return name + ": " + std::to_string(design.feed.measured_rows.size()) + " rows of a pattern";
  }
  return name + ": a bare row of dipoles";
}

std::string EstimatesText(const project::DesignInputs& design, const project::FeedEstimates& e) {
  std::string out;
  // Only kEAcross is described as across, and every other polarization is described as along.
  const bool across = design::Polarisation(e.feed.feed) == design::FieldPolarization::kEAcross;
  AppendFigureLine(out, "Feed", FeedLine(design, e) + (across ? ", E across the focal line (TEz)" : ", E along the focal line"));
  const project::StrutSettings& struts = design.feed.struts;
  // The struts line appears only when there are struts. The blocked fraction is shown as a
  // percent, so 0.0123 becomes "1.23%".
  if (struts.per_station > 0) {
    AppendFigureLine(out, "Struts", std::to_string(struts.per_station) + " at each of " +
                                        std::to_string(struts.stations) + " stations, " +
                                        ShortestText(struts.width_mm) + " mm wide, from the " +
                                        (struts.base == project::StrutBase::kRims ? "rims" : "vertex") + ": " +
                                        FixedText(100 * e.feed.po.strut_blocked_fraction, 2) + "% of the aperture");
  }
  AppendFigureLine(out, "Taper efficiency", FixedText(e.taper_efficiency, 3));
  AppendFigureLine(out, "Spillover efficiency", FixedText(e.spillover_efficiency, 3));
  // Phase efficiency is shown only for the physical-optics feeds, not for the taper models.
  if (!e.taper) AppendFigureLine(out, "Phase efficiency", FixedText(e.phase_efficiency, 3));
  AppendFigureLine(out, "Blockage loss", FixedText(e.blockage_loss_db, 2) + " dB (the feed's shadow and the struts)");
  AppendFigureLine(out, "Aperture efficiency", FixedText(e.aperture_efficiency, 3));
  // The note on the gain depends on the model: with a taper it is an upper bound, otherwise it is
  // physical optics with the feed's shadow.
  AppendFigureLine(out, "Gain",
                   FixedText(e.gain_dbi, 1) +
                       (e.taper ? " dBi (an upper bound: an ideal feed with no shadow; no losses or surface errors)"
                                : " dBi (physical optics with the feed's shadow; no losses or surface errors)"));
  AppendFigureLine(out, "Half-power width, profile", FixedOrNone(e.profile_plane.half_power_width_deg, 1, " deg"));
  AppendFigureLine(out, "Half-power width, width", FixedOrNone(e.width_plane.half_power_width_deg, 1, " deg"));
  AppendFigureLine(out, "First sidelobe, profile", FixedOrNone(e.profile_plane.first_sidelobe_db, 1, " dB"));
  AppendFigureLine(out, "First sidelobe, width", FixedOrNone(e.width_plane.first_sidelobe_db, 1, " dB"));
  AppendFigureLine(out, "Largest level behind", FixedText(e.back_lobe_db, 1) + " dB (|angle| > 90 deg, physical optics)");
  const design::FocalRatioCurve& curve = e.feed.curve;
  // When best_focal_ratio has a value, best_gain_dbi is read along with it, so the two are
  // expected to be set together.
  AppendFigureLine(out, "Best F/D",
                   curve.best_focal_ratio ? FixedText(*curve.best_focal_ratio, 2) + " (" +
                                                FixedText(*curve.best_gain_dbi, 1) +
                                                " dBi with this feed, F/D 0.2 to 1.0)"
                                          : std::string("none: this feed is refused at every F/D from 0.2 to 1.0"));
  // Each row pairs the normal and axial errors of the same loss at index i, so the axial list is
  // read with the normal list's count.
  for (std::size_t i = 0; i < e.normal_tolerance.allowed.size(); ++i) {
    AppendFigureLine(out, "Surface RMS for " + ShortestText(e.normal_tolerance.allowed[i].loss_db) + " dB",
                     FixedText(e.normal_tolerance.allowed[i].rms_error_mm, 1) + " mm normal to the surface, " +
                         FixedText(e.axial_tolerance.allowed[i].rms_error_mm, 1) +
                         " mm along the axis (as under a straightedge)");
  }
  AppendFigureLine(out, "Mesh opening up to", FixedText(e.mesh_opening_mm, 1) + " mm (rule of thumb: wavelength/10)");
  return out;
}

// The design is refused if any derived figure is NaN or infinite, even though ComputeFigures found
// no geometry problem.
bool Finite(const design::ReflectorFigures& f) {
  for (const double value : {f.developed_width_mm, f.sheet_length_mm, f.sheet_area_m2, f.aperture_area_m2,
                             f.rim_angle_deg, f.focus_above_rim_mm, f.wavelength_mm, f.focal_ratio}) {
    if (!std::isfinite(value)) return false;
  }
  return true;
}

// The full-wave inputs and solve, when --solver asks for them; for a
// crossed feed, of the along row, with the across row's solve and the
// comparison beside it.
struct FullWave {
  // The along row's inputs and solve; for a feed that is not crossed, the only ones.
  design::TroughFullWaveInputs inputs;
  FullWaveRun run;
  struct Across {
    design::TroughFullWaveInputs inputs;
    FullWaveRun run;
    // Left empty when the across solve is stored, and filled only after both solves are done.
    std::optional<design::BeamDifference> difference;
  };
  std::optional<Across> across;
};

// Physical optics' figures: of the design's feed, or of a crossed feed's
// two rows (the along row's in `feed`).
struct PoFigures {
  project::FeedEstimates feed;
  // Set only for a crossed feed. Its along row is also copied into `feed`, so the code that reads
  // one feed works unchanged.
  std::optional<project::CrossedEstimates> crossed;
};

std::string Json(Solver solver, const project::DesignInputs& design, const design::ReflectorInputs& in,
                 const design::ReflectorFigures& f, const std::optional<PoFigures>& po,
                 const std::optional<FullWave>& full_wave) {
  nlohmann::ordered_json j;
  // The solver key is written only when a full-wave solve ran.
  if (RunsFullWave(solver)) j["solver"] = SolverWord(solver);
  AddGeometryJson(j, in, f);
  if (po) {
    AddFeedJson(j, design, po->feed);
    // For a crossed feed, this replaces the polarization word written by AddFeedJson with the
    // crossed name.
    if (po->crossed) j["polarization"] = project::NameOfPolarization(project::FeedPolarization::kCrossed);
    AddEstimatesJson(j, po->feed);
  }
  // When a full-wave solve ran, it decides whether the output is crossed; otherwise physical
  // optics decides. CrossedJson receives null for whichever part did not run.
  const bool crossed = full_wave ? full_wave->across.has_value() : po && po->crossed.has_value();
  if (crossed) {
    std::optional<FullWaveCrossed> full_wave_crossed;
    if (full_wave) full_wave_crossed = FullWaveCrossed{&full_wave->across->run, full_wave->across->difference};
    j["crossed"] = CrossedJson(po ? &*po->crossed : nullptr, full_wave_crossed ? &*full_wave_crossed : nullptr);
  } else {
    // The key is always present, and it is null for a feed that is not crossed.
    j["crossed"] = nullptr;
  }
  if (full_wave) j["full_wave"] = FullWaveJson(full_wave->run, full_wave->inputs);
  // The JSON is indented by two spaces and ends with a line feed.
  return j.dump(2) + "\n";
}

std::string Text(const project::DesignInputs& design, const design::ReflectorInputs& in,
                 const design::ReflectorFigures& f, const std::optional<PoFigures>& po,
                 const std::optional<FullWave>& full_wave) {
  std::string out = GeometryText(in, f);
  if (po && po->crossed) {
    // A crossed feed's text replaces the single-feed estimates, and the along row's feed line is
    // passed in for it.
    out += CrossedText(design, *po->crossed, FeedLine(design, po->feed));
  } else if (po) {
    out += EstimatesText(design, po->feed);
  }
  if (full_wave) out += FullWaveText(full_wave->run, full_wave->inputs, po ? &po->feed : nullptr);
  if (full_wave && full_wave->across) {
    const FullWave::Across& across = *full_wave->across;
    // An across solve exists only for a crossed design, and physical optics then fills `crossed`
    // as well, so the dereference reads the across row's estimates.
    out += FullWaveText(across.run, across.inputs, po ? &po->crossed->across : nullptr);
    out += FullWaveCrossedText(across.difference);
  }
  return out;
}

}  // namespace

// Options are read and refused first: the solver, then the project file, then the design with its
// feed, then the trough inputs. Only after that are the geometry, the physical-optics estimates
// and the full-wave solves computed, and the output is built last.
int DesignMain(const std::vector<std::string>& arguments, SubcommandOutput& output) {
  const auto args = StartSubcommand(arguments, kName, output);
  // Without parsed arguments, the run ends with the usage status.
  if (!args) return kUsageError;
  const auto read_solver = ReadSolver(*args);
  if (const auto* refusal = std::get_if<OptionRefusal>(&read_solver)) {
    return Fail(output, kName, refusal->message, refusal->status);
  }
  const Solver solver = std::get<Solver>(read_solver);
  const auto project = ReadProjectOption(*args, RunNeeded::kYes);
  if (const auto* message = std::get_if<std::string>(&project)) return Fail(output, kName, *message, kUnusable);
  const auto& design_file = std::get<std::optional<ProjectFile>>(project);
  // Passing `crosses` as true lets a crossed feed through, so this subcommand can show both rows.
  const auto with_feed = ReadDesignWithFeed(*args, design_file, solver, /*crosses=*/true);
  if (const auto* refusal = std::get_if<OptionRefusal>(&with_feed)) {
    return Fail(output, kName, refusal->message, refusal->status);
  }
  const auto& design = std::get<project::DesignInputs>(with_feed);
  const bool crossed = project::IsCrossed(design.feed);
  const design::ReflectorInputs in = project::ChosenReflector(design);
  const auto figures = design::ComputeFigures(in);
  if (const auto* problem = std::get_if<design::GeometryProblem>(&figures)) {
    return Fail(output, kName, ProblemText(*problem), kUnusable);
  }
  // Built only so that the problem texts below can describe the inputs they failed on.
  const design::EstimateInputs taper_inputs{in.aperture_mm, in.width_mm, in.frequency_mhz, in.focal_length_mm,
                                            design.feed.edge_taper_db};
  const auto& f = std::get<design::ReflectorFigures>(figures);
  if (!Finite(f)) {
    // Non-finite figures are reported as an estimate that could not be computed, through the same
    // problem text as the estimates.
    return Fail(output, kName,
                ProblemText(design::EstimateProblem{design::EstimateProblemKind::kNotComputable, {}, {}, {}, {}},
                            taper_inputs),
                kUnusable);
  }
  std::optional<design::TroughFullWaveInputs> trough;
  if (RunsFullWave(solver)) {
    // The trough inputs are read before any estimate, so a refused full-wave option ends the run
    // before physical optics is computed.
    auto read = ReadTroughInputs(*args, in, design.feed);
    if (const auto* refusal = std::get_if<OptionRefusal>(&read)) {
      return Fail(output, kName, refusal->message, refusal->status);
    }
    trough = std::get<design::TroughFullWaveInputs>(read);
  }
  std::optional<PoFigures> po;
  if (crossed && RunsPhysicalOptics(solver)) {
    auto estimates = project::EstimateCrossed(design);
    if (const auto* problem = std::get_if<project::FeedFiguresProblem>(&estimates)) {
      return Fail(output, kName, ProblemText(*problem, taper_inputs), kUnusable);
    }
    auto& both = std::get<project::CrossedEstimates>(estimates);
    // The braced members are initialised in order: `feed` is copied from both.along before `both`
    // is moved into `crossed`.
    po = PoFigures{both.along, std::move(both)};
  } else if (RunsPhysicalOptics(solver)) {
    auto estimates = project::EstimateWithFeed(design);
    if (const auto* problem = std::get_if<project::FeedFiguresProblem>(&estimates)) {
      return Fail(output, kName, ProblemText(*problem, taper_inputs), kUnusable);
    }
    po = PoFigures{std::get<project::FeedEstimates>(std::move(estimates)), std::nullopt};
  }
  std::optional<FullWave> full_wave;
  if (trough) {
    // The convergence option is passed to each full-wave solve.
    auto run = RunFullWave(*trough, args->Has(kConvergenceOption.name));
    if (const auto* message = std::get_if<std::string>(&run)) return Fail(output, kName, *message, kUnusable);
    full_wave = FullWave{*trough, std::get<FullWaveRun>(std::move(run)), std::nullopt};
  }
  // The across solve copies the along inputs and changes only the polarization to kEAcross.
  // `full_wave` is already set here, because `trough` had a value.
  if (trough && crossed) {
    design::TroughFullWaveInputs across = *trough;
    across.feed.polarization = design::FieldPolarization::kEAcross;
    auto run = RunFullWave(across, args->Has(kConvergenceOption.name));
    if (const auto* message = std::get_if<std::string>(&run)) return Fail(output, kName, *message, kUnusable);
    full_wave->across = FullWave::Across{across, std::get<FullWaveRun>(std::move(run)), std::nullopt};
    const design::FullWaveModel model_along = design::TroughModel(full_wave->inputs);
    const design::FullWaveModel model_across = design::TroughModel(across);
    // The two solves are compared through their directivities, each taken from its own model.
    full_wave->across->difference =
        design::CompareBeams(design::DirectivityOf(model_along, full_wave->run.result),
                             design::DirectivityOf(model_across, full_wave->across->run.result));
  }
  // JSON is written when asked for; otherwise the text sections are joined in the order geometry,
  // estimates, full wave.
  output.out = args->Has(kJsonOption.name) ? Json(solver, design, in, f, po, full_wave)
                                           : Text(design, in, f, po, full_wave);
  return kDone;
}

}  // namespace parcyl::cli
