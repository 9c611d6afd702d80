/*
 * Turns reflector inputs into design figures. The feed taper is solved and the inputs checked
 * first; a line aperture built from the feed's amplitude then gives the taper efficiency and the
 * profile-plane beam, while the width plane is taken as a uniform line. Each failure comes back as
 * an EstimateProblem instead of estimates: a rejected input, a stop, or a figure that is not
 * finite.
 */
#include "parcyl/design/estimates.h"

#include <cmath>
#include <numbers>

#include "parcyl/design/input_ranges.h"

namespace parcyl::design {
namespace {

// The feed taper, or the first problem of the inputs.
std::variant<FeedTaper, EstimateProblem> CheckedFeedTaper(const EstimateInputs& inputs) {
  // The feed solver's own problem wins; the size checks below run only on a solved taper, in
  // order: width too narrow, aperture too many wavelengths, width too many wavelengths. The first
  // one that fails is returned.
  auto solved = SolveFeedTaper(inputs);
  if (std::holds_alternative<EstimateProblem>(solved)) return solved;
  const double wavelength = WavelengthMm(inputs.frequency_mhz);
  if (inputs.width_mm < kMinWidthInWavelengths * wavelength) {
    return EstimateProblem{EstimateProblemKind::kOutOfRange, ReflectorInput::kWidth, {}, {},
                           kMinWidthInWavelengths * wavelength};
  }
  if (inputs.aperture_mm / wavelength > kLargestSizeInWavelengths) {
    return EstimateProblem{EstimateProblemKind::kTooManyWavelengths, ReflectorInput::kAperture, {}, {}, {}};
  }
  if (inputs.width_mm / wavelength > kLargestSizeInWavelengths) {
    return EstimateProblem{EstimateProblemKind::kTooManyWavelengths, ReflectorInput::kWidth, {}, {}, {}};
  }
  return solved;
}

LineAperture ApertureOf(const EstimateInputs& inputs, const FeedTaper& feed) {
  return LineAperture(inputs.aperture_mm, WavelengthMm(inputs.frequency_mhz),
                      [&inputs, &feed](double y) {
                        return ApertureAmplitude(y, inputs.focal_length_mm, feed.feed_exponent);
                      });
}

// An absent figure counts as finite, so a beam with no sidelobe or no half-power width passes.
bool Finite(const std::optional<double>& value) { return !value || std::isfinite(*value); }

bool AllFinite(const DesignEstimates& e) {
  bool finite = std::isfinite(e.wavelength_mm) && std::isfinite(e.feed.rim_angle_deg) &&
                std::isfinite(e.feed.space_taper_db) && std::isfinite(e.feed.feed_exponent) &&
                std::isfinite(e.taper_efficiency) && std::isfinite(e.spillover_efficiency) &&
                std::isfinite(e.aperture_efficiency) && std::isfinite(e.gain) && std::isfinite(e.gain_dbi) &&
                std::isfinite(e.tolerance.mesh_opening_mm);
  for (const PlaneBeam* beam : {&e.profile_plane, &e.width_plane}) {
    finite = finite && Finite(beam->half_power_width_deg) && Finite(beam->first_sidelobe_db);
  }
  for (const auto& allowed : e.tolerance.allowed) finite = finite && std::isfinite(allowed.rms_error_mm);
  return finite;
}

}  // namespace

std::variant<LineAperture, EstimateProblem> ProfilePlaneAperture(const EstimateInputs& inputs) {
  const auto feed = CheckedFeedTaper(inputs);
  if (const auto* problem = std::get_if<EstimateProblem>(&feed)) return *problem;
  return ApertureOf(inputs, std::get<FeedTaper>(feed));
}

std::variant<DesignEstimates, EstimateProblem> EstimateDesign(const EstimateInputs& inputs, std::stop_token stop) {
  const auto solved = CheckedFeedTaper(inputs);
  if (const auto* problem = std::get_if<EstimateProblem>(&solved)) return *problem;

  DesignEstimates e;
  e.feed = std::get<FeedTaper>(solved);
  e.wavelength_mm = WavelengthMm(inputs.frequency_mhz);
  const LineAperture aperture = ApertureOf(inputs, e.feed);
  e.taper_efficiency = aperture.TaperEfficiency();
  e.spillover_efficiency = SpilloverEfficiency(e.feed.feed_exponent, e.feed.rim_angle_deg);
  e.aperture_efficiency = e.taper_efficiency * e.spillover_efficiency;
  // Gain is 4π·A·W·η/λ². For example, 1000 mm by 2000 mm at λ = 100 mm with η = 0.5 gives 4π·100 ≈
  // 1257, about 31.0 dBi.
  e.gain = 4 * std::numbers::pi * inputs.aperture_mm * inputs.width_mm * e.aperture_efficiency /
           (e.wavelength_mm * e.wavelength_mm);
  e.gain_dbi = 10 * std::log10(e.gain);
  e.profile_plane = BeamOf(aperture, stop);
  // Only the profile-plane search takes the stop token, so this is the one place a stop is seen; a
  // stop requested after it is not reported.
  if (stop.stop_requested()) return EstimateProblem{EstimateProblemKind::kStopped, {}, {}, {}, {}};
  e.width_plane = UniformLineBeam(inputs.width_mm, e.wavelength_mm);
  e.tolerance = SurfaceToleranceFor(e.wavelength_mm);
  // Catches figures that came out infinite or NaN, such as the decibel gain of a zero gain, rather
  // than returning them.
  if (!AllFinite(e)) return EstimateProblem{EstimateProblemKind::kNotComputable, {}, {}, {}, {}};
  return e;
}

}  // namespace parcyl::design
