// The feed's polarisation and the slot through parcyl-calc
// (feed_options.h, solver_choice.h): --polarization is the feed's, read by
// every subcommand that takes a feed and saved by project; physical optics
// takes every feed across, full wave the dipole-screen (CheckFullWaveFeed),
// and every refusal names the option.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>
#include <string>

#include "cli/expect_refused.h"
#include "cli/invoke_subcommand.h"
#include "files/scratch_folder.h"
#include "parcyl/project/design_file.h"

namespace parcyl::cli {
namespace {

using files::test::ScratchFolder;

const Args kTrough = {"1000", "2000", "1420"};  // λ = 211.27 mm
const Args kSmall = {"600", "600", "2400"};     // λ = 125 mm: a quick full-wave solve

nlohmann::json Json(const Args& arguments) {
  const Ran ran = InvokeSubcommand(arguments);
  EXPECT_EQ(ran.status, 0) << ran.err;
  return ran.status == 0 ? nlohmann::json::parse(ran.out) : nlohmann::json::object();
}

TEST(FeedPolarization, EachRefusalNamesItsOption) {
  const Refusal cases[] = {
      {Joined({"design", "--feed", "corner", "--slot-width", "200"}, kTrough), 2,
       "--slot-width is the slot feed's size; the feed here is corner"},
      {Joined({"feed", "--slot-width", "200"}, kTrough), 2,
       "--slot-width is the slot feed's size; the feed here is dipole-screen"},
      {Joined({"project", "--output", "-", "--feed", "slot", "--polarization", "along"}, kTrough), 2,
       "--polarization along: the slot feed's E is always across the focal line"},
      {Joined({"design", "--solver", "full-wave", "--feed", "slot"}, kSmall), 2,
       "the full-wave model solves the dipole-screen feed; --feed slot has physical optics alone"},
      {Joined({"design", "--feed", "slot", "--slot-width", "20"}, kTrough), 1, "--slot-width"},
      {Joined({"design", "--solver", "full-wave", "--feed", "corner", "--polarization", "across"}, kSmall), 2,
       "the full-wave model solves the dipole-screen feed; --feed corner"},
      {Joined({"feed", "--polarization", "sideways"}, kTrough), 2, "--polarization takes along, across or crossed"},
      // Crossed: design and project alone, dipoles alone, full wave the dipole-screen alone.
      {Joined({"feed", "--polarization", "crossed"}, kTrough), 2, "--polarization crossed gives a crossed feed's"},
      {Joined({"pattern", "--polarization", "crossed"}, kTrough), 2, "which design shows"},
      {Joined({"project", "--output", "-", "--feed", "measured", "--polarization", "crossed"}, kTrough), 2,
       "the feed here is measured"},
      {Joined({"design", "--solver", "full-wave", "--feed", "corner", "--polarization", "crossed"}, kSmall), 2,
       "the full-wave model solves the dipole-screen feed"},
      {Joined({"design", "--feed", "slot", "--polarization", "crossed"}, kTrough), 2, "the feed here is slot"},
      {Joined({"design", "--feed", "cos-q", "--polarization", "crossed"}, kTrough), 2, "the feed here is cos-q"},
      {Joined({"feed", "--feed", "slot"}, kTrough), 1, "--feed slot: the slot's construction"},
      {Joined({"feed", "--polarization", "across", "--nec", "deck.nec"}, kTrough), 2,
       "--nec writes the dipoles along the focal line; the feed here has them across"},
      {Joined({"design", "--feed", "slot", "--slot-width", "x"}, kTrough), 1, "--slot-width"},
  };
  for (const Refusal& c : cases) ExpectRefused(c);
}

// project saves the feed's polarisation and the slot's wall; design reads
// them back from the file, in physical optics and in full wave.
TEST(FeedPolarization, ProjectSavesItAndTheOtherSubcommandsTakeTheFilesFeed) {
  ScratchFolder folder;
  const std::string across = folder / "across.parcyl";
  ASSERT_EQ(InvokeSubcommand(Joined({"project", "--output", across, "--polarization", "across"}, kSmall)).status, 0);
  const auto read = project::ReadDesignFile(across);
  ASSERT_TRUE(std::holds_alternative<project::DesignFile>(read));
  EXPECT_EQ(std::get<project::DesignFile>(read).inputs.feed.polarization, project::FeedPolarization::kAcross);

  EXPECT_EQ(Json({"design", "--json", "--project", across})["polarization"], "across");
  EXPECT_EQ(Json({"design", "--json", "--solver", "full-wave", "--project", across})["full_wave"]["feed"]["polarization"],
            "across");
  // An option given overrides the file's.
  EXPECT_EQ(Json({"design", "--json", "--project", across, "--polarization", "along"})["polarization"], "along");
  EXPECT_EQ(Json({"feed", "--json", "--project", across})["polarization"], "across");

  const std::string slot = folder / "slot.parcyl";
  ASSERT_EQ(InvokeSubcommand(Joined({"project", "--output", slot, "--feed", "slot", "--slot-width", "300"}, kTrough))
                .status,
            0);
  const auto slot_read = project::ReadDesignFile(slot);
  ASSERT_TRUE(std::holds_alternative<project::DesignFile>(slot_read));
  const project::FeedSettings& feed = std::get<project::DesignFile>(slot_read).inputs.feed;
  EXPECT_EQ(feed.model, project::FeedModel::kSlot);
  EXPECT_EQ(feed.slot_width_mm, 300.0);
  EXPECT_EQ(Json({"design", "--json", "--project", slot})["polarization"], "across");
}

// A crossed feed: the top level is design's along, "crossed.across" is
// design's across, whatever the file's polarisation; the comparison's
// gain difference is theirs on the axis, and the text sets the two beams
// side by side.
TEST(FeedPolarization, ACrossedFeedSetsDesignsTwoBeamsSideBySide) {
  ScratchFolder folder;
  // project saves a crossed feed, and design reads it back crossed.
  const std::string crossed_file = folder / "crossed.parcyl";
  ASSERT_EQ(InvokeSubcommand(Joined({"project", "--output", crossed_file, "--polarization", "crossed"}, kTrough)).status,
            0);
  const auto saved = project::ReadDesignFile(crossed_file);
  ASSERT_TRUE(std::holds_alternative<project::DesignFile>(saved));
  EXPECT_EQ(std::get<project::DesignFile>(saved).inputs.feed.polarization, project::FeedPolarization::kCrossed);
  EXPECT_EQ(Json({"design", "--json", "--project", crossed_file})["polarization"], "crossed");
  // Where one beam is shown, the crossed feed's first row, along.
  EXPECT_EQ(Json({"feed", "--json", "--project", crossed_file})["polarization"], "along");

  const std::string across_file = folder / "corner-across.parcyl";
  ASSERT_EQ(InvokeSubcommand(Joined({"project", "--output", across_file, "--feed", "corner", "--polarization",
                                     "across"},
                                    kTrough))
                .status,
            0);
  const auto crossed = Json({"design", "--json", "--project", across_file, "--polarization", "crossed"});
  const auto along = Json({"design", "--json", "--project", across_file, "--polarization", "along"});
  const auto across = Json({"design", "--json", "--project", across_file});
  EXPECT_EQ(crossed["polarization"], "crossed");
  EXPECT_EQ(across["polarization"], "across");
  for (const char* key : {"taper_efficiency", "spillover_efficiency", "blockage_loss_db", "gain_dbi",
                          "hpbw_profile_deg", "back_lobe_db", "best_f_over_d"}) {
    EXPECT_EQ(crossed[key], along[key]) << key;
    EXPECT_EQ(crossed["crossed"]["across"][key], across[key]) << key;
  }
  EXPECT_TRUE(along["crossed"].is_null());
  const auto& difference = crossed["crossed"]["beam_difference"];
  // Both troughs share W: the difference of gains is that of D₂ on the axis.
  EXPECT_NEAR(difference["gain_difference_db"].get<double>(),
              along["gain_dbi"].get<double>() - across["gain_dbi"].get<double>(), 0.01);
  const double r = std::pow(10.0, difference["gain_difference_db"].get<double>() / 10);
  EXPECT_NEAR(difference["leakage_on_axis"].get<double>(), (r - 1) / (r + 1), 1e-12);
  EXPECT_LE(difference["sum_beam_low_deg"].get<double>(), 0);
  EXPECT_GE(difference["sum_beam_high_deg"].get<double>(), 0);

  // Full wave: its two solves and their comparison, beside physical optics'.
  const auto both = Json(Joined({"design", "--json", "--solver", "both", "--polarization", "crossed"}, kSmall));
  const auto& full_wave = both["crossed"]["full_wave_beam_difference"];
  EXPECT_NEAR(full_wave["gain_difference_db"].get<double>(),
              both["full_wave"]["gain_dbi"].get<double>() -
                  both["crossed"]["full_wave_across"]["gain_dbi"].get<double>(),
              1e-9);
  EXPECT_EQ(both["full_wave"]["feed"]["polarization"], "along");
  EXPECT_TRUE(both["crossed"]["beam_difference"].is_object());

  const Ran text = InvokeSubcommand(Joined({"design", "--polarization", "crossed"}, kTrough));
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("crossed: a row along the focal line and a row across it"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Beam                          E along           E across the focal line\n"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("Gain difference on the axis   +"), std::string::npos) << text.out;
}

// Physical optics across (trough_po.h): on the axis the two polarisations
// of one pattern give the same gain (its T2–T3), while the dipoles across
// light the rims as cos ψ and lose gain against the same dipoles along
// (the bare line: 1 all round against cos ψ, a taper that spills less).
TEST(FeedPolarization, PhysicalOpticsTakesTheFeedAcross) {
  const auto cos_q = [](const char* polarization) {
    return Json(Joined({"design", "--json", "--feed", "cos-q", "--edge-taper", "10", "--polarization", polarization},
                       kTrough));
  };
  EXPECT_NEAR(cos_q("across")["gain_dbi"].get<double>(), cos_q("along")["gain_dbi"].get<double>(), 0.3);
  const auto along = Json(Joined({"design", "--json", "--feed", "line"}, kTrough));
  const auto across = Json(Joined({"design", "--json", "--feed", "line", "--polarization", "across"}, kTrough));
  EXPECT_EQ(across["polarization"], "across");
  EXPECT_NE(across["gain_dbi"], along["gain_dbi"]);
  EXPECT_GT(across["spillover_efficiency"].get<double>(), along["spillover_efficiency"].get<double>());
  // The slot's wall, λ wide, radiates the half space in front: PO runs it.
  const auto slot = Json(Joined({"design", "--json", "--feed", "slot"}, kTrough));
  EXPECT_EQ(slot["feed"], "slot");
  EXPECT_EQ(slot["polarization"], "across");
  EXPECT_NEAR(slot["slot_width_mm"].get<double>(), 300000.0 / 1420, 1e-9);  // λ
  EXPECT_TRUE(across["slot_width_mm"].is_null());
  EXPECT_GT(slot["gain_dbi"].get<double>(), 15);
  // The text says which: the slot in its wall, E across.
  const Ran text = InvokeSubcommand(Joined({"design", "--feed", "slot", "--slot-width", "300"}, kTrough));
  EXPECT_NE(text.out.find("slot: a slot along the focal line in a wall 300.0 mm wide, E across the focal line (TEz)"),
            std::string::npos)
      << text.out;
  EXPECT_NE(InvokeSubcommand(Joined({"design", "--polarization", "across"}, kTrough))
                .out.find("wide, E across the focal line (TEz)"),
            std::string::npos);
}

// feed across: the same row of dipoles turned across the line. Its pattern
// is the dipole's E-plane, so the bare line's phase centre stays on the
// dipoles (cos ψ is real) and a screen's moves; no gap between ends.
TEST(FeedPolarization, TheFeedSubcommandBuildsTheDipolesAcross) {
  const auto along = Json(Joined({"feed", "--json"}, kTrough));
  const auto across = Json(Joined({"feed", "--json", "--polarization", "across"}, kTrough));
  EXPECT_EQ(along["polarization"], "along");
  EXPECT_EQ(across["polarization"], "across");
  EXPECT_TRUE(across["dipole_end_gap_mm"].is_null());
  EXPECT_FALSE(along["dipole_end_gap_mm"].is_null());
  EXPECT_NE(across["phase_centre_behind_dipoles_mm"], along["phase_centre_behind_dipoles_mm"]);
  EXPECT_NEAR(Json(Joined({"feed", "--json", "--feed", "line", "--polarization", "across"}, kTrough))
                  ["phase_centre_behind_dipoles_mm"].get<double>(),
              0, 1e-9);
  const Ran text = InvokeSubcommand(Joined({"feed", "--polarization", "across"}, kTrough));
  EXPECT_NE(text.out.find("the dipoles across the focal line"), std::string::npos) << text.out;
  EXPECT_EQ(text.out.find("Gap between dipole ends"), std::string::npos) << text.out;
}

}  // namespace
}  // namespace parcyl::cli
