// --focal-length and --f-over-d: the chosen focal length replaces the
// run's in design, profile, pattern and template. Every figure is checked
// against its closed form or an independent Simpson integration of the
// feed model (illumination.h, estimates.h), never against the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "cli/invoke_subcommand.h"
#include "subcommands/subcommands.h"

namespace parcyl::cli {
namespace {

// The trough every test runs: aperture D = 1000 mm, length W = 2000 mm, 1296 MHz. Invoke appends
// these same three figures as positionals, so a change here must be made there too.
constexpr double kD = 1000, kW = 2000, kF = 1296;  // mm, mm, MHz
constexpr double kPi = std::numbers::pi;

// Builds the argument list as subcommand, the caller's options, then --mark "." and the three
// positionals. The "." mark makes option values such as "0.3" read with a decimal point.
Ran Invoke(const std::string& name, std::vector<std::string> options) {
  options.insert(options.begin(), name);
  for (const std::string value : {"--mark", ".", "1000", "2000", "1296"}) options.push_back(value);
  return InvokeSubcommand(options);
}

// Simpson's rule with n (even) intervals.
template <typename Function>
double Simpson(Function f, double from, double to, int n = 20000) {
  // Weights run 1, 4, 2, 4, …, 2, 4, 1, so n must be even. With n = 2 on [0, 2] and f = x²: h = 1,
  // sum = 0 + 4 + 4·1 = 8, and 8·1/3 = 8/3, which is exact.
  const double h = (to - from) / n;
  double sum = f(from) + f(to);
  for (int i = 1; i < n; ++i) sum += (i % 2 == 1 ? 4 : 2) * f(from + i * h);
  return sum * h / 3;
}

// s(y) = (y/2)·√(1 + (y/2F)²) + F·asinh(y/2F): the length along y² = 4Fx from the vertex.
double Arc(double y, double focal) {
  // The function is odd in y, so Arc(D/2) − Arc(−D/2) = 2·Arc(D/2). For F = 500 and y = 500: u =
  // 0.5, giving 250·√1.25 ≈ 279.51 plus 500·asinh(0.5) ≈ 240.61, so 520.12 mm; the full arc is ≈
  // 1040.2 mm.
  const double u = y / (2 * focal);
  return y / 2 * std::sqrt(1 + u * u) + focal * std::asinh(u);
}

// The two efficiencies the cos^q feed should give; their product is the aperture efficiency the
// tests compare.
struct Expected {
  double taper_efficiency;
  double spillover_efficiency;
};

// The feed cos^q ψ that gives the edge taper T, and its efficiencies by
// numeric integration over the aperture and the feed's angles.
Expected Efficiencies(double focal, double taper_db) {
  // Rim angle ψ0 = 2·atan(D/4F). For F = 500: atan(0.5) ≈ 0.4636 rad, so ψ0 ≈ 0.9273 rad ≈ 53.13°.
  const double rim = 2 * std::atan(kD / (4 * focal));
  // The path to the rim costs −20·log10 cos(ψ0/2) dB. This is the same cos(ψ/2) factor the
  // amplitude below carries.
  const double space_taper_db = -20 * std::log10(std::cos(rim / 2));
  // q is chosen so that feed taper plus space taper equals T. For F = 500 and T = 10: space ≈
  // 0.969 dB and −20·log10(0.6) ≈ 4.437 dB, so q ≈ (10 − 0.969)/4.437 ≈ 2.035. This needs ψ0 below
  // 90°, where cos ψ0 stays positive.
  const double q = (taper_db - space_taper_db) / (-20 * std::log10(std::cos(rim)));
  // Aperture point y seen from the focus at ψ, from y = 2F·tan(ψ/2).
  const auto amplitude = [&](double y) {
    const double psi = 2 * std::atan(y / (2 * focal));
    return std::pow(std::cos(psi), q) * std::cos(psi / 2);
  };
  // Taper efficiency is (∫A)²/(D·∫A²), which is 1 only for a uniform A.
  const double sum = Simpson(amplitude, -kD / 2, kD / 2);
  const double power = Simpson([&](double y) { return amplitude(y) * amplitude(y); }, -kD / 2, kD / 2);
  // Spillover is the feed power inside the rim over the power out to 90°. The integrand is even,
  // so integrating from 0 suffices for both.
  const auto feed_power = [&](double psi) { return std::pow(std::cos(psi), 2 * q); };
  return {sum * sum / (kD * power), Simpson(feed_power, 0, rim) / Simpson(feed_power, 0, kPi / 2)};
}

struct FocalCase {
  std::vector<std::string> option;
  double focal_mm;
};

// --f-over-d values times kD give the focal lengths; --focal-length values pass through unchanged.
const FocalCase kFocalCases[] = {
    {{"--f-over-d", "0.3"}, 300},
    {{"--f-over-d", "0.5"}, 500},
    {{"--f-over-d", "1"}, 1000},
    {{"--focal-length", "450"}, 450},
    {{"--focal-length", "2500"}, 2500},
};

// Each focal case is run at two edge tapers, so the efficiencies are checked against q values
// other than a single one.
TEST(FocalChoice, DesignFiguresAndEstimatesFollowTheChosenFocalLength) {
  for (const FocalCase& c : kFocalCases) {
    for (const double taper : {10.0, 20.0}) {
      std::vector<std::string> options = c.option;
      options.insert(options.end(), {"--json", "--feed", "cos-q", "--edge-taper", std::to_string(taper)});
      const Ran ran = Invoke("design", options);
      SCOPED_TRACE(c.option[0] + " " + c.option[1] + ", T = " + std::to_string(taper));
      ASSERT_EQ(ran.status, 0) << ran.err;
      const auto j = nlohmann::json::parse(ran.out);
      // Depth = D²/16F: for F = 500 it is 125 mm, with the focus 375 mm above the rim.
      const double focal = c.focal_mm, depth = kD * kD / (16 * focal);
      EXPECT_NEAR(j["focal_length_mm"].get<double>(), focal, 1e-9);
      EXPECT_NEAR(j["f_over_d"].get<double>(), focal / kD, 1e-12);
      EXPECT_NEAR(j["depth_mm"].get<double>(), depth, 1e-9);
      EXPECT_NEAR(j["rim_angle_deg"].get<double>(), 2 * std::atan(kD / (4 * focal)) * 180 / kPi, 1e-9);
      EXPECT_NEAR(j["focus_above_rim_mm"].get<double>(), focal - depth, 1e-9);
      const double arc_width = Arc(kD / 2, focal) - Arc(-kD / 2, focal);
      EXPECT_NEAR(j["arc_width_mm"].get<double>(), arc_width, 1e-6);
      EXPECT_NEAR(j["sheet_area_m2"].get<double>(), arc_width * kW / 1e6, 1e-9);
      const Expected e = Efficiencies(focal, taper);
      EXPECT_NEAR(j["taper_efficiency"].get<double>(), e.taper_efficiency, 1e-6);
      EXPECT_NEAR(j["spillover_efficiency"].get<double>(), e.spillover_efficiency, 1e-6);
      const double efficiency = e.taper_efficiency * e.spillover_efficiency;
      EXPECT_NEAR(j["aperture_efficiency"].get<double>(), efficiency, 1e-6);
      // λ in mm is 300000 / MHz, here ≈ 231.48 mm. The gain below is 4π·D·W·η/λ².
      const double lambda = 300000 / kF;
      EXPECT_NEAR(j["gain_dbi"].get<double>(), 10 * std::log10(4 * kPi * kD * kW * efficiency / (lambda * lambda)),
                  1e-5);
    }
  }
}

// The default focal length is 4000/11 ≈ 363.64 mm. Its depth is 10⁶/(16·4000/11) = 171.875 mm.
TEST(FocalChoice, WithoutAnOptionTheRunsFocalLengthStays) {
  const Ran ran = Invoke("design", {"--json"});
  ASSERT_EQ(ran.status, 0) << ran.err;
  const auto j = nlohmann::json::parse(ran.out);
  EXPECT_NEAR(j["focal_length_mm"].get<double>(), 4000.0 / 11, 1e-9);
  EXPECT_NEAR(j["depth_mm"].get<double>(), 171.875, 1e-9);
}

// At F/D = 0.25 the rim angle is 2·atan(1) = 90°; below it, more.
TEST(FocalChoice, TheFeedModelRefusesARimAngleOf90DegreesOrMore) {
  const std::string at_quarter =
      "the rim angle is 90.0 deg at F/D = 0.25: the feed model (cos^q psi) takes rim angles below 90 deg, "
      "F/D above 0.25";
  const struct {
    std::string subcommand;
    std::vector<std::string> option;
    std::string message;
  } cases[] = {
      {"design", {"--feed", "cos-q", "--f-over-d", "0.25"}, at_quarter},
      {"design", {"--feed", "cos-q", "--focal-length", "250"}, at_quarter},
      {"pattern", {"--feed", "cos-q", "--f-over-d", "0.25"}, at_quarter},
      {"design", {"--feed", "cos-q", "--f-over-d", "0.2"}, "the rim angle is 102.7 deg at F/D = 0.2:"},
  };
  // option[3] is the F/D or focal-length value, since "--feed cos-q" fills the first two slots.
  // For 0.2: 2·atan(1.25) ≈ 102.68°, printed as 102.7.
  for (const auto& c : cases) {
    const Ran ran = Invoke(c.subcommand, c.option);
    EXPECT_EQ(ran.status, 1) << c.subcommand << " " << c.option[3];
    EXPECT_NE(ran.err.find(c.message), std::string::npos) << ran.err;
    EXPECT_EQ(ran.out, "");
  }
  // The profile and the template need no feed: F/D 0.25 is a reflector;
  // and a real feed radiates behind itself, so it lights a deeper trough.
  EXPECT_EQ(Invoke("profile", {"--f-over-d", "0.25"}).status, 0);
  // The dipole-screen and line feeds take F/D = 0.2, where cos-q refuses it.
  for (const char* feed : {"dipole-screen", "line"}) {
    EXPECT_EQ(Invoke("design", {"--feed", feed, "--f-over-d", "0.2"}).status, 0) << feed;
  }
}

// Status 2 is a usage error that prints the subcommand's usage line. Template gets --output - and
// --format, as its other runs here do, so the remaining clash is the pair itself.
TEST(FocalChoice, BothOptionsAtOnceAreAUsageError) {
  for (const std::string subcommand : {"design", "profile", "pattern", "template"}) {
    std::vector<std::string> options = {"--focal-length", "400", "--f-over-d", "0.4"};
    if (subcommand == "template") options.insert(options.begin(), {"--output", "-", "--format", "svg"});
    const Ran ran = Invoke(subcommand, options);
    EXPECT_EQ(ran.status, 2) << subcommand;
    EXPECT_NE(ran.err.find("--focal-length and --f-over-d exclude each other; give one"), std::string::npos)
        << ran.err;
    EXPECT_NE(ran.err.find("usage: parcyl-calc " + subcommand), std::string::npos) << ran.err;
  }
}

// F/D must lie in [0.001, 1000], and the focal length in [D/1000, 1000·D] = [1, 1e6] mm for D =
// 1000. "1e400" overflows a double, so it is reported as not finite.
TEST(FocalChoice, ValuesOutsideTheRangeAreRefusedWithTheirLimits) {
  const struct {
    std::vector<std::string> option;
    std::string message;
  } cases[] = {
      {{"--f-over-d", "0.0005"}, "--f-over-d = 5e-04 is not between 0.001 and 1000"},
      {{"--f-over-d", "1000.5"}, "--f-over-d = 1000.5 is not between 0.001 and 1000"},
      {{"--f-over-d", "-0.5"}, "--f-over-d = -0.5 is not between 0.001 and 1000"},
      {{"--f-over-d", "0"}, "--f-over-d = 0 is not between 0.001 and 1000"},
      {{"--focal-length", "0.5"}, "--focal-length = 0.5 mm is not between D/1000 = 1 mm and 1000 D = 1000000 mm"},
      {{"--focal-length", "2e6"}, "--focal-length = 2000000 mm is not between D/1000 = 1 mm and 1000 D = 1000000 mm"},
      {{"--focal-length", "1e400"}, "--focal-length is not a finite number"},
      {{"--f-over-d", "half"}, "--f-over-d: 'half' is not a valid floating point value."},
  };
  // Each refusal gives status 1 and writes nothing to standard output.
  for (const std::string subcommand : {"design", "profile", "pattern"}) {
    for (const auto& c : cases) {
      const Ran ran = Invoke(subcommand, c.option);
      EXPECT_EQ(ran.status, 1) << subcommand << " " << c.option[1];
      EXPECT_NE(ran.err.find(c.message), std::string::npos) << ran.err;
      EXPECT_EQ(ran.out, "");
    }
  }
  // The ends themselves are taken.
  EXPECT_EQ(Invoke("profile", {"--f-over-d", "0.001", "--step", "100"}).status, 0);
  EXPECT_EQ(Invoke("profile", {"--focal-length", "1000000", "--step", "100"}).status, 0);
}

// Skips the header, splits each line on commas and converts every cell with stod, which throws on
// a non-numeric cell.
std::vector<std::vector<double>> CsvRows(const std::string& text) {
  std::vector<std::vector<double>> rows;
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    std::vector<double> row;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) row.push_back(std::stod(cell));
    rows.push_back(row);
  }
  return rows;
}

TEST(FocalChoice, TheProfileFollowsTheChosenParabola) {
  for (const FocalCase& c : kFocalCases) {
    std::vector<std::string> options = c.option;
    options.insert(options.end(), {"--step", "50"});
    const Ran ran = Invoke("profile", options);
    ASSERT_EQ(ran.status, 0) << ran.err;
    const auto rows = CsvRows(ran.out);
    // Step 50 from 0 to D/2 = 500 gives 21 rows: 0, 50, …, 500.
    ASSERT_EQ(rows.size(), 21u);
    const double depth = kD * kD / (16 * c.focal_mm);
    EXPECT_NEAR(rows.back()[0], kD / 2, 1e-9);
    EXPECT_NEAR(rows.back()[1], depth, 5e-4) << "the depth at the rim is D^2/16F";
    EXPECT_NEAR(rows.back()[3], Arc(kD / 2, c.focal_mm), 1e-3);
    for (const auto& row : rows) {
      // The 5e-4 tolerance allows for the output's three decimals. Column 1 is the parabola's
      // height x²/4F, column 2 the drop below the rim, and column 3 the arc length.
      EXPECT_NEAR(row[1], row[0] * row[0] / (4 * c.focal_mm), 5e-4);  // three decimals
      EXPECT_NEAR(row[2], depth - row[1], 1e-3);
    }
  }
}

// The DXF's cut outline: the chosen parabola x²/4F from rim to rim, and
// the back line b = 30 mm behind the vertex.
TEST(FocalChoice, TheTemplateFollowsTheChosenParabola) {
  for (const FocalCase& c : kFocalCases) {
    std::vector<std::string> options = c.option;
    options.insert(options.end(), {"--output", "-", "--format", "dxf"});
    const Ran ran = Invoke("template", options);
    ASSERT_EQ(ran.status, 0) << ran.err;
    std::istringstream in(ran.out);
    std::string code, value, layer;
    std::vector<double> xs, ys;
    // The DXF is read as code/value line pairs. Group 0 starts a new entity, so the layer is
    // reset; group 8 names the layer, and 10/20 give x/y.
    while (std::getline(in, code) && std::getline(in, value)) {
      const int group = std::stoi(code);
      // Removes a trailing '\r' so output with CRLF line ends parses the same.
      if (!value.empty() && value.back() == '\r') value.pop_back();
      if (group == 0) layer.clear();
      if (group == 8) layer = value;
      if (layer != "CUT") continue;
      if (group == 10) xs.push_back(std::stod(value));
      if (group == 20) ys.push_back(std::stod(value));
    }
    ASSERT_EQ(xs.size(), ys.size());
    ASSERT_GT(xs.size(), 10u);
    const double depth = kD * kD / (16 * c.focal_mm);
    EXPECT_NEAR(*std::max_element(ys.begin(), ys.end()), depth, 1e-3);
    // The back line lies 30 mm behind the vertex, so y = −30 is the lowest point.
    EXPECT_NEAR(*std::min_element(ys.begin(), ys.end()), -30, 1e-9);
    EXPECT_NEAR(*std::max_element(xs.begin(), xs.end()), kD / 2, 1e-9);
    // Every CUT point must lie on either the back line or the parabola.
    for (std::size_t i = 0; i < xs.size(); ++i) {
      const bool on_back_line = std::abs(ys[i] + 30) < 1e-9;
      const bool on_parabola = std::abs(ys[i] - xs[i] * xs[i] / (4 * c.focal_mm)) < 1e-3;
      EXPECT_TRUE(on_back_line || on_parabola) << xs[i] << ", " << ys[i];
    }
  }
}

}  // namespace
}  // namespace parcyl::cli
