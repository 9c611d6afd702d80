// A crossed feed: two rows of dipoles sharing their centre, one along the
// focal line and one across it (line_feed.h), each with its own beam, as
// radio astronomers build for two polarisations. The one composition
// behind the workshop's estimates and parcyl-calc's `design` of a feed
// whose polarisation is "crossed" (design_inputs.h).
//
// 1. Each row alone: the design's feed with E along, then with E across
//    (EstimateWithFeed, feed_estimates.h); the rows are taken as
//    uncoupled, each with the other's conductors absent (crossed dipoles
//    of a real feed couple little: they are orthogonal at their centre).
// 2. Each beam sampled by physical optics (TroughPoLevelsDb) every
//    design::kBeamSampleStepDeg over ±90°, and the two compared
//    (beam_difference.h: the gain difference, the leakage of an
//    unpolarised source, before and after calibration on the axis).
//
// Only the dipole feeds can be crossed (CanBeCrossed): a pattern (cos-q,
// measured) says nothing of the other polarisation's, and the slot has
// E across alone.
//
// Limits: physical optics' (trough_po.h), and its errors differ between
// the polarisations: it leaves out the feed's and the rims' diffraction,
// which is not the same for E along and across. Against full wave
// (design/beam_difference.h) for the 1420 MHz trough, W = 2D, F/D 0.35,
// the default dipole-screen, the gain difference on the axis is
//     D = 4.7 λ   +1.14 dB, full wave +1.25
//     D = 10 λ    −0.41 dB, full wave −0.90
//     D = 20 λ    −0.30 dB, full wave −0.63
// so trust it to about 0.5 dB; for polarimetry, where a tenth of a dB
// matters, compare full wave's two solves (parcyl-calc design --solver
// full-wave --polarization crossed does).
//
// Worked example (parcyl-calc design --polarization crossed 1000 2000 1420,
// F/D 0.364): along 24.9 dBi, across 23.4 dBi, the difference +1.50 dB,
// the leakage m(0) = +0.171, and +0.161 over the sum beam's −3 dB points
// at ±5.49°.
#pragma once

#include <optional>
#include <stop_token>
#include <variant>

#include "parcyl/design/beam_difference.h"
#include "parcyl/project/feed_estimates.h"

namespace parcyl::project {

// line, dipole-screen and corner.
bool CanBeCrossed(FeedModel model);

// Whether the settings make a crossed feed: "crossed" on a feed that can
// be (any other reads it as its first row, E along: design_inputs.h).
bool IsCrossed(const FeedSettings& feed);

struct CrossedEstimates {
  FeedEstimates along;   // E along the focal line (TMz)
  FeedEstimates across;  // E across it (TEz)
  // None when the sum beam has no −3 dB point within ±90° of its peak.
  std::optional<design::BeamDifference> difference;
};

// Steps 1 and 2 for a design whose feed CanBeCrossed (its polarisation
// is set aside: each row takes its own); the first problem of either
// beam, or a stop.
std::variant<CrossedEstimates, FeedFiguresProblem> EstimateCrossed(const DesignInputs& inputs,
                                                                   std::stop_token stop = {});

}  // namespace parcyl::project
