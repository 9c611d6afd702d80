// Design files on the command line: `project` writes one, and design,
// profile, pattern, template and fit given it with --project write byte for
// byte what they write given the same D W f and options; an option given
// overrides the file's value; every problem of a file is one line naming
// it, a non-zero status and nothing written.
#include <gtest/gtest.h>

#include <QByteArray>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/invoke_subcommand.h"
#include "files/scratch_folder.h"
#include "parcyl/project/design_file.h"
#include "subcommands/number_text.h"

namespace parcyl::cli {
namespace {

using files::test::Contents;
using files::test::Names;
using files::test::ScratchFolder;

// d = 80 − (u − 500)²/1600 + a little: F = 400 mm, a built reflector.
const std::string kPointsCsv =
    "position_mm,depth_mm\n0,-76.2\n100,-20.1\n250,41\n500,80.3\n750,40.9\n900,-19.8\n1000,-76\n";

// values are D W f in that order (fit takes values[2] as its frequency); focal_options, when not
// empty, chooses F by length or by F/D and is given both to project and to every direct run.
struct Design {
  const char* what;
  Args values;         // D W f, with the point as decimal mark
  Args focal_options;  // also written into the file
};

// Three frequencies and sizes; the last two choose F themselves, and index 3 (F/D 0.4 on D = 1000,
// so F = 400 mm) is the design the override test relies on.
const Design kDesigns[] = {
    {"1420 MHz, 1000 x 2000", {"1000", "2000", "1420"}, {}},
    {"2400 MHz, 600 x 600", {"600", "600", "2400"}, {}},
    {"408 MHz, 3000 x 10000", {"3000", "10000", "408"}, {}},
    {"1420 MHz, F/D 0.4", {"1000", "2000", "1420"}, {"--f-over-d", "0.4"}},
    {"408 MHz, F = 1200 mm", {"3000", "10000", "408"}, {"--focal-length", "1200"}},
};

// The file of `project` with `settings` for `design`; empty on failure.
std::string MakeFile(const ScratchFolder& folder, const Design& design, const Args& settings = {}) {
  // The name is fixed, so tests that list the folder expect dish.parcyl.
  const std::string path = folder / "dish.parcyl";
  // --mark "." is needed because the values use the point; D W f stay last, after every option.
  const Ran ran = InvokeSubcommand(Joined(
      Joined(Joined({"project", "--output", path, "--mark", "."}, design.focal_options), settings), design.values));
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.out, "");
  // An empty path lets callers stop the case with ASSERT_FALSE(file.empty()).
  return ran.status == 0 ? path : std::string();
}

// `subcommand` with `options` on D W f, and with --project on a file that
// holds them, give the same status, output and messages.
void ExpectSameOutput(const std::string& subcommand, const Args& options, const Args& settings = {}) {
  // Each design gets its own ScratchFolder, so no file of one design is left for the next.
  for (const Design& design : kDesigns) {
    SCOPED_TRACE(std::string(design.what) + " " + subcommand);
    ScratchFolder folder;
    const std::string file = MakeFile(folder, design, settings);
    ASSERT_FALSE(file.empty());
    // The direct run gets the same settings and focal options that went into the file; the file
    // run gets only the subcommand's own options, so any difference comes from what the file
    // stores.
    const Ran direct = InvokeSubcommand(Joined(
        Joined(Joined(Joined({subcommand, "--mark", "."}, options), settings), design.focal_options), design.values));
    const Ran from_file = InvokeSubcommand(Joined({subcommand, "--project", file}, options));
    EXPECT_EQ(direct.status, 0) << direct.err;
    EXPECT_EQ(from_file.status, direct.status) << from_file.err;
    // Requiring output from the direct run keeps two empty outputs from passing as equal.
    EXPECT_FALSE(direct.out.empty());
    EXPECT_EQ(from_file.out, direct.out);
    EXPECT_EQ(from_file.err, direct.err);
  }
}

// The second argument is given to both runs but not saved; the third goes into the file and into
// the direct run.
TEST(ProjectOption, DesignGivesWhatItGivesForTheSameValues) {
  ExpectSameOutput("design", {});
  ExpectSameOutput("design", {"--json"});
  ExpectSameOutput("design", {}, {"--feed", "cos-q", "--edge-taper", "14.5"});
  ExpectSameOutput("design", {"--json"}, {"--feed", "cos-q", "--edge-taper", "6"});
  // Each feed's sizes and the struts go into the file and come back.
  ExpectSameOutput("design", {"--json"}, {"--feed", "corner", "--corner-angle", "70"});
  // Screen and strut settings in plain text output, to show each is stored and restored.
  ExpectSameOutput("design", {}, {"--screen-width", "130", "--screen-spacing", "60", "--struts", "2",
                                  "--strut-stations", "3", "--strut-width", "12", "--struts-from", "vertex"});
}

TEST(ProjectOption, ProfileAndPatternGiveWhatTheyGiveForTheSameValues) {
  ExpectSameOutput("profile", {});
  ExpectSameOutput("profile", {}, {"--step", "2.5"});
  ExpectSameOutput("pattern", {});
  ExpectSameOutput("pattern", {"--plane", "width", "--step", "2"}, {"--feed", "cos-q", "--edge-taper", "16"});
}

// The full-wave model takes the file's reflector as it takes D W f (the
// file's edge taper is physical optics' and is used with both only).
TEST(ProjectOption, FullWaveGivesWhatItGivesForTheSameValues) {
  // Each solver choice is an option of the run only, so it is given to both runs while the
  // reflector comes from the file.
  ExpectSameOutput("design", {"--solver", "full-wave", "--json"});
  ExpectSameOutput("design", {"--solver", "both", "--screen-width", "150"}, {"--feed", "cos-q", "--edge-taper", "14.5"});
  ExpectSameOutput("pattern", {"--solver", "both", "--step", "2"});
}

// template writes to a file, so the two runs write to separate paths in one folder and their bytes
// are compared, for svg and dxf on every design.
TEST(ProjectOption, TemplateWritesTheSameFile) {
  for (const char* format : {"svg", "dxf"}) {
    for (const Design& design : kDesigns) {
      SCOPED_TRACE(std::string(design.what) + " " + format);
      ScratchFolder folder;
      // Rib, thickness and paper settings are stored in the file and given to the direct run.
      const Args settings = {"--thickness", "1.5", "--rib-depth", "45", "--paper", "a3"};
      const std::string file = MakeFile(folder, design, settings);
      ASSERT_FALSE(file.empty());
      const std::string direct_path = folder / (std::string("direct.") + format);
      const std::string from_file_path = folder / (std::string("from_file.") + format);
      const Ran direct = InvokeSubcommand(
          Joined(Joined(Joined({"template", "--output", direct_path, "--mark", "."}, settings), design.focal_options),
                 design.values));
      const Ran from_file = InvokeSubcommand({"template", "--output", from_file_path, "--project", file});
      ASSERT_EQ(direct.status, 0) << direct.err;
      ASSERT_EQ(from_file.status, 0) << from_file.err;
      // Contents is an optional; this assert keeps two missing files from comparing equal.
      ASSERT_TRUE(Contents(direct_path));
      EXPECT_EQ(Contents(from_file_path), Contents(direct_path));
    }
  }
}

// fit of the file's points, its frequency and its chosen F is fit of the
// same points with --frequency f and --focal-length F, and the file's
// feed adds the defocus of leaving it where the design puts it.
TEST(ProjectOption, FitGivesWhatItGivesForTheSamePointsFrequencyAndF) {
  for (const Design& design : kDesigns) {
    for (const Args& json : {Args{}, Args{"--json"}}) {
      SCOPED_TRACE(design.what);
      ScratchFolder folder;
      const std::string points = folder / "points.csv";
      files::test::Put(points, kPointsCsv);
      const std::string file = MakeFile(folder, design, {"--points", points});
      ASSERT_FALSE(file.empty());
      // The chosen F as design computes it, in the shortest text that reads back.
      const Ran figures =
          InvokeSubcommand(Joined(Joined({"design", "--json", "--mark", "."}, design.focal_options), design.values));
      ASSERT_EQ(figures.status, 0) << figures.err;
      // focal_length_mm is read from design's JSON as a double and ShortestText writes it back for
      // --focal-length, so the direct fit gets that same double.
      const double focal_length = nlohmann::json::parse(figures.out)["focal_length_mm"].get<double>();
      // The direct fit gives --frequency as the design's f (values[2]), then --json if wanted,
      // then the points file last.
      const Ran direct = InvokeSubcommand(
          Joined({"fit", "--frequency", design.values[2], "--focal-length", ShortestText(focal_length)},
                 Joined(json, {points})));
      const Ran from_file = InvokeSubcommand(Joined({"fit", "--project", file}, json));
      ASSERT_EQ(direct.status, 0) << direct.err;
      EXPECT_EQ(from_file.status, 0) << from_file.err;
      // The direct output must hold the design focal length, in text or JSON form, so the
      // comparison covers it.
      EXPECT_NE(direct.out.find(json.empty() ? "Design focal length" : "focal_length_error_mm"), std::string::npos);
      std::string without_feed = from_file.out;
      if (json.empty()) {
        const std::size_t line = without_feed.find("Feed as designed              ");
        ASSERT_NE(line, std::string::npos) << from_file.out;
        // The erase runs from the feed line's start through its newline: length = newline position
        // + 1 - start.
        without_feed.erase(line, without_feed.find('\n', line) + 1 - line);
      } else {
        // ordered_json keeps the keys in their order, so once defocus_loss_db is erased, dump(2)
        // plus a newline must give the direct output byte for byte; the loss may be null but never
        // negative.
        auto j = nlohmann::ordered_json::parse(without_feed);
        ASSERT_TRUE(j.contains("defocus_loss_db")) << from_file.out;
        EXPECT_TRUE(j["defocus_loss_db"].is_null() || j["defocus_loss_db"].get<double>() >= 0);
        j.erase("defocus_loss_db");
        without_feed = j.dump(2) + "\n";
      }
      EXPECT_EQ(without_feed, direct.out);
    }
  }
}

TEST(ProjectOption, AnOptionGivenOverridesTheFilesValue) {
  ScratchFolder folder;
  // The file also stores a cos-q feed with a 14 dB taper and a 50 mm step; each case pairs a run
  // with overriding options against a direct run that carries what the file still supplies.
  const Design& design = kDesigns[3];  // F/D 0.4
  const std::string file = MakeFile(folder, design, {"--feed", "cos-q", "--edge-taper", "14", "--step", "50"});
  ASSERT_FALSE(file.empty());
  const struct {
    Args with_file;
    Args direct;
  } cases[] = {
      {{"design", "--project", file, "--feed", "cos-q", "--edge-taper", "8"}, {"design", "--f-over-d", "0.4", "--feed", "cos-q", "--edge-taper", "8"}},
      {{"design", "--project", file, "--focal-length", "300"},
       {"design", "--focal-length", "300", "--feed", "cos-q", "--edge-taper", "14"}},
      {{"design", "--project", file, "--f-over-d", "0.5"}, {"design", "--f-over-d", "0.5", "--feed", "cos-q", "--edge-taper", "14"}},
      {{"profile", "--project", file, "--step", "100"}, {"profile", "--f-over-d", "0.4", "--step", "100"}},
      {{"profile", "--project", file}, {"profile", "--f-over-d", "0.4", "--step", "50"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.with_file[0] + " " + c.with_file.back());
    const Ran with_file = InvokeSubcommand(c.with_file);
    // Direct runs get --mark "." and the design's D W f appended.
    const Ran direct = InvokeSubcommand(Joined(Joined(c.direct, {"--mark", "."}), design.values));
    ASSERT_EQ(direct.status, 0) << direct.err;
    EXPECT_EQ(with_file.status, 0) << with_file.err;
    EXPECT_EQ(with_file.out, direct.out);
  }
  // fit: a FILE given is read instead of the file's points, --frequency
  // instead of its frequency.
  const std::string points = folder / "points.csv";
  files::test::Put(points, kPointsCsv);
  // The file's F is 0.4 × 1000 = 400 mm, which is why the direct fit gives --focal-length 400;
  // --frequency 2000 replaces the file's 1420 in both.
  const Ran other_points = InvokeSubcommand({"fit", "--project", file, "--frequency", "2000", points});
  const Ran direct = InvokeSubcommand({"fit", "--frequency", "2000", "--focal-length", "400", points});
  EXPECT_EQ(other_points.status, 0) << other_points.err;
  // The file's feed adds its defocus, its last line.
  const std::size_t feed_line = other_points.out.find("Feed as designed              ");
  ASSERT_NE(feed_line, std::string::npos) << other_points.out;
  // Everything before the feed line must match the direct fit exactly.
  EXPECT_EQ(other_points.out.substr(0, feed_line), direct.out);
}

TEST(ProjectOption, ProjectWritesWhatTheDocumentOpens) {
  ScratchFolder folder;
  const std::string points = folder / "points.csv";
  files::test::Put(points, kPointsCsv);
  const std::string path = folder / "dish.parcyl";
  // project is given every kind of setting at once, including points.
  const Ran ran =
      InvokeSubcommand({"project", "--output", path,   "--mark",      ".",    "--f-over-d",  "0.4", "--feed", "cos-q", "--edge-taper",
                        "12",      "--step",   "5",    "--thickness", "1.5",  "--rib-depth", "40",  "--paper",
                        "legal",   "--points", points, "1000",        "2000", "1420"});
  ASSERT_EQ(ran.status, 0) << ran.err;
  // Only the design file and the points may be in the folder: project writes nothing else.
  EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{"dish.parcyl", "points.csv"}));

  // The run as design computes it (F = 4D/11 of the run, not the chosen F).
  const auto run = nlohmann::json::parse(InvokeSubcommand({"design", "--json", "1000", "2000", "1420"}).out);
  // The run's F and depth come from a separate design run; each setting given to project is then
  // set on the expected inputs by hand.
  project::DesignInputs expected = project::DefaultDesignInputs(
      {1000, 2000, 1420, run["focal_length_mm"].get<double>(), run["depth_mm"].get<double>()});
  expected.focal = {project::FocalMode::kFocalRatio, 0.4};
  expected.feed.model = project::FeedModel::kCosQ;
  expected.feed.edge_taper_db = 12;
  expected.profile_step_mm = 5;
  expected.rib = {1.5, 40, drawing::Paper::Legal};
  // The points are expected exactly as the CSV's rows, in order.
  expected.points = std::make_shared<const std::vector<design::DepthPoint>>(std::vector<design::DepthPoint>{
      {0, -76.2}, {100, -20.1}, {250, 41}, {500, 80.3}, {750, 40.9}, {900, -19.8}, {1000, -76}});

  const auto bytes = Contents(path);
  ASSERT_TRUE(bytes);
  const auto read = project::ParseDesignFile(QByteArray::fromStdString(*bytes));
  ASSERT_TRUE(std::holds_alternative<project::DesignFile>(read));
  // The parsed file as a whole must equal the expected DesignFile, not just some of its fields.
  EXPECT_EQ(std::get<project::DesignFile>(read), (project::DesignFile{expected, true}));

  // --output - writes the same bytes to standard output, and no file.
  ScratchFolder empty;
  // The same arguments as above, but with "-" as output, so its standard output must be the file's
  // bytes.
  const Ran to_stdout =
      InvokeSubcommand({"project", "--output", "-",    "--mark",      ".",    "--f-over-d",  "0.4", "--feed", "cos-q", "--edge-taper",
                        "12",      "--step",   "5",    "--thickness", "1.5",  "--rib-depth", "40",  "--paper",
                        "legal",   "--points", points, "1000",        "2000", "1420"});
  EXPECT_EQ(to_stdout.status, 0) << to_stdout.err;
  EXPECT_EQ(to_stdout.out, *bytes);
}

// Every case must fail, write nothing to standard output, and leave the folder holding only
// bad.csv, so no partial dish.parcyl survives. A missing --output is a usage error (status 2); a
// value out of range is status 1.
TEST(ProjectOption, ProjectRefusesWhatNoSubcommandCouldUse) {
  ScratchFolder folder;
  const std::string path = folder / "dish.parcyl";
  const std::string bad_points = folder / "bad.csv";
  files::test::Put(bad_points, "0,0\n100,abc\n");
  const std::string values[] = {"1000", "2000", "1420"};
  const struct {
    Args options;
    int status;
    std::string err;
  } cases[] = {
      {{"--mark", "."}, 2, "parcyl-calc project: --output FILE is needed\n"},
      {{"--feed", "cos-q", "--edge-taper", "50"},
       1,
       "parcyl-calc project: the edge taper --edge-taper = 50 dB is not between 0 and 40 dB\n"},
      {{"--step", "0"}, 1, "parcyl-calc project: the step --step = 0 mm is not above 0\n"},
      {{"--thickness", "800"},
       1,
       "parcyl-calc project: the thickness --thickness = 800 mm is not below 2F = 727.2727272727273 mm, the radius of "
       "curvature at the vertex\n"},
      {{"--rib-depth", "1e6"},
       1,
       "parcyl-calc project: the rib depth --rib-depth = 1000000 mm is above the largest, 100000 mm\n"},
      {{"--f-over-d", "2000"}, 1, "parcyl-calc project: --f-over-d = 2000 is not between 0.001 and 1000\n"},
      {{"--points", bad_points}, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options[0]);
    Args arguments = {"project"};
    // Only the --mark case leaves out --output; every other case gets --output and --mark ".".
    if (c.options[0] != "--mark") arguments = {"project", "--output", path, "--mark", "."};
    const Ran ran = InvokeSubcommand(Joined(Joined(arguments, c.options), {values[0], values[1], values[2]}));
    EXPECT_EQ(ran.status, c.status);
    if (!c.err.empty()) {
      EXPECT_EQ(ran.err.substr(0, c.err.size()), c.err);
    } else {
      // For bad points only the prefix naming the CSV and its second line, where "abc" stands, is
      // checked.
      EXPECT_EQ(ran.err.rfind("parcyl-calc project: " + bad_points + ": line 2", 0), 0u) << ran.err;
    }
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"bad.csv"});
  }
}

// 5 is above the highest readable version, 4; 1e300 is reported only as a newer version, with no
// number; kNoRun has a valid header but no run.
const char kNewer[] = R"({"format": "parcyl-design", "version": 5})";
const char kHuge[] = R"({"format": "parcyl-design", "version": 1e300})";
const char kNoRun[] = R"({"format": "parcyl-design", "version": 1})";

// Each file is tried with design, profile, pattern and template; each must give status 1, nothing
// on standard output, exactly one line on standard error starting with the subcommand's prefix and
// the message, and no svg.
TEST(ProjectOption, EveryProblemOfTheFileIsOneLineNamingIt) {
  ScratchFolder folder;
  const auto file = [&folder](const std::string& name, const std::string& bytes) {
    files::test::Put(folder / name, bytes);
    return folder / name;
  };
  // A run with D = 5 mm, for the case refused as below the smallest aperture, 10 mm.
  const std::string run = R"("run": {"aperture_mm": 5, "width_mm": 2000, "frequency_mhz": 1296,
                                     "focal_length_mm": 1.8, "depth_mm": 0.9})";
  const struct {
    std::string path;
    std::string message;  // after "the design file '<path>'" or the like
  } cases[] = {
      {folder / "none.parcyl",
       "cannot read the design file '" + folder / "none.parcyl" + "': No such file or directory"},
      {folder.path(), "cannot read the design file '" + folder.path() + "': Is a directory"},
      {file("empty.parcyl", ""), "the design file '" + folder / "empty.parcyl" + "' is not JSON: "},
      {file("points.parcyl", "0,0\n1,1\n"), "the design file '" + folder / "points.parcyl" + "' is not JSON: "},
      {file("other.parcyl", R"({"format": "other", "version": 1})"),
       "'" + folder / "other.parcyl" + "' is not a design file: it has no \"format\": \"parcyl-design\""},
      {file("array.parcyl", "[]"),
       "'" + folder / "array.parcyl" + "' is not a design file: it has no \"format\": \"parcyl-design\""},
      {file("unversioned.parcyl", R"({"format": "parcyl-design"})"),
       "the design file '" + folder / "unversioned.parcyl" + "' has no version, a whole number from 1"},
      {file("old.parcyl", kNewer),
       "the design file '" + folder / "old.parcyl" + "' is of version 5; this parcyl-calc reads versions up to 4"},
      {file("huge.parcyl", kHuge), "the design file '" + folder / "huge.parcyl" +
                                       "' is of a newer version; this parcyl-calc reads versions up to 4"},
      {file("width.parcyl", R"({"format": "parcyl-design", "version": 1, "run": {"aperture_mm": 1000,
            "width_mm": "2000", "frequency_mhz": 1296, "focal_length_mm": 363.6, "depth_mm": 171.9}})"),
       "the design file '" + folder / "width.parcyl" + "': run.width_mm holds no usable value"},
      {file("small.parcyl", R"({"format": "parcyl-design", "version": 1, )" + run + "}"),
       "the design file '" + folder / "small.parcyl" + "': the aperture D = 5 mm is below the smallest, 10 mm"},
      {file("ratio.parcyl", R"({"format": "parcyl-design", "version": 1, "focal": {"mode": "f_over_d", "value": 5000},
            "run": {"aperture_mm": 1000, "width_mm": 2000, "frequency_mhz": 1296, "focal_length_mm": 363.6,
            "depth_mm": 171.9}})"),
       "the design file '" + folder / "ratio.parcyl" + "': focal.value = 5000 is not between 0.001 and 1000"},
      {file("norun.parcyl", kNoRun), "the design file '" + folder / "norun.parcyl" + "' holds no run of D W f yet"},
  };
  // All template runs share this path, so any svg found means one of them wrote despite failing.
  const std::string svg = folder / "rib.svg";
  for (const auto& c : cases) {
    for (const Args& subcommand :
         {Args{"design"}, Args{"profile"}, Args{"pattern"}, Args{"template", "--output", svg}}) {
      SCOPED_TRACE(subcommand[0] + " " + c.path);
      const Ran ran = InvokeSubcommand(Joined(subcommand, {"--project", c.path}));
      EXPECT_EQ(ran.status, 1);
      EXPECT_EQ(ran.out, "");
      const std::string head = "parcyl-calc " + subcommand[0] + ": " + c.message;
      EXPECT_EQ(ran.err.substr(0, head.size()), head);
      // Exactly one newline: the message is a single line, with no usage after it.
      EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
      EXPECT_FALSE(Contents(svg));
    }
  }
}

TEST(ProjectOption, FitSaysWhenTheFileHasNoPoints) {
  ScratchFolder folder;
  const std::string path = folder / "norun.parcyl";
  // kNoRun has no points, so fit, which needs them, names what to give instead.
  files::test::Put(path, kNoRun);
  const Ran ran = InvokeSubcommand({"fit", "--project", path});
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.err, "parcyl-calc fit: the design file '" + path +
                         "' holds no measured points; give them as FILE, or - for standard input\n");
  EXPECT_EQ(ran.out, "");
  // A file of another version is refused by fit as by the others.
  files::test::Put(path, kNewer);
  EXPECT_EQ(InvokeSubcommand({"fit", "--project", path}).status, 1);
}

TEST(ProjectOption, DWfBesideTheFileIsAUsageError) {
  for (const char* subcommand : {"design", "profile", "pattern"}) {
    // Status 2 with the usage line follows: D W f and --project together are a usage error for
    // each of the three subcommands.
    const Ran ran = InvokeSubcommand({subcommand, "--project", "dish.parcyl", "1000", "2000", "1296"});
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.err.rfind(std::string("parcyl-calc ") + subcommand +
                                ": --project gives D W f; give them or --project, not both\nusage: ",
                            0),
              0u)
        << ran.err;
    EXPECT_EQ(ran.out, "");
  }
}

}  // namespace
}  // namespace parcyl::cli
