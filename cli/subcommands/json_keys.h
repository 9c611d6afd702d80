// The one table of the JSON keys that `design --json`, `fit --json` and
// `feed --json` write: each key, its unit (empty for a pure number, "count",
// "true/false", "object", or the words a text may be: "full-wave|both")
// and when it may be null or absent (empty: never). A key inside an object
// is named by its path ("full_wave.feed.kind") and is written whenever its
// object is, unless its own row says otherwise. design's keys also say
// which of --solver's models write them. --help is written from it; tests
// hold the subcommands' output and the manual page's JSON KEYS equal to it.
//
//   {"hpbw_profile_deg", "deg", "null when the pattern has no -3 dB point", KeySolvers::kPhysicalOptics}
//     -> "hpbw_profile_deg" is a number of degrees, or null; absent with --solver full-wave
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace parcyl::cli {

// Which --solver words write a key of design (fit's keys: kAny).
enum class KeySolvers {
  kAny,             // every solver
  kPhysicalOptics,  // po and both
  kFullWave,        // full-wave and both
};

// Every member is a string_view of a string literal, so rows can sit in constexpr arrays; a row
// written as {key, unit, missing} gets kAny from the default.
struct JsonKey {
  // A nested key is its dotted path, and its object has a row of its own with unit "object",
  // listed before the object's members in the tables below.
  std::string_view key;
  // Words joined by '|' list the texts the key may hold, as in "along|across"; "object" marks a
  // nested JSON object.
  std::string_view unit;
  // Left as {} when the key is always written; JsonKeyMissingText adds the solver's clause after
  // it.
  std::string_view missing_when;  // "null when ...", "absent without ..."
  // Defaulted so that fit's and feed's rows, and design's rows that every solver writes, need not
  // name it.
  KeySolvers solvers = KeySolvers::kAny;
};

// The row's own condition and the solvers' together:
//   "null when the pattern has no -3 dB point; absent with --solver full-wave"
inline std::string JsonKeyMissingText(const JsonKey& key) {
  // Copied into a std::string because the solver's clause may be appended to it.
  std::string text(key.missing_when);
  // kAny adds no clause, so a kAny row's text is its missing_when alone, and may be empty.
  const std::string_view solvers = key.solvers == KeySolvers::kPhysicalOptics ? "absent with --solver full-wave"
                                   : key.solvers == KeySolvers::kFullWave     ? "absent with --solver po"
                                                                              : "";
  // The "; " goes in only when both parts have words: the "solver" row (no condition, kFullWave)
  // gives just "absent with --solver po", while edge_taper_db gives "null unless the feed is
  // cos-q; absent with --solver full-wave".
  if (!text.empty() && !solvers.empty()) text += "; ";
  // Appending an empty view leaves the text unchanged, so a kAny row returns its condition as it
  // stands.
  return text += solvers;
}

// Aliases of the two solver-specific enumerators, used in the rows of kDesignJsonKeys; they name
// the same values, so comparisons against KeySolvers hold.
inline constexpr KeySolvers kWrittenByPo = KeySolvers::kPhysicalOptics;
inline constexpr KeySolvers kWrittenByFullWave = KeySolvers::kFullWave;

// Rows without a solver argument, such as aperture_mm, are written by every solver. The members of
// full_wave carry kAny because they follow their object, which only full-wave and both write.
// "crossed" is kAny, while its members say which model fills them. Three of full_wave's members
// name their own condition: hpbw_profile_deg, first_sidelobe_profile_db and convergence_db, the
// last absent without --convergence.
inline constexpr JsonKey kDesignJsonKeys[] = {
    {"solver", "full-wave|both", {}, kWrittenByFullWave},
    {"aperture_mm", "mm", {}},
    {"width_mm", "mm", {}},
    {"frequency_mhz", "MHz", {}},
    {"wavelength_mm", "mm", {}},
    {"focal_length_mm", "mm", {}},
    {"f_over_d", {}, {}},
    {"depth_mm", "mm", {}},
    {"rim_angle_deg", "deg", {}},
    {"focus_above_rim_mm", "mm", {}},
    {"arc_width_mm", "mm", {}},
    {"sheet_area_m2", "m2", {}},
    {"aperture_area_m2", "m2", {}},
    {"feed", "cos-q|line|dipole-screen|corner|measured|slot", {}, kWrittenByPo},
    {"polarization", "along|across|crossed", {}, kWrittenByPo},
    {"edge_taper_db", "dB", "null unless the feed is cos-q", kWrittenByPo},
    {"space_taper_db", "dB", "null unless the feed is cos-q", kWrittenByPo},
    {"feed_exponent", {}, "null unless the feed is cos-q", kWrittenByPo},
    {"screen_spacing_mm", "mm", "null unless the feed is dipole-screen", kWrittenByPo},
    {"screen_width_mm", "mm", "null unless the feed is dipole-screen", kWrittenByPo},
    {"corner_angle_deg", "deg", "null unless the feed is corner", kWrittenByPo},
    {"corner_side_mm", "mm", "null unless the feed is corner", kWrittenByPo},
    {"slot_width_mm", "mm", "null unless the feed is slot", kWrittenByPo},
    {"struts_per_station", "count", {}, kWrittenByPo},
    {"strut_stations", "count", {}, kWrittenByPo},
    {"strut_width_mm", "mm", {}, kWrittenByPo},
    {"strut_blocked_fraction", {}, {}, kWrittenByPo},
    {"taper_efficiency", {}, {}, kWrittenByPo},
    {"spillover_efficiency", {}, {}, kWrittenByPo},
    {"phase_efficiency", {}, {}, kWrittenByPo},
    {"blockage_loss_db", "dB", {}, kWrittenByPo},
    {"aperture_efficiency", {}, {}, kWrittenByPo},
    {"gain_dbi", "dBi", {}, kWrittenByPo},
    {"hpbw_profile_deg", "deg", "null when the pattern has no -3 dB point", kWrittenByPo},
    {"hpbw_width_deg", "deg", "null when the pattern has no -3 dB point", kWrittenByPo},
    {"first_sidelobe_profile_db", "dB", "null when the pattern has no sidelobe", kWrittenByPo},
    {"first_sidelobe_width_db", "dB", "null when the pattern has no sidelobe", kWrittenByPo},
    {"back_lobe_db", "dB", {}, kWrittenByPo},
    {"best_f_over_d", {}, "null when the feed is refused at every F/D from 0.2 to 1.0", kWrittenByPo},
    {"best_gain_dbi", "dBi", "null when the feed is refused at every F/D from 0.2 to 1.0", kWrittenByPo},
    {"surface_rms_normal_0_25db_mm", "mm", {}, kWrittenByPo},
    {"surface_rms_normal_0_5db_mm", "mm", {}, kWrittenByPo},
    {"surface_rms_normal_1db_mm", "mm", {}, kWrittenByPo},
    {"surface_rms_normal_3db_mm", "mm", {}, kWrittenByPo},
    {"surface_rms_axial_0_25db_mm", "mm", {}, kWrittenByPo},
    {"surface_rms_axial_0_5db_mm", "mm", {}, kWrittenByPo},
    {"surface_rms_axial_1db_mm", "mm", {}, kWrittenByPo},
    {"surface_rms_axial_3db_mm", "mm", {}, kWrittenByPo},
    {"mesh_opening_max_mm", "mm", {}, kWrittenByPo},
    {"crossed", "object",
     "null unless the feed is crossed (--polarization crossed, or the design file's), whose top level and "
     "full_wave are the row along's"},
    {"crossed.across", "object", {}, kWrittenByPo},
    {"crossed.across.taper_efficiency", {}, {}, kWrittenByPo},
    {"crossed.across.spillover_efficiency", {}, {}, kWrittenByPo},
    {"crossed.across.phase_efficiency", {}, {}, kWrittenByPo},
    {"crossed.across.blockage_loss_db", "dB", {}, kWrittenByPo},
    {"crossed.across.aperture_efficiency", {}, {}, kWrittenByPo},
    {"crossed.across.gain_dbi", "dBi", {}, kWrittenByPo},
    {"crossed.across.hpbw_profile_deg", "deg", "null when the pattern has no -3 dB point", kWrittenByPo},
    {"crossed.across.first_sidelobe_profile_db", "dB", "null when the pattern has no sidelobe", kWrittenByPo},
    {"crossed.across.back_lobe_db", "dB", {}, kWrittenByPo},
    {"crossed.across.best_f_over_d", {}, "null when the feed is refused at every F/D from 0.2 to 1.0", kWrittenByPo},
    {"crossed.across.best_gain_dbi", "dBi", "null when the feed is refused at every F/D from 0.2 to 1.0", kWrittenByPo},
    {"crossed.beam_difference", "object", "null when the sum beam has no -3 dB point within 90 deg of its peak", kWrittenByPo},
    {"crossed.beam_difference.gain_difference_db", "dB", {}, kWrittenByPo},
    {"crossed.beam_difference.peak_along_deg", "deg", {}, kWrittenByPo},
    {"crossed.beam_difference.peak_across_deg", "deg", {}, kWrittenByPo},
    {"crossed.beam_difference.hpbw_along_deg", "deg", "null when the beam has no -3 dB point", kWrittenByPo},
    {"crossed.beam_difference.hpbw_across_deg", "deg", "null when the beam has no -3 dB point", kWrittenByPo},
    {"crossed.beam_difference.leakage_on_axis", {}, {}, kWrittenByPo},
    {"crossed.beam_difference.sum_beam_low_deg", "deg", {}, kWrittenByPo},
    {"crossed.beam_difference.sum_beam_high_deg", "deg", {}, kWrittenByPo},
    {"crossed.beam_difference.largest_leakage_in_beam", {}, {}, kWrittenByPo},
    {"crossed.beam_difference.integrated_leakage", {}, {}, kWrittenByPo},
    {"crossed.beam_difference.calibrated_largest_leakage_in_beam", {}, {}, kWrittenByPo},
    {"crossed.beam_difference.calibrated_integrated_leakage", {}, {}, kWrittenByPo},
    {"crossed.full_wave_across", "object", {}, kWrittenByFullWave},
    {"crossed.full_wave_across.gain_dbi", "dBi", {}, kWrittenByFullWave},
    {"crossed.full_wave_across.aperture_efficiency", {}, {}, kWrittenByFullWave},
    {"crossed.full_wave_across.hpbw_profile_deg", "deg", "null when the pattern has no -3 dB point", kWrittenByFullWave},
    {"crossed.full_wave_across.first_sidelobe_profile_db", "dB", "null when the pattern has no sidelobe", kWrittenByFullWave},
    {"crossed.full_wave_across.back_lobe_db", "dB", {}, kWrittenByFullWave},
    {"crossed.full_wave_across.power_balance", {}, {}, kWrittenByFullWave},
    {"crossed.full_wave_across.peak_angle_deg", "deg", {}, kWrittenByFullWave},
    {"crossed.full_wave_beam_difference", "object", "null when the sum beam has no -3 dB point within 90 deg of its peak", kWrittenByFullWave},
    {"crossed.full_wave_beam_difference.gain_difference_db", "dB", {}, kWrittenByFullWave},
    {"crossed.full_wave_beam_difference.peak_along_deg", "deg", {}, kWrittenByFullWave},
    {"crossed.full_wave_beam_difference.peak_across_deg", "deg", {}, kWrittenByFullWave},
    {"crossed.full_wave_beam_difference.hpbw_along_deg", "deg", "null when the beam has no -3 dB point", kWrittenByFullWave},
    {"crossed.full_wave_beam_difference.hpbw_across_deg", "deg", "null when the beam has no -3 dB point", kWrittenByFullWave},
    {"crossed.full_wave_beam_difference.leakage_on_axis", {}, {}, kWrittenByFullWave},
    {"crossed.full_wave_beam_difference.sum_beam_low_deg", "deg", {}, kWrittenByFullWave},
    {"crossed.full_wave_beam_difference.sum_beam_high_deg", "deg", {}, kWrittenByFullWave},
    {"crossed.full_wave_beam_difference.largest_leakage_in_beam", {}, {}, kWrittenByFullWave},
    {"crossed.full_wave_beam_difference.integrated_leakage", {}, {}, kWrittenByFullWave},
    {"crossed.full_wave_beam_difference.calibrated_largest_leakage_in_beam", {}, {}, kWrittenByFullWave},
    {"crossed.full_wave_beam_difference.calibrated_integrated_leakage", {}, {}, kWrittenByFullWave},
    {"full_wave", "object", {}, kWrittenByFullWave},
    {"full_wave.segments_per_wavelength", {}, {}},
    {"full_wave.segments", "count", {}},
    {"full_wave.unknowns", "count", {}},
    {"full_wave.feed", "object", {}},
    {"full_wave.feed.kind", "dipole-screen", {}},
    {"full_wave.feed.polarization", "along", {}},
    {"full_wave.feed.screen_width_mm", "mm", {}},
    {"full_wave.feed.screen_spacing_mm", "mm", {}},
    {"full_wave.gain_dbi", "dBi", {}},
    {"full_wave.aperture_efficiency", {}, {}},
    {"full_wave.hpbw_profile_deg", "deg", "null when the pattern has no -3 dB point"},
    {"full_wave.first_sidelobe_profile_db", "dB", "null when the pattern has no sidelobe"},
    {"full_wave.back_lobe_db", "dB", {}},
    {"full_wave.power_balance", {}, {}},
    {"full_wave.peak_angle_deg", "deg", {}},
    {"full_wave.convergence_db", "object", "absent without --convergence"},
    {"full_wave.convergence_db.gain", "dB", {}},
    {"full_wave.convergence_db.pattern", "dB", {}},
    {"full_wave.convergence_db.segments_per_wavelength", {}, {}},
};

// fit's keys, all kAny. The Ruze and focal-length rows are present only when an option or a design
// file's run supplies what they need. defocus_loss_db can be both absent and null, and its text
// joins the two conditions with "; ".
inline constexpr JsonKey kFitJsonKeys[] = {
    {"points", "count", {}},
    {"focal_length_mm", "mm", {}},
    {"vertex_position_mm", "mm", {}},
    {"vertex_depth_mm", "mm", {}},
    {"rms_deviation_mm", "mm", {}},
    {"max_deviation_mm", "mm", {}},
    {"max_deviation_position_mm", "mm", {}},
    {"ruze_loss_db", "dB", "absent without --frequency or a design file's run"},
    {"ruze_rule_holds", "true/false", "absent without --frequency or a design file's run"},
    {"focal_length_error_mm", "mm", "absent without --focal-length or a design file's run"},
    {"defocus_loss_db", "dB", "absent without a design file's run; null when physical optics refuses the feed there"},
};

// feed's keys, all kAny. No row here names an absent condition; the rows tied to one feed kind are
// null for the other kinds, and dipole_end_gap_mm is null when the dipoles lie side by side.
inline constexpr JsonKey kFeedJsonKeys[] = {
    {"feed", "line|dipole-screen|corner", {}},
    {"polarization", "along|across", {}},
    {"frequency_mhz", "MHz", {}},
    {"wavelength_mm", "mm", {}},
    {"focal_length_mm", "mm", {}},
    {"screen_spacing_mm", "mm", "null unless the feed is dipole-screen"},
    {"screen_width_mm", "mm", "null unless the feed is dipole-screen"},
    {"corner_angle_deg", "deg", "null unless the feed is corner"},
    {"corner_side_mm", "mm", "null unless the feed is corner"},
    {"corner_spacing_mm", "mm", "null unless the feed is corner"},
    {"phase_centre_behind_dipoles_mm", "mm", {}},
    {"phase_centre_sector_deg", "deg", {}},
    {"dipole_length_mm", "mm", {}},
    {"dipole_diameter_mm", "mm", {}},
    {"dipole_count", "count", {}},
    {"dipole_spacing_mm", "mm", {}},
    {"dipole_end_gap_mm", "mm", "null when the dipoles lie across the focal line (side by side)"},
    {"outer_dipole_from_end_mm", "mm", {}},
    {"dipoles_above_vertex_mm", "mm", {}},
    {"phase_centre_above_vertex_mm", "mm", {}},
    {"conductor_above_vertex_mm", "mm", {}},
    {"conductor_length_mm", "mm", {}},
    {"plate_edges_above_vertex_mm", "mm", {}},
    {"plate_edges_half_width_mm", "mm", {}},
};

// Pairs a subcommand's name with its rows, so the help text and the tests can go through all the
// tables by name.
struct JsonKeyTable {
  std::string_view subcommand;
  // The span views a constexpr array without copying it, and the array's static storage keeps the
  // view valid for the whole program.
  std::span<const JsonKey> keys;
};

// Each span takes its size from its array, so adding or removing a row needs no count changed
// anywhere else.
inline constexpr JsonKeyTable kJsonKeyTables[] = {
    {"design", kDesignJsonKeys}, {"fit", kFitJsonKeys}, {"feed", kFeedJsonKeys}};

}  // namespace parcyl::cli
