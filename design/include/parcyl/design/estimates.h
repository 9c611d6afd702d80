// Every design estimate for one reflector: the entry point of the
// workshop window and of `parcyl-calc design` / `pattern`.
//
// From EstimateInputs (illumination.h: D, W, f, the run's F and the edge
// taper T) it gives, with λ = 300000 / f mm:
//   feed                   ψ₀, the space taper S and the feed exponent q;
//   taper_efficiency       η_t = (∫A dy)² / (D·∫A² dy) over −D/2..D/2,
//                          A(y) = cos^q ψ · cos(ψ/2);
//   spillover_efficiency   η_s (illumination.h);
//   aperture_efficiency    η = η_t·η_s;
//   gain, gain_dbi         G = 4π·D·W·η / λ², and 10·lg G in dBi;
//   profile_plane          −3 dB width and first sidelobe of the aperture
//                          field's pattern (pattern.h);
//   width_plane            the same for the uniform line of length W;
//   tolerance              Ruze's allowed RMS errors and the mesh opening
//                          (tolerance.h).
//
// The gain is an upper bound: the model is scalar aperture-field physical
// optics with no obliquity factor, and the blockage by the feed and its
// supports, ohmic and mismatch losses, the feed's cross-polarisation and
// surface errors are not in it (the last is Ruze's loss, apart).
//
// Worked example: D = 1000 mm, W = 2000 mm, f = 1296 MHz, F = 363.64 mm,
// T = 10 dB:
//   const auto result = EstimateDesign({1000, 2000, 1296, 4000.0 / 11, 10});
//   if (const auto* e = std::get_if<DesignEstimates>(&result)) {
//     e->gain_dbi;                              // 26.24
//     e->profile_plane.half_power_width_deg;    // 13.87 (std::optional)
//   } else {
//     std::get<EstimateProblem>(result).kind;   // say it in words
//   }
// gives
//   λ = 231.48 mm, ψ₀ = 69.02°, q = 0.9326,
//   η_t = 0.9180, η_s = 0.9763, η = 0.8963,
//   G = 420.4, 26.24 dBi;
//   profile plane 13.87° wide, first sidelobe −21.75 dB;
//   width plane 5.877° wide, first sidelobe −13.26 dB;
//   ε for 1 dB 8.84 mm, mesh openings up to 23.1 mm.
// (Checked against an independent 30-digit integration.)
#pragma once

#include <stop_token>
#include <variant>

#include "parcyl/design/illumination.h"
#include "parcyl/design/line_aperture.h"
#include "parcyl/design/pattern.h"
#include "parcyl/design/tolerance.h"

namespace parcyl::design {

// The largest D or W, in wavelengths, that EstimateDesign and
// ProfilePlaneAperture take: the search of a pattern grows as the square of
// its size (some 3 s at this limit), and a beam of 0.005° is far past what
// the model or a workshop can hold.
inline constexpr double kLargestSizeInWavelengths = 10000;

struct DesignEstimates {
  double wavelength_mm = 0;
  FeedTaper feed;
  double taper_efficiency = 0;
  double spillover_efficiency = 0;
  double aperture_efficiency = 0;
  double gain = 0;
  double gain_dbi = 0;
  PlaneBeam profile_plane;
  PlaneBeam width_plane;
  SurfaceTolerance tolerance{};
};

// With a stop token, a request to stop ends the search of the patterns
// within one grid step of a few hundred field evaluations (microseconds at
// small sizes, some milliseconds at kLargestSizeInWavelengths) and gives
// kStopped.
std::variant<DesignEstimates, EstimateProblem> EstimateDesign(const EstimateInputs& inputs,
                                                              std::stop_token stop = {});

// The profile-plane aperture of the inputs, for the pattern plot:
//   PowerDb(aperture, θ) for θ from −90° to 90°.
std::variant<LineAperture, EstimateProblem> ProfilePlaneAperture(const EstimateInputs& inputs);

}  // namespace parcyl::design
