// parcyl-calc's subcommands beside the calculation itself:
//   design    the reflector's figures and estimates, for people or as JSON
//   profile   the profile table as CSV
//   pattern   a radiation pattern as CSV
//   fit       the parabola that fits depths measured on a built reflector
//   template  the 1:1 rib template as PDF, SVG or DXF
//   project   a design file (.parcyl, project/design_file.h) of D W f
//   feed      how to build the line feed, and its NEC-2 deck
// design, profile, pattern and template take D W f, or with --project a
// design file that holds them; fit takes the file's points.
// Each takes its arguments after the subcommand's name, writes its
// standard output and standard error into `out` and `err`, and returns the
// exit status: 0 done, 1 values or data that cannot be used (err says which
// and why), 2 a usage error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "subcommands/subcommand_options.h"

namespace parcyl::cli {

inline constexpr int kDone = 0;
inline constexpr int kUnusable = 1;
inline constexpr int kUsageError = 2;

struct SubcommandOutput {
  std::string out;
  std::string err;
};

using SubcommandMain = int (*)(const std::vector<std::string>& arguments, SubcommandOutput& output);

// A subcommand's syntax: its options (subcommand_options.h) in the order
// its usage line gives them, the one that must be given, and its values.
struct Subcommand {
  std::string_view name;
  OptionList options;
  std::string_view required_option;  // given without brackets in the usage
  std::string_view values;           // "[--] D W f"
  std::string_view values_option;    // an option that gives the values instead: none may come with it
  std::size_t least_values;
  std::size_t most_values;
  SubcommandMain main;
};

int DesignMain(const std::vector<std::string>& arguments, SubcommandOutput& output);
int ProfileMain(const std::vector<std::string>& arguments, SubcommandOutput& output);
int PatternMain(const std::vector<std::string>& arguments, SubcommandOutput& output);
int FitMain(const std::vector<std::string>& arguments, SubcommandOutput& output);
int TemplateMain(const std::vector<std::string>& arguments, SubcommandOutput& output);
int ProjectMain(const std::vector<std::string>& arguments, SubcommandOutput& output);
int FeedMain(const std::vector<std::string>& arguments, SubcommandOutput& output);

inline constexpr const OptionEntry* kDesignOptions[] = {
    &kMarkOption,         &kProjectOption,      &kFocalLengthOption,   &kFocalRatioOption,    &kFeedModelOption,
    &kEdgeTaperOption,    &kScreenWidthOption,  &kScreenSpacingOption, &kCornerAngleOption,   &kCornerSideOption, &kSlotWidthOption,
    &kFeedFileOption,     &kStrutsOption,       &kStrutStationsOption, &kStrutWidthOption,    &kStrutsFromOption,
    &kPolarizationOption, &kSolverOption,       &kSegmentsOption,      &kConvergenceOption,   &kJsonOption};
inline constexpr const OptionEntry* kProfileOptions[] = {&kMarkOption, &kProjectOption, &kProfileStepOption,
                                                         &kFocalLengthOption, &kFocalRatioOption};
inline constexpr const OptionEntry* kPatternOptions[] = {
    &kMarkOption,         &kProjectOption,      &kFocalLengthOption,   &kFocalRatioOption,  &kFeedModelOption,
    &kEdgeTaperOption,    &kScreenWidthOption,  &kScreenSpacingOption, &kCornerAngleOption, &kCornerSideOption, &kSlotWidthOption,
    &kFeedFileOption,     &kStrutsOption,       &kStrutStationsOption, &kStrutWidthOption,  &kStrutsFromOption,
    &kPolarizationOption, &kPlaneOption,        &kPatternStepOption,   &kFullCircleOption,  &kSolverOption,
    &kSegmentsOption};
inline constexpr const OptionEntry* kFitOptions[] = {&kFitProjectOption, &kFrequencyOption, &kFitFocalLengthOption,
                                                     &kJsonOption};
inline constexpr const OptionEntry* kTemplateOptions[] = {
    &kOutputOption,    &kFormatOption, &kPaperOption,       &kThicknessOption, &kRibDepthOption,
    &kMarkOption,      &kProjectOption, &kFocalLengthOption, &kFocalRatioOption};
inline constexpr const OptionEntry* kProjectOptions[] = {
    &kDesignFileOutputOption, &kMarkOption,          &kFocalLengthOption,   &kFocalRatioOption, &kFeedModelOption,
    &kEdgeTaperOption,        &kScreenWidthOption,   &kScreenSpacingOption, &kCornerAngleOption, &kCornerSideOption, &kSlotWidthOption,
    &kFeedFileOption,         &kStrutsOption,        &kStrutStationsOption, &kStrutWidthOption,  &kStrutsFromOption,
    &kPolarizationOption, &kProfileStepOption,      &kThicknessOption,     &kRibDepthOption,      &kPaperOption,       &kPointsOption};
inline constexpr const OptionEntry* kFeedOptions[] = {
    &kMarkOption,        &kProjectOption,       &kFocalLengthOption, &kFocalRatioOption, &kFeedModelOption,
    &kScreenWidthOption, &kScreenSpacingOption, &kCornerAngleOption, &kCornerSideOption, &kSlotWidthOption, &kPolarizationOption, &kNecOption,
    &kJsonOption};

inline constexpr Subcommand kSubcommands[] = {
    {"design", kDesignOptions, {}, "[--] D W f", "--project", 3, 3, DesignMain},
    {"profile", kProfileOptions, {}, "[--] D W f", "--project", 3, 3, ProfileMain},
    {"pattern", kPatternOptions, {}, "[--] D W f", "--project", 3, 3, PatternMain},
    {"fit", kFitOptions, {}, "[FILE|-]", {}, 0, 1, FitMain},
    {"template", kTemplateOptions, "--output", "[--] D W f", "--project", 3, 3, TemplateMain},
    {"project", kProjectOptions, "--output", "[--] D W f", {}, 3, 3, ProjectMain},
    {"feed", kFeedOptions, {}, "[--] D W f", "--project", 3, 3, FeedMain},
};

// "parcyl-calc template --output FILE|- [--format pdf|svg|dxf] ... [--] D W f"
std::string UsageLine(const Subcommand& subcommand);

// The subcommand named by the first argument, or none.
const Subcommand* FindSubcommand(std::string_view name);

}  // namespace parcyl::cli
