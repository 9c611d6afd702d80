// parcyl-calc feed: how to build the trough's line feed (feed_construction.h)
// for D W f or a design file: the dipoles' length, count and spacing, the
// strip or corner, the phase centre and the heights above the vertex; with
// --nec FILE, the NEC-2 deck of a section of it (nec_deck.h).
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>

#include "parcyl/design/feed_construction.h"
#include "parcyl/design/geometry.h"
#include "parcyl/design/input_ranges.h"
#include "parcyl/design/line_feed.h"
#include "parcyl/design/nec_deck.h"
#include "parcyl/files/whole_file.h"
#include "parcyl/project/feed_choice.h"
#include "parcyl/project/feed_figures.h"
#include "subcommands/feed_options.h"
#include "subcommands/feed_problem_text.h"
#include "subcommands/figure_output.h"
#include "subcommands/number_text.h"
#include "subcommands/project_option.h"
#include "subcommands/reflector_values.h"
#include "subcommands/subcommand_support.h"

namespace parcyl::cli {
namespace {

// The subcommand's name, used to start the argument parse and to head every failure message.
constexpr std::string_view kName = "feed";

// A length to 0.1 mm, or finer when the wavelength is below a centimetre
// (to some four figures of λ): a feed at 10 THz is a few µm across.
struct Mm {
  int decimals = 1;
  // Decimals are 3 less the floor of log10 of the wavelength, clamped to between 1 and 9. For
  // example 300 mm gives 1 decimal, 50 mm gives 2, 3 mm gives 3 and 0.03 mm gives 5. Wavelengths
  // of 100 mm and more stay at 1.
  explicit Mm(double wavelength_mm)
      : decimals(std::clamp(3 - static_cast<int>(std::floor(std::log10(wavelength_mm))), 1, 9)) {}
  // Formats a length with this wavelength's decimals and the unit appended.
  std::string operator()(double mm) const { return FixedText(mm, decimals) + " mm"; }
};

// True when the feed's polarisation puts E across the focal line. Both the text and the JSON use
// it to leave out the end gap and to refuse the NEC deck.
bool Across(const design::LineFeed& feed) {
  return design::Polarisation(feed) == design::FieldPolarization::kEAcross;
}

// Picks the description from the feed variant's alternative. Any alternative that is neither
// screen nor corner is described as a bare line of dipoles.
std::string FeedText(const design::LineFeed& feed, const Mm& mm) {
  const std::string across = Across(feed) ? ", the dipoles across the focal line" : "";
  if (const auto* screen = std::get_if<design::ScreenFeed>(&feed)) {
    return "dipole-screen: the dipoles " + mm(screen->spacing_mm) + " in front of a strip " + mm(screen->width_mm) +
           " wide" + across;
  }
  if (const auto* corner = std::get_if<design::CornerFeed>(&feed)) {
    return "corner: the dipoles " + mm(corner->spacing_mm) + " from the apex of two plates of " +
           mm(corner->side_mm) + " each, at " + ShortestText(corner->angle_deg) + " deg" + across;
  }
  return "line: a bare row of dipoles" + across;
}

// Gathers the results of FeedMain's steps in order: the chosen feed, the sector and phase centre
// fitted from its pattern, and the construction built from them.
struct Built {
  design::LineFeed feed;
  double sector_deg = 0;
  double phase_centre_mm = 0;
  design::FeedConstruction construction;
};

// Every length goes through one Mm, so all the figures share the precision set by the wavelength.
std::string Text(const design::ReflectorInputs& in, const Built& b) {
  const design::FeedConstruction& c = b.construction;
  const Mm mm(c.wavelength_mm);
  std::string out;
  AppendFigureLine(out, "Feed", FeedText(b.feed, mm));
  AppendFigureLine(out, "Wavelength", mm(c.wavelength_mm));
  // The sign of the phase centre picks the wording. A positive value or zero is behind the
  // dipoles, so -4.2 prints as "4.2 mm in front of".
  AppendFigureLine(out, "Phase centre",
                   mm(std::abs(b.phase_centre_mm)) + " " + (b.phase_centre_mm >= 0 ? "behind" : "in front of") +
                       " the dipoles (fitted over +-" + FixedText(b.sector_deg, 1) + " deg)");
  AppendFigureLine(out, "Dipoles", std::to_string(c.dipole_count) + " of " + mm(c.dipole_length_mm) +
                                       " tip to tip, conductor " + mm(c.diameter_mm));
  AppendFigureLine(out, "Dipole spacing", mm(c.spacing_mm) + " centre to centre (" +
                                              FixedText(c.spacing_mm / c.wavelength_mm, 3) + " wavelengths)");
  // Dipoles across the focal line lie side by side: no gap between ends.
  if (!Across(b.feed)) AppendFigureLine(out, "Gap between dipole ends", mm(c.end_gap_mm));
  AppendFigureLine(out, "Outer dipoles from the ends", mm(c.first_centre_mm) + " (centres)");
  AppendFigureLine(out, "Dipoles above the vertex", mm(c.dipoles_above_vertex_mm));
  AppendFigureLine(out, "Phase centre above the vertex",
                   mm(c.phase_centre_above_vertex_mm) + " (the focal length F = " + mm(in.focal_length_mm) + ")");
  if (std::holds_alternative<design::ScreenFeed>(b.feed)) {
    // The strip's width is twice the plate-edge half width. It is formatted with the bare decimals
    // because the "mm" unit follows the length after the "x".
    AppendFigureLine(out, "Strip", FixedText(c.plate_edges_half_width_mm * 2, mm.decimals) + " x " +
                                       mm(c.conductor_length_mm) + ", " + mm(c.conductor_above_vertex_mm) +
                                       " above the vertex");
  } else if (std::holds_alternative<design::CornerFeed>(b.feed)) {
    // For a corner, the apex height comes from the same conductor field that gives the strip's
    // height for a screen feed.
    AppendFigureLine(out, "Corner apex above the vertex", mm(c.conductor_above_vertex_mm));
    AppendFigureLine(out, "Plate edges", mm(c.plate_edges_above_vertex_mm) + " above the vertex, " +
                                             mm(c.plate_edges_half_width_mm) + " either side of the axis");
    AppendFigureLine(out, "Plates along W", mm(c.conductor_length_mm));
  }
  return out;
}

// Every key is always present, with model-specific sizes set to null when they do not apply, so
// readers see a fixed set of keys.
std::string Json(const design::ReflectorInputs& in, const Built& b, project::FeedModel model) {
  const design::FeedConstruction& c = b.construction;
  nlohmann::ordered_json j;
  j["feed"] = project::NameOfFeedModel(model);
  j["polarization"] = PolarizationWord(design::Polarisation(b.feed));
  j["frequency_mhz"] = in.frequency_mhz;
  j["wavelength_mm"] = c.wavelength_mm;
  j["focal_length_mm"] = in.focal_length_mm;
  // Each model's sizes, null for the other models (json_keys.h).
  const auto* screen = std::get_if<design::ScreenFeed>(&b.feed);
  const auto* corner = std::get_if<design::CornerFeed>(&b.feed);
  j["screen_spacing_mm"] = screen ? nlohmann::ordered_json(screen->spacing_mm) : nullptr;
  j["screen_width_mm"] = screen ? nlohmann::ordered_json(screen->width_mm) : nullptr;
  j["corner_angle_deg"] = corner ? nlohmann::ordered_json(corner->angle_deg) : nullptr;
  j["corner_side_mm"] = corner ? nlohmann::ordered_json(corner->side_mm) : nullptr;
  j["corner_spacing_mm"] = corner ? nlohmann::ordered_json(corner->spacing_mm) : nullptr;
  j["phase_centre_behind_dipoles_mm"] = b.phase_centre_mm;
  j["phase_centre_sector_deg"] = b.sector_deg;
  j["dipole_length_mm"] = c.dipole_length_mm;
  j["dipole_diameter_mm"] = c.diameter_mm;
  j["dipole_count"] = c.dipole_count;
  j["dipole_spacing_mm"] = c.spacing_mm;
  // Null for dipoles across the focal line, the same case in which the text leaves the gap out.
  j["dipole_end_gap_mm"] = Across(b.feed) ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(c.end_gap_mm);
  j["outer_dipole_from_end_mm"] = c.first_centre_mm;
  j["dipoles_above_vertex_mm"] = c.dipoles_above_vertex_mm;
  j["phase_centre_above_vertex_mm"] = c.phase_centre_above_vertex_mm;
  j["conductor_above_vertex_mm"] = c.conductor_above_vertex_mm;
  j["conductor_length_mm"] = c.conductor_length_mm;
  j["plate_edges_above_vertex_mm"] = c.plate_edges_above_vertex_mm;
  j["plate_edges_half_width_mm"] = c.plate_edges_half_width_mm;
  // Indented by two spaces and ended with a newline, so the output ends like the text form.
  return j.dump(2) + "\n";
}

// A single NaN or infinite figure among those printed fails the whole command. The integer dipole
// count is not checked.
bool Finite(const Built& b) {
  const design::FeedConstruction& c = b.construction;
  // The same lengths that Text and Json print, plus the phase centre and the wavelength.
  for (const double v : {b.phase_centre_mm, c.dipole_length_mm, c.diameter_mm, c.spacing_mm, c.end_gap_mm,
                         c.first_centre_mm, c.dipoles_above_vertex_mm, c.phase_centre_above_vertex_mm,
                         c.conductor_above_vertex_mm, c.conductor_length_mm, c.plate_edges_above_vertex_mm,
                         c.plate_edges_half_width_mm, c.wavelength_mm}) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

}  // namespace

// Runs a fixed sequence: parse the arguments, read the project and design inputs, apply the feed
// options, refuse the models with nothing to build, then choose, solve, fit, build and check the
// feed. After that it writes any NEC deck and sets the output. Each failure returns through Fail
// with kUsageError for misused options or kUnusable for inputs that cannot be used.
int FeedMain(const std::vector<std::string>& arguments, SubcommandOutput& output) {
  const auto args = StartSubcommand(arguments, kName, output);
  if (!args) return kUsageError;
  const auto project = ReadProjectOption(*args, RunNeeded::kYes);
  if (const auto* message = std::get_if<std::string>(&project)) return Fail(output, kName, *message, kUnusable);
  const auto& design_file = std::get<std::optional<ProjectFile>>(project);
  auto read_inputs = ReadDesignInputs(*args, design_file);
  if (const auto* message = std::get_if<std::string>(&read_inputs)) return Fail(output, kName, *message, kUnusable);
  // Reads the feed options without a full-wave solve and without requiring a measured pattern.
  auto with_feed = ReadFeedOptions(*args, std::get<project::DesignInputs>(std::move(read_inputs)),
                                   FeedUse{false, false});
  if (const auto* refusal = std::get_if<OptionRefusal>(&with_feed)) {
    return Fail(output, kName, refusal->message, refusal->status);
  }
  const project::DesignInputs& design = std::get<project::DesignInputs>(with_feed);
  const project::FeedSettings* settings = &design.feed;
  // Every later step works on this one reflector.
  const design::ReflectorInputs in = project::ChosenReflector(design);

  // 1. The feed of the settings, for this reflector.
  if (settings->model == project::FeedModel::kCosQ || settings->model == project::FeedModel::kMeasured) {
    // Cos-q and measured feeds are patterns only, with no hardware behind them, so they are
    // refused before any solve.
    return Fail(output, kName,
                "--feed " + std::string(project::NameOfFeedModel(settings->model)) +
                    " is a pattern with nothing to build: give --feed dipole-screen, corner or line",
                kUnusable);
  }
  if (settings->model == project::FeedModel::kSlot) {
    return Fail(output, kName,
                "--feed slot: the slot's construction (its waveguide or slot line) is not given here yet; give "
                "--feed dipole-screen, corner or line",
                kUnusable);
  }
  // The settings are turned into a concrete line feed for this reflector. A choice problem can
  // only be a design::FeedProblem here, because the taper case was refused above.
  const auto chosen = project::LineFeedFor(*settings, in);
  if (const auto* problem = std::get_if<project::FeedChoiceProblem>(&chosen)) {
    // Only cos-q has a taper's problem, and it was refused above.
    return Fail(output, kName, ProblemText(std::get<design::FeedProblem>(*problem)), kUnusable);
  }
  Built built;
  built.feed = std::get<design::LineFeed>(chosen);
  // 2. Its pattern and phase centre over the reflector's sector.
  const auto pattern = design::SolveFeedPattern(built.feed, in.frequency_mhz, 1, {});
  if (const auto* problem = std::get_if<design::FeedProblem>(&pattern)) {
    return Fail(output, kName, ProblemText(*problem), kUnusable);
  }
  // The phase centre is fitted over the sector the reflector subtends, and the text reports that
  // sector beside it.
  built.sector_deg = project::PhaseCentreSectorDeg(in);
  const auto centre = design::PhaseCentreMm(std::get<design::FeedPattern>(pattern), built.sector_deg);
  if (const auto* problem = std::get_if<design::FeedProblem>(&centre)) {
    return Fail(output, kName, ProblemText(*problem), kUnusable);
  }
  built.phase_centre_mm = std::get<double>(centre);
  // 3. How to build it.
  const auto construction = design::BuildFeed({in, built.feed, built.phase_centre_mm});
  if (const auto* problem = std::get_if<design::FeedBuildProblem>(&construction)) {
    return Fail(output, kName, ProblemText(*problem), kUnusable);
  }
  built.construction = std::get<design::FeedConstruction>(construction);
  // Checked before any file is written or output is set, so a non-finite figure leaves no deck
  // behind.
  if (!Finite(built)) return Fail(output, kName, "the feed's figures are not finite numbers", kUnusable);

  // 4. The NEC deck of a section of it: the dipoles as built.
  if (const auto path = args->Option(kNecOption.name)) {
    // "-" and an empty name are refused because standard output already carries the figures.
    if (*path == "-" || path->empty()) {
      return Fail(output, kName, "--nec needs a file name: the figures go to standard output", kUsageError);
    }
    // The deck writer takes dipoles along the focal line only, so a feed with dipoles across is
    // sent back with advice to use --polarization along.
    if (Across(built.feed)) {
      return Fail(output, kName,
                  "--nec writes the dipoles along the focal line; the feed here has them across (--polarization "
                  "along for its deck)",
                  kUsageError);
    }
    design::NecDeckInputs nec;
    nec.frequency_mhz = in.frequency_mhz;
    nec.feed = built.feed;
    nec.dipole_length_mm = built.construction.dipole_length_mm;
    // The deck takes a wire radius, half the conductor diameter used in the construction.
    nec.wire_radius_mm = built.construction.diameter_mm / 2;
    nec.spacing_mm = built.construction.spacing_mm;
    const auto deck = design::NecDeck(nec);
    if (const auto* problem = std::get_if<design::NecDeckProblem>(&deck)) {
      return Fail(output, kName, ProblemText(*problem), kUnusable);
    }
    const std::string& text = std::get<std::string>(deck);
    // The deck is written before output.out is set, so a failed write reports its error and prints
    // no figures.
    if (const auto error = files::WriteWholeFile(*path, {text.data(), text.size()})) {
      return Fail(output, kName, error->Message(), kUnusable);
    }
  }
  // --json picks the JSON form; otherwise the output is the text lines.
  output.out = args->Has(kJsonOption.name) ? Json(in, built, settings->model) : Text(in, built);
  return kDone;
}

}  // namespace parcyl::cli
