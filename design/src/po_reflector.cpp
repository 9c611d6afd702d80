#include "po_reflector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gauss_legendre.h"

namespace parcyl::design::detail {
namespace {

using Complex = std::complex<double>;
constexpr double kPi = std::numbers::pi;
// The recurrence of e^{jkρ̂·r} along the panels is refreshed from sin and
// cos every this many panels: its rounding grows as the square of the run
// (256² units in the last place: 1e-11).
constexpr int kRecurrenceRun = 256;
constexpr int kNodesPerPanel = 8;

}  // namespace

std::vector<PoField::Node> PoField::Nodes(double low, double high, int panels) const {
  const GaussLegendreRule& rule = EightPointRule();
  const double f = r_.focal_length_mm;
  const bool across = r_.polarization == FieldPolarization::kEAcross;
  // −√(jk/2π) in TMz (step 3), +√(jk/2π) in TEz (step T3).
  const Complex factor = (across ? 1.0 : -1.0) * std::sqrt(k_ / (2 * kPi)) * std::polar(1.0, kPi / 4);
  const double width = (high - low) / panels;
  std::vector<Node> nodes;
  nodes.reserve(static_cast<std::size_t>(panels) * kNodesPerPanel);
  for (int p = 0; p < panels; ++p) {
    const double centre = low + (p + 0.5) * width;
    for (int j = 0; j < kNodesPerPanel; ++j) {
      const std::size_t i = static_cast<std::size_t>(j % 4);
      const double y = centre + (j < 4 ? -1 : 1) * width / 2 * rule.node[i];
      const double weight = rule.weight[i] * width / 2;
      const double x = y * y / (4 * f);
      const double dx = x - r_.feed_x_mm;
      const double dy = y - r_.feed_y_mm;
      const double distance = std::hypot(dx, dy);
      const double sx = dx / distance;
      const double sy = dy / distance;
      // cos θᵢ·dl/dy = −ŝ_x + ŝ_y·y/2F; the unlit side carries nothing.
      const double lit = std::max(0.0, -sx + sy * y / (2 * f));
      // The obliquity in A: TMz cos θᵢ·dl/dy; TEz (ρ̂·n̂)·dl/dy at φ = 0,
      // which is 1 (its angle-dependent part is in the two currents).
      const double oblique = across ? (lit > 0 ? 1.0 : 0.0) : lit;
      const Complex pattern = feed_.At(std::atan2(sy, -sx));
      const Complex path = std::polar(1.0, -k_ * distance);  // e^{−jkR}
      const Complex radiated = oblique * pattern / std::sqrt(distance) * path;
      const Complex current = weight * factor * radiated;
      nodes.push_back({y, weight, radiated * std::polar(1.0, k_ * x), current,
                       across ? -y / (2 * f) * current : Complex{},
                       weight * lit * pattern * pattern * path * path / distance});
    }
  }
  return nodes;
}

PoField::PoField(const PoReflector& reflector, const FeedSampler& feed)
    : r_(reflector), feed_(feed), k_(2 * kPi / reflector.wavelength_mm) {
  const double half = r_.aperture_mm / 2;
  const double u0 = half / (2 * r_.focal_length_mm);
  // The phase −kR + kρ̂·r turns at most at 2k·√(1 + u₀²) per mm of y
  // (backwards, φ near 180°; far less towards the beam): at most two
  // cycles (4π) a panel, which 8 nodes integrate to 4e-6 of the panel's
  // share (one cycle: 9e-11).
  panels_ = std::max(4, static_cast<int>(std::ceil(r_.aperture_mm * std::sqrt(1 + u0 * u0) / r_.wavelength_mm)));
  panel_mm_ = r_.aperture_mm / panels_;
  const GaussLegendreRule& rule = EightPointRule();
  for (int j = 0; j < kNodesPerPanel; ++j) offsets_[j] = (j < 4 ? -1 : 1) * panel_mm_ / 2 * rule.node[static_cast<std::size_t>(j % 4)];

  const std::vector<Node> nodes = Nodes(-half, half, panels_);
  const bool across = r_.polarization == FieldPolarization::kEAcross;
  current_re_.reserve(nodes.size());
  current_im_.reserve(nodes.size());
  if (across) {
    sine_re_.reserve(nodes.size());
    sine_im_.reserve(nodes.size());
  }
  least_distance_ = std::hypot(half * half / (4 * r_.focal_length_mm) - r_.feed_x_mm, half - std::abs(r_.feed_y_mm));
  for (const Node& n : nodes) {
    current_re_.push_back(n.current.real());
    current_im_.push_back(n.current.imag());
    if (across) {
      sine_re_.push_back(n.current_sine.real());
      sine_im_.push_back(n.current_sine.imag());
    }
    const double magnitude = n.weight * std::abs(n.aperture);
    const double cos_half_squared = 1 / (1 + n.y * n.y / (4 * r_.focal_length_mm * r_.focal_length_mm));
    field_integral_ += n.weight * n.aperture;
    reaction_ += n.reaction;
    amplitude_integral_ += magnitude;
    power_integral_ += n.weight * std::norm(n.aperture);
    normal_weighted_ += magnitude * cos_half_squared;
    axial_weighted_ += magnitude * cos_half_squared * cos_half_squared;
    const double x = n.y * n.y / (4 * r_.focal_length_mm);
    least_distance_ = std::min(least_distance_, std::hypot(x - r_.feed_x_mm, n.y - r_.feed_y_mm));
  }

  const double low = std::max(-half, r_.feed_y_mm - r_.shadow_half_width_mm);
  const double high = std::min(half, r_.feed_y_mm + r_.shadow_half_width_mm);
  if (high > low) {
    // e^{jky·sin φ} turns by at most π over λ/2.
    const int panels = std::max(1, static_cast<int>(std::ceil((high - low) / (r_.wavelength_mm / 2))));
    shadow_ = Nodes(low, high, panels);
    // The blocked term: the forward field's, at φ = 0, e^{jkx} put back
    // (in TEz `current` alone is that field: (ρ̂·n̂)·dl/dy is 1 at φ = 0).
    for (Node& n : shadow_) n.current *= std::polar(1.0, k_ * n.y * n.y / (4 * r_.focal_length_mm));
  }
}

Complex PoField::Direct(double phi) const {
  return feed_.At(kPi - phi) * std::polar(1.0, k_ * (r_.feed_x_mm * std::cos(phi) + r_.feed_y_mm * std::sin(phi)));
}

template <bool kAcross>
Complex PoField::Sum(double phi) const {
  const double c = k_ * std::cos(phi) / (4 * r_.focal_length_mm);  // θ = c·y² + s·y
  const double s = k_ * std::sin(phi);
  const double d = panel_mm_;
  const double first_centre = -r_.aperture_mm / 2 + d / 2;
  const double second = 2 * c * d * d;  // θ(p + 1) − 2θ(p) + θ(p − 1)
  const double rr_re = std::cos(second);
  const double rr_im = std::sin(second);
  // TEz: each node's term is cos φ·current + sin φ·current_sine.
  const double cos_phi = std::cos(phi);
  const double sin_phi = std::sin(phi);
  double sum_re[kNodesPerPanel] = {};
  double sum_im[kNodesPerPanel] = {};
  double z_re[kNodesPerPanel], z_im[kNodesPerPanel], r_re[kNodesPerPanel], r_im[kNodesPerPanel];

  for (int start = 0; start < panels_; start += kRecurrenceRun) {
    for (int j = 0; j < kNodesPerPanel; ++j) {
      const double y = first_centre + start * d + offsets_[j];
      const double theta = (c * y + s) * y;
      const double step = c * (2 * y * d + d * d) + s * d;  // θ(p + 1) − θ(p)
      z_re[j] = std::cos(theta), z_im[j] = std::sin(theta);
      r_re[j] = std::cos(step), r_im[j] = std::sin(step);
    }
    const int end = std::min(panels_, start + kRecurrenceRun);
    for (int p = start; p < end; ++p) {
      const double* w_re = current_re_.data() + static_cast<std::ptrdiff_t>(p) * kNodesPerPanel;
      const double* w_im = current_im_.data() + static_cast<std::ptrdiff_t>(p) * kNodesPerPanel;
      // Three passes of eight lanes each (four in TEz), so that each
      // vectorises.
      if constexpr (kAcross) {
        const double* v_re = sine_re_.data() + static_cast<std::ptrdiff_t>(p) * kNodesPerPanel;
        const double* v_im = sine_im_.data() + static_cast<std::ptrdiff_t>(p) * kNodesPerPanel;
        double t_re[kNodesPerPanel], t_im[kNodesPerPanel];
        for (int j = 0; j < kNodesPerPanel; ++j) {
          t_re[j] = cos_phi * w_re[j] + sin_phi * v_re[j];
          t_im[j] = cos_phi * w_im[j] + sin_phi * v_im[j];
        }
        for (int j = 0; j < kNodesPerPanel; ++j) {
          sum_re[j] += t_re[j] * z_re[j] - t_im[j] * z_im[j];
          sum_im[j] += t_re[j] * z_im[j] + t_im[j] * z_re[j];
        }
      } else {
        for (int j = 0; j < kNodesPerPanel; ++j) {
          sum_re[j] += w_re[j] * z_re[j] - w_im[j] * z_im[j];
          sum_im[j] += w_re[j] * z_im[j] + w_im[j] * z_re[j];
        }
      }
      for (int j = 0; j < kNodesPerPanel; ++j) {
        const double zr = z_re[j] * r_re[j] - z_im[j] * r_im[j];
        z_im[j] = z_re[j] * r_im[j] + z_im[j] * r_re[j];
        z_re[j] = zr;
      }
      for (int j = 0; j < kNodesPerPanel; ++j) {
        const double rr = r_re[j] * rr_re - r_im[j] * rr_im;
        r_im[j] = r_re[j] * rr_im + r_im[j] * rr_re;
        r_re[j] = rr;
      }
    }
  }
  Complex total = 0;
  for (int j = 0; j < kNodesPerPanel; ++j) total += Complex(sum_re[j], sum_im[j]);
  return total;
}

Complex PoField::Scattered(double phi) const {
  // TEz (step T3): the obliquity (ρ̂·n̂)·dl/dy = cos φ − u·sin φ, each
  // node's term cos φ·current + sin φ·current_sine.
  return r_.polarization == FieldPolarization::kEAlong ? Sum<false>(phi) : Sum<true>(phi);
}

Complex PoField::Blocked(double phi) const {
  if (shadow_.empty()) return 0;
  const double s = k_ * std::sin(phi);
  Complex sum = 0;
  for (const Node& n : shadow_) sum += n.current * std::polar(1.0, s * n.y);
  const double cos_phi = std::cos(phi);
  return sum * ((1 + cos_phi) / 2) * std::polar(1.0, k_ * r_.shadow_plane_x_mm * (cos_phi - 1));
}

}  // namespace parcyl::design::detail
