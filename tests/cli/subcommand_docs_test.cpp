// The manual page's synopsis of each subcommand and its SUBCOMMAND OPTIONS
// are the table of options (subcommand_options.h) in roff, and --help is
// written from it; a row added to the table and not to the page fails here.
// The JSON that design and fit write has the keys of their table
// (json_keys.h) in its order, null or absent only where it says so; the
// manual page's JSON KEYS are that table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <cstdio>

#include "help_text.h"
#include "parcyl/drawing/export_formats.h"
#include "parcyl/project/design_inputs.h"
#include "cli/manual_page.h"
#include "subcommands/number_text.h"
#include "subcommands/subcommands.h"

namespace parcyl::cli {
namespace {

using testing::AppendRoff;
std::string ReadFile(const std::string& path) { return testing::ReadTextFile(path); }

// roff: a minus sign \-, a caret \(ha, and "a|b" as `bar` between them.

// Words to type ("pdf|svg|dxf") are bold, a value to give ("FILE|-") italic.
void AppendPlaceholder(std::string& out, std::string_view placeholder) {
  const bool words = placeholder.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string_view::npos;
  out += words ? ".BR " : ".IR ";
  AppendRoff(out, placeholder, " | ");
}

std::string SynopsisRoff(const Subcommand& subcommand) {
  std::string roff = ".B parcyl-calc ";
  roff += subcommand.name;
  for (const OptionEntry* option : subcommand.options) {
    if (option->name == subcommand.required_option) {
      roff += ' ';
      AppendRoff(roff, option->name);
      roff += '\n';
      AppendPlaceholder(roff, option->placeholder);
      roff += '\n';
      continue;
    }
    if (roff.back() != '\n') roff += '\n';
    roff += ".RB [ ";
    AppendRoff(roff, option->name);
    if (!option->placeholder.empty()) {
      roff += '\n';
      AppendPlaceholder(roff, option->placeholder);
    }
    roff += " ]\n";
  }
  if (roff.back() != '\n') roff += '\n';
  if (subcommand.values == "[--] D W f") {
    roff += ".RB [ \\-\\- ]\n.I D W f\n";
  } else {  // "[FILE|-]"
    roff += ".RI [ ";
    AppendRoff(roff, subcommand.values.substr(1, subcommand.values.size() - 2), " | ");
    roff += " ]\n";
  }
  roff += ".br\n";
  return roff;
}

std::string OptionsRoff(const Subcommand& subcommand) {
  std::string roff = ".SS ";
  roff += subcommand.name;
  roff += '\n';
  for (const OptionEntry* option : subcommand.options) {
    roff += ".TP\n\\fB";
    AppendRoff(roff, option->name);
    roff += "\\fR";
    if (!option->placeholder.empty()) {
      roff += " \\fI";
      AppendRoff(roff, option->placeholder);
      roff += "\\fR";
    }
    roff += '\n';
    AppendRoff(roff, option->description);
    if (const std::string fallback = OptionDefaultText(*option); !fallback.empty()) {
      roff += " (default ";
      AppendRoff(roff, fallback);
      roff += ')';
    }
    roff += '\n';
  }
  return roff;
}

std::string JsonKeysRoff(const JsonKeyTable& table) {
  std::string roff = ".SS ";
  roff += table.subcommand;
  roff += " \\-\\-json\n";
  for (const JsonKey& key : table.keys) {
    roff += ".TP\n.B ";
    roff += key.key;
    roff += '\n';
    AppendRoff(roff, key.unit.empty() ? std::string_view("number") : key.unit);
    if (const std::string missing = JsonKeyMissingText(key); !missing.empty()) {
      roff += "; ";
      AppendRoff(roff, missing);
    }
    roff += '\n';
  }
  return roff;
}

TEST(SubcommandDocs, ManualPageJsonKeysAreTheTable) {
  const std::string page = ReadFile(PARCYL_SOURCE_DIR "/packaging/parcyl-calc.1");
  for (const JsonKeyTable& table : kJsonKeyTables) {
    const std::string keys = JsonKeysRoff(table);
    EXPECT_NE(page.find(keys), std::string::npos) << keys;
  }
}

nlohmann::ordered_json RunJson(const std::string& name, const std::vector<std::string>& arguments) {
  SubcommandOutput output;
  EXPECT_EQ(FindSubcommand(name)->main(arguments, output), kDone) << output.err;
  return nlohmann::ordered_json::parse(output.out);
}

// Whether a run of `solver` ("po", "full-wave", "both") writes the row
// (fit's rows are written by any).
bool SolverWrites(const JsonKey& key, std::string_view solver) {
  switch (key.solvers) {
    case KeySolvers::kAny: return true;
    case KeySolvers::kPhysicalOptics: return solver != "full-wave";
    case KeySolvers::kFullWave: return solver != "po";
  }
  return false;
}

// Every key of `j` and of the objects in it, by its path ("full_wave.feed.kind"), in the order written.
void AppendPaths(const nlohmann::ordered_json& j, const std::string& prefix,
                 std::vector<std::pair<std::string, nlohmann::ordered_json>>& paths) {
  for (const auto& item : j.items()) {
    paths.emplace_back(prefix + item.key(), item.value());
    if (item.value().is_object()) AppendPaths(item.value(), prefix + item.key() + ".", paths);
  }
}

// The words a text key may hold: its unit "full-wave|both".
bool IsOneOfTheWords(const std::string& text, std::string_view words) {
  while (true) {
    const std::size_t bar = words.find('|');
    if (words.substr(0, bar) == text) return true;
    if (bar == std::string_view::npos) return false;
    words.remove_prefix(bar + 1);
  }
}

// The keys in the table's order, a key inside an object only where its
// object is written (and is an object, not null), a row of another solver
// nowhere; `absent` keys may be left out (and only those whose table row
// says so), a null only where the row says so, a text only one of the
// row's words.
void ExpectKeysOfTable(const nlohmann::ordered_json& j, std::span<const JsonKey> table, bool optional_absent,
                       std::string_view solver = "po") {
  std::vector<std::pair<std::string, nlohmann::ordered_json>> paths;
  AppendPaths(j, "", paths);
  const auto written_as_object = [&paths](const std::string& path) {
    return std::any_of(paths.begin(), paths.end(),
                       [&path](const auto& entry) { return entry.first == path && entry.second.is_object(); });
  };
  std::vector<std::string> expected, written;
  for (const JsonKey& key : table) {
    const std::string path(key.key);
    const std::size_t dot = path.rfind('.');
    const bool object_written =
        dot == std::string::npos || (std::find(expected.begin(), expected.end(), path.substr(0, dot)) != expected.end() &&
                                     written_as_object(path.substr(0, dot)));
    const bool may_be_absent = key.missing_when.starts_with("absent");
    if (object_written && SolverWrites(key, solver) && !(optional_absent && may_be_absent)) {
      expected.push_back(path);
    }
  }
  for (const auto& entry : paths) {
    // Named, not bound: a lambda below captures the path.
    const std::string& path = entry.first;
    const nlohmann::ordered_json& value = entry.second;
    written.push_back(path);
    const auto row = std::find_if(table.begin(), table.end(), [&](const JsonKey& key) { return key.key == path; });
    if (row == table.end()) continue;  // the list of paths below names it
    if (value.is_null()) {
      EXPECT_TRUE(row->missing_when.starts_with("null")) << path << " is null";
    } else if (value.is_number()) {
      EXPECT_TRUE(std::isfinite(value.get<double>())) << path;
    } else if (value.is_object()) {
      EXPECT_EQ(row->unit, "object") << path;
    } else if (value.is_string()) {
      EXPECT_TRUE(IsOneOfTheWords(value.get<std::string>(), row->unit)) << path << " = " << value;
    } else {
      EXPECT_EQ(row->unit, "true/false") << path;
      EXPECT_TRUE(value.is_boolean()) << path;
    }
  }
  EXPECT_EQ(written, expected);
}

TEST(SubcommandDocs, DesignJsonHasTheKeysOfTheTable) {
  // 10 GHz on a 1 m aperture; the smallest trough physical optics takes
  // at 30 MHz (λ = 10 m, D = 2λ); each feed writes its own sizes and nulls
  // the others'.
  for (const std::vector<std::string>& values : {std::vector<std::string>{"1000", "2000", "10000"},
                                                 {"20000", "100000", "30"}}) {
    for (const char* feed : {"cos-q", "line", "dipole-screen", "corner"}) {
      SCOPED_TRACE(feed);
      std::vector<std::string> arguments = {"--json", "--mark", ".", "--feed", feed};
      arguments.insert(arguments.end(), values.begin(), values.end());
      if (values[2] == "30" && std::string_view(feed) != "cos-q" && std::string_view(feed) != "line") continue;
      ExpectKeysOfTable(RunJson("design", arguments), kDesignJsonKeys, false);
    }
  }
  // A crossed feed writes its object: the across beam and the comparison.
  for (const char* feed : {"line", "dipole-screen"}) {
    SCOPED_TRACE(feed);
    const auto j = RunJson("design", {"--json", "--feed", feed, "--polarization", "crossed", "1000", "2000", "1420"});
    ExpectKeysOfTable(j, kDesignJsonKeys, false);
    EXPECT_EQ(j["polarization"], "crossed");
    EXPECT_TRUE(j["crossed"]["beam_difference"].is_object());
  }
}

// Each solver writes its own keys, the full-wave object's convergence only
// with --convergence; a trough of 4.8 wavelengths keeps the solves quick.
TEST(SubcommandDocs, DesignJsonOfEachSolverHasItsKeysOfTheTable) {
  const struct {
    std::vector<std::string> options;
    std::string_view solver;
    bool convergence;
  } cases[] = {
      {{"--solver", "po"}, "po", false},
      {{"--solver", "full-wave"}, "full-wave", false},
      {{"--solver", "full-wave", "--convergence"}, "full-wave", true},
      {{"--solver", "both"}, "both", false},
      {{"--solver", "both", "--convergence", "--segments-per-wavelength", "12"}, "both", true},
      {{"--solver", "full-wave", "--polarization", "crossed"}, "full-wave", false},
      {{"--solver", "both", "--polarization", "crossed"}, "both", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.options));
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {"--json", "600", "600", "2400"});
    const auto j = RunJson("design", arguments);
    ExpectKeysOfTable(j, kDesignJsonKeys, !c.convergence, c.solver);
    if (c.solver != "po") {
      EXPECT_EQ(j["solver"], c.solver);
    }
  }
}

TEST(SubcommandDocs, FitJsonHasTheKeysOfTheTable) {
  const std::string path = ::testing::TempDir() + "subcommand_docs_points.csv";
  {
    std::ofstream file(path, std::ios::binary);
    // d = 80 − u²/2000: F = 500 mm.
    file << "-400,0\n-200,60\n0,80\n200,60\n400,0\n";
  }
  ExpectKeysOfTable(RunJson("fit", {"--json", path}), kFitJsonKeys, true);
  // A design file's run gives the frequency, the design's F and its feed.
  const std::string design = ::testing::TempDir() + "subcommand_docs_design.parcyl";
  SubcommandOutput made;
  ASSERT_EQ(FindSubcommand("project")->main({"--output", design, "--points", path, "--f-over-d", "0.5", "1000",
                                             "2000", "1296"},
                                            made),
            kDone)
      << made.err;
  ExpectKeysOfTable(RunJson("fit", {"--json", "--project", design}), kFitJsonKeys, false);
  std::remove(path.c_str());
  std::remove(design.c_str());
}

// Every feed writes every key, each model's sizes null for the others.
TEST(SubcommandDocs, FeedJsonHasTheKeysOfTheTable) {
  for (const char* feed : {"dipole-screen", "corner", "line"}) {
    SCOPED_TRACE(feed);
    ExpectKeysOfTable(RunJson("feed", {"--json", "--feed", feed, "1000", "2000", "1420"}), kFeedJsonKeys, false);
  }
}

// --format's words are the names of the export formats' table.
TEST(SubcommandDocs, FormatWordsAreTheExportFormats) {
  std::string words;
  for (const drawing::ExportFormatEntry& format : drawing::kExportFormats) {
    if (!words.empty()) words += '|';
    words += format.name;
  }
  EXPECT_EQ(kFormatOption.placeholder, words);
}

// --feed's words are the names of the feed models' table.
TEST(SubcommandDocs, FeedWordsAreTheFeedModels) {
  std::string words;
  for (const project::FeedModelName& model : project::kFeedModelNames) {
    if (!words.empty()) words += '|';
    words += model.name;
  }
  EXPECT_EQ(kFeedModelOption.placeholder, words);
}

// --struts-from's words are the names of the struts' bases.
TEST(SubcommandDocs, StrutBaseWordsAreTheBasesNames) {
  std::string words;
  for (const project::StrutBaseName& base : project::kStrutBaseNames) {
    if (!words.empty()) words += '|';
    words += base.name;
  }
  EXPECT_EQ(kStrutsFromOption.placeholder, words);
}

// The ranges an option's line states are those of input_ranges.h.
TEST(SubcommandDocs, OptionDescriptionsStateTheRangesOfTheTableOfRanges) {
  const struct {
    const OptionEntry& option;
    std::vector<double> limits;
  } cases[] = {
      {kFocalRatioOption, {design::kMinFocalRatio, design::kMaxFocalRatio}},
      {kFocalLengthOption, {1 / design::kMinFocalRatio, design::kMaxFocalRatio}},
      {kEdgeTaperOption, {design::kMaxEdgeTaperDb}},
      {kProfileStepOption, {static_cast<double>(design::kMaxProfileRows)}},
      {kPatternStepOption, {design::kFinestPatternStepDeg, design::kCoarsestPatternStepDeg}},
      {kRibDepthOption, {design::kMaxRibDepthMm}},
      {kSegmentsOption, {design::kMinSegmentsPerWavelength, design::kMaxSegmentsPerWavelength}},
      {kConvergenceOption, {design::kMaxSegmentsPerWavelength / 2}},
      {kStrutsOption, {static_cast<double>(design::kMaxStrutsPerStation)}},
      {kStrutStationsOption, {static_cast<double>(design::kMaxStrutStations)}},
      {kCornerAngleOption, {design::kMinCornerAngleDeg, design::kMaxCornerAngleDeg}},
  };
  for (const auto& c : cases) {
    for (const double limit : c.limits) {
      EXPECT_NE(c.option.description.find(ShortestText(limit)), std::string_view::npos)
          << c.option.name << ": " << ShortestText(limit);
    }
  }
}

TEST(SubcommandDocs, ManualPageSynopsisIsTheTable) {
  const std::string page = ReadFile(PARCYL_SOURCE_DIR "/packaging/parcyl-calc.1");
  for (const Subcommand& subcommand : kSubcommands) {
    const std::string synopsis = SynopsisRoff(subcommand);
    EXPECT_NE(page.find(synopsis), std::string::npos) << synopsis;
  }
}

TEST(SubcommandDocs, ManualPageOptionsAreTheTable) {
  const std::string page = ReadFile(PARCYL_SOURCE_DIR "/packaging/parcyl-calc.1");
  for (const Subcommand& subcommand : kSubcommands) {
    const std::string options = OptionsRoff(subcommand);
    EXPECT_NE(page.find(options), std::string::npos) << options;
  }
}

TEST(SubcommandDocs, HelpGivesEveryUsageLineAndOption) {
  const std::string help = HelpText();
  for (const Subcommand& subcommand : kSubcommands) {
    std::string block = "  " + UsageLine(subcommand) + "\n";
    for (const OptionEntry* option : subcommand.options) block += OptionHelpLine(*option);
    EXPECT_NE(help.find(block), std::string::npos) << block;
  }
  for (const JsonKeyTable& table : kJsonKeyTables) {
    for (const JsonKey& key : table.keys) EXPECT_NE(help.find(JsonKeyHelpLine(key)), std::string::npos) << key.key;
  }
}

}  // namespace
}  // namespace parcyl::cli
