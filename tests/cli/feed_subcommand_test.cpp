// parcyl-calc feed: how to build the line feed of D W f or of a design
// file, and its NEC-2 deck. The figures are the design library's
// (feed_construction.h and its tests); here, that the subcommand builds
// the feed the options and the file describe, keeps its relations between
// the heights, writes the deck whole or refuses, and names every refusal.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/invoke_subcommand.h"
#include "files/scratch_folder.h"
#include "parcyl/design/illumination.h"
#include "parcyl/project/design_file.h"
#include "subcommands/subcommands.h"

namespace parcyl::cli {
namespace {

using files::test::ScratchFolder;

// The 1420 MHz trough of 1 m × 2 m at F/D 0.35: λ = 211.27 mm.
const Args kTrough = {"--f-over-d", "0.35", "1000", "2000", "1420"};
const double kLambda = design::WavelengthMm(1420);

nlohmann::json Figures(const Args& options) {
  const Ran ran = InvokeSubcommand(Joined(Joined({"feed", "--json"}, options), kTrough));
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.err, "");
  return ran.status == 0 ? nlohmann::json::parse(ran.out) : nlohmann::json::object();
}

TEST(FeedSubcommand, BuildsTheDefaultScreenWithItsPhaseCentreOnTheFocalLine) {
  const nlohmann::json j = Figures({});
  ASSERT_FALSE(j.empty());
  EXPECT_EQ(j["feed"], "dipole-screen");
  EXPECT_EQ(j["polarization"], "along");
  for (const auto& [key, value] : j.items()) {
    if (value.is_number()) {
      EXPECT_TRUE(std::isfinite(value.get<double>())) << key;
    }
  }
  EXPECT_NEAR(j["screen_spacing_mm"].get<double>(), kLambda / 4, 1e-9);
  EXPECT_NEAR(j["screen_width_mm"].get<double>(), kLambda / 2, 1e-9);
  // The row fills W in equal cells, each dipole a cell's width less the gap
  // at most: 18 dipoles of 2000/18 mm below λ (no grating lobe).
  const double spacing = j["dipole_spacing_mm"];
  EXPECT_EQ(j["dipole_count"], 18);
  EXPECT_NEAR(spacing, 2000.0 / 18, 1e-9);
  EXPECT_LT(spacing, kLambda);
  EXPECT_NEAR(j["outer_dipole_from_end_mm"].get<double>(), spacing / 2, 1e-9);
  EXPECT_NEAR(j["dipole_end_gap_mm"].get<double>(), spacing - j["dipole_length_mm"].get<double>(), 1e-9);
  EXPECT_GT(j["dipole_length_mm"].get<double>(), 0.45 * kLambda);
  EXPECT_LT(j["dipole_length_mm"].get<double>(), 0.5 * kLambda);
  // The phase centre is put on the focal line: the dipoles below it by its
  // distance behind them, the strip s behind the dipoles.
  const double focal = 350;
  const double x = j["phase_centre_behind_dipoles_mm"];
  EXPECT_NEAR(j["phase_centre_above_vertex_mm"].get<double>(), focal, 1e-9);
  EXPECT_NEAR(j["dipoles_above_vertex_mm"].get<double>(), focal - x, 1e-9);
  EXPECT_NEAR(j["conductor_above_vertex_mm"].get<double>(), focal - x + kLambda / 4, 1e-9);
  EXPECT_GT(x, 0);  // between the dipoles and the strip (line_feed.h)
  EXPECT_LT(x, kLambda / 4);
  // Over the reflector's rim angle, 2·atan(D/4F) = 71.08°.
  EXPECT_NEAR(j["phase_centre_sector_deg"].get<double>(), 2 * std::atan(1000 / 1400.0) * 180 / M_PI, 1e-9);
}

TEST(FeedSubcommand, TakesTheOptionsSizesAndTheCorner) {
  const nlohmann::json wide = Figures({"--screen-width", "150", "--screen-spacing", "60"});
  EXPECT_EQ(wide["screen_width_mm"], 150);
  EXPECT_EQ(wide["screen_spacing_mm"], 60);
  EXPECT_NEAR(wide["plate_edges_half_width_mm"].get<double>(), 75, 1e-9);

  const nlohmann::json corner = Figures({"--feed", "corner", "--corner-angle", "120", "--corner-side", "150"});
  EXPECT_EQ(corner["feed"], "corner");
  EXPECT_EQ(corner["corner_angle_deg"], 120);
  EXPECT_EQ(corner["corner_side_mm"], 150);
  // The plates' edges: L·sin(α/2) either side, L·cos(α/2) below the apex.
  EXPECT_NEAR(corner["plate_edges_half_width_mm"].get<double>(), 150 * std::sin(M_PI / 3), 1e-9);
  EXPECT_NEAR(corner["conductor_above_vertex_mm"].get<double>() - corner["plate_edges_above_vertex_mm"].get<double>(),
              150 * std::cos(M_PI / 3), 1e-9);

  const nlohmann::json line = Figures({"--feed", "line"});
  EXPECT_EQ(line["feed"], "line");
  EXPECT_NEAR(line["phase_centre_behind_dipoles_mm"].get<double>(), 0, 1e-6);  // a line source is its own centre
}

TEST(FeedSubcommand, TheTextNamesEveryPartToBuild) {
  const Ran ran = InvokeSubcommand(Joined({"feed"}, kTrough));
  ASSERT_EQ(ran.status, 0) << ran.err;
  for (const char* label : {"Feed", "Wavelength", "Phase centre", "Dipoles", "Dipole spacing",
                            "Gap between dipole ends", "Outer dipoles from the ends", "Dipoles above the vertex",
                            "Phase centre above the vertex", "Strip"}) {
    EXPECT_NE(("\n" + ran.out).find(std::string("\n") + label + " "), std::string::npos) << label << "\n" << ran.out;
  }
  EXPECT_NE(ran.out.find("18 of "), std::string::npos) << ran.out;
  EXPECT_EQ(ran.out.find("nan"), std::string::npos);
}

TEST(FeedSubcommand, EveryRefusalNamesWhatIsWrong) {
  const struct {
    Args options;
    int status;
    const char* message;
  } cases[] = {
      {{"--feed", "cos-q"}, 1, "--feed cos-q is a pattern with nothing to build"},
      {{"--feed", "measured"}, 1, "--feed measured is a pattern with nothing to build"},
      {{"--feed", "horn"}, 2, "--feed"},
      {{"--screen-spacing", "250"}, 1, "the dipoles' spacing --screen-spacing = 250 mm is above the largest"},
      {{"--screen-width", "5"}, 1, "the strip's width --screen-width = 5 mm is below the smallest"},
      {{"--feed", "corner", "--corner-angle", "20"}, 1, "the corner's angle --corner-angle = 20 deg is below"},
      {{"--screen-width", "abc"}, 1, "--screen-width: 'abc' is not a valid floating point value."},
      {{"--nec", "-"}, 2, "--nec needs a file name"},
  };
  for (const auto& c : cases) {
    const Args arguments = Joined(Joined({"feed"}, c.options), kTrough);
    SCOPED_TRACE(arguments[1]);
    const Ran ran = InvokeSubcommand(arguments);
    EXPECT_EQ(ran.status, c.status) << ran.err;
    EXPECT_NE(ran.err.find(c.message), std::string::npos) << ran.err;
    EXPECT_EQ(ran.out, "");
  }
}

// A trough narrower than the default strip (λ/2 = 105.6 mm at 1420 MHz),
// and a corner whose plates reach through the profile.
TEST(FeedSubcommand, AFeedThatDoesNotFitTheTroughIsRefused) {
  const Ran narrow = InvokeSubcommand({"feed", "100", "1000", "1420"});
  EXPECT_EQ(narrow.status, 1);
  EXPECT_NE(narrow.err.find("(lambda/2 unless given) is above the largest, the aperture D = 100 mm"),
            std::string::npos)
      << narrow.err;
  const Ran through = InvokeSubcommand(Joined({"feed", "--feed", "corner", "--corner-side", "2000"}, kTrough));
  EXPECT_EQ(through.status, 1);
  EXPECT_NE(through.err.find("the feed does not fit inside the trough"), std::string::npos) << through.err;
  EXPECT_EQ(through.out, "");
}

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(FeedSubcommand, WritesTheNecDeckOfTheBuiltDipolesWholeOrNotAtAll) {
  ScratchFolder folder;
  const std::string deck = folder / "feed.nec";
  const Ran ran = InvokeSubcommand(Joined({"feed", "--nec", deck}, kTrough));
  ASSERT_EQ(ran.status, 0) << ran.err;
  const std::string text = Contents(deck);
  EXPECT_EQ(text.rfind("CM", 0), 0u) << text.substr(0, 200);
  EXPECT_NE(text.find("\nGE"), std::string::npos);
  EXPECT_NE(text.find("\nEN"), std::string::npos);
  // The comment card gives the built spacing, 2000/18 mm.
  EXPECT_NE(text.find("111.1111"), std::string::npos) << text.substr(0, 400);

  // A line feed has no conductors for the deck: refused, nothing written.
  const std::string none = folder / "line.nec";
  const Ran line = InvokeSubcommand(Joined({"feed", "--feed", "line", "--nec", none}, kTrough));
  EXPECT_EQ(line.status, 1);
  EXPECT_NE(line.err.find("give --feed dipole-screen or corner"), std::string::npos) << line.err;
  EXPECT_EQ(line.out, "");
  EXPECT_FALSE(std::ifstream(none).good());

  // A folder that does not exist: the system's reason, no output.
  const Ran nowhere = InvokeSubcommand(Joined({"feed", "--nec", folder / "no/such/feed.nec"}, kTrough));
  EXPECT_EQ(nowhere.status, 1);
  EXPECT_FALSE(nowhere.err.empty());
  EXPECT_EQ(nowhere.out, "");
}

TEST(FeedSubcommand, ADesignFilesFeedIsBuiltAndTheOptionsOverrideIt) {
  ScratchFolder folder;
  project::DesignInputs inputs = project::DefaultDesignInputs({1000, 2000, 1420, 4000.0 / 11, 171.875});
  inputs.focal = {project::FocalMode::kFocalRatio, 0.35};
  inputs.feed.model = project::FeedModel::kCorner;
  inputs.feed.corner_side_mm = 150;
  const std::string path = folder / "dish.parcyl";
  const QByteArray bytes = project::DesignFileBytes({inputs, true});
  std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());

  const Ran from_file = InvokeSubcommand({"feed", "--json", "--project", path});
  ASSERT_EQ(from_file.status, 0) << from_file.err;
  const nlohmann::json j = nlohmann::json::parse(from_file.out);
  EXPECT_EQ(j["feed"], "corner");
  EXPECT_EQ(j["corner_side_mm"], 150);
  EXPECT_EQ(j["corner_angle_deg"], 90);  // unset: the default
  EXPECT_NEAR(j["focal_length_mm"].get<double>(), 350, 1e-9);
  EXPECT_EQ(j, Figures({"--feed", "corner", "--corner-side", "150"}));

  const Ran overridden = InvokeSubcommand({"feed", "--json", "--feed", "dipole-screen", "--project", path});
  ASSERT_EQ(overridden.status, 0) << overridden.err;
  EXPECT_EQ(nlohmann::json::parse(overridden.out)["feed"], "dipole-screen");

  // A file whose feed is a pattern (cos-q) has nothing to build.
  inputs.feed.model = project::FeedModel::kCosQ;
  const QByteArray cos_q = project::DesignFileBytes({inputs, true});
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(cos_q.constData(), cos_q.size());
  const Ran pattern = InvokeSubcommand({"feed", "--project", path});
  EXPECT_EQ(pattern.status, 1);
  EXPECT_NE(pattern.err.find("--feed cos-q is a pattern with nothing to build"), std::string::npos) << pattern.err;
}

}  // namespace
}  // namespace parcyl::cli
