/*
 * Builds the crossed feed's part of the design output, as text lines and as JSON. CrossedText
 * writes the feed line and a strut line when struts are set. AppendBeams then lays the along and
 * across beams' figures side by side in two columns, and AppendDifference writes the
 * physical-optics comparison of the two beams. FullWaveCrossedText reuses AppendDifference for the
 * full-wave solves, so both models' comparisons read alike. CrossedJson adds each model's across
 * beam and comparison only for the pointers that are non-null, so with both null it returns an
 * empty object.
 */
#include "subcommands/design_crossed_output.h"

#include "subcommands/design_fullwave_output.h"
#include "subcommands/figure_output.h"
#include "subcommands/number_text.h"

namespace parcyl::cli {
namespace {

// The along value fills a column this many characters wide, so the across values line up under one
// another.
constexpr std::size_t kColumn = 18;

// The along beam's value padded to its column, then the across beam's.
std::string Columns(const std::string& along, const std::string& across) {
  std::string text = along;
  // A shorter value is padded out to the column, and a value as long as the column or longer gets
  // a single space so the two never run together. For example "24.9 dBi" is 8 characters and gets
  // 10 spaces. The comparison also keeps the unsigned subtraction from wrapping.
  text.append(along.size() < kColumn ? kColumn - along.size() : 1, ' ');
  return text + across;
}

std::string BestFocalRatio(const design::FocalRatioCurve& curve) {
  // Reads best_gain_dbi only when best_focal_ratio holds a value, so a curve with a best F/D is
  // expected to carry its gain as well. For example 0.35 and 24.87 give "0.35 (24.9 dBi)".
  return curve.best_focal_ratio ? FixedText(*curve.best_focal_ratio, 2) + " (" + FixedText(*curve.best_gain_dbi, 1) +
                                      " dBi)"
                                : std::string("none");
}

// `a` is the along beam and `b` the across beam, which matches the header row and the call in
// CrossedText. The width-plane lines and the mesh opening come from `a` alone, as single-column
// lines.
void AppendBeams(std::string& out, const project::FeedEstimates& a, const project::FeedEstimates& b) {
  // Each row appends one figure line to `out`, so the rows come out in the order they are called.
  const auto row = [&out](std::string_view label, const std::string& along, const std::string& across) {
    AppendFigureLine(out, label, Columns(along, across));
  };
  row("Beam", "E along", "E across the focal line");
  row("Taper efficiency", FixedText(a.taper_efficiency, 3), FixedText(b.taper_efficiency, 3));
  row("Spillover efficiency", FixedText(a.spillover_efficiency, 3), FixedText(b.spillover_efficiency, 3));
  row("Phase efficiency", FixedText(a.phase_efficiency, 3), FixedText(b.phase_efficiency, 3));
  row("Blockage loss", FixedText(a.blockage_loss_db, 2) + " dB", FixedText(b.blockage_loss_db, 2) + " dB");
  row("Aperture efficiency", FixedText(a.aperture_efficiency, 3), FixedText(b.aperture_efficiency, 3));
  row("Gain", FixedText(a.gain_dbi, 1) + " dBi",
      FixedText(b.gain_dbi, 1) + " dBi (physical optics with the feed's shadow; no losses or surface errors)");
  row("Half-power width, profile", FixedOrNone(a.profile_plane.half_power_width_deg, 1, " deg"),
      FixedOrNone(b.profile_plane.half_power_width_deg, 1, " deg"));
  row("First sidelobe, profile", FixedOrNone(a.profile_plane.first_sidelobe_db, 1, " dB"),
      FixedOrNone(b.profile_plane.first_sidelobe_db, 1, " dB"));
  row("Largest level behind", FixedText(a.back_lobe_db, 1) + " dB", FixedText(b.back_lobe_db, 1) + " dB");
  // The F/D search range is noted once, after the across value, so that the along column stays
  // narrow.
  row("Best F/D", BestFocalRatio(a.feed.curve), BestFocalRatio(b.feed.curve) + " (F/D 0.2 to 1.0)");
  // Only the along beam's width-plane figures are printed, on the grounds stated in the line: the
  // feed is uniform along the focal line in both beams.
  AppendFigureLine(out, "Half-power width, width",
                   FixedOrNone(a.width_plane.half_power_width_deg, 1, " deg") +
                       " (both: the feed is uniform along the focal line)");
  AppendFigureLine(out, "First sidelobe, width", FixedOrNone(a.width_plane.first_sidelobe_db, 1, " dB"));
  AppendFigureLine(out, "Mesh opening up to",
                   FixedText(a.mesh_opening_mm, 1) + " mm (rule of thumb: wavelength/10)");
}

// `model` names the solver in the text, so physical optics and full wave can share these lines.
void AppendDifference(std::string& out, const std::optional<design::BeamDifference>& difference,
                      std::string_view model) {
  // Without a comparison the section is a single line giving the reason, and nothing more is
  // written.
  if (!difference) {
    AppendFigureLine(out, "Two beams compared",
                     std::string("none by ") + std::string(model) +
                         ": their sum has no -3 dB point within 90 deg of its peak");
    return;
  }
  const design::BeamDifference& d = *difference;
  AppendFigureLine(out, "Two beams compared", "in the profile plane, by " + std::string(model));
  AppendFigureLine(out, "Gain difference on the axis",
                   SignedFixedText(d.gain_difference_db, 2) + " dB (E along against E across)");
  // Direction a is the along beam and b the across beam, the same pairing as the JSON keys
  // peak_along_deg and peak_across_deg.
  AppendFigureLine(out, "Beam peaks", SignedFixedText(d.peak_direction_a_deg, 2) + " and " +
                                          SignedFixedText(d.peak_direction_b_deg, 2) + " deg");
  AppendFigureLine(out, "Leakage on the axis",
                   SignedFixedText(d.leakage_on_axis, 3) + " (what an unpolarised source shows as Q/I)");
  AppendFigureLine(out, "Sum beam's -3 dB points", SignedFixedText(d.sum_beam_low_deg, 2) + " and " +
                                                      SignedFixedText(d.sum_beam_high_deg, 2) + " deg");
  AppendFigureLine(out, "Largest leakage within them", FixedText(d.largest_leakage_in_beam, 3));
  AppendFigureLine(out, "Leakage over them",
                   SignedFixedText(d.integrated_leakage, 3) + " (a source filling them evenly)");
  AppendFigureLine(out, "Calibrated on the axis",
                   "largest " + FixedText(d.calibrated_largest_leakage_in_beam, 3) + ", over them " +
                       SignedFixedText(d.calibrated_integrated_leakage, 3) + " (the beams' shapes alone)");
}

// The per-beam keys only. The width-plane figures and the mesh opening are not written per beam.
nlohmann::ordered_json BeamJson(const project::FeedEstimates& e) {
  nlohmann::ordered_json j;
  j["taper_efficiency"] = e.taper_efficiency;
  j["spillover_efficiency"] = e.spillover_efficiency;
  j["phase_efficiency"] = e.phase_efficiency;
  j["blockage_loss_db"] = e.blockage_loss_db;
  j["aperture_efficiency"] = e.aperture_efficiency;
  j["gain_dbi"] = e.gain_dbi;
  j["hpbw_profile_deg"] = NumberOrNull(e.profile_plane.half_power_width_deg);
  j["first_sidelobe_profile_db"] = NumberOrNull(e.profile_plane.first_sidelobe_db);
  j["back_lobe_db"] = e.back_lobe_db;
  j["best_f_over_d"] = NumberOrNull(e.feed.curve.best_focal_ratio);
  j["best_gain_dbi"] = NumberOrNull(e.feed.curve.best_gain_dbi);
  return j;
}

// Writes JSON null when there is no comparison. Unlike the text, it also carries both beams'
// half-power widths.
nlohmann::ordered_json DifferenceJson(const std::optional<design::BeamDifference>& difference) {
  if (!difference) return nullptr;
  const design::BeamDifference& d = *difference;
  nlohmann::ordered_json j;
  j["gain_difference_db"] = d.gain_difference_db;
  j["peak_along_deg"] = d.peak_direction_a_deg;
  j["peak_across_deg"] = d.peak_direction_b_deg;
  j["hpbw_along_deg"] = NumberOrNull(d.half_power_width_a_deg);
  j["hpbw_across_deg"] = NumberOrNull(d.half_power_width_b_deg);
  j["leakage_on_axis"] = d.leakage_on_axis;
  j["sum_beam_low_deg"] = d.sum_beam_low_deg;
  j["sum_beam_high_deg"] = d.sum_beam_high_deg;
  j["largest_leakage_in_beam"] = d.largest_leakage_in_beam;
  j["integrated_leakage"] = d.integrated_leakage;
  j["calibrated_largest_leakage_in_beam"] = d.calibrated_largest_leakage_in_beam;
  j["calibrated_integrated_leakage"] = d.calibrated_integrated_leakage;
  return j;
}

}  // namespace

std::string CrossedText(const project::DesignInputs& design, const project::CrossedEstimates& crossed,
                        const std::string& feed_line) {
  std::string out;
  AppendFigureLine(out, "Feed",
                   feed_line + ", crossed: a row along the focal line and a row across it, sharing their centre");
  const project::StrutSettings& struts = design.feed.struts;
  // Writes the strut line only when struts are set. The blocked fraction comes from the along
  // beam's physical optics and is scaled to a percentage, so 0.0123 prints as "1.23%".
  if (struts.per_station > 0) {
    AppendFigureLine(out, "Struts", std::to_string(struts.per_station) + " at each of " +
                                        std::to_string(struts.stations) + " stations, " +
                                        FixedText(100 * crossed.along.feed.po.strut_blocked_fraction, 2) +
                                        "% of the aperture");
  }
  // The beams go before their comparison, and the comparison is always written, even if only as
  // its "none" line.
  AppendBeams(out, crossed.along, crossed.across);
  AppendDifference(out, crossed.difference, "physical optics");
  return out;
}

std::string FullWaveCrossedText(const std::optional<design::BeamDifference>& difference) {
  // The leading newline sets this section apart from the two full-wave solves' sections printed
  // before it.
  std::string out = "\nCrossed feed in full wave: the two solves above\n";
  AppendDifference(out, difference, "full wave");
  return out;
}

// A null pointer stands for a model that did not run, and its keys are then left out of the
// object.
nlohmann::ordered_json CrossedJson(const project::CrossedEstimates* po, const FullWaveCrossed* full_wave) {
  nlohmann::ordered_json j;
  if (po != nullptr) {
    j["across"] = BeamJson(po->across);
    j["beam_difference"] = DifferenceJson(po->difference);
  }
  if (full_wave != nullptr) {
    // operator[] creates the "full_wave_across" object in place, and the shared beam writer fills
    // it there. `across` must point to a run.
    AddFullWaveBeamJson(j["full_wave_across"], full_wave->across->result);
    j["full_wave_beam_difference"] = DifferenceJson(full_wave->difference);
  }
  return j;
}

}  // namespace parcyl::cli
