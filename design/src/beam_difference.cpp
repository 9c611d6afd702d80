/*
 * Compares two beams given as functions of angle in degrees. The sum a + b sets a window between
 * its half-power points. Within that window the code measures how a and b differ as (a − b)/(a +
 * b), both point by point and integrated, first raw and then with each beam scaled to 1 on the
 * axis. DirectivityOf and SampledDirectivity build such functions from a full-wave result or from
 * a table in dB. PeakOf finds a peak by scan then golden section, and HalfPoint finds a half-power
 * point by stepping then bisection.
 */
#include "parcyl/design/beam_difference.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "gauss_legendre.h"

namespace parcyl::design {
namespace {

constexpr int kIntegralPanels = 64;
// Both the peak scan and the half-point search reach no further than 90° from where they start.
constexpr double kSearchDeg = 90;

// The largest value of f over [−90°, 90°]: a scan at kBeamStepDeg·10, then
// golden section on the best step's neighbours.
double PeakOf(const DirectivityAt& f) {
  // The golden section below searches only one coarse step either side of the best sample, so the
  // result is the maximum within that bracket.
  const double step = 10 * kBeamStepDeg;
  double best = 0;
  // −1 lies below any non-negative directivity, so the first sample always becomes the best.
  double best_value = -1;
  for (double x = -kSearchDeg; x <= kSearchDeg; x += step) {
    const double v = f(x);
    if (v > best_value) best_value = v, best = x;
  }
  double a = best - step;
  double b = best + step;
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  // Each pass shrinks the bracket by the ratio 0.618; 80 passes take its 2·step width far below
  // 1e-10, the other stop.
  for (int i = 0; i < 80 && b - a > 1e-10; ++i) {
    const double c = b - ratio * (b - a);
    const double d = a + ratio * (b - a);
    if (f(c) > f(d)) {
      b = d;
    } else {
      a = c;
    }
  }
  return (a + b) / 2;
}

// Where f falls to half its value at `peak`, stepping in `direction` (±1);
// nothing within 90°.
std::optional<double> HalfPoint(const DirectivityAt& f, double peak, int direction) {
  const double half = f(peak) / 2;
  // inside is always the last sample at or above half (the peak itself at first), so bisecting
  // between it and the first sample below half keeps the crossing bracketed.
  double inside = peak;
  for (double offset = kBeamStepDeg; offset <= kSearchDeg; offset += kBeamStepDeg) {
    double outside = peak + direction * offset;
    if (f(outside) < half) {
      for (int i = 0; i < 60 && std::abs(outside - inside) > 1e-9; ++i) {
        const double mid = (inside + outside) / 2;
        (f(mid) >= half ? inside : outside) = mid;
      }
      return (inside + outside) / 2;
    }
    inside = outside;
  }
  return std::nullopt;
}

std::optional<double> Width(const DirectivityAt& f, double peak) {
  const auto low = HalfPoint(f, peak, -1);
  const auto high = HalfPoint(f, peak, +1);
  if (!low || !high) return std::nullopt;
  return *high - *low;
}

}  // namespace

DirectivityAt DirectivityOf(const FullWaveModel& model, const FullWaveResult& result) {
  // Dividing by mean scales |E|² so that at the result's peak it equals the stated peak
  // directivity; the lambda holds references to model and result, which must outlive it.
  const double mean = std::norm(FarFieldAt(model, result, result.peak_angle_deg)) /
                      std::pow(10.0, result.peak_directivity_db / 10);
  return [&model, &result, mean](double angle_deg) { return std::norm(FarFieldAt(model, result, angle_deg)) / mean; };
}

DirectivityAt SampledDirectivity(std::vector<double> angles_deg, std::vector<double> directivity_db) {
  // Angles must be ascending for upper_bound; levels are interpolated linearly in dB and held at
  // the end values outside the table. With angles {0, 1} and levels {10, 20} dB, 0.5 gives t =
  // 0.5, so 15 dB, about 31.6.
  return [angles = std::move(angles_deg), levels = std::move(directivity_db)](double angle_deg) {
    if (angles.empty()) return 0.0;
    const auto above = std::upper_bound(angles.begin(), angles.end(), angle_deg);
    if (above == angles.begin()) return std::pow(10.0, levels.front() / 10);
    if (above == angles.end()) return std::pow(10.0, levels.back() / 10);
    const auto i = static_cast<std::size_t>(above - angles.begin());
    const double t = (angle_deg - angles[i - 1]) / (angles[i] - angles[i - 1]);
    return std::pow(10.0, (levels[i - 1] + t * (levels[i] - levels[i - 1])) / 10);
  };
}

std::optional<BeamDifference> CompareBeams(const DirectivityAt& a, const DirectivityAt& b) {
  // The sum beam fixes one window, so both beams are judged over the same angles; without both
  // half points there is no result.
  const DirectivityAt sum = [&](double x) { return a(x) + b(x); };
  const double sum_peak = PeakOf(sum);
  const auto low = HalfPoint(sum, sum_peak, -1);
  const auto high = HalfPoint(sum, sum_peak, +1);
  if (!low || !high) return std::nullopt;

  BeamDifference out;
  out.gain_difference_db = 10 * std::log10(a(0) / b(0));
  out.peak_direction_a_deg = PeakOf(a);
  out.peak_direction_b_deg = PeakOf(b);
  out.half_power_width_a_deg = Width(a, out.peak_direction_a_deg);
  out.half_power_width_b_deg = Width(b, out.peak_direction_b_deg);
  const auto leakage = [&](double x) { return (a(x) - b(x)) / (a(x) + b(x)); };
  out.leakage_on_axis = leakage(0);
  out.sum_beam_low_deg = *low;
  out.sum_beam_high_deg = *high;
  for (double x = *low; x <= *high; x += kBeamStepDeg) {
    out.largest_leakage_in_beam = std::max(out.largest_leakage_in_beam, std::abs(leakage(x)));
  }
  // The stepping loop can stop short of high, so both ends of the window are taken in explicitly.
  out.largest_leakage_in_beam = std::max({out.largest_leakage_in_beam, std::abs(leakage(*low)), std::abs(leakage(*high))});
  const auto integrated = [&](const DirectivityAt& p, const DirectivityAt& q) {
    const double difference = detail::Integrate([&](double x) { return p(x) - q(x); }, *low, *high, kIntegralPanels);
    const double total = detail::Integrate([&](double x) { return p(x) + q(x); }, *low, *high, kIntegralPanels);
    return difference / total;
  };
  out.integrated_leakage = integrated(a, b);
  // Step 4: each beam relative to its value on the axis.
  const double a0 = a(0);
  const double b0 = b(0);
  const DirectivityAt a_calibrated = [&](double x) { return a(x) / a0; };
  const DirectivityAt b_calibrated = [&](double x) { return b(x) / b0; };
  const auto calibrated_leakage = [&](double x) {
    return (a_calibrated(x) - b_calibrated(x)) / (a_calibrated(x) + b_calibrated(x));
  };
  for (double x = *low; x <= *high; x += kBeamStepDeg) {
    out.calibrated_largest_leakage_in_beam = std::max(out.calibrated_largest_leakage_in_beam, std::abs(calibrated_leakage(x)));
  }
  out.calibrated_largest_leakage_in_beam = std::max(
      {out.calibrated_largest_leakage_in_beam, std::abs(calibrated_leakage(*low)), std::abs(calibrated_leakage(*high))});
  out.calibrated_integrated_leakage = integrated(a_calibrated, b_calibrated);
  // The half-power widths are optional and not checked; any other non-finite figure, such as the
  // log of a zero on-axis ratio, drops the whole result.
  const bool finite = std::isfinite(out.gain_difference_db) && std::isfinite(out.peak_direction_a_deg) &&
                      std::isfinite(out.peak_direction_b_deg) && std::isfinite(out.leakage_on_axis) &&
                      std::isfinite(out.largest_leakage_in_beam) && std::isfinite(out.integrated_leakage) &&
                      std::isfinite(out.calibrated_largest_leakage_in_beam) &&
                      std::isfinite(out.calibrated_integrated_leakage);
  if (!finite) return std::nullopt;
  return out;
}

}  // namespace parcyl::design
