/*
 * Combines the solved feed figures with aperture figures into one set of estimates. It first runs
 * ComputeFeedFigures and passes on any problem it reports. For the cos-q model, efficiencies and
 * gain come from the closed-form EstimateDesign on the chosen reflector, with only the strut loss
 * taken from the physical-optics result. Every other model takes them directly from that result.
 * The width-plane beam, back lobe and tolerances always come from the shared figures.
 */
#include "parcyl/project/feed_estimates.h"

#include <cmath>
#include <utility>

#include "parcyl/design/pattern.h"
#include "parcyl/design/tolerance.h"

namespace parcyl::project {

std::variant<FeedEstimates, FeedFiguresProblem> EstimateWithFeed(const DesignInputs& inputs, std::stop_token stop) {
  // 1.
  auto computed = ComputeFeedFigures(inputs, stop);
  if (auto* problem = std::get_if<FeedFiguresProblem>(&computed)) return std::move(*problem);
  FeedEstimates e;
  e.model = inputs.feed.model;
  e.feed = std::get<FeedFigures>(std::move(computed));
  const design::TroughPo& po = e.feed.po;
  e.wavelength_mm = po.wavelength_mm;
  // 2.
  if (inputs.feed.model == FeedModel::kCosQ) {
    const design::ReflectorInputs reflector = ChosenReflector(inputs);
    auto aperture = design::EstimateDesign({reflector.aperture_mm, reflector.width_mm, reflector.frequency_mhz,
                                            reflector.focal_length_mm, inputs.feed.edge_taper_db},
                                           stop);
    // Checked before the result is read, so a cancelled estimate returns as stopped even if it
    // produced a value.
    if (stop.stop_requested()) return FeedFiguresStopped{};
    if (auto* problem = std::get_if<design::EstimateProblem>(&aperture)) return *problem;
    const auto& a = std::get<design::DesignEstimates>(aperture);
    // Converts the strut loss from dB to a power ratio; e.g. 0.5 dB gives 10^−0.05 ≈ 0.891.
    const double struts = std::pow(10.0, -po.strut_loss_db / 10);  // (1 − a)²
    e.taper = a.feed;
    e.taper_efficiency = a.taper_efficiency;
    e.spillover_efficiency = a.spillover_efficiency;
    e.aperture_efficiency = a.aperture_efficiency * struts;
    e.blockage_loss_db = po.strut_loss_db;
    e.gain_dbi = a.gain_dbi - po.strut_loss_db;
    e.profile_plane = a.profile_plane;
  } else {
    e.taper_efficiency = po.taper_efficiency;
    e.spillover_efficiency = po.spillover_efficiency;
    e.phase_efficiency = po.phase_efficiency;
    e.aperture_efficiency = po.aperture_efficiency;
    // Here the feed's own shadow adds to the strut loss; the cos-q branch counts only the struts.
    e.blockage_loss_db = po.feed_shadow_loss_db + po.strut_loss_db;
    e.gain_dbi = po.gain_dbi;
    e.profile_plane = {po.half_power_width_deg, po.first_sidelobe_db};
  }
  // Uses the run's width, which ChosenReflector leaves unchanged.
  e.width_plane = design::UniformLineBeam(inputs.run.width_mm, e.wavelength_mm);
  e.back_lobe_db = po.largest_behind_db;
  // 3.
  e.normal_tolerance = po.normal_tolerance;
  e.axial_tolerance = po.axial_tolerance;
  e.mesh_opening_mm = design::SurfaceToleranceFor(e.wavelength_mm).mesh_opening_mm;
  return e;
}

}  // namespace parcyl::project
