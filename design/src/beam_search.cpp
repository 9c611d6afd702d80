#include "beam_search.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace parcyl::design::detail {
namespace {

// Grid points per λ/L of sin θ: a sidelobe of a uniform line is λ/L wide,
// so it holds at least six; tapered lobes are wider.
constexpr double kPointsPerLobe = 6;
constexpr int kLeastIntervals = 64;

// The point of [low, high] where `g` changes sign, g(low) and g(high) of
// opposite signs, to the last bit.
template <typename G>
double Bisect(G g, double low, double high) {
  const bool low_positive = g(low) > 0;
  for (;;) {
    const double middle = low + (high - low) / 2;
    if (middle <= low || middle >= high) return middle;
    (g(middle) > 0) == low_positive ? low = middle : high = middle;
  }
}

// The largest value of `f` on [low, high], where f rises and then falls
// (or only rises, or only falls): golden-section search.
template <typename F>
double GoldenMaximum(F f, double low, double high) {
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  double left = high - ratio * (high - low);
  double right = low + ratio * (high - low);
  double f_left = f(left);
  double f_right = f(right);
  while (high - low > 1e-13) {
    if (f_left < f_right) {
      low = left;
      left = right;
      f_left = f_right;
      right = low + ratio * (high - low);
      f_right = f(right);
    } else {
      high = right;
      right = left;
      f_right = f_left;
      left = high - ratio * (high - low);
      f_left = f(left);
    }
  }
  return std::max({f_left, f_right, f(low), f(high)});
}

double Sign(double x) { return x < 0 ? -1.0 : 1.0; }

}  // namespace

double PowerRatioDb(double power_ratio) {
  return power_ratio > 0 ? std::max(kDecibelFloor, 10 * std::log10(power_ratio)) : kDecibelFloor;
}

PlaneBeam SearchBeam(const std::function<double(double)>& field, double length_in_wavelengths,
                     std::stop_token stop) {
  const int intervals = std::max(kLeastIntervals, static_cast<int>(std::ceil(kPointsPerLobe * length_in_wavelengths)));
  std::vector<double> s(static_cast<std::size_t>(intervals) + 1);
  std::vector<double> e(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i % kStopCheckInterval == 0 && stop.stop_requested()) return {};
    s[i] = static_cast<double>(i) / intervals;
    e[i] = field(s[i]);
  }

  PlaneBeam beam;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (e[i] * e[i] < 0.5) {
      const double half_power = Bisect([&](double x) { const double v = field(x); return v * v - 0.5; },
                                       s[i - 1], s[i]);
      beam.half_power_width_deg = 2 * std::asin(half_power) * 180 / std::numbers::pi;
      break;
    }
  }

  // The first null: where the field first reaches zero or changes sign.
  std::size_t i = 1;
  while (i < s.size() && e[i] > 0) ++i;
  if (i == s.size()) return beam;

  // Each lobe beyond it is a run of grid points of one sign; its highest
  // point on the grid brackets its peak between the neighbouring points.
  // Only lobes within 6 dB of the highest on the grid can hold the true
  // highest peak: the grid misses a peak by far less than that.
  struct Lobe {
    std::size_t peak;
    double level;
  };
  std::vector<Lobe> lobes;
  while (i < s.size()) {
    while (i < s.size() && e[i] == 0) ++i;
    if (i == s.size()) break;
    Lobe lobe{i, std::abs(e[i])};
    const double sign = Sign(e[i]);
    for (; i < s.size() && e[i] != 0 && Sign(e[i]) == sign; ++i) {
      if (std::abs(e[i]) > lobe.level) lobe = {i, std::abs(e[i])};
    }
    lobes.push_back(lobe);
  }
  if (lobes.empty()) return beam;
  double grid_highest = 0;
  for (const Lobe& lobe : lobes) grid_highest = std::max(grid_highest, lobe.level);

  double highest = 0;
  for (const Lobe& lobe : lobes) {
    if (lobe.level < grid_highest / 2) continue;
    const std::size_t k = lobe.peak;
    const double sign = Sign(e[k]);
    // Signed, the lobe is one hump even where the bracket reaches past a
    // null into the next lobe, whose values are then negative.
    const double peak = GoldenMaximum([&](double x) { return sign * field(x); }, s[k - 1],
                                      s[std::min(k + 1, s.size() - 1)]);
    highest = std::max(highest, peak);
  }
  beam.first_sidelobe_db = PowerRatioDb(highest * highest);
  return beam;
}

}  // namespace parcyl::design::detail
