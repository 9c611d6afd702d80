// The one table of the JSON keys that `design --json` and `fit --json`
// write: each key, its unit (empty for a pure number, "count" or
// "true/false") and when it may be null or absent (empty: never). --help
// is written from it; tests hold the subcommands' output and the manual
// page's JSON KEYS equal to it.
//
//   {"hpbw_profile_deg", "deg", "null when the pattern has no -3 dB point"}
//     -> "hpbw_profile_deg" is a number of degrees, or null
#pragma once

#include <span>
#include <string_view>

namespace parcyl::cli {

struct JsonKey {
  std::string_view key;
  std::string_view unit;
  std::string_view missing_when;  // "null when ...", "absent without ..."
};

inline constexpr JsonKey kDesignJsonKeys[] = {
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
    {"edge_taper_db", "dB", {}},
    {"space_taper_db", "dB", {}},
    {"feed_exponent", {}, {}},
    {"taper_efficiency", {}, {}},
    {"spillover_efficiency", {}, {}},
    {"aperture_efficiency", {}, {}},
    {"gain_dbi", "dBi", {}},
    {"hpbw_profile_deg", "deg", "null when the pattern has no -3 dB point"},
    {"hpbw_width_deg", "deg", "null when the pattern has no -3 dB point"},
    {"first_sidelobe_profile_db", "dB", "null when the pattern has no sidelobe"},
    {"first_sidelobe_width_db", "dB", "null when the pattern has no sidelobe"},
    {"surface_rms_0_25db_mm", "mm", {}},
    {"surface_rms_0_5db_mm", "mm", {}},
    {"surface_rms_1db_mm", "mm", {}},
    {"surface_rms_3db_mm", "mm", {}},
    {"mesh_opening_max_mm", "mm", {}},
};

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
};

struct JsonKeyTable {
  std::string_view subcommand;
  std::span<const JsonKey> keys;
};

inline constexpr JsonKeyTable kJsonKeyTables[] = {{"design", kDesignJsonKeys}, {"fit", kFitJsonKeys}};

}  // namespace parcyl::cli
