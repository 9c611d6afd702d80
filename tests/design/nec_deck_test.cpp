// The NEC-2 deck of a feed's section (nec_deck.h), run through nec2c, an
// independent 3-D method of moments: its cut in the profile plane through
// the row's middle against the 2-D model of line_feed.h (an infinite row,
// its own method of moments); and every refusal.
#include "parcyl/design/nec_deck.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "parcyl/design/feed_construction.h"
#include "parcyl/design/illumination.h"
#include "parcyl/design/input_ranges.h"
#include "support/run_program.h"

namespace parcyl::design {
namespace {

constexpr double kFrequency = 1420;  // MHz
const double kLambda = WavelengthMm(kFrequency);

NecDeckInputs Inputs(const LineFeed& feed) {
  NecDeckInputs inputs;
  inputs.frequency_mhz = kFrequency;
  inputs.feed = feed;
  return inputs;
}

// One row of nec2c's radiation pattern table: the angles and |E_θ| (V/m).
struct NecPatternRow {
  double theta_deg = 0;
  double phi_deg = 0;
  double e_theta = 0;
};

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

bool Number(std::string_view text, double& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() && std::isfinite(value);
}

// The rows of the table after "RADIATION PATTERNS": THETA PHI VERTC HORIZ
// TOTAL AXIAL TILT SENSE, then E(THETA) magnitude and phase, E(PHI)
// magnitude and phase. The table ends at the first line that is not a row.
std::vector<NecPatternRow> PatternTable(const std::string& output) {
  std::vector<NecPatternRow> rows;
  const std::size_t title = output.find("RADIATION PATTERNS");
  if (title == std::string::npos) return rows;
  std::istringstream lines(output.substr(title));
  std::string line;
  bool in_table = false;
  while (std::getline(lines, line)) {
    const std::vector<std::string_view> f = Fields(line);
    NecPatternRow row;
    const bool is_row = f.size() == 12 && Number(f[0], row.theta_deg) && Number(f[1], row.phi_deg) &&
                        Number(f[8], row.e_theta);
    if (is_row) {
      rows.push_back(row);
      in_table = true;
    } else if (in_table) {
      break;
    }
  }
  return rows;
}

// The deck run through nec2c in a folder of its own, and its table.
std::vector<NecPatternRow> RunNec(const std::string& deck) {
  char name[] = "/tmp/parcyl-nec.XXXXXX";
  if (mkdtemp(name) == nullptr) {
    ADD_FAILURE() << "no temporary folder";
    return {};
  }
  const std::filesystem::path folder = name;
  const std::string input = (folder / "feed.nec").string();
  const std::string output = (folder / "feed.out").string();
  std::ofstream(input, std::ios::binary) << deck;
  const auto start = std::chrono::steady_clock::now();
  const testing::Outcome run = testing::RunProgram(PARCYL_NEC2C_PATH, {"-i", input, "-o", output},
                                                   testing::RunOptions().OnHost().Lang("C"));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("nec2c: %.2f s\n", seconds);
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  std::ifstream in(output, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove_all(folder);
  return PatternTable(text.str());
}

// The full width between the −10 dB points on either side of ψ = 0, from
// levels (dB against the peak) sampled every `step` degrees from ψ = 0 out
// to ±180°, by linear interpolation in dB between the samples astride.
template <typename Level>
double TenDbFullWidth(Level level, double step) {
  double width = 0;
  for (const double side : {-1.0, 1.0}) {
    double previous = level(0.0);
    double crossing = std::numeric_limits<double>::quiet_NaN();
    for (double psi = step; psi <= 180 + step / 2; psi += step) {
      const double current = level(side * psi);
      if (current < -10) {
        crossing = psi - step + step * (previous + 10) / (previous - current);
        break;
      }
      previous = current;
    }
    width += crossing;
  }
  return width;
}

// The dipole-screen of the trough's default (s = λ/4, b = λ/2): nec2c's cut
// through the middle of a row of 8 dipoles before its gridded strip against
// the infinite row of the 2-D model, over the front half-plane, both
// normalised to their peaks; with the deck's own spacing λ/2, and with the
// spacing and dipoles of the feed built for a trough 2 m long
// (feed_construction.h: 18 dipoles 111.11 mm = 0.526 λ apart), the deck
// parcyl-calc feed --nec writes.
class NecDeckThroughNec2c : public ::testing::TestWithParam<bool> {};

TEST_P(NecDeckThroughNec2c, TheDefaultScreensCutMatchesTheTwoDimensionalModel) {
  const ScreenFeed feed = DefaultScreenFeed(kLambda);
  NecDeckInputs inputs = Inputs(feed);
  if (GetParam()) {
    const auto built = BuildFeed({{1000, 2000, kFrequency, 350, 1000.0 * 1000 / (16 * 350)}, feed, 0});
    ASSERT_TRUE(std::holds_alternative<FeedConstruction>(built));
    const auto& construction = std::get<FeedConstruction>(built);
    inputs.spacing_mm = construction.spacing_mm;
    inputs.dipole_length_mm = construction.dipole_length_mm;
    inputs.wire_radius_mm = construction.diameter_mm / 2;
    EXPECT_NEAR(construction.spacing_mm, 111.11, 0.01);
  }
  const auto deck = NecDeck(inputs);
  ASSERT_TRUE(std::holds_alternative<std::string>(deck));
  const std::vector<NecPatternRow> table = RunNec(std::get<std::string>(deck));
  ASSERT_EQ(table.size(), 360u);
  double peak = 0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].theta_deg, 90);
    EXPECT_EQ(table[i].phi_deg, static_cast<double>(i));
    peak = std::max(peak, table[i].e_theta);
  }
  ASSERT_GT(peak, 0);
  const auto nec_level = [&](double psi) {
    const long phi = std::lround(std::remainder(180 - psi, 360.0) + 360) % 360;
    return 20 * std::log10(table[static_cast<std::size_t>(phi)].e_theta / peak);
  };

  const auto solved = SolveFeedPattern(feed, kFrequency, 2, {});
  ASSERT_TRUE(std::holds_alternative<FeedPattern>(solved));
  const FeedPattern& model = std::get<FeedPattern>(solved);
  const auto model_level = [&](double psi) { return 20 * std::log10(std::abs(PatternAt(model, psi))); };

  double largest = 0;
  double where = 0;
  for (int psi = -90; psi <= 90; ++psi) {
    const double difference = std::abs(nec_level(psi) - model_level(psi));
    if (difference > largest) {
      largest = difference;
      where = psi;
    }
  }
  const double nec_width = TenDbFullWidth(nec_level, 1);
  const double model_width = TenDbFullWidth(model_level, 0.01);
  std::printf("largest difference %.3f dB at psi %g; at 60: nec %.2f model %.2f; at 90: nec %.2f model %.2f\n",
              largest, where, nec_level(60), model_level(60), nec_level(90), model_level(90));
  std::printf("-10 dB full width: nec %.2f, model %.2f\n", nec_width, model_width);
  EXPECT_LT(largest, 1);
  // The −10 dB points lie behind the feed's plane (ψ ≈ ±113°), where the
  // row's ends weigh more: λ/2 apart they hold to 2°; as built (0.526 λ,
  // wider gaps between the dipoles' ends) the section's width is 2.7°
  // narrower at N = 8 and 2.0° at N = 16 (nec_deck.h), so the 2° holds
  // for the deck's own spacing only.
  if (!GetParam()) {
    EXPECT_NEAR(nec_width, model_width, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Spacings, NecDeckThroughNec2c, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? "TheBuiltFeeds" : "HalfAWavelength";
                         });

// The deck's numbers do not follow the global locale: the same text under
// a locale whose decimal mark is a comma.
TEST(NecDeckText, IsTheSameUnderAnyLocale) {
  const auto plain = NecDeck(Inputs(DefaultCornerFeed(kLambda)));
  ASSERT_TRUE(std::holds_alternative<std::string>(plain));
  const std::locale previous = std::locale::global(std::locale("de_DE.UTF-8"));
  const auto german = NecDeck(Inputs(DefaultCornerFeed(kLambda)));
  std::locale::global(previous);
  ASSERT_TRUE(std::holds_alternative<std::string>(german));
  EXPECT_EQ(std::get<std::string>(german), std::get<std::string>(plain));
  EXPECT_NE(std::get<std::string>(plain).find("GS 0 0 0.001\n"), std::string::npos);
}

struct RefusalCase {
  const char* name;
  NecDeckInputs inputs;
  NecDeckProblemKind kind;
  NecDeckInput input;
  double limit;
};

NecDeckInputs With(void (*change)(NecDeckInputs&)) {
  NecDeckInputs inputs = Inputs(DefaultScreenFeed(kLambda));
  change(inputs);
  return inputs;
}

class NecDeckRefuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(NecDeckRefuses, NamingTheInput) {
  const RefusalCase& c = GetParam();
  const auto deck = NecDeck(c.inputs);
  ASSERT_TRUE(std::holds_alternative<NecDeckProblem>(deck));
  const NecDeckProblem& problem = std::get<NecDeckProblem>(deck);
  EXPECT_EQ(problem.kind, c.kind);
  EXPECT_EQ(problem.input, c.input);
  EXPECT_NEAR(problem.limit, c.limit, 1e-9 * std::abs(c.limit));
  EXPECT_EQ(problem.feed.has_value(), c.kind == NecDeckProblemKind::kFeed);
  if (problem.feed) {
    EXPECT_EQ(problem.feed->input, FeedInput::kScreenSpacing);
  }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Inputs, NecDeckRefuses,
    ::testing::Values(
        RefusalCase{"NaNFrequency", With([](NecDeckInputs& i) { i.frequency_mhz = kNaN; }),
                    NecDeckProblemKind::kNotFinite, NecDeckInput::kFrequency, 0},
        RefusalCase{"ZeroFrequency", With([](NecDeckInputs& i) { i.frequency_mhz = 0; }),
                    NecDeckProblemKind::kOutOfRange, NecDeckInput::kFrequency, kMinFrequencyMhz},
        RefusalCase{"CosQFeed", With([](NecDeckInputs& i) { i.feed = CosQFeed{2}; }),
                    NecDeckProblemKind::kNoConductors, NecDeckInput::kFeed, 0},
        RefusalCase{"BareRow", With([](NecDeckInputs& i) { i.feed = DipoleRowFeed{}; }),
                    NecDeckProblemKind::kNoConductors, NecDeckInput::kFeed, 0},
        RefusalCase{"ScreenOnItsDipoles", With([](NecDeckInputs& i) { i.feed = ScreenFeed{0, kLambda / 2}; }),
                    NecDeckProblemKind::kFeed, NecDeckInput::kFeed, 0},
        RefusalCase{"SevenDipoles", With([](NecDeckInputs& i) { i.dipoles = 7; }),
                    NecDeckProblemKind::kOutOfRange, NecDeckInput::kDipoles, kMinNecDipoles},
        RefusalCase{"SixtyFiveDipoles", With([](NecDeckInputs& i) { i.dipoles = 65; }),
                    NecDeckProblemKind::kOutOfRange, NecDeckInput::kDipoles, kMaxNecDipoles},
        RefusalCase{"NaNDipoleLength", With([](NecDeckInputs& i) { i.dipole_length_mm = kNaN; }),
                    NecDeckProblemKind::kNotFinite, NecDeckInput::kDipoleLength, 0},
        RefusalCase{"ShortDipoles", With([](NecDeckInputs& i) { i.dipole_length_mm = 0.2 * kLambda; }),
                    NecDeckProblemKind::kOutOfRange, NecDeckInput::kDipoleLength,
                    kMinNecDipoleLengthInWavelengths * kLambda},
        RefusalCase{"DipolesTouching", With([](NecDeckInputs& i) { i.dipole_length_mm = 0.5 * kLambda; }),
                    NecDeckProblemKind::kOutOfRange, NecDeckInput::kDipoleLength,
                    kMaxNecDipoleLengthInWavelengths * kLambda},
        RefusalCase{"InfiniteRadius", With([](NecDeckInputs& i) { i.wire_radius_mm = std::numeric_limits<double>::infinity(); }),
                    NecDeckProblemKind::kNotFinite, NecDeckInput::kWireRadius, 0},
        RefusalCase{"ZeroRadius", With([](NecDeckInputs& i) { i.wire_radius_mm = 0; }),
                    NecDeckProblemKind::kOutOfRange, NecDeckInput::kWireRadius,
                    kMinNecWireRadiusInWavelengths * kLambda},
        RefusalCase{"ThickWire", With([](NecDeckInputs& i) { i.wire_radius_mm = kLambda / 50; }),
                    NecDeckProblemKind::kOutOfRange, NecDeckInput::kWireRadius,
                    kMaxNecWireRadiusInWavelengths * kLambda},
        RefusalCase{"TipsTooClose", With([](NecDeckInputs& i) {
                      i.dipole_length_mm = 0.45 * kLambda;
                      i.spacing_mm = 0.455 * kLambda;
                    }),
                    NecDeckProblemKind::kOutOfRange, NecDeckInput::kSpacing,
                    (0.45 + kMinNecDipoleGapInWavelengths) * kLambda},
        RefusalCase{"SpacingBeyondAWavelength", With([](NecDeckInputs& i) { i.spacing_mm = 1.01 * kLambda; }),
                    NecDeckProblemKind::kOutOfRange, NecDeckInput::kSpacing,
                    kMaxNecDipoleSpacingInWavelengths * kLambda},
        RefusalCase{"NaNSpacing", With([](NecDeckInputs& i) { i.spacing_mm = kNaN; }),
                    NecDeckProblemKind::kNotFinite, NecDeckInput::kSpacing, 0},
        RefusalCase{"StripOfTenWavelengths", With([](NecDeckInputs& i) { i.feed = ScreenFeed{kLambda / 4, 10 * kLambda}; }),
                    NecDeckProblemKind::kTooManySegments, NecDeckInput::kFeed, kMaxNecSegments}),
    [](const ::testing::TestParamInfo<RefusalCase>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace parcyl::design
