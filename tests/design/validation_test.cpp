// Each bad input gets its own structured problem.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "parcyl/design/geometry.h"
#include "parcyl/design/profile.h"
#include "parcyl/design/rib_outline.h"
#include "parcyl/design/input_ranges.h"

namespace parcyl::design {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");
// For D = 1000 this is F = 4D/11 = 363.63… mm, so the depth D²/16F is exactly 171.875 mm.
constexpr double kF = 4000.0 / 11;
// Fields run aperture, width, frequency, focal length, depth; every case below changes one of
// them, except the last.
constexpr ReflectorInputs kGood{1000, 2000, 1296, kF, 171.875};

// Every field of the problem must match. NaN never equals itself, so a NaN value is checked with
// isnan. ASSERT_TRUE leaves only this helper, not the calling test.
void ExpectProblem(const std::optional<GeometryProblem>& got, GeometryProblem want) {
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->input, want.input);
  EXPECT_EQ(got->kind, want.kind);
  if (std::isnan(want.value)) {
    EXPECT_TRUE(std::isnan(got->value));
  } else {
    EXPECT_EQ(got->value, want.value);
  }
  EXPECT_EQ(got->limit, want.limit);
}

// Reduces a Checked<T> result to just its problem, or nullopt when it holds a value, so builders
// and CheckReflector share ExpectProblem.
template <typename T>
std::optional<GeometryProblem> ProblemOf(const Checked<T>& checked) {
  if (const auto* p = std::get_if<GeometryProblem>(&checked)) return *p;
  return std::nullopt;
}

TEST(CheckReflector, EachBadInputGetsItsProblem) {
  using I = GeometryInput;
  using K = ProblemKind;
  struct Case {
    ReflectorInputs in;
    GeometryProblem want;
  };
  // Each problem is {input, kind, value, limit}. The limit is 0 for NotPositive and NotFinite.
  // 1e-320 is subnormal yet positive, so it reaches TooSmall. The focal-length limits at D = 1000
  // are given as the numbers 1 and 1e6.
  const Case cases[] = {
      {{0, 2000, 1296, kF, 171.875}, {I::Aperture, K::NotPositive, 0, 0}},
      {{-1000, 2000, 1296, kF, 171.875}, {I::Aperture, K::NotPositive, -1000, 0}},
      {{kNaN, 2000, 1296, kF, 171.875}, {I::Aperture, K::NotFinite, kNaN, 0}},
      {{kInf, 2000, 1296, kF, 171.875}, {I::Aperture, K::NotFinite, kInf, 0}},
      {{1e200, 2000, 1296, kF, 171.875}, {I::Aperture, K::TooLarge, 1e200, kMaxApertureMm}},
      {{1e-300, 2000, 1296, kF, 171.875}, {I::Aperture, K::TooSmall, 1e-300, kMinApertureMm}},
      {{1000, 0, 1296, kF, 171.875}, {I::Width, K::NotPositive, 0, 0}},
      {{1000, 1e7, 1296, kF, 171.875}, {I::Width, K::TooLarge, 1e7, kMaxWidthMm}},
      {{1000, 2000, -kInf, kF, 171.875}, {I::Frequency, K::NotFinite, -kInf, 0}},
      {{1000, 2000, 0, kF, 171.875}, {I::Frequency, K::NotPositive, 0, 0}},
      {{1000, 2000, 1e-320, kF, 171.875}, {I::Frequency, K::TooSmall, 1e-320, kMinFrequencyMhz}},
      {{1000, 2000, 1e300, kF, 171.875}, {I::Frequency, K::TooLarge, 1e300, kMaxFrequencyMhz}},
      {{1000, 2000, 1296, 0, 171.875}, {I::FocalLength, K::NotPositive, 0, 0}},
      {{1000, 2000, 1296, 0.5, 171.875}, {I::FocalLength, K::TooSmall, 0.5, 1}},
      {{1000, 2000, 1296, 2e6, 171.875}, {I::FocalLength, K::TooLarge, 2e6, 1e6}},
      {{1000, 2000, 1296, kF, kNaN}, {I::Depth, K::NotFinite, kNaN, 0}},
      {{1000, 2000, 1296, kF, -1}, {I::Depth, K::NotPositive, -1, 0}},
      {{1000, 2000, 1296, kF, 2e6}, {I::Depth, K::TooLarge, 2e6, 1e6}},
      // The first bad input is reported.
      {{0, 0, 0, 0, 0}, {I::Aperture, K::NotPositive, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "D=" << c.in.aperture_mm << " W=" << c.in.width_mm
                                    << " f=" << c.in.frequency_mhz << " F=" << c.in.focal_length_mm
                                    << " H=" << c.in.depth_mm);
    // The checker and both builders must report the very same problem for each bad input.
    ExpectProblem(CheckReflector(c.in), c.want);
    ExpectProblem(ProblemOf(ComputeFigures(c.in)), c.want);
    ExpectProblem(ProblemOf(MakeProfileTable(c.in)), c.want);
  }
  EXPECT_FALSE(CheckReflector(kGood).has_value());
  // Values exactly at the minimum constants pass, so those limits are inclusive. F =
  // kMinApertureMm/1000 passes here, matching the lower focal limit of 1 seen at D = 1000.
  EXPECT_FALSE(CheckReflector({kMinApertureMm, 1, kMinFrequencyMhz, kMinApertureMm / 1000, 1e-9}).has_value());
  // F and H of 1e8 pass beside the largest aperture, so their upper limits are not the fixed 1e6
  // that D = 1000 gives.
  EXPECT_FALSE(CheckReflector({kMaxApertureMm, kMaxWidthMm, kMaxFrequencyMhz, 1e8, 1e8}).has_value());
}

TEST(MakeProfileTable, RefusesABadStep) {
  using I = GeometryInput;
  using K = ProblemKind;
  // The step defaults when omitted; an explicit step is checked separately under
  // GeometryInput::Step.
  ExpectProblem(ProblemOf(MakeProfileTable(kGood, 0)), {I::Step, K::NotPositive, 0, 0});
  ExpectProblem(ProblemOf(MakeProfileTable(kGood, -10)), {I::Step, K::NotPositive, -10, 0});
  ExpectProblem(ProblemOf(MakeProfileTable(kGood, kNaN)), {I::Step, K::NotFinite, kNaN, 0});
  // 0.00999 mm gives 2·50050 + 1 multiples and the two rims.
  ExpectProblem(ProblemOf(MakeProfileTable(kGood, 0.00999)), {I::Step, K::TooManyRows, 100103, 100001});
  // 500 / 5e-324 overflows to infinity, so the expected row count is infinite; EXPECT_EQ still
  // matches, since inf equals inf.
  ExpectProblem(ProblemOf(MakeProfileTable(kGood, 5e-324)), {I::Step, K::TooManyRows, 2 * std::floor(500 / 5e-324) + 1, 100001});
  // 0.01 mm gives 100001 rows, the limit itself, and is accepted.
  EXPECT_FALSE(ProblemOf(MakeProfileTable(kGood, 0.01)).has_value());
  EXPECT_FALSE(ProblemOf(MakeProfileTable(kGood, 1e9)).has_value());  // the rims and the centre
}

TEST(MakeRibOutline, EachBadInputGetsItsProblem) {
  using I = GeometryInput;
  using K = ProblemKind;
  struct Case {
    double d, f, t, b;
    GeometryProblem want;
  };
  const Case cases[] = {
      {1e200, kF, 2, 30, {I::Aperture, K::TooLarge, 1e200, kMaxApertureMm}},
      {1000, -kF, 2, 30, {I::FocalLength, K::NotPositive, -kF, 0}},
      {1000, kF, -0.1, 30, {I::Thickness, K::Negative, -0.1, 0}},
      {1000, kF, kInf, 30, {I::Thickness, K::NotFinite, kInf, 0}},
      {1000, kF, 2 * kF, 30, {I::Thickness, K::TooLarge, 2 * kF, 2 * kF}},
      {1000, kF, 2, -1, {I::RibDepth, K::Negative, -1, 0}},
      {1000, kF, 2, kNaN, {I::RibDepth, K::NotFinite, kNaN, 0}},
      {1000, kF, 2, 1e6, {I::RibDepth, K::TooLarge, 1e6, kMaxRibDepthMm}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "D=" << c.d << " F=" << c.f << " t=" << c.t << " b=" << c.b);
    ExpectProblem(ProblemOf(MakeRibOutline(c.d, c.f, c.t, c.b)), c.want);
  }
  EXPECT_FALSE(ProblemOf(MakeRibOutline(1000, kF, std::nextafter(2 * kF, 0), 0)).has_value());
}

}  // namespace
}  // namespace parcyl::design
