// The estimates of a design with its feed: the one composition behind the
// workshop's figures and `parcyl-calc design` / `pattern`.
//
// 1. The feed's figures (feed_figures.h): its pattern, physical optics of
//    the trough with it and the struts, the gain against F/D, and for a
//    feed with conductors its phase centre and construction.
// 2. The figures the tables give:
//    - cos-q keeps the aperture model of estimates.h (the reference:
//      today's efficiencies, gain and beams), with the struts' loss taken
//      off its gain and efficiency. Physical optics of the same feed gives
//      the same gain to 1e-6 dB (trough_po.h), so what it adds agrees:
//      the back lobe, the best F/D and Ruze's tolerances.
//    - every other feed: physical optics (trough_po.h): its efficiencies,
//      its gain with the feed's shadow and the struts, the profile plane's
//      beam at its peak.
//    - the width plane, for all: the uniform line of length W
//      (pattern.h), since the feed is uniform along the focal line.
// 3. Ruze's tolerances for deviations normal to the surface and along the
//    axis (tolerance.h, ⟨w⟩ of the aperture field), and the mesh opening
//    (λ/10).
//
// Worked example: the 1420 MHz trough of 1 m × 2 m at F/D 0.35,
//   cos-q with T = 10 dB      27.0 dBi, no blockage, best F/D 0.38;
//   dipole-screen (defaults)  24.7 dBi: spillover 0.817, taper 0.968,
//                             phase 0.985, the strip's shadow 1.27 dB;
//                             best F/D 0.30 (25.8 dBi).
#pragma once

#include <optional>
#include <stop_token>
#include <variant>

#include "parcyl/design/estimates.h"
#include "parcyl/project/feed_figures.h"

namespace parcyl::project {

struct FeedEstimates {
  FeedModel model = FeedModel::kCosQ;
  double wavelength_mm = 0;
  std::optional<design::FeedTaper> taper;  // cos-q: ψ₀, the space taper S and q
  double taper_efficiency = 0;
  double spillover_efficiency = 0;
  double phase_efficiency = 1;
  double aperture_efficiency = 0;  // with the blockage
  double blockage_loss_db = 0;     // the feed's shadow and the struts
  double gain_dbi = 0;             // with the blockage
  design::PlaneBeam profile_plane;
  design::PlaneBeam width_plane;
  double back_lobe_db = 0;  // the largest level behind the aperture plane, against the peak
  design::WeightedTolerance normal_tolerance;
  design::WeightedTolerance axial_tolerance;
  double mesh_opening_mm = 0;
  FeedFigures feed;  // the pattern over the circle, the F/D curve, the construction
};

std::variant<FeedEstimates, FeedFiguresProblem> EstimateWithFeed(const DesignInputs& inputs,
                                                                  std::stop_token stop = {});

}  // namespace parcyl::project
