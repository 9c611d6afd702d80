/*
 * Applies a subcommand's feed options to design inputs that were read from a design file or
 * defaults. The steps run in a set order: model, polarisation, each model's own taper and sizes,
 * the measured pattern file, then the struts. The first problem returns an OptionRefusal carrying
 * its message and exit status. Because `inputs` is a by-value copy, a refusal discards every
 * change made so far. FeedUse tells whether the caller solves full wave, needs a measured pattern
 * and takes a crossed feed. ReadDesignWithFeed chains the design read, these options and the
 * full-wave feed check.
 */
#include "subcommands/feed_options.h"

#include <cmath>

#include "parcyl/design/input_ranges.h"
#include "parcyl/design/measured_feed_table.h"
#include "parcyl/files/read_file.h"
#include "parcyl/project/crossed_feed.h"
#include "subcommands/feed_problem_text.h"
#include "subcommands/measured_data_text.h"
#include "subcommands/number_text.h"
#include "subcommands/reflector_values.h"
#include "subcommands/subcommands.h"

namespace parcyl::cli {
namespace {

using project::FeedModel;

std::string ModelName(FeedModel model) { return std::string(project::NameOfFeedModel(model)); }

// A size option and the model whose size it is.
struct Size {
  const OptionEntry* option;
  FeedModel model;
  // A pointer to the FeedSettings member the option sets, so one loop can write each size into its
  // own field.
  std::optional<double> project::FeedSettings::*value;
};
// Two screen sizes, two corner sizes and the slot's width, each tied to the model whose size it
// is.
constexpr Size kSizes[] = {
    {&kScreenWidthOption, FeedModel::kDipoleScreen, &project::FeedSettings::screen_width_mm},
    {&kScreenSpacingOption, FeedModel::kDipoleScreen, &project::FeedSettings::screen_spacing_mm},
    {&kCornerAngleOption, FeedModel::kCorner, &project::FeedSettings::corner_angle_deg},
    {&kCornerSideOption, FeedModel::kCorner, &project::FeedSettings::corner_side_mm},
    {&kSlotWidthOption, FeedModel::kSlot, &project::FeedSettings::slot_width_mm},
};

// Dereferences the optional value, so callers call this only after checking that the option was
// given. A read failure becomes a refusal with kUnusable.
std::variant<double, OptionRefusal> Number(const SubcommandArguments& arguments, const OptionEntry& option) {
  auto read = ReadNumberOption(arguments, option);
  if (auto* message = std::get_if<std::string>(&read)) return OptionRefusal{std::move(*message), kUnusable};
  return *std::get<std::optional<double>>(read);
}

// A count option: a whole number from `least` to `most`.
std::variant<int, OptionRefusal> Count(const SubcommandArguments& arguments, const OptionEntry& option, int least,
                                       int most) {
  auto number = Number(arguments, option);
  if (auto* refusal = std::get_if<OptionRefusal>(&number)) return std::move(*refusal);
  const double n = std::get<double>(number);
  // The negated range test also refuses NaN, and the floor test refuses fractions. For example,
  // 2.5 struts is refused and 3 is accepted.
  if (!(n >= least && n <= most) || n != std::floor(n)) {
    return OptionRefusal{std::string(option.name) + " = " + ShortestText(n) + " is not a whole number from " +
                             std::to_string(least) + " to " + std::to_string(most),
                         kUnusable};
  }
  return static_cast<int>(n);
}

// The measured pattern of --feed-file, checked at f.
std::variant<design::MeasuredFeed, OptionRefusal> ReadFeedFile(const std::string& path, double reference_mm,
                                                               double frequency_mhz) {
  const auto read = files::ReadWholeFile(path, design::kMaxMeasuredBytes);
  if (const auto* failure = std::get_if<files::ReadFailure>(&read)) {
    // Shifting right by 20 gives the byte limit in whole MiB, rounded down.
    return OptionRefusal{failure->too_large ? "--feed-file " + path + " is larger than " +
                                                  std::to_string(design::kMaxMeasuredBytes >> 20) + " MiB"
                                            : "cannot read --feed-file " + path + ": " + failure->reason,
                         kUnusable};
  }
  auto table = design::ReadMeasuredFeed(std::get<std::string>(read), reference_mm, frequency_mhz);
  if (const auto* error = std::get_if<design::MeasuredFeedError>(&table)) {
    // The message is taken from the reading error if there is one, else from the feed problem,
    // else a general one. A line number is put in front only when it is positive and the error is
    // not a reading error.
    std::string what = error->reading ? MeasuredDataText(*error->reading)
                       : error->feed  ? ProblemText(*error->feed)
                                      : std::string("the pattern cannot be used");
    if (!error->reading && error->line > 0) what = "line " + std::to_string(error->line) + ": " + what;
    return OptionRefusal{"--feed-file " + path + ": " + what, kUnusable};
  }
  return std::get<design::MeasuredFeed>(std::move(table));
}

}  // namespace

std::variant<project::DesignInputs, OptionRefusal> ReadFeedOptions(const SubcommandArguments& arguments,
                                                                   project::DesignInputs inputs, FeedUse use) {
  project::FeedSettings& feed = inputs.feed;
  // 1. The model: --feed, else --feed-file's, else the file's (a new
  //    design's without a file: dipole-screen).
  const auto file = arguments.Option(kFeedFileOption.name);
  // --feed-file first sets the measured model, so a --feed that names another model is caught as a
  // conflict just below.
  if (file) feed.model = FeedModel::kMeasured;
  if (const auto word = arguments.Option(kFeedModelOption.name)) {
    // A word that matches no entry leaves the model as it was.
    for (const project::FeedModelName& entry : project::kFeedModelNames) {
      if (*word == entry.name) feed.model = entry.model;
    }
    if (file && feed.model != FeedModel::kMeasured) {
      return OptionRefusal{"--feed-file is the measured feed's pattern; the feed here is " + ModelName(feed.model),
                           kUsageError};
    }
  }
  // 2. The polarisation, the feed's: the slot's is always across; crossed
  //    where the subcommand takes both rows, of dipoles.
  if (const auto word = arguments.Option(kPolarizationOption.name)) {
    for (const project::PolarizationName& entry : project::kPolarizationNames) {
      if (*word == entry.name) feed.polarization = entry.polarization;
    }
    // Crossed polarisation is accepted only by subcommands whose FeedUse says they cross.
    if (feed.polarization == project::FeedPolarization::kCrossed && !use.crosses) {
      return OptionRefusal{"--polarization crossed gives a crossed feed's two beams side by side, which design "
                           "shows and project saves: give along or across here",
                           kUsageError};
    }
    // Only dipole rows can be crossed, so the other models are refused with the ones that can.
    if (feed.polarization == project::FeedPolarization::kCrossed && !project::CanBeCrossed(feed.model)) {
      return OptionRefusal{"--polarization crossed is two rows of dipoles, along and across the focal line; the "
                           "feed here is " +
                               ModelName(feed.model) + ": give --feed line, dipole-screen or corner",
                           kUsageError};
    }
    // The slot's E lies across the focal line, so along is refused for it.
    if (feed.model == FeedModel::kSlot && feed.polarization == project::FeedPolarization::kAlong) {
      return OptionRefusal{"--polarization along: the slot feed's E is always across the focal line", kUsageError};
    }
  }
  // 3. Each model's own options, refused with another model.
  if (arguments.Option(kEdgeTaperOption.name)) {
    // The taper belongs only to the cos-q model, whatever the value given.
    if (feed.model != FeedModel::kCosQ) {
      return OptionRefusal{"--edge-taper is the cos-q feed's taper; the feed here is " + ModelName(feed.model) +
                               ": give --feed cos-q with it",
                           kUsageError};
    }
    auto taper = Number(arguments, kEdgeTaperOption);
    if (auto* refusal = std::get_if<OptionRefusal>(&taper)) return std::move(*refusal);
    feed.edge_taper_db = std::get<double>(taper);
  }
  for (const Size& size : kSizes) {
    if (!arguments.Option(size.option->name)) continue;
    // Screen sizes are let through for any model when the caller solves full wave, because full
    // wave's feed is the dipole screen.
    const bool solved_screen = size.model == FeedModel::kDipoleScreen && use.full_wave;
    if (feed.model != size.model && !solved_screen) {
      return OptionRefusal{std::string(size.option->name) + " is the " + ModelName(size.model) +
                               " feed's size; the feed here is " + ModelName(feed.model),
                           kUsageError};
    }
    auto value = Number(arguments, *size.option);
    if (auto* refusal = std::get_if<OptionRefusal>(&value)) return std::move(*refusal);
    feed.*size.value = std::get<double>(value);
  }
  // The file is read at the current reference and frequency, and its rows replace any rows the
  // design file carried.
  if (file) {
    auto table = ReadFeedFile(*file, feed.measured_reference_mm, inputs.run.frequency_mhz);
    if (auto* refusal = std::get_if<OptionRefusal>(&table)) return std::move(*refusal);
    feed.measured_rows = std::get<design::MeasuredFeed>(std::move(table)).rows;
  } else if (use.reads_pattern && feed.model == FeedModel::kMeasured && feed.measured_rows.empty()) {
    return OptionRefusal{"--feed measured needs the pattern: give --feed-file FILE", kUsageError};
  }
  // 4. The struts, for every feed.
  if (arguments.Option(kStrutsOption.name)) {
    // 0 struts is allowed; per_station is then 0 and no width is demanded.
    auto n = Count(arguments, kStrutsOption, 0, design::kMaxStrutsPerStation);
    if (auto* refusal = std::get_if<OptionRefusal>(&n)) return std::move(*refusal);
    feed.struts.per_station = std::get<int>(n);
    // Two stations are set by default when none were, and --strut-stations, read next, can still
    // override that.
    if (feed.struts.stations == 0) feed.struts.stations = 2;
  }
  if (arguments.Option(kStrutStationsOption.name)) {
    auto n = Count(arguments, kStrutStationsOption, 1, design::kMaxStrutStations);
    if (auto* refusal = std::get_if<OptionRefusal>(&n)) return std::move(*refusal);
    feed.struts.stations = std::get<int>(n);
  }
  if (arguments.Option(kStrutWidthOption.name)) {
    auto width = Number(arguments, kStrutWidthOption);
    if (auto* refusal = std::get_if<OptionRefusal>(&width)) return std::move(*refusal);
    feed.struts.width_mm = std::get<double>(width);
  }
  // A word that matches no entry leaves the base unchanged.
  if (const auto word = arguments.Option(kStrutsFromOption.name)) {
    for (const project::StrutBaseName& entry : project::kStrutBaseNames) {
      if (*word == entry.name) feed.struts.base = entry.base;
    }
  }
  // (A width given below 0 is physical optics' to refuse, with its range.)
  if (feed.struts.per_station > 0 && feed.struts.width_mm == 0) {
    // Only an exact zero width triggers this refusal while struts are set; negative widths fall
    // through, as the comment above says.
    return OptionRefusal{"--struts " + std::to_string(feed.struts.per_station) +
                             " needs their width: give --strut-width MM",
                         kUsageError};
  }
  return inputs;
}

std::variant<project::DesignInputs, OptionRefusal> ReadDesignWithFeed(const SubcommandArguments& arguments,
                                                                      const std::optional<ProjectFile>& design_file,
                                                                      Solver solver, bool crosses) {
  auto read = ReadDesignInputs(arguments, design_file);
  if (auto* message = std::get_if<std::string>(&read)) return OptionRefusal{std::move(*message), kUnusable};
  // The fields are set as whether full wave runs, that the measured pattern is needed, and whether
  // crossing is allowed.
  auto with_feed = ReadFeedOptions(arguments, std::get<project::DesignInputs>(std::move(read)),
                                   FeedUse{RunsFullWave(solver), true, crosses});
  if (std::holds_alternative<OptionRefusal>(with_feed)) return with_feed;
  const project::FeedSettings& feed = std::get<project::DesignInputs>(with_feed).feed;
  // Refuses feed models that the chosen solver cannot handle, after the options have fixed the
  // model.
  if (auto refusal = CheckFullWaveFeed(solver, feed.model)) return std::move(*refusal);
  return with_feed;
}

}  // namespace parcyl::cli
