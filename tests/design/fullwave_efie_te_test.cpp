// The other polarisation's moment matrix (fullwave_efie_te.h) against an
// independent adaptive integration of the kernel with the linear weights
// (Boost's tanh-sinh rule inside a Gauss–Kronrod rule, as the TMz entries'
// test does), and its assembly: the rooftops of open and closed polylines,
// symmetry, threads, the mirror's reduction and the test of a field.
#include "parcyl/design/fullwave_efie_te.h"

#include <gtest/gtest.h>

#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/quadrature/tanh_sinh.hpp>
#include <boost/math/special_functions/bessel.hpp>
#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "support/emulator.h"

namespace parcyl::design {
namespace {

const auto kDouble = boost::math::policies::make_policy(boost::math::policies::promote_double<false>());

constexpr double kWavelength = 100;  // mm
const double k = 2 * std::numbers::pi / kWavelength;

Segment MakeSegment(Point2 a, Point2 b) {
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  return {a, b, {(a.x + b.x) / 2, (a.y + b.y) / 2}, length, (b.x - a.x) / length, (b.y - a.y) / length};
}

Point2 At(const Segment& s, double t) { return {s.start.x + t * s.tangent_x, s.start.y + t * s.tangent_y}; }

double Shape(const Segment& s, int which, double t) { return which == 1 ? t / s.length : 1 - t / s.length; }

constexpr double kTolerance = 1e-13;

// ∫_q λ_b(t')·H0⁽²⁾(k|p − ρ'|) dt', one part at a time, split at p's foot.
double InnerPart(Point2 p, const Segment& q, int b, bool imaginary) {
  boost::math::quadrature::tanh_sinh<double> rule;
  auto part = [&](double t) {
    const Point2 x = At(q, t);
    const double r = std::hypot(p.x - x.x, p.y - x.y);
    if (r == 0) return 0.0;
    const double value = imaginary ? -boost::math::cyl_neumann(0, k * r, kDouble) : boost::math::cyl_bessel_j(0, k * r, kDouble);
    return Shape(q, b, t) * value;
  };
  const double foot = std::clamp((p.x - q.start.x) * q.tangent_x + (p.y - q.start.y) * q.tangent_y, 0.0, q.length);
  double sum = 0;
  if (foot > 0) sum += rule.integrate(part, 0.0, foot, kTolerance);
  if (foot < q.length) sum += rule.integrate(part, foot, q.length, kTolerance);
  return sum;
}

std::complex<double> ReferenceMoment(const Segment& p, const Segment& q, int a, int b) {
  auto outer = [&](bool imaginary) {
    return boost::math::quadrature::gauss_kronrod<double, 31>::integrate(
        [&](double s) { return Shape(p, a, s) * InnerPart(At(p, s), q, b, imaginary); }, 0.0, p.length, 10, 1e-12);
  };
  return {outer(false), outer(true)};
}

struct PairCase {
  const char* name;
  Segment p;
  Segment q;
};

TEST(FullWaveEfieTe, EveryKindOfMomentMatchesAdaptiveIntegration) {
  const double d = kWavelength / 20;
  const double bend = 30 * std::numbers::pi / 180;
  const PairCase cases[] = {
      {"self, λ/20", MakeSegment({0, 0}, {d, 0}), MakeSegment({0, 0}, {d, 0})},
      {"self, λ/320", MakeSegment({0, 0}, {d / 16, 0}), MakeSegment({0, 0}, {d / 16, 0})},
      {"collinear neighbours", MakeSegment({0, 0}, {d, 0}), MakeSegment({d, 0}, {2 * d, 0})},
      {"neighbours bent by 30°", MakeSegment({0, 0}, {d, 0}),
       MakeSegment({d, 0}, {d + d * std::cos(bend), d * std::sin(bend)})},
      {"neighbours at a right angle (a corner)", MakeSegment({0, 0}, {d, 0}), MakeSegment({d, 0}, {d, d})},
      {"graded neighbours Δ and Δ/16", MakeSegment({0, 0}, {d, 0}), MakeSegment({d, 0}, {d + d / 16, 0})},
      {"side by side, Δ/2 apart", MakeSegment({0, 0}, {d, 0}), MakeSegment({0, d / 2}, {d, d / 2})},
      {"collinear neighbours, the second reversed", MakeSegment({0, 0}, {d, 0}), MakeSegment({2 * d, 0}, {d, 0})},
      {"collinear neighbours, both reversed", MakeSegment({d, 0}, {0, 0}), MakeSegment({2 * d, 0}, {d, 0})},
      {"graded neighbours Δ/16 and Δ, reversed", MakeSegment({d / 16, 0}, {0, 0}), MakeSegment({0, 0}, {-d, 0})},
      {"side by side, opposite ways", MakeSegment({0, 0}, {d, 0}), MakeSegment({d, d / 2}, {0, d / 2})},
      {"one apart, collinear", MakeSegment({0, 0}, {d, 0}), MakeSegment({2 * d, 0}, {3 * d, 0})},
      {"two apart, collinear, opposite ways", MakeSegment({0, 0}, {d, 0}), MakeSegment({3.5 * d, 0}, {2.5 * d, 0})},
      {"far, 2 λ, tilted", MakeSegment({0, 0}, {d, 0}), MakeSegment({200, 30}, {200 + d * 0.6, 30 + d * 0.8})},
      {"far, 30 λ", MakeSegment({0, 0}, {d, 0}), MakeSegment({0, 3000}, {d, 3000})},
  };
  // Under the emulator the reference's nested adaptive rules take minutes
  // for every case: the self, corner and far kinds run there, all natively.
  const std::set<std::string> light{"self, λ/20", "neighbours at a right angle (a corner)", "far, 30 λ"};
  for (const PairCase& c : cases) {
    if (test::UnderEmulator() && !light.contains(c.name)) continue;
    const PairMoments moments = SegmentPairMoments(c.p, c.q, k);
    for (int a = 0; a < 2; ++a) {
      for (int b = 0; b < 2; ++b) {
        const std::complex<double> reference = ReferenceMoment(c.p, c.q, a, b);
        // 3 × 3 points on a far pair whose phase turns a tenth of a
        // radian over each segment leave some 2e-8 with the linear weights.
        EXPECT_LT(std::abs(moments[a][b] - reference) / std::abs(reference), 5e-8) << c.name << " K" << a << b;
      }
    }
  }
}

TEST(FullWaveEfieTe, TheWorkedSelfMomentsOfTheHeader) {
  const double d = kWavelength / 20;
  const Segment s = MakeSegment({0, 0}, {d, 0});
  const PairMoments m = SegmentPairMoments(s, s, k);
  const double d2 = d * d;
  EXPECT_NEAR(m[0][0].real() / d2, 0.249316, 1e-6);
  EXPECT_NEAR(m[0][0].imag() / d2, 0.479934, 1e-6);
  EXPECT_NEAR(m[0][1].real() / d2, 0.248633, 1e-6);
  EXPECT_NEAR(m[0][1].imag() / d2, 0.399260, 1e-6);
  EXPECT_LT(std::abs(m[0][0] - m[1][1]), 1e-12 * std::abs(m[0][0]));
  const std::complex<double> sum = (m[0][0] + m[0][1] + m[1][0] + m[1][1]) / d2;
  EXPECT_NEAR(sum.real(), 0.995898, 1e-6);  // the TMz self entry
  EXPECT_NEAR(sum.imag(), 1.758388, 1e-6);
}

TEST(FullWaveEfieTe, RooftopsSitAtTheInnerNodesOfAnOpenLineAndAtEveryNodeOfAClosedOne) {
  const std::vector<Polyline> conductors{StripAcrossAxis({0, 0}, 100), CirclePolygon({300, 0}, 20, 5)};
  const std::vector<Rooftop> basis = RooftopBasis(conductors, {4, 5});
  const std::vector<Rooftop> expected{{0, 1}, {1, 2}, {2, 3}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 4}};
  EXPECT_EQ(basis, expected);
}

std::vector<Segment> TestMesh() {
  return MeshConductors({StripAcrossAxis({0, 0}, 150), CirclePolygon({100, 0}, 30, 40)}, kWavelength, {});
}

std::vector<std::size_t> Counts() {
  return {MeshConductors({StripAcrossAxis({0, 0}, 150)}, kWavelength, {}).size(),
          MeshConductors({CirclePolygon({100, 0}, 30, 40)}, kWavelength, {}).size()};
}

TEST(FullWaveEfieTe, TheMatrixIsSymmetricTheSameOnAnyThreadCountAndEntryByEntry) {
  const std::vector<Segment> mesh = TestMesh();
  const std::vector<Rooftop> basis =
      RooftopBasis({StripAcrossAxis({0, 0}, 150), CirclePolygon({100, 0}, 30, 40)}, Counts());
  const auto one = FillRooftopMatrix(mesh, basis, k, 1, {});
  const auto three = FillRooftopMatrix(mesh, basis, k, 3, {});
  ASSERT_TRUE(one && three);
  EXPECT_EQ(*one, *three);
  const std::size_t n = basis.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) ASSERT_EQ((*one)[i + j * n], (*one)[j + i * n]) << i << " " << j;
  }
  for (const auto& [i, j] : {std::pair<std::size_t, std::size_t>{0, 0}, {3, 17}, {5, n - 1}, {n - 2, n - 1}}) {
    const std::complex<double> direct = RooftopImpedanceEntry(mesh, basis[i], basis[j], k);
    EXPECT_LT(std::abs((*one)[i + j * n] - direct), 1e-12 * std::abs(direct)) << i << " " << j;
  }
}

TEST(FullWaveEfieTe, TheMirroredMatrixIsTheReductionOfTheFullOne) {
  // A strip across the axis is its own image running backwards: rooftop i's
  // image is n − 1 − i, and the middle one is its own.
  const std::vector<Polyline> strip{StripAcrossAxis({0, 0}, 230)};
  const std::vector<Segment> mesh = MeshConductors(strip, kWavelength, {});
  const std::vector<Rooftop> basis = RooftopBasis(strip, {mesh.size()});
  const std::size_t n = basis.size();
  ASSERT_EQ(n % 2, 1u);
  std::vector<std::size_t> mirror(n);
  std::vector<std::size_t> unknowns;
  for (std::size_t i = 0; i < n; ++i) {
    mirror[i] = n - 1 - i;
    if (mirror[i] >= i) unknowns.push_back(i);
  }
  const auto full = FillRooftopMatrix(mesh, basis, k, 2, {});
  const auto reduced = FillMirroredRooftopMatrix(mesh, basis, unknowns, mirror, k, 2, {});
  ASSERT_TRUE(full && reduced);
  const std::size_t u = unknowns.size();
  for (std::size_t a = 0; a < u; ++a) {
    for (std::size_t b = 0; b < u; ++b) {
      const std::size_t m = unknowns[a];
      const std::size_t c = unknowns[b];
      std::complex<double> expected = (*full)[m + c * n];
      if (mirror[c] != c) expected += (*full)[m + mirror[c] * n];
      if (mirror[m] != m) expected *= 2.0;
      // The fill writes one triangle, so an entry below the diagonal is its
      // mirror's: equal only to the moments' accuracy (1e-8), which the
      // charge term's difference of four moments, each 1/(kΔ)² ≈ 100 times
      // the entry, magnifies to some 1e-6.
      EXPECT_LT(std::abs((*reduced)[a + b * u] - expected), 2e-6 * std::abs(expected)) << a << " " << b;
    }
  }
}

TEST(FullWaveEfieTe, TheTestOfAUniformFieldIsItsTangentialPartTimesHalfTheSupport) {
  // A rooftop on a bend: ∫ f·E dl = Σ over its two segments of (E·t̂)·Δ/2.
  const std::vector<Segment> mesh{MakeSegment({0, 0}, {30, 0}), MakeSegment({30, 0}, {40, 20})};
  const std::array<std::complex<double>, 2> e{std::complex<double>(2, 1), std::complex<double>(-1, 3)};
  const auto field = [&](Point2) { return e; };
  const std::complex<double> expected =
      e[0] * 15.0 + (e[0] * mesh[1].tangent_x + e[1] * mesh[1].tangent_y) * (mesh[1].length / 2);
  for (const std::optional<Point2> singular : {std::optional<Point2>{}, std::optional<Point2>{Point2{31, 1}}}) {
    EXPECT_LT(std::abs(RooftopTest(mesh, {0, 1}, field, singular) - expected), 1e-12 * std::abs(expected));
  }
}

TEST(FullWaveEfieTe, AStoppedFillGivesNothing) {
  const std::vector<Polyline> strip{StripAcrossAxis({0, 0}, 500)};
  const std::vector<Segment> mesh = MeshConductors(strip, kWavelength, {});
  std::stop_source stop;
  stop.request_stop();
  EXPECT_FALSE(FillRooftopMatrix(mesh, RooftopBasis(strip, {mesh.size()}), k, 2, stop.get_token()));
}

}  // namespace
}  // namespace parcyl::design
