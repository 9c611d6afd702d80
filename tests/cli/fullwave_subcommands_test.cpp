// design and pattern with --solver full-wave|both: every refusal of the
// full-wave options with the option it names, the full-wave figures
// against physical optics and against their own relations, the mesh's
// convergence, the pattern around the whole circle, and the text. The
// troughs are a few wavelengths across, so each solve takes a fraction of
// a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "cli/expect_refused.h"
#include "cli/invoke_subcommand.h"
#include "subcommands/subcommands.h"

namespace parcyl::cli {
namespace {


std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The 1420 MHz trough of the design library's worked example: D = 4.73 λ.
const Args kTrough = {"1000", "2000", "1420"};
// 2400 MHz, λ = 125 mm: D = 4.8 λ.
const Args kSmall = {"600", "600", "2400"};

TEST(FullWaveSubcommands, RefusalsNameTheOptionAndTheEndItCrossed) {
  const Refusal cases[] = {
      // Full-wave options with --solver po (or none) would be ignored.
      {Joined({"design", "--solver", "po", "--segments-per-wavelength", "30"}, kSmall), 2,
       "--segments-per-wavelength is an option of the full-wave model: give it with --solver full-wave or both"},
      {Joined({"design", "--convergence"}, kSmall), 2, "--convergence is an option of"},
      {Joined({"pattern", "--segments-per-wavelength", "10"}, kSmall), 2, "--segments-per-wavelength is an option of"},
      // Full wave solves the dipole-screen feed.
      {Joined({"design", "--solver", "full-wave", "--feed", "corner"}, kSmall), 2,
       "the full-wave model solves the dipole-screen feed; --feed corner has physical optics alone (--solver po)"},
      {Joined({"pattern", "--solver", "both", "--feed", "line"}, kSmall), 2,
       "the full-wave model solves the dipole-screen feed; --feed line"},
      {Joined({"design", "--solver", "full-wave", "--feed", "cos-q"}, kSmall), 2,
       "--feed cos-q is a pattern, not a feed that full wave can solve: give --solver both"},
      // Physical optics' feed with the full-wave model alone.
      {Joined({"design", "--solver", "full-wave", "--edge-taper", "12"}, kSmall), 2,
       "--edge-taper is the cos-q feed's taper; the feed here is dipole-screen"},
      {Joined({"pattern", "--solver", "full-wave", "--edge-taper", "12"}, kSmall), 2,
       "--edge-taper is the cos-q feed's taper; the feed here is dipole-screen"},
      // Words.
      {Joined({"design", "--solver", "fdtd"}, kSmall), 2, "--solver takes po, full-wave or both, not 'fdtd'"},
      {Joined({"design", "--solver", "full-wave", "--feed", "horn"}, kSmall), 2,
       "--feed takes cos-q, line, dipole-screen, corner, measured or slot, not 'horn'"},
      {Joined({"design", "--solver", "full-wave", "--feed", "slot"}, kSmall), 2,
       "the full-wave model solves the dipole-screen feed; --feed slot has physical optics alone"},
      {Joined({"design", "--solver", "full-wave", "--polarization", "diagonal"}, kSmall), 2,
       "--polarization takes along, across or crossed, not 'diagonal'"},
      {Joined({"pattern", "--solver", "full-wave", "--plane", "width"}, kSmall), 2, "--plane width is the uniform line"},
      {Joined({"pattern", "--solver", "both", "--plane", "width"}, kSmall), 2, "give --plane width with --solver po"},
      {Joined({"pattern", "--solver", "full-wave", "--convergence"}, kSmall), 2, "unknown option --convergence"},
      // Numbers and their ranges (λ = 125 mm, D = 600 mm).
      {Joined({"design", "--solver", "full-wave", "--segments-per-wavelength", "x"}, kSmall), 1,
       "--segments-per-wavelength: 'x' is not a valid floating point value."},
      {Joined({"design", "--solver", "full-wave", "--segments-per-wavelength", "7"}, kSmall), 1,
       "--segments-per-wavelength = 7 is below the smallest, 8"},
      {Joined({"pattern", "--solver", "full-wave", "--segments-per-wavelength", "101"}, kSmall), 1,
       "--segments-per-wavelength = 101 is above the largest, 100"},
      {Joined({"design", "--solver", "both", "--convergence", "--segments-per-wavelength", "60"}, kSmall), 1,
       "--convergence solves again with twice --segments-per-wavelength = 60, 120, above the largest, 100: give at "
       "most 50"},
      {Joined({"design", "--solver", "full-wave", "--screen-width", "10"}, kSmall), 1,
       "--screen-width = 10 mm is below the smallest, 12.5 mm (lambda/10"},
      {Joined({"design", "--solver", "full-wave", "--screen-width", "700"}, kSmall), 1,
       "--screen-width = 700 mm is above the largest, 600 mm (the aperture D"},
      {Joined({"design", "--solver", "full-wave", "--screen-spacing", "6"}, kSmall), 1,
       "--screen-spacing = 6 mm is below the smallest, 6.25 mm (lambda/20"},
      // With both, physical optics' feed check comes first, in its words.
      {Joined({"pattern", "--solver", "both", "--screen-spacing", "6"}, kSmall), 1,
       "--screen-spacing = 6 mm is below the smallest, 6.25 mm"},
      {Joined({"design", "--solver", "full-wave", "--screen-spacing", "130"}, kSmall), 1,
       "--screen-spacing = 130 mm is above the largest, 125 mm (lambda"},
      {Joined({"design", "--solver", "full-wave", "--screen-spacing", "1e4000"}, kSmall), 1,
       "--screen-spacing is not a finite number"},
      {Joined({"design", "--solver", "full-wave", "--screen-width", "x"}, kSmall), 1,
       "--screen-width: 'x' is not a valid floating point value."},
      // The trough and its feed (λ = 125 mm at 2400 MHz, 100 mm at 3000 MHz).
      {Joined({"design", "--solver", "full-wave", "--f-over-d", "0.1", "--screen-width", "600"}, kSmall), 1,
       "the strip reaches the reflector: at b/2 = 300 mm off the axis the reflector is 375 mm deep"},
      {{"design", "--solver", "full-wave", "--focal-length", "1", "--screen-width", "13", "100", "200", "2400"}, 1,
       "the dipoles on the focal line are 0.7 mm from the reflector, closer than lambda/100 = 1.25 mm"},
      {{"design", "--solver", "full-wave", "--segments-per-wavelength", "40", "20000", "40000", "3000"}, 1,
       "> 6000): lower --segments-per-wavelength or D"},
      {{"pattern", "--solver", "full-wave", "60000", "120000", "3000"}, 1,
       "the aperture D = 60000 mm is above the largest, 50000 mm (500 wavelengths"},
      {{"design", "--solver", "full-wave", "48000", "96000", "3000"}, 1,
       "the trough and its feed reach 25378.4 mm from the vertex, beyond 250 wavelengths, 25000 mm"},
      {{"design", "--solver", "full-wave", "600", "50", "2400"}, 1,
       "the width W = 50 mm is below the smallest, 62.5 mm (half a wavelength"},
  };
  for (const Refusal& c : cases) ExpectRefused(c);
}

nlohmann::json DesignJson(const Args& options, const Args& values = kTrough) {
  const Ran ran = InvokeSubcommand(Joined(Joined({"design", "--json"}, options), values));
  EXPECT_EQ(ran.status, 0) << ran.err;
  return ran.status == 0 ? nlohmann::json::parse(ran.out) : nlohmann::json::object();
}

// The cos-q reference leaves out the feed's blockage, its spill past the
// rims as a full field and the rims' diffraction: its gain bounds the full
// wave's from above, and for this trough not by much.
TEST(FullWaveSubcommands, FullWaveGainIsBelowTheCosQReferenceAndCloseToIt) {
  const auto j = DesignJson({"--solver", "both", "--feed", "cos-q"});
  ASSERT_TRUE(j.contains("full_wave"));
  const auto& fw = j["full_wave"];
  const double po_gain = j["gain_dbi"].get<double>();
  const double fw_gain = fw["gain_dbi"].get<double>();
  EXPECT_LT(fw_gain, po_gain);
  EXPECT_GT(fw_gain, po_gain - 1.5);
  EXPECT_LT(std::abs(fw["power_balance"].get<double>()), 1e-6);
  // G = 4π·D·W·η/λ²: the gain and the efficiency agree.
  const double lambda = j["wavelength_mm"].get<double>();
  EXPECT_NEAR(fw_gain,
              10 * std::log10(4 * std::numbers::pi * 1000 * 2000 * fw["aperture_efficiency"].get<double>() /
                              (lambda * lambda)),
              1e-9);
  // The default feed: s = λ/4 in front of a strip λ/2 wide, E along the line.
  EXPECT_NEAR(fw["feed"]["screen_spacing_mm"].get<double>(), lambda / 4, 1e-9);
  EXPECT_NEAR(fw["feed"]["screen_width_mm"].get<double>(), lambda / 2, 1e-9);
  EXPECT_EQ(fw["segments_per_wavelength"].get<double>(), 20);
  // The trough is symmetric: the beam on the axis.
  EXPECT_NEAR(fw["peak_angle_deg"].get<double>(), 0, 1e-3);
  // A reflector sends its power forward: behind it, 10 dB below the beam and more.
  EXPECT_LT(fw["back_lobe_db"].get<double>(), -10);
}

TEST(FullWaveSubcommands, TwiceTheSegmentsMovesTheGainByAHundredthOfADecibelAtMost) {
  const auto j = DesignJson({"--solver", "both", "--convergence"});
  const auto& convergence = j["full_wave"]["convergence_db"];
  EXPECT_LT(std::abs(convergence["gain"].get<double>()), 0.01);
  EXPECT_LT(convergence["pattern"].get<double>(), 0.5);
  EXPECT_EQ(convergence["segments_per_wavelength"].get<double>(), 40);
  // The check leaves the figures of the first solve as they were.
  const auto without = DesignJson({"--solver", "both"});
  EXPECT_EQ(j["full_wave"]["gain_dbi"], without["full_wave"]["gain_dbi"]);
}

// The feed's options reach the solve, read with the decimal mark; the
// full-wave model alone keeps the reflector's figures and drops PO's.
TEST(FullWaveSubcommands, OptionsReachTheSolveAndFullWaveAloneDropsTheEstimates) {
  const auto given = DesignJson({"--solver", "full-wave", "--mark", ",", "--screen-width", "150,5", "--screen-spacing",
                                 "60", "--segments-per-wavelength", "12", "--feed", "dipole-screen",
                                 "--polarization", "along"});
  ASSERT_TRUE(given.contains("full_wave"));
  EXPECT_EQ(given["full_wave"]["feed"]["screen_width_mm"].get<double>(), 150.5);
  EXPECT_EQ(given["full_wave"]["feed"]["screen_spacing_mm"].get<double>(), 60);
  EXPECT_EQ(given["full_wave"]["segments_per_wavelength"].get<double>(), 12);
  const auto defaults = DesignJson({"--solver", "full-wave"});
  EXPECT_NE(given["full_wave"]["gain_dbi"], defaults["full_wave"]["gain_dbi"]);
  // Fewer segments per wavelength, fewer segments.
  EXPECT_LT(given["full_wave"]["segments"].get<int>(), defaults["full_wave"]["segments"].get<int>());
  EXPECT_EQ(defaults["solver"], "full-wave");
  EXPECT_FALSE(defaults.contains("gain_dbi"));
  EXPECT_FALSE(defaults.contains("edge_taper_db"));
  EXPECT_EQ(defaults["depth_mm"], DesignJson({})["depth_mm"]);
}

// E across the focal line: the dipoles lie across it, and the figures are
// another solve's, the power still balanced and the peak on the axis.
TEST(FullWaveSubcommands, PolarizationAcrossSolvesTheOtherFieldAndSaysSo) {
  const auto along = DesignJson({"--solver", "full-wave"});
  const auto across = DesignJson({"--solver", "full-wave", "--polarization", "across"});
  EXPECT_EQ(along["full_wave"]["feed"]["polarization"], "along");
  EXPECT_EQ(across["full_wave"]["feed"]["polarization"], "across");
  EXPECT_EQ(across["full_wave"]["segments"], along["full_wave"]["segments"]);
  // The dipoles' E-plane pattern under-lights the rims and the strip is
  // no longer a screen: a lower gain, well above a bare aperture's tenth.
  const double gain_across = across["full_wave"]["gain_dbi"].get<double>();
  EXPECT_LT(gain_across, along["full_wave"]["gain_dbi"].get<double>() - 0.5);
  EXPECT_GT(across["full_wave"]["aperture_efficiency"].get<double>(), 0.3);
  EXPECT_LT(std::abs(across["full_wave"]["power_balance"].get<double>()), 1e-6);
  EXPECT_NEAR(across["full_wave"]["peak_angle_deg"].get<double>(), 0, 1e-6);
  const Ran text = InvokeSubcommand(Joined({"design", "--solver", "full-wave", "--polarization", "across"}, kTrough));
  EXPECT_NE(text.out.find("E across the focal line; dipoles across it"), std::string::npos) << text.out;
}

// A trough deeper than F/D = 0.25 has no cos-q estimates (its rim angle
// reaches 90°), but full wave solves it.
TEST(FullWaveSubcommands, FullWaveSolvesATroughTooDeepForTheCosQReference) {
  const Ran po = InvokeSubcommand(Joined({"design", "--feed", "cos-q", "--f-over-d", "0.2"}, kTrough));
  EXPECT_EQ(po.status, 1);
  const auto j = DesignJson({"--solver", "full-wave", "--f-over-d", "0.2"});
  ASSERT_TRUE(j.contains("full_wave"));
  EXPECT_GT(j["full_wave"]["aperture_efficiency"].get<double>(), 0);
  EXPECT_LT(j["full_wave"]["aperture_efficiency"].get<double>(), 1);
}

struct Row {
  double angle;
  std::string po;  // empty where PO has no value
  double full_wave;
};

// The rows of pattern's CSV after its header: angle,level or angle,po,full_wave.
std::vector<Row> PatternRows(const std::string& csv, const std::string& header) {
  const auto lines = Lines(csv);
  EXPECT_FALSE(lines.empty());
  if (lines.empty()) return {};
  EXPECT_EQ(lines[0], header);
  std::vector<Row> rows;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> cells;
    std::istringstream line(lines[i]);
    for (std::string cell; std::getline(line, cell, ',');) cells.push_back(cell);
    if (lines[i].back() == ',') cells.emplace_back();
    EXPECT_EQ(cells.size(), header == "angle_deg,level_db" ? 2u : 3u) << lines[i];
    if (cells.size() < 2) continue;
    rows.push_back({std::stod(cells[0]), cells.size() == 3 ? cells[1] : "", std::stod(cells.back())});
  }
  return rows;
}

TEST(FullWaveSubcommands, PatternGoesAroundTheCircleWithItsPeakOnTheAxis) {
  const Ran ran = InvokeSubcommand(Joined({"pattern", "--solver", "full-wave", "--step", "0.25"}, kTrough));
  ASSERT_EQ(ran.status, 0) << ran.err;
  const auto rows = PatternRows(ran.out, "angle_deg,level_db");
  ASSERT_EQ(rows.size(), 1441u);  // -180, -179.75, ..., 180
  EXPECT_EQ(rows.front().angle, -180);
  EXPECT_EQ(rows.back().angle, 180);
  EXPECT_EQ(rows.back().full_wave, rows.front().full_wave);  // the same direction
  const auto peak = std::max_element(rows.begin(), rows.end(),
                                     [](const Row& a, const Row& b) { return a.full_wave < b.full_wave; });
  EXPECT_EQ(peak->angle, 0);
  EXPECT_EQ(peak->full_wave, 0);
  // The trough and its feed are symmetric about the axis.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& mirrored = rows[rows.size() - 1 - i];
    EXPECT_EQ(mirrored.angle, -rows[i].angle);
    EXPECT_NEAR(mirrored.full_wave, rows[i].full_wave, 1e-6) << rows[i].angle;
  }
  // The pattern crosses -3 dB where design puts the half-power points, and
  // its largest level behind is design's. Between the solver's grid points
  // (at most 0.5 deg apart) the table is read linearly, so beyond 90.5 deg,
  // where both neighbours are behind, it cannot rise above design's figure;
  // nearer 90 deg it may, as the level falls from the aperture plane.
  const auto j = DesignJson({"--solver", "full-wave"});
  const double half = j["full_wave"]["hpbw_profile_deg"].get<double>() / 2;
  const auto level_at = [&](double angle) {
    return std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return std::abs(r.angle - angle) < 1e-9; })
        ->full_wave;
  };
  EXPECT_GT(level_at(std::floor(half * 4) / 4), -3);
  EXPECT_LT(level_at(std::ceil(half * 4) / 4), -3);
  const double back_lobe = j["full_wave"]["back_lobe_db"].get<double>();
  double behind = -1000;
  for (const Row& r : rows) {
    if (std::abs(r.angle) > 90) behind = std::max(behind, r.full_wave);
    if (std::abs(r.angle) >= 90.5) {
      EXPECT_LE(r.full_wave, back_lobe + 5e-4) << r.angle;
    }
  }
  EXPECT_GT(behind, back_lobe - 0.05);
}

// The cos-q reference's aperture model has nothing behind the aperture
// plane: its cells there stay empty, and in front they are --solver po's.
TEST(FullWaveSubcommands, BothGivesTheCosQReferenceInFrontAndFullWaveAllAround) {
  const Ran both = InvokeSubcommand(Joined({"pattern", "--solver", "both", "--feed", "cos-q", "--step", "0.5"}, kSmall));
  const Ran po = InvokeSubcommand(Joined({"pattern", "--solver", "po", "--feed", "cos-q", "--step", "0.5"}, kSmall));
  const Ran full_wave = InvokeSubcommand(Joined({"pattern", "--solver", "full-wave", "--step", "0.5"}, kSmall));
  ASSERT_EQ(both.status, 0) << both.err;
  ASSERT_EQ(po.status, 0) << po.err;
  ASSERT_EQ(full_wave.status, 0) << full_wave.err;
  // --solver po is the pattern of before: from -90 to 90 only.
  EXPECT_EQ(po.out, InvokeSubcommand(Joined({"pattern", "--feed", "cos-q", "--step", "0.5"}, kSmall)).out);
  const auto rows = PatternRows(both.out, "angle_deg,po_db,full_wave_db");
  const auto both_lines = Lines(both.out);
  const auto po_lines = Lines(po.out);
  const auto full_wave_rows = PatternRows(full_wave.out, "angle_deg,level_db");
  ASSERT_EQ(rows.size(), 721u);
  ASSERT_EQ(full_wave_rows.size(), rows.size());
  std::size_t in_front = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    EXPECT_EQ(r.full_wave, full_wave_rows[i].full_wave) << r.angle;
    if (std::abs(r.angle) > 90) {
      EXPECT_EQ(r.po, "") << r.angle;
      continue;
    }
    // angle,po_db is the row of --solver po, to the last digit.
    ++in_front;
    ASSERT_LT(in_front, po_lines.size());
    const std::string& line = both_lines[i + 1];
    EXPECT_EQ(line.substr(0, line.rfind(',')), po_lines[in_front]);
  }
  EXPECT_EQ(in_front, po_lines.size() - 1);  // every row of --solver po
}

// A real feed's physical optics goes round the circle too: with both, its
// column is --solver po --full-circle's, to the last digit.
TEST(FullWaveSubcommands, BothGivesTheScreenFeedsPhysicalOpticsAllAround) {
  const Ran both = InvokeSubcommand(Joined({"pattern", "--solver", "both", "--step", "1"}, kSmall));
  const Ran po = InvokeSubcommand(Joined({"pattern", "--full-circle", "--step", "1"}, kSmall));
  ASSERT_EQ(both.status, 0) << both.err;
  ASSERT_EQ(po.status, 0) << po.err;
  const auto rows = PatternRows(both.out, "angle_deg,po_db,full_wave_db");
  const auto po_rows = Lines(po.out);
  ASSERT_EQ(rows.size(), 361u);
  ASSERT_EQ(po_rows.size(), rows.size() + 1);
  const auto both_lines = Lines(both.out);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string& line = both_lines[i + 1];
    EXPECT_EQ(line.substr(0, line.rfind(',')), po_rows[i + 1]) << rows[i].angle;
  }
}

// The text's sections, read back as "label, padded to 30 columns, value".
std::map<std::string, std::string> TextFigures(const std::string& text) {
  std::map<std::string, std::string> figures;
  for (const std::string& line : Lines(text)) {
    if (line.size() <= 30 || line[29] != ' ') continue;
    std::string label = line.substr(0, 30);
    label.erase(label.find_last_not_of(' ') + 1);
    figures[label] = line.substr(30);
  }
  return figures;
}

double Leading(const std::string& value) { return std::stod(value.substr(0, value.find(' '))); }

TEST(FullWaveSubcommands, DesignTextGivesTheFullWaveFiguresAndTheDifferences) {
  const Ran text = InvokeSubcommand(Joined({"design", "--solver", "both", "--convergence"}, kTrough));
  ASSERT_EQ(text.status, 0) << text.err;
  const auto j = DesignJson({"--solver", "both", "--convergence"});
  const auto& fw = j["full_wave"];
  EXPECT_NE(text.out.find("\nFull wave (method of moments, E along the focal line; dipoles s = 52.8 mm in front "
                          "of a strip b = 105.6 mm)\n"),
            std::string::npos)
      << text.out;
  const auto figures = TextFigures(text.out);
  ASSERT_TRUE(figures.count("Segments")) << text.out;
  EXPECT_EQ(Leading(figures.at("Segments")), fw["segments"].get<double>());
  ASSERT_TRUE(figures.count("Unknowns solved")) << text.out;
  EXPECT_EQ(Leading(figures.at("Unknowns solved")), fw["unknowns"].get<double>());
  // The trough is fed on its axis: one unknown for each mirror pair.
  EXPECT_EQ(fw["unknowns"].get<int>(), (fw["segments"].get<int>() + 1) / 2);
  // The full-wave gain follows PO's line of the same label.
  const std::string after = text.out.substr(text.out.find("\nFull wave ("));
  const auto full_wave_figures = TextFigures(after);
  EXPECT_NEAR(Leading(full_wave_figures.at("Gain")), fw["gain_dbi"].get<double>(), 0.005);
  EXPECT_NEAR(Leading(full_wave_figures.at("Aperture efficiency")), fw["aperture_efficiency"].get<double>(), 5e-4);
  EXPECT_NEAR(Leading(full_wave_figures.at("Half-power width, profile")), fw["hpbw_profile_deg"].get<double>(),
              0.005);
  EXPECT_NEAR(Leading(full_wave_figures.at("Largest level behind")), fw["back_lobe_db"].get<double>(), 0.05);
  EXPECT_LT(std::abs(Leading(full_wave_figures.at("Power balance"))), 1e-6);
  EXPECT_NEAR(Leading(full_wave_figures.at("Full wave - PO, gain")),
              fw["gain_dbi"].get<double>() - j["gain_dbi"].get<double>(), 0.005);
  EXPECT_NEAR(Leading(full_wave_figures.at("Full wave - PO, -3 dB width")),
              fw["hpbw_profile_deg"].get<double>() - j["hpbw_profile_deg"].get<double>(), 0.005);
  EXPECT_NEAR(Leading(full_wave_figures.at("Gain, twice the segments")), fw["convergence_db"]["gain"].get<double>(),
              5e-4);
  EXPECT_EQ(full_wave_figures.at("Which to trust").substr(0, 11), "full wave: ");
  // Full wave alone: the reflector's figures, none of PO's, no comparison.
  const Ran alone = InvokeSubcommand(Joined({"design", "--solver", "full-wave"}, kTrough));
  ASSERT_EQ(alone.status, 0) << alone.err;
  const auto alone_figures = TextFigures(alone.out);
  EXPECT_TRUE(alone_figures.count("Depth H"));
  EXPECT_FALSE(alone_figures.count("Edge taper"));
  EXPECT_FALSE(alone_figures.count("Full wave - PO, gain"));
  EXPECT_FALSE(alone_figures.count("Gain, twice the segments"));
  EXPECT_NEAR(Leading(alone_figures.at("Gain")), fw["gain_dbi"].get<double>(), 0.005);
}

}  // namespace
}  // namespace parcyl::cli
