// design and pattern with the feed's options (feed_options.h): each
// model's options refused with another model, the struts' and the
// measured file's refusals; the figures against independent results: the
// cos-q reference is the aperture model's worked example, a measured table
// of the bare line's uniform pattern is the line feed, the struts cost
// their closed form, and --full-circle holds the front half's rows.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/expect_refused.h"
#include "cli/invoke_subcommand.h"
#include "files/scratch_folder.h"
#include "subcommands/subcommands.h"

namespace parcyl::cli {
namespace {

using files::test::ScratchFolder;

// The 1420 MHz trough of 1 m × 2 m (λ = 211.27 mm).
const Args kTrough = {"1000", "2000", "1420"};

nlohmann::json DesignJson(const Args& options, const Args& values = kTrough) {
  const Ran ran = InvokeSubcommand(Joined(Joined({"design", "--json"}, options), values));
  EXPECT_EQ(ran.status, 0) << ran.err;
  return ran.status == 0 ? nlohmann::json::parse(ran.out) : nlohmann::json::object();
}

TEST(FeedOptions, EachOptionIsRefusedWhereItWouldBeIgnored) {
  ScratchFolder folder;
  const std::string bad_table = folder / "bad.csv";
  files::test::Put(bad_table, "angle_deg,level_db\n-90,-10\n0,0\n0,-1\n90,-10\n");
  const Refusal cases[] = {
      {Joined({"design", "--edge-taper", "12"}, kTrough), 2,
       "--edge-taper is the cos-q feed's taper; the feed here is dipole-screen: give --feed cos-q with it"},
      {Joined({"pattern", "--feed", "line", "--edge-taper", "12"}, kTrough), 2, "the feed here is line"},
      {Joined({"design", "--feed", "corner", "--screen-width", "120"}, kTrough), 2,
       "--screen-width is the dipole-screen feed's size; the feed here is corner"},
      {Joined({"design", "--corner-angle", "60"}, kTrough), 2,
       "--corner-angle is the corner feed's size; the feed here is dipole-screen"},
      {Joined({"design", "--feed", "corner", "--feed-file", bad_table}, kTrough), 2,
       "--feed-file is the measured feed's pattern; the feed here is corner"},
      {Joined({"design", "--feed", "measured"}, kTrough), 2, "--feed measured needs the pattern: give --feed-file FILE"},
      {Joined({"design", "--struts", "2"}, kTrough), 2, "--struts 2 needs their width: give --strut-width MM"},
      {Joined({"pattern", "--plane", "width", "--full-circle"}, kTrough), 2, "--full-circle is of the profile plane"},
      {Joined({"design", "--struts", "2.5", "--strut-width", "10"}, kTrough), 1,
       "--struts = 2.5 is not a whole number from 0 to 8"},
      {Joined({"design", "--struts", "9", "--strut-width", "10"}, kTrough), 1, "is not a whole number from 0 to 8"},
      {Joined({"design", "--struts", "2", "--strut-stations", "0", "--strut-width", "10"}, kTrough), 1,
       "--strut-stations = 0 is not a whole number from 1 to 10000"},
      {Joined({"design", "--struts", "2", "--strut-width", "150"}, kTrough), 1,
       "--strut-width = 150 mm is above the largest, 100 mm"},
      {Joined({"design", "--struts", "2", "--strut-width", "-5"}, kTrough), 1,
       "--strut-width = -5 mm is below the smallest, 0 mm"},
      {Joined({"design", "--struts", "8", "--strut-stations", "100", "--strut-width", "50"}, kTrough), 1,
       "of the aperture, more than 50%: fewer or narrower struts"},
      {Joined({"design", "--feed-file", folder / "none.csv"}, kTrough), 1, "cannot read --feed-file"},
      {Joined({"design", "--feed-file", bad_table}, kTrough), 1, "line 4: the measured pattern's angle in row 3"},
      {Joined({"design", "--feed", "corner", "--corner-angle", "20"}, kTrough), 1,
       "the corner's angle --corner-angle = 20 deg is below the smallest, 30 deg"},
      {Joined({"design", "--feed", "cos-q", "--f-over-d", "0.2"}, kTrough), 1, "the rim angle is 102.7 deg"},
  };
  for (const Refusal& c : cases) ExpectRefused(c);
}

// Without a design file the feed is the dipole-screen, s = λ/4 and
// b = λ/2; --feed cos-q --edge-taper 10 gives the aperture model's
// worked example (estimates.h: 26.24 dBi, 13.87° wide) and no blockage.
TEST(FeedOptions, TheDefaultIsTheScreenAndCosQGivesTheApertureModelsFigures) {
  const auto screen = DesignJson({});
  const double lambda = screen["wavelength_mm"].get<double>();
  EXPECT_EQ(screen["feed"], "dipole-screen");
  EXPECT_EQ(screen["polarization"], "along");
  EXPECT_NEAR(screen["screen_spacing_mm"].get<double>(), lambda / 4, 1e-9);
  EXPECT_NEAR(screen["screen_width_mm"].get<double>(), lambda / 2, 1e-9);
  EXPECT_TRUE(screen["edge_taper_db"].is_null());
  EXPECT_GT(screen["blockage_loss_db"].get<double>(), 0.5);

  const auto cos_q = DesignJson({"--feed", "cos-q", "--edge-taper", "10"}, {"1000", "2000", "1296"});
  EXPECT_NEAR(cos_q["gain_dbi"].get<double>(), 26.24, 0.005);
  EXPECT_NEAR(cos_q["hpbw_profile_deg"].get<double>(), 13.87, 0.005);
  EXPECT_NEAR(cos_q["feed_exponent"].get<double>(), 0.9326, 5e-5);
  EXPECT_EQ(cos_q["blockage_loss_db"].get<double>(), 0);
  EXPECT_TRUE(cos_q["screen_width_mm"].is_null());
}

// A measured table of 0 dB at every angle, with no phase, is the bare
// line's pattern about the focal line: the same figures as --feed line,
// through the reader, the table's interpolation and its own power.
TEST(FeedOptions, AMeasuredTableOfTheLinesPatternGivesTheLinesFigures) {
  ScratchFolder folder;
  const std::string table = folder / "uniform.csv";
  std::string text = "angle_deg,level_db\n";
  for (int angle = -180; angle <= 180; angle += 5) text += std::to_string(angle) + ",0\n";
  files::test::Put(table, text);
  const auto measured = DesignJson({"--feed-file", table});
  const auto line = DesignJson({"--feed", "line"});
  EXPECT_EQ(measured["feed"], "measured");
  for (const char* key : {"gain_dbi", "spillover_efficiency", "taper_efficiency", "hpbw_profile_deg"}) {
    EXPECT_NEAR(measured[key].get<double>(), line[key].get<double>(), 1e-3) << key;
  }
  EXPECT_NEAR(measured["best_f_over_d"].get<double>(), line["best_f_over_d"].get<double>(), 1e-9);
}

// n struts of width w at each of k stations from the rims, with the bare
// line (no shadow of its own), block a = k·n·w·(D/2)/(D·W); the gain falls
// by −20·lg(1 − a) and the blockage loss rises by as much.
TEST(FeedOptions, StrutsCostTheirClosedForm) {
  const auto bare = DesignJson({"--feed", "line"});
  const auto strutted =
      DesignJson({"--feed", "line", "--struts", "2", "--strut-stations", "3", "--strut-width", "25"});
  const double a = 3 * 2 * 25 * 500.0 / (1000 * 2000);
  EXPECT_NEAR(strutted["strut_blocked_fraction"].get<double>(), a, 1e-12);
  EXPECT_NEAR(bare["gain_dbi"].get<double>() - strutted["gain_dbi"].get<double>(), -20 * std::log10(1 - a), 1e-9);
  EXPECT_NEAR(strutted["blockage_loss_db"].get<double>() - bare["blockage_loss_db"].get<double>(),
              -20 * std::log10(1 - a), 1e-9);
  // From the vertex a strut runs along the beam: only its w × w foot.
  const auto vertex = DesignJson({"--feed", "line", "--struts", "2", "--strut-width", "25", "--struts-from", "vertex"});
  EXPECT_NEAR(vertex["strut_blocked_fraction"].get<double>(), 2 * 2 * 25 * 25.0 / (1000 * 2000), 1e-12);
}

std::vector<std::pair<double, std::string>> Rows(const std::string& csv) {
  std::vector<std::pair<double, std::string>> rows;
  std::istringstream in(csv);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "angle_deg,level_db");
  while (std::getline(in, line)) {
    rows.emplace_back(std::stod(line.substr(0, line.find(','))), line.substr(line.find(',') + 1));
  }
  return rows;
}

// --full-circle runs from −180° to 180°, its peak 0 dB on the axis, the
// field behind below the beam; its front half is the pattern's own rows.
TEST(FeedOptions, TheFullCircleHoldsTheFrontHalfsRowsAndTheFieldBehind) {
  for (const char* feed : {"dipole-screen", "corner", "cos-q"}) {
    SCOPED_TRACE(feed);
    const Ran front = InvokeSubcommand(Joined({"pattern", "--feed", feed, "--step", "1"}, kTrough));
    const Ran circle = InvokeSubcommand(Joined({"pattern", "--feed", feed, "--full-circle", "--step", "1"}, kTrough));
    ASSERT_EQ(front.status, 0) << front.err;
    ASSERT_EQ(circle.status, 0) << circle.err;
    const auto front_rows = Rows(front.out);
    const auto circle_rows = Rows(circle.out);
    ASSERT_EQ(front_rows.size(), 181u);
    ASSERT_EQ(circle_rows.size(), 361u);
    EXPECT_EQ(circle_rows.front().first, -180);
    EXPECT_EQ(circle_rows[180].first, 0);
    EXPECT_NEAR(std::stod(circle_rows[180].second), 0, 0.01);
    double behind = -1000;
    for (std::size_t i = 0; i < circle_rows.size(); ++i) {
      if (std::abs(circle_rows[i].first) > 90) behind = std::max(behind, std::stod(circle_rows[i].second));
    }
    EXPECT_LT(behind, -10);
    // The real feeds' rows in front are the same computation's; cos-q's
    // front half is its aperture model, within a tenth of a dB of
    // physical optics in the main lobe.
    for (std::size_t i = 0; i < front_rows.size(); ++i) {
      const auto& c = circle_rows[i + 90];
      ASSERT_EQ(front_rows[i].first, c.first);
      if (std::string_view(feed) != "cos-q") {
        EXPECT_EQ(front_rows[i].second, c.second) << c.first;
      } else if (std::abs(c.first) <= 5) {
        EXPECT_NEAR(std::stod(front_rows[i].second), std::stod(c.second), 0.1) << c.first;
      }
    }
  }
}

// The text names the feed, the blockage, the field behind, the best F/D
// and both directions of Ruze's tolerance.
TEST(FeedOptions, TheTextSaysWhichFeedAndWhichTolerance) {
  const Ran text = InvokeSubcommand(Joined({"design", "--feed", "corner", "--struts", "2", "--strut-width", "20"},
                                           kTrough));
  ASSERT_EQ(text.status, 0) << text.err;
  for (const char* line : {"Feed                          corner: dipoles 105.6 mm from the apex of two plates of "
                           "211.3 mm at 90 deg, E along the focal line\n",
                           "Struts                        2 at each of 2 stations, 20 mm wide, from the rims: ",
                           "Blockage loss                 ", "Largest level behind          ",
                           "Best F/D                      0.", " mm normal to the surface, ",
                           " mm along the axis (as under a straightedge)\n"}) {
    EXPECT_NE(text.out.find(line), std::string::npos) << line << "\n" << text.out;
  }
}

}  // namespace
}  // namespace parcyl::cli
