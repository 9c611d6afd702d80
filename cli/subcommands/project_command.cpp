// parcyl-calc project: a design file (.parcyl, project/design_file.h) of
// D W f, its run computed exactly as design computes it (ReadDesignInputs),
// with the focal choice, the feed (feed_options.h), the settings and the
// measured points the options give; written whole or not at all (parcyl/files/whole_file.h), or to
// standard output with --output -.
//
//   parcyl-calc project --output dish.parcyl --f-over-d 0.4 --points dish.csv 1000 2000 1420
//   parcyl-calc design --project dish.parcyl     # the same as design --f-over-d 0.4 1000 2000 1420
#include <cmath>
#include <memory>

#include "parcyl/design/input_ranges.h"
#include "parcyl/files/whole_file.h"
#include "parcyl/project/design_file.h"
#include "parcyl/project/feed_choice.h"
#include "subcommands/feed_options.h"
#include "subcommands/feed_problem_text.h"
#include "subcommands/number_text.h"
#include "subcommands/points_file.h"
#include "subcommands/problem_text.h"
#include "subcommands/reflector_values.h"
#include "subcommands/subcommand_support.h"

namespace parcyl::cli {
namespace {

constexpr std::string_view kName = "project";

// Why a setting cannot go into the file, in the words the subcommands that
// use it give; or none. Only the ranges that need no computation: the
// profile's rows and the edge taper's least (the space taper) depend on the
// figures and are checked where they are used.
std::optional<std::string> SettingProblem(const project::DesignInputs& in, const design::ReflectorInputs& chosen) {
  using design::GeometryInput;
  using design::ProblemKind;
  const double taper = in.feed.edge_taper_db;
  if (!(taper >= 0 && taper <= design::kMaxEdgeTaperDb)) {
    return "the edge taper --edge-taper = " + ShortestText(taper) + " dB is not between 0 and " +
           ShortestText(design::kMaxEdgeTaperDb) + " dB";
  }
  // A real feed's sizes at the run's frequency (cos-q's taper against the
  // rim angle is checked where it is used, as the profile's rows are).
  if (in.feed.model != project::FeedModel::kCosQ) {
    const auto feed = project::LineFeedFor(in.feed, chosen);
    if (const auto* problem = std::get_if<project::FeedChoiceProblem>(&feed)) {
      return ProblemText(std::get<design::FeedProblem>(*problem));
    }
  }
  const auto problem = [](GeometryInput input, ProblemKind kind, double value, double limit) {
    return ProblemText(design::GeometryProblem{input, kind, value, limit});
  };
  const struct {
    GeometryInput input;
    double value;
  } finite[] = {{GeometryInput::Step, in.profile_step_mm},
                {GeometryInput::Thickness, in.rib.thickness_mm},
                {GeometryInput::RibDepth, in.rib.rib_depth_mm}};
  for (const auto& value : finite) {
    if (!std::isfinite(value.value)) return problem(value.input, ProblemKind::NotFinite, value.value, 0);
  }
  if (!(in.profile_step_mm > 0)) return problem(GeometryInput::Step, ProblemKind::NotPositive, in.profile_step_mm, 0);
  if (in.rib.thickness_mm < 0) return problem(GeometryInput::Thickness, ProblemKind::Negative, in.rib.thickness_mm, 0);
  if (in.rib.thickness_mm >= 2 * chosen.focal_length_mm) {
    return problem(GeometryInput::Thickness, ProblemKind::TooLarge, in.rib.thickness_mm, 2 * chosen.focal_length_mm);
  }
  if (in.rib.rib_depth_mm < 0) return problem(GeometryInput::RibDepth, ProblemKind::Negative, in.rib.rib_depth_mm, 0);
  if (in.rib.rib_depth_mm > design::kMaxRibDepthMm) {
    return problem(GeometryInput::RibDepth, ProblemKind::TooLarge, in.rib.rib_depth_mm, design::kMaxRibDepthMm);
  }
  return std::nullopt;
}

}  // namespace

int ProjectMain(const std::vector<std::string>& arguments, SubcommandOutput& output) {
  const auto args = StartSubcommand(arguments, kName, output);
  if (!args) return kUsageError;
  const auto path = args->Option("--output");
  if (!path || path->empty()) return Fail(output, kName, "--output FILE is needed", kUsageError);
  auto read = ReadDesignInputs(*args, std::nullopt);
  if (const auto* message = std::get_if<std::string>(&read)) return Fail(output, kName, *message, kUnusable);
  project::DesignInputs inputs = std::get<project::DesignInputs>(std::move(read));
  const struct {
    const OptionEntry& option;
    double& value;
  } numbers[] = {{kProfileStepOption, inputs.profile_step_mm},
                 {kThicknessOption, inputs.rib.thickness_mm},
                 {kRibDepthOption, inputs.rib.rib_depth_mm}};
  for (const auto& number : numbers) {
    const auto value = NumberOption(*args, number.option, kName, output, number.value);
    if (!value) return kUnusable;
    number.value = *value;
  }
  auto with_feed = ReadFeedOptions(*args, std::move(inputs), FeedUse{false, true, true});
  if (const auto* refusal = std::get_if<OptionRefusal>(&with_feed)) {
    return Fail(output, kName, refusal->message, refusal->status);
  }
  inputs = std::get<project::DesignInputs>(std::move(with_feed));
  if (const auto paper_name = args->Option(kPaperOption.name)) {
    // The scanner took only a word of kPaperOption's placeholder.
    inputs.rib.paper = drawing::PaperNamed(*paper_name).value_or(inputs.rib.paper);
  }
  if (const auto problem = SettingProblem(inputs, project::ChosenReflector(inputs))) {
    return Fail(output, kName, *problem, kUnusable);
  }
  if (const auto points_path = args->Option(kPointsOption.name)) {
    auto points = ReadPointsFile(*points_path, kName);
    if (const auto* message = std::get_if<std::string>(&points)) return Fail(output, kName, *message, kUnusable);
    inputs.points = std::make_shared<const std::vector<design::DepthPoint>>(
        std::get<std::vector<design::DepthPoint>>(std::move(points)));
  }
  const QByteArray bytes = project::DesignFileBytes({inputs, true});
  if (*path == "-") {
    output.out.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  } else if (const auto error =
                 files::WriteWholeFile(*path, {bytes.constData(), static_cast<std::size_t>(bytes.size())})) {
    return Fail(output, kName, error->Message(), kUnusable);
  }
  return kDone;
}

}  // namespace parcyl::cli
