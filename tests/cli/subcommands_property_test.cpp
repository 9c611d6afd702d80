// Random inputs over every option's range, and a little beyond, for
// design, pattern, profile and fit: each run either prints figures that
// are all finite numbers, with `null` only where --help documents it, or
// refuses with status 1, a message and nothing on standard output. Never
// a nan, an inf or an abort. The seed is fixed: a failure replays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "parcyl/design/input_ranges.h"
#include "cli/invoke_subcommand.h"
#include "support/emulator.h"
#include "subcommands/json_keys.h"
#include "subcommands/subcommands.h"

namespace parcyl::cli {
namespace {

Ran Invoke(const std::vector<std::string>& arguments) { return InvokeSubcommand(arguments); }

std::string Text(double value) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

class Draw {
 public:
  // Log-uniform over [lowest/10, highest·10]: the range and past both ends.
  double Around(double lowest, double highest) {
    std::uniform_real_distribution<double> exponent(std::log10(lowest) - 1, std::log10(highest) + 1);
    return std::pow(10.0, exponent(random_));
  }
  // Log-uniform over [lowest, highest] itself.
  double Within(double lowest, double highest) {
    return std::pow(10.0, std::uniform_real_distribution<double>(std::log10(lowest), std::log10(highest))(random_));
  }
  int Between(int lowest, int highest) { return std::uniform_int_distribution<int>(lowest, highest)(random_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

 private:
  std::mt19937_64 random_{20261213};
};

const std::regex kNonFinite(R"((^|[^a-z])(-?nan|-?inf(inity)?)([^a-z]|$))", std::regex::icase);

// No "nan" or "inf" as a word in any output, in any case; a message may
// quote the user's own "inf", so the input's words are not looked for.
void ExpectNoNonFinite(const Ran& ran, const std::string& what) {
  EXPECT_FALSE(std::regex_search(ran.out, kNonFinite)) << what << "\n" << ran.out;
  if (!std::regex_search(what, kNonFinite)) {
    EXPECT_FALSE(std::regex_search(ran.err, kNonFinite)) << what << "\n" << ran.err;
  }
}

// Status 0 with output and no message, or 1 with a message and no output.
void ExpectDoneOrRefused(const Ran& ran, const std::string& what) {
  ASSERT_TRUE(ran.status == 0 || ran.status == 1) << what << " status " << ran.status;
  if (ran.status == 0) {
    EXPECT_FALSE(ran.out.empty()) << what;
    EXPECT_EQ(ran.err, "") << what;
  } else {
    EXPECT_EQ(ran.out, "") << what;
    EXPECT_NE(ran.err.find("parcyl-calc "), std::string::npos) << what;
  }
  ExpectNoNonFinite(ran, what);
}

// Every value a finite number, or null under a key documented as nullable,
// in the object and in the objects within it; a text only under `texts`.
void ExpectCleanJson(const nlohmann::json& j, const std::set<std::string>& nullable, const std::string& what,
                     const std::set<std::string>& texts = {}) {
  for (const auto& [key, value] : j.items()) {
    if (value.is_null()) {
      EXPECT_TRUE(nullable.count(key)) << what << ": null " << key;
    } else if (value.is_number()) {
      EXPECT_TRUE(std::isfinite(value.get<double>())) << what << ": " << key;
    } else if (value.is_object()) {
      ExpectCleanJson(value, nullable, what, texts);
    } else if (value.is_string()) {
      EXPECT_TRUE(texts.count(key)) << what << ": text " << key;
    } else {
      EXPECT_TRUE(value.is_boolean()) << what << ": " << key;
    }
  }
}

void ExpectCleanJson(const std::string& out, const std::set<std::string>& nullable, const std::string& what,
                     const std::set<std::string>& texts = {}) {
  ExpectCleanJson(nlohmann::json::parse(out), nullable, what, texts);
}

// D, W and f: every other draw over their whole ranges, the rest with D
// between 0.1 and 1000 wavelengths, where most reflectors are.
std::vector<std::string> Reflector(Draw& draw) {
  const double aperture = draw.Around(design::kMinApertureMm, design::kMaxApertureMm);
  const double frequency = draw.Chance(0.5) ? draw.Around(design::kMinFrequencyMhz, design::kMaxFrequencyMhz)
                                            : 300000 / (aperture / draw.Around(1, 100));
  return {Text(aperture), Text(draw.Around(1, design::kMaxWidthMm)), Text(frequency)};
}

// design's keys that may be null (json_keys.h), by their own names.
std::set<std::string> NullableDesignKeys() {
  std::set<std::string> keys;
  for (const JsonKey& key : kDesignJsonKeys) {
    if (!key.missing_when.starts_with("null")) continue;
    const std::string path(key.key);
    keys.insert(path.substr(path.rfind('.') + 1));
  }
  return keys;
}

std::string Joined(const std::vector<std::string>& arguments) {
  std::string text;
  for (const auto& a : arguments) text += a + " ";
  return text;
}

// The feed's options, drawn mostly within their ranges (λ the
// wavelength): cos-q with its taper, or a real feed with its sizes and
// struts, sometimes past an end.
std::vector<std::string> FeedOptions(Draw& draw, double lambda, double aperture) {
  const int which = draw.Between(0, 3);
  if (which == 0) return {"--feed", "cos-q", "--edge-taper", Text(draw.Around(0.5, design::kMaxEdgeTaperDb))};
  std::vector<std::string> options;
  if (which == 1) options = {"--feed", "line"};
  if (which == 2) {
    options = {"--feed", "dipole-screen", "--screen-width", Text(lambda * draw.Around(0.1, 2)), "--screen-spacing",
               Text(lambda * draw.Around(0.05, 1))};
  }
  if (which == 3) {
    options = {"--feed", "corner", "--corner-angle", Text(draw.Around(30, 180)), "--corner-side",
               Text(lambda * draw.Around(0.1, 3))};
  }
  if (draw.Chance(0.3)) {
    options.insert(options.end(), {"--struts", std::to_string(draw.Between(0, 9)), "--strut-stations",
                                   std::to_string(draw.Between(1, 20)), "--strut-width",
                                   Text(aperture * draw.Around(0.001, 0.2)), "--struts-from",
                                   draw.Chance(0.5) ? "rims" : "vertex"});
  }
  return options;
}

TEST(SubcommandProperties, DesignAndPatternGiveFiniteFiguresOrRefuse) {
  const std::set<std::string> nullable = NullableDesignKeys();
  Draw draw;
  int done = 0;
  for (int i = 0; i < 2000; ++i) {
    auto values = Reflector(draw);
    // The estimates search the patterns, and the F/D curve solves 81
    // troughs, for seconds near their size limit: keep D within 1000
    // wavelengths here (100 with a real feed, and under the emulator, some
    // thirty times slower, for every feed), the rest of the range is drawn.
    const double frequency = std::stod(values[2]);
    const double aperture = std::stod(values[0]);
    const double lambda = 300000 / frequency;
    if (aperture / lambda > (parcyl::test::UnderEmulator() ? 100 : 1000)) continue;
    std::vector<std::string> feed = FeedOptions(draw, lambda, aperture);
    if (feed[1] != "cos-q" && (aperture / lambda > 100 || i % 4 != 0)) {
      feed = {"--feed", "cos-q", "--edge-taper", Text(draw.Around(0.5, design::kMaxEdgeTaperDb))};
    }
    std::vector<std::string> arguments = {"design", "--json", "--mark", "."};
    arguments.insert(arguments.end(), feed.begin(), feed.end());
    arguments.insert(arguments.end(), values.begin(), values.end());
    const Ran design = Invoke(arguments);
    ExpectDoneOrRefused(design, Joined(arguments));
    if (design.status == 0) {
      ++done;
      ExpectCleanJson(design.out, nullable, Joined(arguments), {"feed", "polarization"});
    }
    if (i % 10 == 0) {
      std::vector<std::string> pattern = {"pattern", "--mark", ".", "--step",
                                          Text(draw.Around(0.5, design::kCoarsestPatternStepDeg))};
      if (draw.Chance(0.5)) {
        pattern.insert(pattern.end(), {"--plane", "width"});
      } else if (draw.Chance(0.5)) {
        pattern.push_back("--full-circle");
      }
      pattern.insert(pattern.end(), feed.begin(), feed.end());
      pattern.insert(pattern.end(), values.begin(), values.end());
      ExpectDoneOrRefused(Invoke(pattern), Joined(pattern));
    }
  }
  EXPECT_GT(done, 50) << "too few draws within every range to test the figures";
}

// The full-wave model on troughs of 0.3 to 6 wavelengths (quick to solve),
// every option of its feed and mesh drawn over its range and past both
// ends, the focal length from a deep trough to a flat one.
TEST(SubcommandProperties, FullWaveGivesFiniteFiguresOrRefuses) {
  const std::set<std::string> nullable = NullableDesignKeys();
  Draw draw;
  int done = 0;
  for (int i = 0; i < 40; ++i) {
    const double frequency = draw.Around(10, 1e5);
    const double lambda = 300000 / frequency;
    const double aperture = std::max(design::kMinApertureMm, lambda * draw.Within(0.3, 6));
    const std::vector<std::string> values = {Text(aperture), Text(aperture * draw.Within(0.5, 5)), Text(frequency)};
    const bool both = draw.Chance(0.5);
    // Mostly within each range, sometimes past an end.
    const auto drawn = [&](double lowest, double highest) {
      return draw.Chance(0.85) ? draw.Within(lowest, highest) : draw.Around(lowest, highest);
    };
    std::vector<std::string> options = {
        "--mark", ".", "--solver", both ? "both" : "full-wave", "--f-over-d", Text(drawn(0.1, 2)),
        "--screen-width", Text(lambda * drawn(0.1, std::max(0.11, aperture / lambda))),
        "--screen-spacing", Text(lambda * drawn(0.05, 1)),
        "--segments-per-wavelength", Text(drawn(8, 30))};
    if (draw.Chance(0.3)) options.push_back("--convergence");
    std::vector<std::string> arguments = {"design", "--json"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.insert(arguments.end(), values.begin(), values.end());
    const Ran design = Invoke(arguments);
    ExpectDoneOrRefused(design, Joined(arguments));
    if (design.status == 0) {
      ++done;
      ExpectCleanJson(design.out, nullable, Joined(arguments), {"solver", "kind", "feed", "polarization"});
    }
    if (i % 4 == 0) {
      std::vector<std::string> pattern = {"pattern", "--step", Text(draw.Around(0.5, design::kCoarsestPatternStepDeg))};
      pattern.insert(pattern.end(), options.begin(), options.end());
      if (pattern.back() == "--convergence") pattern.pop_back();  // design's alone
      pattern.insert(pattern.end(), values.begin(), values.end());
      ExpectDoneOrRefused(Invoke(pattern), Joined(pattern));
    }
  }
  EXPECT_GT(done, 8) << "too few draws within every range to test the figures";
}

TEST(SubcommandProperties, ProfileGivesFiniteRowsOrRefuses) {
  Draw draw;
  int done = 0;
  for (int i = 0; i < 200; ++i) {
    std::vector<std::string> arguments = {"profile", "--mark", ".", "--step", Text(draw.Around(0.01, 1e5))};
    const auto values = Reflector(draw);
    arguments.insert(arguments.end(), values.begin(), values.end());
    const Ran ran = Invoke(arguments);
    ExpectDoneOrRefused(ran, Joined(arguments));
    done += ran.status == 0;
  }
  EXPECT_GT(done, 30);
}

// Points near a parabola of random size and place, some of them far out of
// range or written as texts the reader refuses.
std::string RandomSurvey(Draw& draw) {
  const int n = draw.Between(0, 40);
  const double span = draw.Around(1e-3, design::kMaxMeasuredMm);
  const double focal = span * draw.Around(0.01, 100);
  const double origin = draw.Chance(0.3) ? -span * draw.Around(1, 10) : 0;
  std::string text = draw.Chance(0.5) ? "position_mm,depth_mm\n" : "";
  const char* const odd[] = {"1e-400", "1e400", "inf", "-nan", "1e-310", "1e300", "", "0x10"};
  for (int k = 0; k < n; ++k) {
    const double u = origin + span * k / std::max(1, n - 1);
    const double d = -(u - origin - span / 2) * (u - origin - span / 2) / (4 * focal) +
                     draw.Around(1e-6, span) * (draw.Chance(0.5) ? 1 : -1) * 0.01;
    if (draw.Chance(0.03)) {
      text += std::string(odd[draw.Between(0, 7)]) + "," + Text(d) + "\n";
    } else {
      text += Text(u) + "," + Text(d) + "\n";
    }
  }
  return text;
}

TEST(SubcommandProperties, FitGivesFiniteFiguresOrRefuses) {
  Draw draw;
  char path[] = "/tmp/parcyl-fit-property-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  int done = 0;
  for (int i = 0; i < 400; ++i) {
    const std::string survey = RandomSurvey(draw);
    FILE* file = std::fopen(path, "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(survey.data(), 1, survey.size(), file);
    std::fclose(file);
    std::vector<std::string> arguments = {"fit", "--json"};
    if (draw.Chance(0.7)) {
      arguments.push_back("--frequency");
      arguments.push_back(Text(draw.Around(design::kMinFrequencyMhz, design::kMaxFrequencyMhz)));
    }
    arguments.push_back(path);
    const Ran ran = Invoke(arguments);
    ExpectDoneOrRefused(ran, Joined(arguments) + "\n" + survey);
    if (ran.status == 0) {
      ++done;
      ExpectCleanJson(ran.out, {}, survey);
      arguments.erase(arguments.begin() + 1);  // and as text
      ExpectDoneOrRefused(Invoke(arguments), survey);
    }
  }
  std::remove(path);
  EXPECT_GT(done, 100);
}

}  // namespace
}  // namespace parcyl::cli
