// The physical-optics currents of a parabolic trough lit by a line feed,
// and their far field (trough_po.h, steps 1–3 and 5, in either
// polarisation).
#pragma once

#include <complex>
#include <vector>

#include "parcyl/design/fullwave_sources.h"  // FieldPolarization
#include "po_feed_sampler.h"

namespace parcyl::design::detail {

struct PoReflector {
  double aperture_mm = 0;      // D
  double focal_length_mm = 0;  // F
  double wavelength_mm = 0;
  double feed_x_mm = 0;  // p_f
  double feed_y_mm = 0;
  double shadow_half_width_mm = 0;  // h, about y = feed_y_mm
  double shadow_plane_x_mm = 0;     // x_b
  FieldPolarization polarization = FieldPolarization::kEAlong;  // E along: TMz; across: TEz
};

class PoField {
 public:
  // The sampler must outlive the field.
  PoField(const PoReflector& reflector, const FeedSampler& feed);

  // F_tot(φ) = F_dir + F_scat − F_block, φ in radians (TMz: E_z's; TEz:
  // H_z's, trough_po.h's TEz steps).
  std::complex<double> Total(double phi) const { return Direct(phi) + Scattered(phi) - Blocked(phi); }
  std::complex<double> Direct(double phi) const;
  std::complex<double> Scattered(double phi) const;
  std::complex<double> Blocked(double phi) const;

  // Step 5's aperture integrals (TEz: step T5's A): ∫A dy, ∫|A| dy,
  // ∫|A|² dy, and ∫|A|·w dy for w = cos²(ψ/2) and cos⁴(ψ/2) of the focal
  // line.
  std::complex<double> field_integral() const { return field_integral_; }
  double amplitude_integral() const { return amplitude_integral_; }
  double power_integral() const { return power_integral_; }
  double normal_weighted() const { return normal_weighted_; }
  double axial_weighted() const { return axial_weighted_; }
  // The reaction integral ∫(cos θᵢ dl/dy)·F(ψ)²·e^{−2jkR}/R dy: the
  // reflector's field returning to the feed (trough_po.h, step 10 and T10;
  // the same integral in either polarisation).
  std::complex<double> reaction() const { return reaction_; }
  // The least distance from the feed to a node of the reflector (mm).
  double least_distance_mm() const { return least_distance_; }

 private:
  struct Node {
    double y;
    double weight;                  // the node's quadrature weight (mm)
    std::complex<double> aperture;  // A(y) of step 5 (T5)
    // TMz: weight·(−√(jk/2π))·A(y)·e^{−jkx}, F_scat's term but e^{jkρ̂·r};
    // TEz: weight·√(jk/2π)·A(y)·e^{−jkx}, its share with cos φ (step T3).
    std::complex<double> current;
    std::complex<double> current_sine;  // TEz: −u·current, the share with sin φ; TMz: 0
    std::complex<double> reaction;  // weight·(cos θᵢ dl/dy)·F(ψ)²·e^{−2jkR}/R
  };
  std::vector<Node> Nodes(double low, double high, int panels) const;
  // F_scat(φ): Σ current·e^{jkρ̂·r} over the reflector's nodes, or with
  // `kAcross` Σ (cos φ·current + sin φ·current_sine)·e^{jkρ̂·r}.
  template <bool kAcross>
  std::complex<double> Sum(double phi) const;

  PoReflector r_;
  const FeedSampler& feed_;
  double k_;
  int panels_ = 0;
  double panel_mm_ = 0;
  // Per panel p and node j (8 a panel, in the order of the offsets below):
  // the real and imaginary parts of the current's term at [8p + j], apart
  // so that the eight recurrences run side by side; the offsets from each
  // panel's centre.
  std::vector<double> current_re_;
  std::vector<double> current_im_;
  std::vector<double> sine_re_;  // TEz only: current_sine's, the same order
  std::vector<double> sine_im_;
  double offsets_[8] = {};
  std::vector<Node> shadow_;
  std::complex<double> field_integral_;
  double amplitude_integral_ = 0;
  double power_integral_ = 0;
  double normal_weighted_ = 0;
  double axial_weighted_ = 0;
  std::complex<double> reaction_;
  double least_distance_ = 0;
};

}  // namespace parcyl::design::detail
