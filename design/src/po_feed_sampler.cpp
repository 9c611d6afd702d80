#include "po_feed_sampler.h"

#include <algorithm>
#include <boost/math/special_functions/beta.hpp>
#include <cmath>
#include <numbers>

#include "gauss_legendre.h"

namespace parcyl::design::detail {
namespace {

using Complex = std::complex<double>;
constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180;

// The table: a pattern of currents within R of its reference has no
// harmonic e^{jnψ} beyond n ≈ kR (plus a few); 4-point Lagrange
// interpolation of e^{jnψ} errs by at most about 0.023·(n·h)⁴. With 32
// points over the circle per unit of kR, and never fewer than 360, the
// default screen and corner and wide ones (b = 20 λ; a 60° corner of
// L = 5 λ) read within 2e-7 of PatternAt (peak 1) everywhere.
constexpr int kTablePointsPerKr = 32;
constexpr int kLeastTablePoints = 360;
// Panels of the power integral over a table, per table step.
constexpr int kTableStepsPerPanel = 4;
// A measured table's interval between two rows: |F|² is exponential in ψ
// there; one 8-point panel per 20 dB of change keeps it exact to 1e-12.
constexpr double kMeasuredDbPerPanel = 20;

double Wrapped(double psi) { return std::remainder(psi, 2 * kPi); }

// ∫₀^θ cos^{2q} ψ dψ for |θ| ≤ π/2: with t = sin²ψ it is half the
// incomplete beta function B_{sin²θ}(1/2, q + 1/2) (Boost's, not
// regularised).
double CosPowerIntegral(double q, double theta) {
  const double s = std::sin(theta);
  return std::copysign(boost::math::beta(0.5, q + 0.5, s * s) / 2, theta);
}

double Farthest(const FeedPattern& pattern) {
  double farthest = 0;
  for (const Segment& s : pattern.solved->mesh) {
    farthest = std::max({farthest, std::hypot(s.start.x, s.start.y), std::hypot(s.end.x, s.end.y)});
  }
  return farthest;
}

}  // namespace

FeedSampler::FeedSampler(const FeedPattern& pattern) : pattern_(pattern) {
  if (pattern.model && pattern.solved) {
    // The screen and the corner are their own mirror images about the axis
    // (line_feed.h), F(−ψ) = F(ψ): the table holds 0 ≤ ψ ≤ π.
    const double kr = 2 * kPi / pattern.wavelength_mm * Farthest(pattern);
    const int points = std::max(kLeastTablePoints, kTablePointsPerKr * static_cast<int>(std::ceil(kr + 1)));
    step_ = 2 * kPi / points;
    table_.resize(static_cast<std::size_t>(points / 2 + 1));
    for (std::size_t i = 0; i < table_.size(); ++i) table_[i] = PatternAt(pattern, static_cast<double>(i) * step_ / kDegree);
  }
  total_power_ = PowerBetween(-kPi, kPi);
}

Complex FeedSampler::At(double psi) const {
  if (table_.empty()) {
    if (const auto* cos_q = std::get_if<CosQFeed>(&pattern_.feed)) {
      const double c = std::cos(psi);
      return c > 0 ? std::pow(c, cos_q->exponent) : 0.0;
    }
    if (const auto* row = std::get_if<DipoleRowFeed>(&pattern_.feed)) {
      return row->polarization == FieldPolarization::kEAlong ? 1 : std::cos(psi);  // across: cos ψ
    }
    return PatternAt(pattern_, psi / kDegree);
  }
  const auto last = static_cast<std::ptrdiff_t>(table_.size()) - 1;  // ψ = π
  const double t = std::abs(Wrapped(psi)) / step_;
  const double below = std::min(std::floor(t), static_cast<double>(last - 1));
  const double u = t - below;  // 0 ≤ u ≤ 1 between points i and i + 1
  const auto i = static_cast<std::ptrdiff_t>(below);
  // Past either end the table goes on as its mirror image.
  auto at = [&](std::ptrdiff_t j) { return table_[static_cast<std::size_t>(j < 0 ? -j : j > last ? 2 * last - j : j)]; };
  // Lagrange through i − 1, i, i + 1, i + 2.
  const double w0 = -u * (u - 1) * (u - 2) / 6;
  const double w1 = (u + 1) * (u - 1) * (u - 2) / 2;
  const double w2 = -(u + 1) * u * (u - 2) / 2;
  const double w3 = (u + 1) * u * (u - 1) / 6;
  return w0 * at(i - 1) + w1 * at(i) + w2 * at(i + 1) + w3 * at(i + 2);
}

double FeedSampler::PowerBetween(double a, double b) const {
  if (!(b > a)) return 0;
  if (const auto* cos_q = std::get_if<CosQFeed>(&pattern_.feed)) {
    const double low = std::clamp(a, -kPi / 2, kPi / 2);
    const double high = std::clamp(b, -kPi / 2, kPi / 2);
    return CosPowerIntegral(cos_q->exponent, high) - CosPowerIntegral(cos_q->exponent, low);
  }
  if (const auto* row = std::get_if<DipoleRowFeed>(&pattern_.feed)) {
    // Across: ∫cos²ψ dψ = (b − a)/2 + (sin 2b − sin 2a)/4.
    if (row->polarization == FieldPolarization::kEAlong) return b - a;
    return (b - a) / 2 + (std::sin(2 * b) - std::sin(2 * a)) / 4;
  }
  const auto power = [this](double psi) { return std::norm(At(psi)); };
  if (const auto* measured = std::get_if<MeasuredFeed>(&pattern_.feed)) {
    // Row by row, each interval's exponential on panels of its own.
    double sum = 0;
    const std::vector<MeasuredFeedRow>& rows = measured->rows;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
      const double low = std::max(a, rows[i].angle_deg * kDegree);
      const double high = std::min(b, rows[i + 1].angle_deg * kDegree);
      if (!(high > low)) continue;
      const double change = std::abs(rows[i + 1].level_db - rows[i].level_db);
      sum += Integrate(power, low, high, 1 + static_cast<int>(std::ceil(change / kMeasuredDbPerPanel)));
    }
    return sum;
  }
  const int panels = std::max(1, static_cast<int>(std::ceil((b - a) / (kTableStepsPerPanel * step_))));
  return Integrate(power, a, b, panels);
}

}  // namespace parcyl::design::detail
