// The feed's pattern as physical optics reads it (trough_po.h): F(ψ) at any
// angle, fast, and the power it radiates over a range of angles.
#pragma once

#include <complex>
#include <vector>

#include "parcyl/design/line_feed.h"

namespace parcyl::design::detail {

class FeedSampler {
 public:
  // `pattern` must outlive the sampler.
  explicit FeedSampler(const FeedPattern& pattern);

  // F(ψ) of PatternAt, ψ in radians, any finite angle. The solved feeds
  // (dipole-screen, corner) read a table of half the circle (they are
  // symmetric) by cubic interpolation; the others their closed forms or
  // rows.
  std::complex<double> At(double psi) const;

  // ∫|F|² dψ over [a, b], −π ≤ a ≤ b ≤ π (radians).
  double PowerBetween(double a, double b) const;
  double TotalPower() const { return total_power_; }

 private:
  const FeedPattern& pattern_;
  std::vector<std::complex<double>> table_;  // over [0, π], empty unless solved
  double step_ = 0;
  double total_power_ = 0;
};

}  // namespace parcyl::design::detail
