/*
 * Turns a full-wave (method of moments) run into the design output's text and JSON. FullWaveText
 * writes a heading describing the dipoles and strip, then the mesh and solve sizes and the beam's
 * figures. It adds convergence lines when a run with doubled segments is present, and the
 * full-wave-less-PO comparison when a physical-optics estimate is passed in. FullWaveJson writes
 * the run sizes, the feed's description, the beam and any convergence. It fills the beam through
 * AddFullWaveBeamJson, which the crossed feed's JSON reuses. Gain and aperture efficiency are
 * dereferenced without a check, so every result passed here must carry both.
 */
#include "subcommands/design_fullwave_output.h"

#include <cmath>
#include <optional>

#include "subcommands/figure_output.h"
#include "subcommands/number_text.h"
#include "subcommands/solver_choice.h"
#include "subcommands/subcommand_options.h"

namespace parcyl::cli {
namespace {

// Full wave less PO, or why there is no difference.
std::string Difference(const std::optional<double>& full_wave, const std::optional<double>& po, int decimals,
                       std::string_view unit) {
  // For example, a full-wave width of 12.40 and a PO width of 12.15 at 2 decimals give "+0.25
  // deg". If only full wave has a figure, the text reads "none (PO has none)".
  if (full_wave && po) return SignedFixedText(*full_wave - *po, decimals) + std::string(unit);
  return std::string("none (") + (full_wave ? "PO has" : po ? "full wave has" : "neither has") + " none)";
}

void AppendComparison(std::string& out, const design::FullWaveResult& r, const project::FeedEstimates& po) {
  // The gain difference is always written, with full wave's optional gain dereferenced directly.
  AppendFigureLine(out, "Full wave - PO, gain", SignedFixedText(*r.gain_dbi - po.gain_dbi, 2) + " dB");
  AppendFigureLine(out, "Full wave - PO, -3 dB width",
                   Difference(r.half_power_width_deg, po.profile_plane.half_power_width_deg, 2, " deg"));
  AppendFigureLine(out, "Full wave - PO, sidelobe",
                   Difference(r.first_sidelobe_db, po.profile_plane.first_sidelobe_db, 1, " dB"));
  // The advice depends on PO's feed model. The cos-q estimate is treated as an upper bound, and
  // every other model is compared for its feed-vertex coupling.
  AppendFigureLine(out, "Which to trust",
                   po.model == project::FeedModel::kCosQ
                       ? "full wave: it holds the feed's blockage and spill, the rims' diffraction and the field "
                         "behind; PO's cos-q gain is an upper bound"
                       : "full wave: it holds the coupling of feed and vertex that PO leaves out; from 20 "
                         "wavelengths up PO's gain with the same feed is within 0.5 dB of it");
}

}  // namespace

std::string FullWaveText(const FullWaveRun& run, const design::TroughFullWaveInputs& in,
                         const project::FeedEstimates* po) {
  const design::FullWaveResult& r = run.result;
  // The polarisation picks the heading's wording; only dipoles across the focal line are said to
  // be "across it".
  const bool across = in.feed.polarization == design::FieldPolarization::kEAcross;
  std::string out = std::string("\nFull wave (method of moments, E ") + (across ? "across" : "along") +
                    " the focal line; dipoles" + (across ? " across it" : "") + " s = " +
                    FixedText(in.feed.spacing_mm, 1) + " mm in front of a strip b = " + FixedText(in.feed.width_mm, 1) +
                    " mm)\n";
  AppendFigureLine(out, "Segments",
                   std::to_string(r.mesh.size()) + " (" + ShortestText(in.segments_per_wavelength) + " per wavelength)");
  // The mirror note appears only when fewer unknowns were solved than there are segments in the
  // mesh.
  AppendFigureLine(out, "Unknowns solved", std::to_string(r.unknowns_solved) +
                                               (r.unknowns_solved < r.mesh.size() ? " (the mirror: one of each pair)" : ""));
  AppendFigureLine(out, "Gain", FixedText(*r.gain_dbi, 2) + " dBi (width plane: a uniform line of length W)");
  AppendFigureLine(out, "Aperture efficiency", FixedText(*r.aperture_efficiency, 3));
  AppendFigureLine(out, "Peak direction", FixedText(r.peak_angle_deg, 2) + " deg");
  AppendFigureLine(out, "Half-power width, profile", FixedOrNone(r.half_power_width_deg, 2, " deg"));
  AppendFigureLine(out, "First sidelobe, profile", FixedOrNone(r.first_sidelobe_db, 1, " dB"));
  AppendFigureLine(out, "Largest level behind", FixedText(r.largest_behind_db, 1) + " dB (|angle| > 90 deg)");
  AppendFigureLine(out, "Power balance",
                   ScientificText(r.power_balance, 1) + " (radiated less delivered, against delivered)");
  // Convergence is optional. When present, its lines give the change in gain and the largest
  // change in the pattern at twice the segments per wavelength.
  if (run.convergence) {
    const std::string finer = ShortestText(run.convergence->segments_per_wavelength);
    AppendFigureLine(out, "Gain, twice the segments",
                     SignedFixedText(run.convergence->gain_change_db, 3) + " dB (" + finer + " per wavelength)");
    AppendFigureLine(out, "Pattern, twice the segments",
                     FixedText(run.convergence->largest_pattern_change_db, 3) +
                         " dB at most, where it is within 30 dB of the peak");
  }
  // The comparison needs a physical-optics estimate, so it is skipped when `po` is null.
  if (po != nullptr) AppendComparison(out, r, *po);
  return out;
}

// Writes into an existing object, so the caller decides where the beam's keys sit: at the top of
// "full_wave" or under a crossed feed's key.
void AddFullWaveBeamJson(nlohmann::ordered_json& j, const design::FullWaveResult& r) {
  j["gain_dbi"] = *r.gain_dbi;
  j["aperture_efficiency"] = *r.aperture_efficiency;
  j["hpbw_profile_deg"] = NumberOrNull(r.half_power_width_deg);
  j["first_sidelobe_profile_db"] = NumberOrNull(r.first_sidelobe_db);
  j["back_lobe_db"] = r.largest_behind_db;
  j["power_balance"] = r.power_balance;
  j["peak_angle_deg"] = r.peak_angle_deg;
}

nlohmann::ordered_json FullWaveJson(const FullWaveRun& run, const design::TroughFullWaveInputs& in) {
  const design::FullWaveResult& r = run.result;
  nlohmann::ordered_json j;
  j["segments_per_wavelength"] = in.segments_per_wavelength;
  j["segments"] = r.mesh.size();
  j["unknowns"] = r.unknowns_solved;
  // The only feed full wave solves (solver_choice.h).
  j["feed"] = {{"kind", project::NameOfFeedModel(project::FeedModel::kDipoleScreen)},
               {"polarization", std::string(PolarizationWord(in.feed.polarization))},
               {"screen_width_mm", in.feed.width_mm},
               {"screen_spacing_mm", in.feed.spacing_mm}};
  AddFullWaveBeamJson(j, r);
  // The convergence object is written only when a finer run exists, so the key is otherwise absent
  // rather than null.
  if (run.convergence) {
    j["convergence_db"] = {{"gain", run.convergence->gain_change_db},
                           {"pattern", run.convergence->largest_pattern_change_db},
                           {"segments_per_wavelength", run.convergence->segments_per_wavelength}};
  }
  return j;
}

}  // namespace parcyl::cli
