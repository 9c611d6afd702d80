// The one table of the subcommands' options: each option's name, the
// placeholder of its value, its default (from input_ranges.h) and a line
// that says what it does. The argument scanner (subcommand_arguments.h),
// the usage lines, `parcyl-calc --help` and the manual page's SUBCOMMAND
// OPTIONS (held equal by tests/cli/subcommand_docs_test.cpp) all read it.
//
//   kEdgeTaperOption.placeholder              // "DB"
//   OptionDefaultText(kEdgeTaperOption)       // "10"
//   UsageLine(*FindSubcommand("profile"))     // subcommands.h
//     // "parcyl-calc profile [--mark C] [--step MM] [--focal-length MM]
//     //  [--f-over-d X] [--] D W f"
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "parcyl/design/input_ranges.h"

namespace parcyl::cli {

enum class OptionValue {
  kNone,    // a flag: --json
  kNumber,  // read like D W f, with the decimal mark: --step 0,5
  kWord,    // one of the words of the placeholder "a|b|c": --plane width
  kText,    // any text: --output rib.pdf, --mark ,
};

struct OptionEntry {
  std::string_view name;
  OptionValue value;
  std::string_view placeholder;          // "MM", "profile|width"; empty for a flag
  std::optional<double> default_number;  // for a kNumber option that has one
  std::string_view default_word;         // for a kWord option
  std::string_view excludes;             // an option that may not come with it
  std::string_view description;          // one line, ASCII
};

// Each option once; an option of the same name in two subcommands that
// means two things (profile's and pattern's --step) has two entries.
inline constexpr OptionEntry kMarkOption{"--mark", OptionValue::kText, "C", {}, {}, {},
                                         "the decimal mark C instead of the locale's, for D W f and option numbers"};
inline constexpr OptionEntry kJsonOption{"--json", OptionValue::kNone, {}, {}, {}, {},
                                         "one JSON object instead of text"};
inline constexpr OptionEntry kFocalLengthOption{
    "--focal-length", OptionValue::kNumber, "MM", {}, {}, "--f-over-d",
    "the focal length F, from D/1000 to 1000 D (default: the run's, about 4D/11); the depth is D^2/16F"};
inline constexpr OptionEntry kFocalRatioOption{
    "--f-over-d", OptionValue::kNumber, "X", {}, {}, "--focal-length",
    "the focal length as F/D, from 0.001 to 1000 (default: the run's, about 0.364)"};
inline constexpr OptionEntry kEdgeTaperOption{
    "--edge-taper", OptionValue::kNumber, "DB", design::kDefaultEdgeTaperDb, {}, {},
    "the edge taper of the cos-q feed (with --feed cos-q alone), above the space taper, at most 40 dB"};
inline constexpr OptionEntry kProfileStepOption{"--step", OptionValue::kNumber, "MM", design::kDefaultProfileStepMm,
                                                {}, {}, "the profile table's step, above 0, at most 100001 rows"};
inline constexpr OptionEntry kPlaneOption{"--plane", OptionValue::kWord, "profile|width", {}, "profile", {},
                                          "the pattern's plane: across the profile, or along the width W"};
inline constexpr OptionEntry kPatternStepOption{"--step", OptionValue::kNumber, "DEG", design::kDefaultPatternStepDeg,
                                                {}, {}, "the pattern table's step, from 0.001 to 180 degrees"};
inline constexpr OptionEntry kFrequencyOption{
    "--frequency", OptionValue::kNumber, "MHZ", {}, {}, {},
    "the frequency for the Ruze loss, within the range of f (default: no loss given)"};
inline constexpr OptionEntry kOutputOption{"--output", OptionValue::kText, "FILE|-", {}, {}, {},
                                           "the file to write, or - for standard output (needs --format)"};
inline constexpr OptionEntry kFormatOption{"--format", OptionValue::kText, "pdf|svg|dxf", {}, {}, {},
                                           "the file's format (default: the file name's extension)"};
inline constexpr OptionEntry kPaperOption{"--paper", OptionValue::kWord, "a4|a3|letter|legal", {}, "a4", {},
                                          "the paper the PDF is tiled on"};
inline constexpr OptionEntry kThicknessOption{"--thickness", OptionValue::kNumber, "MM", design::kDefaultThicknessMm,
                                              {}, {}, "the sheet's thickness, from 0 to below 2F"};
inline constexpr OptionEntry kRibDepthOption{"--rib-depth", OptionValue::kNumber, "MM", design::kDefaultRibDepthMm,
                                             {}, {}, "the rib's depth behind the deepest point, 0 to 100000 mm"};

// The solvers and the full-wave model's trough and feed
// (design/trough_fullwave.h); solver_choice.h says which options need
// --solver full-wave or both.
inline constexpr OptionEntry kSolverOption{
    "--solver", OptionValue::kWord, "po|full-wave|both", {}, "po", {},
    "the model: physical optics (the estimates), the 2-D full-wave method of moments of the profile plane, "
    "or both side by side"};
inline constexpr OptionEntry kSegmentsOption{
    "--segments-per-wavelength", OptionValue::kNumber, "N", design::kDefaultSegmentsPerWavelength, {}, {},
    "the full-wave mesh: segments per wavelength, from 8 to 100"};
inline constexpr OptionEntry kScreenWidthOption{
    "--screen-width", OptionValue::kNumber, "MM", {}, {}, {},
    "the dipole-screen feed's strip width b across the axis, from lambda/10 to D (default: lambda/2)"};
inline constexpr OptionEntry kScreenSpacingOption{
    "--screen-spacing", OptionValue::kNumber, "MM", {}, {}, {},
    "the dipole-screen feed's dipoles' distance s in front of the strip, from lambda/20 to lambda (default: "
    "lambda/4)"};
inline constexpr OptionEntry kPolarizationOption{
    "--polarization", OptionValue::kWord, "along|across|crossed", {}, "along", {},
    "the feed's polarisation: E along the focal line (TMz), or across it (TEz: the dipoles lie across the focal "
    "line, parallel to the strip; the slot is always across); physical optics takes either, full wave the "
    "dipole-screen in either; with --project the file's polarisation is the default; crossed (design): both "
    "rows of a dipole feed, their beams side by side and their difference"};
inline constexpr OptionEntry kConvergenceOption{
    "--convergence", OptionValue::kNone, {}, {}, {}, {},
    "also solve with twice the segments per wavelength (at most 50 given) and give the change"};

// The feed (line_feed.h; feed_options.h reads them).
inline constexpr OptionEntry kFeedModelOption{
    "--feed", OptionValue::kWord, "cos-q|line|dipole-screen|corner|measured|slot", {}, "dipole-screen", {},
    "the feed: dipoles before a strip, in a corner or bare, the cos^q pattern of --edge-taper, a measured "
    "pattern (--feed-file), or a slot in a wall; with --project the file's feed is the default"};
inline constexpr OptionEntry kSlotWidthOption{
    "--slot-width", OptionValue::kNumber, "MM", {}, {}, {},
    "the slot feed's wall width b across the axis, from lambda/10 to 100 lambda (default: lambda)"};
inline constexpr OptionEntry kFeedFileOption{
    "--feed-file", OptionValue::kText, "FILE", {}, {}, {},
    "the measured feed's pattern, CSV angle_deg,level_db[,phase_deg] (gives --feed measured)"};
inline constexpr OptionEntry kStrutsOption{
    "--struts", OptionValue::kNumber, "N", {}, {}, {},
    "struts from the reflector to the feed at each station, from 0 to 8 (default: the file's, or none)"};
inline constexpr OptionEntry kStrutStationsOption{
    "--strut-stations", OptionValue::kNumber, "N", {}, {}, {},
    "the stations along W that carry struts, from 1 to 10000 (default: the file's, or 2)"};
inline constexpr OptionEntry kStrutWidthOption{
    "--strut-width", OptionValue::kNumber, "MM", {}, {}, {},
    "each strut's width as the aperture sees it, up to D/10 (default: the file's)"};
inline constexpr OptionEntry kStrutsFromOption{
    "--struts-from", OptionValue::kWord, "rims|vertex", {}, "rims", {},
    "where the struts start: at the rims or at the vertex (default: the file's)"};
inline constexpr OptionEntry kFullCircleOption{
    "--full-circle", OptionValue::kNone, {}, {}, {}, {},
    "the profile plane from -180 to 180 degrees (physical optics of the feed, with the field behind)"};
inline constexpr OptionEntry kCornerAngleOption{
    "--corner-angle", OptionValue::kNumber, "DEG", design::kDefaultCornerAngleDeg, {}, {},
    "the corner feed's angle between its plates, from 30 to 180 degrees"};
inline constexpr OptionEntry kCornerSideOption{
    "--corner-side", OptionValue::kNumber, "MM", {}, {}, {},
    "each plate of the corner feed from its apex, from lambda/10 to 100 lambda (default: lambda)"};
inline constexpr OptionEntry kNecOption{
    "--nec", OptionValue::kText, "FILE", {}, {}, {},
    "also write the NEC-2 deck of a section of 8 of the feed's dipoles (dipole-screen or corner) to FILE"};

inline constexpr OptionEntry kProjectOption{
    "--project", OptionValue::kText, "FILE", {}, {}, {},
    "the design file (.parcyl) to take D W f, the run's F and H and the settings from, instead of D W f; an "
    "option given here overrides the file's value"};
inline constexpr OptionEntry kFitProjectOption{
    "--project", OptionValue::kText, "FILE", {}, {}, {},
    "the design file (.parcyl) to take the measured points (without FILE), the frequency and the chosen focal "
    "length from; an option or FILE given here overrides the file's value"};
inline constexpr OptionEntry kFitFocalLengthOption{
    "--focal-length", OptionValue::kNumber, "MM", {}, {}, {},
    "the design's focal length to set the fitted F against, from 0.01 to 100000000 mm (default: none given)"};
inline constexpr OptionEntry kDesignFileOutputOption{"--output", OptionValue::kText, "FILE|-", {}, {}, {},
                                                     "the design file to write, or - for standard output"};
inline constexpr OptionEntry kPointsOption{
    "--points", OptionValue::kText, "FILE|-", {}, {}, {},
    "measured depths to keep in the file, read as fit reads them; - for standard input (default: none)"};

using OptionList = std::span<const OptionEntry* const>;

// The entry of `name` among `options`, or none.
const OptionEntry* FindOption(OptionList options, std::string_view name);

// "10", "profile", or empty when the option has no default.
std::string OptionDefaultText(const OptionEntry& option);

}  // namespace parcyl::cli
