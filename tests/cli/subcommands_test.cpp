// parcyl-calc's subcommands, run in process through their entry points:
// the figures against closed forms, the CSV layouts, and every bad input
// with its exit status and a message that names the value.
#include "cli/invoke_subcommand.h"
#include "subcommands/subcommands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace parcyl::cli {
namespace {

// Runs the subcommand in process and hands back its exit status with everything it wrote to
// standard output and standard error, so no test here starts a separate program.
Ran Invoke(const std::vector<std::string>& arguments) { return InvokeSubcommand(arguments); }

// Splits the output at each newline. A final newline adds no empty element, so the size counts the
// header plus the data rows.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Checks every figure of a 1000 mm aperture, 2000 mm wide, at 1296 MHz: some against closed forms,
// some against one another, and some only for their presence.
TEST(Subcommands, DesignJsonGivesTheFiguresOfTheRun) {
  const Ran ran = Invoke({"design", "--json", "--mark", ".", "--feed", "cos-q", "1000", "2000", "1296"});
  ASSERT_EQ(ran.status, 0) << ran.err;
  const auto j = nlohmann::json::parse(ran.out);
  // F = 4000/11 = 363.64 mm is the focal length whose parabola is D²/(16F) = 1e6/5818.18 = 171.875
  // mm deep across a 1000 mm aperture.
  const double focal = 4000.0 / 11;
  EXPECT_NEAR(j["focal_length_mm"].get<double>(), focal, 1e-9);
  EXPECT_NEAR(j["depth_mm"].get<double>(), 171.875, 1e-9);
  // Each wavelength here is 300000 over the frequency in MHz, so 1296 MHz gives 231.48 mm.
  EXPECT_NEAR(j["wavelength_mm"].get<double>(), 300000.0 / 1296, 1e-9);
  EXPECT_NEAR(j["f_over_d"].get<double>(), focal / 1000, 1e-12);
  EXPECT_NEAR(j["rim_angle_deg"].get<double>(), 2 * std::atan(1000 / (4 * focal)) * 180 / std::numbers::pi, 1e-9);
  EXPECT_NEAR(j["focus_above_rim_mm"].get<double>(), focal - 171.875, 1e-9);
  // A 1000 mm aperture by 2000 mm of width is 1 m × 2 m = 2 m².
  EXPECT_NEAR(j["aperture_area_m2"].get<double>(), 2.0, 1e-12);
  EXPECT_NEAR(j["arc_width_mm"].get<double>() / 1000, 1.074, 5e-4);
  // The sheet is the curved arc width times the 2000 mm width, converted from mm² to m².
  EXPECT_NEAR(j["sheet_area_m2"].get<double>(), j["arc_width_mm"].get<double>() * 2000 / 1e6, 1e-9);
  // No --edge-taper is given, so 10 dB is what the run reports by default for the cos-q feed.
  EXPECT_EQ(j["edge_taper_db"].get<double>(), 10);
  EXPECT_NEAR(j["aperture_efficiency"].get<double>(),
              j["taper_efficiency"].get<double>() * j["spillover_efficiency"].get<double>(), 1e-12);
  const double lambda = 300000.0 / 1296;
  // Ruze for a trough: a deviation weighs less than the plain formula's
  // (685.8 (e/lambda)^2 dB), along the axis less than normal to the
  // surface (cos^4 against cos^2 of half the angle from the focal line).
  const double plain = lambda * std::sqrt(1 / 685.8);
  EXPECT_GT(j["surface_rms_normal_1db_mm"].get<double>(), plain);
  EXPECT_GT(j["surface_rms_axial_1db_mm"].get<double>(), j["surface_rms_normal_1db_mm"].get<double>());
  // and never by more than the rim's weight allows: w >= cos^2 of half the rim angle.
  const double rim_weight = std::pow(std::cos(j["rim_angle_deg"].get<double>() * std::numbers::pi / 360), 2);
  EXPECT_LT(j["surface_rms_normal_1db_mm"].get<double>(), plain / std::sqrt(rim_weight));
  // The largest mesh opening is lambda/10, 23.148 mm at 1296 MHz.
  EXPECT_NEAR(j["mesh_opening_max_mm"].get<double>(), lambda / 10, 1e-9);
  EXPECT_EQ(j["feed"], "cos-q");
  EXPECT_EQ(j["blockage_loss_db"].get<double>(), 0);
  // These keys are only checked to exist; their values are not compared to anything.
  for (const char* key : {"space_taper_db", "feed_exponent", "gain_dbi", "hpbw_profile_deg", "hpbw_width_deg",
                          "first_sidelobe_profile_db", "first_sidelobe_width_db", "surface_rms_normal_0_25db_mm",
                          "surface_rms_axial_0_5db_mm", "surface_rms_normal_3db_mm", "back_lobe_db",
                          "best_f_over_d"}) {
    EXPECT_TRUE(j.contains(key)) << key;
  }
  // A reflector 150 mm wide at 231 mm (0.65 wavelengths, above the least,
  // half of one) falls to -3 dB along its width where the line's
  // sin(u)/u = 1/sqrt(2), u = pi W sin(theta) / lambda = 1.3916, but has no
  // null before 90 degrees (u = pi needs W of a wavelength), so no sidelobe.
  const auto narrow = nlohmann::json::parse(Invoke({"design", "--json", "1000", "150", "1296"}).out);
  // The half-power point sits at u = 1.39155737; solving u = pi W sin(theta)/lambda for theta and
  // doubling it gives the full beamwidth.
  EXPECT_NEAR(narrow["hpbw_width_deg"].get<double>(),
              2 * std::asin(1.39155737 * lambda / (std::numbers::pi * 150)) * 180 / std::numbers::pi, 1e-3);
  // With no null before 90 degrees, the sidelobe field is JSON null rather than missing.
  EXPECT_TRUE(narrow["first_sidelobe_width_db"].is_null());
}

TEST(Subcommands, DesignReadsTheValuesWithTheMark) {
  // With ',' as the mark, "1000,5" reads as 1000.5. With '.' as the mark, the same value is
  // refused with status 1.
  const Ran comma = Invoke({"design", "--json", "--mark", ",", "1000,5", "2000", "1296"});
  ASSERT_EQ(comma.status, 0) << comma.err;
  EXPECT_EQ(nlohmann::json::parse(comma.out)["aperture_mm"].get<double>(), 1000.5);
  EXPECT_EQ(Invoke({"design", "--mark", ".", "1000,5", "2000", "1296"}).status, 1);
  const Ran text = Invoke({"design", "1000", "2000", "1296"});
  // Without --json or --mark the text output gives the focal length to one decimal, 363.6 mm.
  EXPECT_NE(text.out.find("Focal length F                363.6 mm"), std::string::npos) << text.out;
}

TEST(Subcommands, ProfileCsvRunsFromRimToRim) {
  const Ran ran = Invoke({"profile", "1000", "2000", "1296"});
  ASSERT_EQ(ran.status, 0) << ran.err;
  const auto lines = Lines(ran.out);
  // The default step is 10 mm, so 1000 / 10 + 1 = 101 rows run from -500 to 500.
  ASSERT_EQ(lines.size(), 102u);  // the header and -500, -490, ..., 500
  EXPECT_EQ(lines[0], "y_mm,depth_mm,below_rim_mm,arc_mm");
  EXPECT_EQ(lines[1].substr(0, lines[1].find(',')), "-500.000");
  // Row 51 is y = -500 + 50 × 10 = 0, the vertex. It sits the full 171.875 mm below the rim, and
  // its arc length is 0.
  EXPECT_EQ(lines[51].substr(0, 22), "0.000,0.000,171.875,0.");
  EXPECT_EQ(lines[101].substr(0, lines[101].find(',')), "500.000");
  EXPECT_EQ(Lines(Invoke({"profile", "--step", "300", "1000", "2000", "1296"}).out).size(), 6u);  // -500 -300 0 300 500
}

TEST(Subcommands, PatternCsvRunsFromMinus90To90WithItsPeakAtBroadside) {
  for (const char* plane : {"profile", "width"}) {
    SCOPED_TRACE(plane);
    // The step "0,25" is read with the ',' mark as 0.25 degrees, so both the option and the plain
    // values follow --mark.
    const Ran ran = Invoke({"pattern", "--plane", plane, "--step", "0,25", "--mark", ",", "1000", "2000", "1296"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    const auto lines = Lines(ran.out);
    // 180 / 0.25 = 720 intervals give 721 angles plus the header.
    ASSERT_EQ(lines.size(), 722u);
    EXPECT_EQ(lines[0], "angle_deg,level_db");
    EXPECT_EQ(lines[1].substr(0, 8), "-90.000,");
    // Row 361 is -90 + 360 × 0.25 = 0 degrees, where the pattern is normalised to 0 dB.
    EXPECT_EQ(lines[361], "0.000,0.000");
    EXPECT_EQ(lines[721].substr(0, 7), "90.000,");
  }
  // A step that does not divide 180 still ends at 90.
  const auto lines = Lines(Invoke({"pattern", "--step", "50", "1000", "2000", "1296"}).out);
  // The last angle is held at 90 instead of running past it to 110.
  EXPECT_EQ(lines.back().substr(0, 7), "90.000,");
  EXPECT_EQ(lines.size(), 6u);  // -90 -40 10 60 90
}

TEST(Subcommands, FitGivesBackTheFocalLengthOfMeasuredDepths) {
  // mkstemp replaces the X's to make a unique name. The descriptor is closed at once, and the file
  // is reopened as a stream below.
  char path[] = "/tmp/parcyl-fit-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  {
    std::ofstream csv(path);
    // Seventeen digits make each double round-trip exactly, so the fitted RMS can be held to 1e-9.
    csv.precision(17);
    // Depth = 156.25 - (u-500)²/1600 has 4F = 1600, so F = 400. The u/450 tilt adds 2 mm at u =
    // 900, and the fit absorbs it, leaving no residual.
    csv << "position_mm,depth_mm\n";
    // F = 400 mm, vertex at 500 mm and 156.25 deep, the straightedge 2 mm
    // higher on the far rim.
    for (double u = 100; u <= 900; u += 100) csv << u << ',' << 156.25 - (u - 500) * (u - 500) / 1600 + u / 450 << '\n';
  }
  const Ran ran = Invoke({"fit", "--json", "--frequency", "1296", path});
  // This run comes before the file is removed. It shows that the Ruze keys appear only when
  // --frequency is given.
  const Ran without_frequency = Invoke({"fit", "--json", path});
  std::remove(path);
  ASSERT_EQ(ran.status, 0) << ran.err;
  const auto j = nlohmann::json::parse(ran.out);
  // Points 100, 200, ..., 900 make 9 rows, and the header is not counted as a point.
  EXPECT_EQ(j["points"].get<int>(), 9);
  EXPECT_NEAR(j["focal_length_mm"].get<double>(), 400, 1e-6);
  EXPECT_NEAR(j["rms_deviation_mm"].get<double>(), 0, 1e-9);
  EXPECT_TRUE(j.contains("ruze_loss_db"));
  EXPECT_FALSE(nlohmann::json::parse(without_frequency.out).contains("ruze_loss_db"));
  EXPECT_TRUE(j["ruze_rule_holds"].get<bool>());
  EXPECT_FALSE(nlohmann::json::parse(without_frequency.out).contains("ruze_rule_holds"));
}

// The same parabola with 3 mm added at u = 300 and 40 mm alternately
// elsewhere: at 10 GHz (lambda/10 = 3 mm) the RMS half-path error is far
// past the rule; the largest deviation is named by its position.
TEST(Subcommands, FitNamesTheLargestDeviationsPositionAndWarnsPastRuzesRule) {
  char path[] = "/tmp/parcyl-fit-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  {
    std::ofstream csv(path);
    // k alternates the ±40 mm offsets. The point at u = 700 (k = 6, the seventh point) gets 60 mm,
    // making it the largest deviation.
    int k = 0;
    for (double u = 100; u <= 900; u += 100, ++k) {
      // Cells are split by ';' and there is no header, so the reader has to find the separator and
      // take the columns in order.
      csv << u << ';' << 156.25 - (u - 500) * (u - 500) / 1600 + (u == 700 ? 60 : k % 2 == 0 ? 40 : -40) << '\n';
    }
  }
  const Ran text = Invoke({"fit", "--frequency", "10000", path});
  const Ran json = Invoke({"fit", "--json", "--frequency", "10000", path});
  std::remove(path);
  ASSERT_EQ(text.status, 0) << text.err;
  // The position 700 mm and the 1-based point number 7 both come from the u = 700 row.
  EXPECT_NE(text.out.find(" mm at 700 mm (point 7)\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("(the rule no longer holds: the RMS half-path error"), std::string::npos) << text.out;
  // At 10000 MHz lambda is 300000 / 10000 = 30 mm, so lambda/10 = 3.00 mm.
  EXPECT_NE(text.out.find("above lambda/10 = 3.00 mm)"), std::string::npos) << text.out;
  const auto j = nlohmann::json::parse(json.out);
  EXPECT_EQ(j["max_deviation_position_mm"].get<double>(), 700);
  EXPECT_FALSE(j["ruze_rule_holds"].get<bool>());
}

// Status 1 marks values that are out of range or unreadable, and status 2 marks misuse of the
// command line. Either way, nothing may reach standard output.
TEST(Subcommands, BadInputsNameTheValueAndWriteNothing) {
  const struct {
    std::vector<std::string> arguments;
    int status;
    const char* message;
  } cases[] = {
      {{"profile", "--step", "0", "1000", "2000", "1296"}, 1, "step --step = 0 mm is not above 0"},
      {{"profile", "--step", "0.001", "1000", "2000", "1296"}, 1, "rows, more than 100001"},
      {{"profile", "--step", "-5", "1000", "2000", "1296"}, 1, "step --step = -5 mm"},
      {{"design", "1e200", "2000", "1296"}, 1, "aperture D = 1e+200 mm is above the largest, 100000 mm"},
      {{"design", "1e-300", "2000", "1296"}, 1, "aperture D = 1e-300 mm is below the smallest, 10 mm"},
      {{"design", "1000", "0", "1296"}, 1, "width W = 0 mm is not above 0"},
      {{"design", "abc", "2000", "1296"}, 1, "'abc' is not a valid floating point value."},
      {{"design", "", "2000", "1296"}, 1, "Введите величину раскрыва антенны в мм"},
      {{"design", "--feed", "cos-q", "--edge-taper", "1", "1000", "2000", "1296"}, 1, "not above the space taper alone"},
      {{"design", "--feed", "cos-q", "--edge-taper", "x", "1000", "2000", "1296"}, 1, "--edge-taper: 'x' is not a valid"},
      {{"pattern", "--step", "0", "1000", "2000", "1296"}, 1, "not between 0.001 and 180 deg"},
      {{"pattern", "--plane", "diagonal", "1000", "2000", "1296"}, 2, "--plane takes profile or width"},
      {{"design", "--paper", "a4", "1000", "2000", "1296"}, 2, "unknown option --paper"},
      {{"design", "1000", "2000"}, 2, "expected 3 values, got 2"},
      {{"design", "--mark", "ab", "1000", "2000", "1296"}, 2, "--mark takes one ASCII character"},
      {{"fit", "/nonexistent/points.csv"}, 1, "cannot read /nonexistent/points.csv: No such file or directory"},
      {{"fit", "/"}, 1, "cannot read /: Is a directory"},
      {{"fit", "/proc/self/mem"}, 1, "cannot read /proc/self/mem: Input/output error"},
      {{"fit", "/dev/zero"}, 1, "/dev/zero is larger than 64 MiB"},
      {{"fit", "/dev/null"}, 1, "/dev/null: no points: the data is empty"},
      {{"fit", "--frequency", "1e4000", "/dev/null"}, 1, "--frequency = 1e4000 MHz is above the largest, 10000000 MHz"},
      {{"fit", "--frequency", "-1e4000", "/dev/null"}, 1, "--frequency = -1e4000 MHz is not above 0"},
      {{"fit", "--frequency", "1e-9", "/dev/null"}, 1, "--frequency = 1e-09 MHz is below the smallest, 0.001 MHz"},
      {{"design", "--feed", "cos-q", "--edge-taper", "1e9", "1000", "2000", "1296"}, 1, "--edge-taper = 1000000000 dB is above the largest, 40 dB"},
      {{"design", "--feed", "cos-q", "--edge-taper", "1e-400", "1000", "2000", "1296"}, 1, "not a finite positive number"},
      {{"design", "1000", "1e-300", "1296"}, 1, "the width W = 1e-300 mm is below half a wavelength, 115.74"},
      {{"pattern", "1000", "100", "1296"}, 1, "the width W = 100 mm is below half a wavelength"},
  };
  // Every case has at least two arguments, so the trace can always name the first two.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
    const Ran ran = Invoke(c.arguments);
    EXPECT_EQ(ran.status, c.status);
    // A refused run must write nothing to standard output, so no partial CSV or JSON reaches a
    // pipe.
    EXPECT_EQ(ran.out, "");
    EXPECT_NE(ran.err.find(c.message), std::string::npos) << ran.err;
  }
}

// Each bad CSV is written to its own temporary file, run through fit, and then removed. Every case
// must exit with status 1 and name what is wrong.
TEST(Subcommands, FitRefusesBadDataNamingTheLine) {
  const struct {
    const char* csv;
    const char* message;
  } cases[] = {
      {"position_mm,depth_mm\n0,1\n1,2\n2,1\n", "at least 4 points"},
      {"position_mm,depth_mm\n5,1\n5,2\n5,1\n5,3\n", "same position"},
      {"position_mm,depth_mm\n0,1\n1,0.5\n2,0.4\n3,0.5\n4,1\n", "do not curve away"},
      {"position_mm,depth_mm\n0,1\n1,x\n2,1\n3,1\n", "line 3: x (depth_mm) is not a number"},
      {"u,d\n0,1\n", "line 1: the header names no column position_mm"},
      {"", "no points: the data is empty"},
      {"position_mm,depth_mm\n0,1e-400\n", "line 2: 1e-400 (depth_mm) underflows"},
      {"0,1\n1,1e999\n", "line 2: 1e999 (depth_mm) overflows"},
      {"0,1\n1,-inf\n", "line 2: -inf (depth_mm) is not a finite number"},
      {"0,1\n1e300,1\n", "line 2: 1e300 (position_mm) is beyond +-1000000 mm"},
      {"0,1\n5,2\n0,1\n5,3\n", "only two distinct positions"},
      {"0,1,2\n", "line 1: 3 columns and no header"},
      {"position_mm;depth_mm\n0;1\n1;1;2\n", "line 3: 3 cells where 2 are expected, reading ';' between cells"},
      {"100 ,5\n200 ,6\n300 ,6\n400 ,5\n", "line 1, '100 ,5', reads two ways: 100 and 5 with ',' between cells and "
                                          "'.' as the decimal mark, or 100 and 0.5 with blanks between cells"},
      {"# a survey\n\n0,1\n1,\x01\n", "line 4: the control character \\x01: binary data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.csv);
    char path[] = "/tmp/parcyl-fit-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // write() puts the bytes exactly as given, with no newline added, so the empty case gives an
    // empty file and the \x01 byte arrives as is.
    ASSERT_EQ(write(fd, c.csv, std::char_traits<char>::length(c.csv)),
              static_cast<ssize_t>(std::char_traits<char>::length(c.csv)));
    close(fd);
    const Ran ran = Invoke({"fit", path});
    std::remove(path);
    EXPECT_EQ(ran.status, 1);
    EXPECT_NE(ran.err.find(c.message), std::string::npos) << ran.err;
  }
}

// Reads at most the given number of bytes. Resizing to gcount leaves a missing or short file as a
// shorter string, which then fails the comparison.
std::string Head(const std::string& path, std::size_t bytes) {
  std::ifstream in(path, std::ios::binary);
  std::string head(bytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(bytes));
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

class TemplateSubcommand : public ::testing::Test {
 protected:
  // mkdtemp rewrites folder_ in place with the unique name, so it has to run before Path is used.
  void SetUp() override { ASSERT_NE(mkdtemp(folder_), nullptr); }
  // Removes the folder and anything a test left in it, so a failed case leaves nothing behind.
  void TearDown() override { std::system(("rm -rf " + std::string(folder_)).c_str()); }
  std::string Path(const std::string& name) const { return std::string(folder_) + "/" + name; }

 private:
  // The 27-character pattern plus its terminating NUL fits in 32 chars.
  char folder_[32] = "/tmp/parcyl-template-XXXXXX";
};

// The files themselves are checked to the 0.01 mm by the drawing tests;
// here, that each format is chosen and written whole.
TEST_F(TemplateSubcommand, WritesEachFormatByItsExtensionOrByName) {
  const struct {
    const char* file;
    const char* format;  // "" for the extension
    const char* head;
  } cases[] = {
      {"rib.pdf", "", "%PDF-"},
      {"rib.svg", "", "<?xml"},
      {"rib.dxf", "", "999\ndxflib"},
      {"rib.out", "dxf", "999\ndxflib"},
      {"rib.PDF", "", "%PDF-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<std::string> arguments = {"template", "--output", Path(c.file), "--thickness", "2", "--paper", "letter"};
    // An empty format adds no --format, so the file extension decides. "rib.out" shows --format
    // overriding an unknown extension, and "rib.PDF" shows the extension read without regard to
    // case.
    if (*c.format) arguments.insert(arguments.end(), {"--format", c.format});
    arguments.insert(arguments.end(), {"1000", "2000", "1296"});
    const Ran ran = Invoke(arguments);
    EXPECT_EQ(ran.status, 0) << ran.err;
    // Only the opening bytes are compared, which is enough to tell which writer ran.
    EXPECT_EQ(Head(Path(c.file), std::string_view(c.head).size()), c.head);
  }
}

// Each refusal must give its status and message, and no file may exist at the output path
// afterwards.
TEST_F(TemplateSubcommand, RefusesWhatItCannotWriteAndLeavesNoFile) {
  const struct {
    std::vector<std::string> options;
    const char* file;
    int status;
    const char* message;
  } cases[] = {
      {{"--paper", "a5"}, "rib.pdf", 2, "--paper takes a4, a3, letter or legal, not 'a5'"},
      {{}, "rib.txt", 2, "the format 'txt' is none of pdf, svg, dxf"},
      {{"--format", "png"}, "rib.pdf", 2, "the format 'png' is none of pdf, svg, dxf"},
      {{"--thickness", "800"}, "rib.pdf", 1, "is not below 2F = 727.2727272727273 mm"},
      {{"--thickness", "-1"}, "rib.dxf", 1, "the thickness --thickness = -1 mm is below 0"},
      {{"--rib-depth", "-5"}, "rib.svg", 1, "the rib depth --rib-depth = -5 mm is below 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> arguments = {"template", "--output", Path(c.file)};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.insert(arguments.end(), {"1000", "2000", "1296"});
    const Ran ran = Invoke(arguments);
    EXPECT_EQ(ran.status, c.status);
    EXPECT_NE(ran.err.find(c.message), std::string::npos) << ran.err;
    // access returning -1 with F_OK means the refused run created no file at all.
    EXPECT_EQ(access(Path(c.file).c_str(), F_OK), -1);
  }
  // 50 m on A4 would take thousands of pages.
  const Ran big = Invoke({"template", "--output", Path("big.pdf"), "50000", "2000", "1296"});
  EXPECT_EQ(big.status, 1);
  EXPECT_NE(big.err.find("pages, more than 400"), std::string::npos) << big.err;
  EXPECT_EQ(access(Path("big.pdf").c_str(), F_OK), -1);
  // The folder path does not exist, so opening the file fails and the run exits with status 1.
  const Ran unwritable = Invoke({"template", "--output", Path("no/such/folder/rib.pdf"), "1000", "2000", "1296"});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos) << unwritable.err;
  // Leaving out --output is misuse of the command line, so the status is 2 rather than 1.
  const Ran missing = Invoke({"template", "1000", "2000", "1296"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("--output FILE is needed"), std::string::npos);
}

}  // namespace
}  // namespace parcyl::cli
