// The matrix entries of the full-wave solver against an independent
// adaptive integration of the kernel (Boost's tanh-sinh rule, which takes
// the logarithmic singularity at an end point in its stride, nested in a
// Gauss–Kronrod rule), for every kind of entry: self, near (the corner two
// segments share, collinear and bent, and side by side) and far. The
// solver's rules are Gauss–Legendre with the logarithm in closed form; the
// reference knows nothing of that split.
#include "parcyl/design/fullwave_efie.h"

#include <gtest/gtest.h>

#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/special_functions/bessel.hpp>
#include <boost/math/quadrature/tanh_sinh.hpp>
#include <cmath>
#include <numbers>

#include "parcyl/design/hankel.h"

namespace parcyl::design {
namespace {

// Double kept double: Boost's default promotes to long double, which on
// arm64 is software quad precision and makes this reference some fifty
// times slower under the cross build's emulator, for no digit it needs.
const auto kDouble = boost::math::policies::make_policy(boost::math::policies::promote_double<false>());

constexpr double kWavelength = 100;  // mm
const double k = 2 * std::numbers::pi / kWavelength;

Segment MakeSegment(Point2 a, Point2 b) {
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  return {a, b, {(a.x + b.x) / 2, (a.y + b.y) / 2}, length, (b.x - a.x) / length, (b.y - a.y) / length};
}

Point2 At(const Segment& s, double t) { return {s.start.x + t * s.tangent_x, s.start.y + t * s.tangent_y}; }

// The reference's own relative tolerance (its default, √ε, is too coarse
// to judge entries to 1e-9).
constexpr double kTolerance = 1e-13;

// ∫_seg H0⁽²⁾(k|p − ρ'|) dl', one part (real or imaginary) at a time.
double ReferencePart(Point2 p, const Segment& s, bool imaginary) {
  boost::math::quadrature::tanh_sinh<double> rule;
  auto part = [&](double t) {
    const Point2 q = At(s, t);
    const double r = std::hypot(p.x - q.x, p.y - q.y);
    if (r == 0) return 0.0;  // a single point of an integrable logarithm
    const std::complex<double> h(boost::math::cyl_bessel_j(0, k * r, kDouble), -boost::math::cyl_neumann(0, k * r, kDouble));
    return imaginary ? h.imag() : h.real();
  };
  // Split at the foot of p, where the logarithm peaks when p is on the line.
  const double foot = std::clamp((p.x - s.start.x) * s.tangent_x + (p.y - s.start.y) * s.tangent_y, 0.0, s.length);
  double sum = 0;
  if (foot > 0) sum += rule.integrate(part, 0.0, foot, kTolerance);
  if (foot < s.length) sum += rule.integrate(part, foot, s.length, kTolerance);
  return sum;
}

std::complex<double> ReferencePoint(Point2 p, const Segment& s) {
  return {ReferencePart(p, s, false), ReferencePart(p, s, true)};
}

std::complex<double> ReferenceEntry(const Segment& m, const Segment& n) {
  auto outer = [&](bool imaginary) {
    return boost::math::quadrature::gauss_kronrod<double, 31>::integrate(
        [&](double s) { return ReferencePart(At(m, s), n, imaginary); }, 0.0, m.length, 10, 1e-12);
  };
  return {outer(false), outer(true)};
}

struct EntryCase {
  const char* name;
  Segment m;
  Segment n;
};

TEST(FullWaveEfie, EveryKindOfEntryMatchesAdaptiveIntegration) {
  const double d = kWavelength / 20;
  const double bend = 30 * std::numbers::pi / 180;
  const EntryCase cases[] = {
      {"self, λ/20", MakeSegment({0, 0}, {d, 0}), MakeSegment({0, 0}, {d, 0})},
      {"self, λ/160", MakeSegment({0, 0}, {d / 8, 0}), MakeSegment({0, 0}, {d / 8, 0})},
      {"collinear neighbours", MakeSegment({0, 0}, {d, 0}), MakeSegment({d, 0}, {2 * d, 0})},
      {"neighbours bent by 30°", MakeSegment({0, 0}, {d, 0}),
       MakeSegment({d, 0}, {d + d * std::cos(bend), d * std::sin(bend)})},
      {"graded neighbours Δ and Δ/4", MakeSegment({0, 0}, {d, 0}), MakeSegment({d, 0}, {1.25 * d, 0})},
      {"side by side, Δ/2 apart", MakeSegment({0, 0}, {d, 0}), MakeSegment({0, d / 2}, {d, d / 2})},
      {"two apart, collinear", MakeSegment({0, 0}, {d, 0}), MakeSegment({2.5 * d, 0}, {3.5 * d, 0})},
      {"far, 2 λ, tilted", MakeSegment({0, 0}, {d, 0}), MakeSegment({200, 30}, {200 + d * 0.6, 30 + d * 0.8})},
      {"far, 30 λ", MakeSegment({0, 0}, {d, 0}), MakeSegment({0, 3000}, {d, 3000})},
  };
  for (const EntryCase& c : cases) {
    const std::complex<double> reference = ReferenceEntry(c.m, c.n);
    EXPECT_LT(std::abs(ImpedanceEntry(c.m, c.n, k) - reference) / std::abs(reference), 1e-8) << c.name;
  }
}

TEST(FullWaveEfie, TheWorkedSelfTermOfTheHeader) {
  const double d = kWavelength / 20;
  const Segment s = MakeSegment({0, 0}, {d, 0});
  const std::complex<double> z = ImpedanceEntry(s, s, k) / (d * d);
  EXPECT_NEAR(z.real(), 0.995898, 1e-6);
  EXPECT_NEAR(z.imag(), 1.758388, 1e-6);
}

TEST(FullWaveEfie, TheFieldOfASegmentMatchesAdaptiveIntegrationOnAndOffIt) {
  const double d = kWavelength / 20;
  const Segment s = MakeSegment({0, 0}, {d, 0});
  const Point2 points[] = {{d / 2, 0}, {d / 3, 0}, {d, 0}, {1.3 * d, 0}, {d / 2, d / 10}, {-d, d}, {400, -250}};
  for (const Point2 p : points) {
    const std::complex<double> reference = ReferencePoint(p, s);
    // The rough rest r²·ln r, which 8 points take from the end of a panel,
    // leaves some 1e-9 (at a point on the segment): a thousandth of a
    // millionth, against a discretisation error near 1e-3.
    EXPECT_LT(std::abs(SegmentIntegral(p, s, k) - reference) / std::abs(reference), 2e-8) << p.x << ", " << p.y;
  }
}

TEST(FullWaveEfie, TheMatrixIsSymmetricAndTheSameOnAnyThreadCount) {
  const std::vector<Segment> mesh = MeshConductors({StripAcrossAxis({0, 0}, 150), CirclePolygon({100, 0}, 30, 40)},
                                                   kWavelength, {});
  const auto one = FillImpedanceMatrix(mesh, k, 1, {});
  const auto three = FillImpedanceMatrix(mesh, k, 3, {});
  ASSERT_TRUE(one && three);
  EXPECT_EQ(*one, *three);
  const std::size_t n = mesh.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) ASSERT_EQ((*one)[i + j * n], (*one)[j + i * n]) << i << " " << j;
    EXPECT_EQ((*one)[i + i * n], ImpedanceEntry(mesh[i], mesh[i], k));
  }
}

TEST(FullWaveEfie, AStoppedFillGivesNothing) {
  const std::vector<Segment> mesh = MeshConductors({StripAcrossAxis({0, 0}, 500)}, kWavelength, {});
  std::stop_source stop;
  stop.request_stop();
  EXPECT_FALSE(FillImpedanceMatrix(mesh, k, 2, stop.get_token()));
}

}  // namespace
}  // namespace parcyl::design
