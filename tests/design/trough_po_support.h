// What the tests of physical optics (trough_po.h) share: the feed solved or
// the trough's figures taken (a failure named), an independent quadrature,
// and a measured feed that lights the aperture uniformly.
#pragma once

#include <gtest/gtest.h>

#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <cmath>
#include <numbers>
#include <utility>
#include <variant>

#include "parcyl/design/line_feed.h"
#include "parcyl/design/trough_po.h"

namespace parcyl::design::test {

// ∫ₐᵇ f by adaptive 61-point Gauss–Kronrod (Boost.Math), to 1e-12.
template <typename F>
double Quad(F f, double a, double b) {
  return boost::math::quadrature::gauss_kronrod<double, 61>::integrate(f, a, b, 15, 1e-12);
}

inline FeedPattern Solved(const LineFeed& feed, double frequency_mhz) {
  auto solved = SolveFeedPattern(feed, frequency_mhz, 1, {});
  if (const auto* problem = std::get_if<FeedProblem>(&solved)) {
    ADD_FAILURE() << "feed problem " << static_cast<int>(problem->kind);
    return {};
  }
  return std::move(std::get<FeedPattern>(solved));
}

inline TroughPo Po(const TroughPoInputs& in, const FeedPattern& feed) {
  auto solved = SolveTroughPo(in, feed);
  if (const auto* problem = std::get_if<TroughPoProblem>(&solved)) {
    ADD_FAILURE() << "problem kind " << static_cast<int>(problem->kind) << " input "
                  << static_cast<int>(problem->input);
    return {};
  }
  return std::move(std::get<TroughPo>(solved));
}

inline TroughPoInputs Trough(double d, double w, double f) {
  TroughPoInputs in;
  in.aperture_mm = d;
  in.width_mm = w;
  in.focal_length_mm = f;
  return in;
}

// ψ of the rims from the focal line.
inline double RimAngle(double d, double f) { return 2 * std::atan(d / (4 * f)); }

// A measured feed that lights the aperture uniformly out to the rim angle
// ψ₀: F = 1/cos(ψ/2) (the space taper undone), rows every 0.05°, nothing
// beyond ψ₀ (no spillover, no back radiation).
inline FeedPattern UniformApertureFeed(double rim_rad, double frequency_mhz,
                                       FieldPolarization polarization = FieldPolarization::kEAlong) {
  MeasuredFeed table;
  table.polarization = polarization;
  const double rim_deg = rim_rad * 180 / std::numbers::pi;
  const int rows = static_cast<int>(std::ceil(2 * rim_deg / 0.05));
  for (int i = 0; i <= rows; ++i) {
    const double psi = -rim_deg + 2 * rim_deg * i / rows;
    table.rows.push_back({psi, -20 * std::log10(std::cos(psi * std::numbers::pi / 360)), 0});
  }
  return Solved(table, frequency_mhz);
}

}  // namespace parcyl::design::test
