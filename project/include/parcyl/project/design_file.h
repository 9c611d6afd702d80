// A design on disk: the `.parcyl` file, JSON with a version number. The
// window's Файл menu, its recovery copies and `parcyl-calc --project` all
// read and write it here; docs/parcyl-file.md is its schema for people.
//
// Version 4, every key but "format" and "version" optional (a missing or
// null one takes the default of a new design, input_ranges.h):
//
//   {
//     "format": "parcyl-design",
//     "version": 4,
//     "run": {                        // null or absent: no run yet
//       "aperture_mm": 1000, "width_mm": 2000, "frequency_mhz": 1296,
//       "focal_length_mm": 363.6363636363636, "depth_mm": 171.875
//     },
//     "focal": {"mode": "f_over_d", "value": 0.5},   // "run" | "focal_length" | "f_over_d"
//     "profile": {"step_mm": 10},
//     "rib_template": {"thickness_mm": 1.5, "rib_depth_mm": 30, "paper": "a4"},
//     "feed": {
//       "model": "dipole-screen",     // "cos-q" | "line" | "dipole-screen" | "corner" | "measured" | "slot"
//       "polarization": "along",      // or "across": E across the focal line (the slot is always across),
//                                     //   or "crossed": a row each way (line, dipole-screen, corner)
//       "edge_taper_db": 10,          // cos-q
//       "screen": {"spacing_mm": 52.8, "width_mm": 105.6},   // a size absent or null
//       "corner": {"angle_deg": 90},  //   follows the wavelength (design_inputs.h)
//       "measured": {"phase_reference_mm": 0, "rows": [[-90, -12.5, 0], [0, 0, 0]]},
//                                     // [ψ deg, level dB, phase deg]
//       "slot_width_mm": null,        // slot: b, the wall; null follows the wavelength
//       "struts": {"per_station": 2, "stations": 3, "width_mm": 20, "from": "rims"}   // or "vertex"
//     },
//     "measured_points": [[0, 0], [100, 5.01], [250, 31.3]]   // [u mm, d mm]
//   }
//
// Reading, in this order:
//   1. At most kMaxDesignFileBytes; the bytes must be one JSON object.
//   2. "format" must be "parcyl-design" and "version" a whole number from 1
//      to kDesignFileVersion: a newer file is refused (its figures may mean
//      what this version cannot know), never half read.
//   3. An older file is upgraded one version at a time (kUpgrades in
//      design_file.cpp), then read as the newest. Version 1 had no feed
//      but cos^q ψ, so its designs open with "model": "cos-q" and keep
//      their edge taper and their figures. Version 2 knew E along the
//      focal line alone and no slot: its feed opens as "along" with the
//      slot's wall following λ.
//   4. Every value must have its type and be finite; sizes, F, H, f and the
//      step above 0, the thickness, rib depth and taper at least 0, at most
//      kMaxMeasuredPoints points, each within ±kMaxMeasuredMm; the feed's
//      sizes above 0, its table of at most kMaxMeasuredFeedRows rows of
//      three numbers, whole counts of struts up to kMaxStrutsPerStation at
//      up to kMaxStrutStations stations. Whether the
//      values make a reflector is the document's question, as for a run of
//      the main window: a file says what the builder chose.
// The first fault ends the reading with a DesignFileProblem, which names
// the key ("run.width_mm", "measured_points[3]") and the version met.
//
// Writing: every double in the shortest form that reads back the same
// (QJsonDocument's, which does not depend on the locale), indented.
//
// A file holds its own run: an opened design does not follow the main
// window's runs until the builder says so.
//
//   const QByteArray bytes = DesignFileBytes({inputs, true});
//   const auto read = ParseDesignFile(bytes);   // DesignFile equal to the one written
#pragma once

#include <QByteArray>
#include <cstddef>
#include <string>
#include <variant>

#include "parcyl/project/design_inputs.h"

namespace parcyl::project {

inline constexpr int kDesignFileVersion = 4;
// 10^6 points take some 60 MB as written; a file far larger is no design.
inline constexpr std::size_t kMaxDesignFileBytes = std::size_t{256} << 20;

struct DesignFile {
  DesignInputs inputs;
  bool has_run = false;
  friend bool operator==(const DesignFile&, const DesignFile&) = default;
};

struct DesignFileProblem {
  enum class Kind {
    kCannotRead,    // `detail` is the system's reason
    kTooLarge,      // above kMaxDesignFileBytes
    kNotJson,       // `detail` is Qt's reason, `offset` the byte where it failed
    kNotADesign,    // JSON, but no "format": "parcyl-design"
    kNoVersion,     // no whole "version" from 1 up
    kNewerVersion,  // `version` is above kDesignFileVersion
    kBadValue,      // `key` holds a value of the wrong type or range
  };
  Kind kind;
  std::string key;     // "run.width_mm", "measured_points[3]"
  std::string detail;  // the system's or Qt's words
  long long offset = 0;
  int version = 0;  // the file's, when it had one
};

using DesignFileRead = std::variant<DesignFile, DesignFileProblem>;

QByteArray DesignFileBytes(const DesignFile& file);

DesignFileRead ParseDesignFile(const QByteArray& bytes);

// Reads `path` (bytes, as the system names it) whole and parses it.
DesignFileRead ReadDesignFile(const std::string& path);

}  // namespace parcyl::project
