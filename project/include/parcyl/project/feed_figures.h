// Every figure of a design's feed, from its settings: the one composition
// of the feed's models (line_feed.h), physical optics (trough_po.h) and the
// feed's construction (feed_construction.h) that the workshop and
// parcyl-calc share.
//
// 1. The feed for the chosen reflector (feed_choice.h).
// 2. Its pattern, solved where it needs a solve (SolveFeedPattern).
// 3. Physical optics of the trough with it, the struts of the settings
//    (n at each station, from the rims or the vertex), the feed on the
//    focal line (SolveTroughPo), and the gain against F/D from 0.2 to 1.0
//    (GainAgainstFocalRatio).
// 4. For a feed with conductors (line, dipole-screen, corner): its phase
//    centre over the rim angle (PhaseCentreMm, the sector kept within its
//    range) and how to build it (BuildFeed). cos-q and measured are
//    patterns: none.
//
// Worked example: the 1420 MHz trough of 1 m × 2 m at F/D 0.35 with the
// default dipole-screen gives 24.70 dBi (trough_po.h), the best F/D 0.30,
// and 18 dipoles 111.1 mm apart with the strip 381.9 mm above the vertex.
#pragma once

#include <optional>
#include <stop_token>
#include <variant>

#include "parcyl/design/feed_construction.h"
#include "parcyl/design/trough_po.h"
#include "parcyl/project/design_inputs.h"
#include "parcyl/project/feed_choice.h"

namespace parcyl::project {

struct FeedFigures {
  design::LineFeed feed;
  design::FeedPattern pattern;  // solved, at the design's frequency
  design::TroughPo po;
  design::FocalRatioCurve curve;
  std::optional<double> phase_centre_mm;  // behind the dipoles, over the rim angle
  std::optional<design::FeedConstruction> construction;
};

// Why there are no figures: the feed's settings (feed_choice.h), its
// solve, physical optics or the construction refused, or a stop.
struct FeedFiguresStopped {};
using FeedFiguresProblem = std::variant<design::EstimateProblem, design::FeedProblem, design::TroughPoProblem,
                                        design::FeedBuildProblem, FeedFiguresStopped>;

// The sector of the phase centre's fit: the rim angle 2·atan(D/4F), kept
// within kMinPhaseCentreSectorDeg..kMaxPhaseCentreSectorDeg (a rim behind
// the feed is fitted over the front 90°).
double PhaseCentreSectorDeg(const design::ReflectorInputs& reflector);

// The struts of the settings as physical optics takes them.
design::Struts StrutsOf(const StrutSettings& struts);

// Physical optics' inputs of the design: its chosen reflector and struts,
// the feed on the focal line (step 3).
design::TroughPoInputs PoInputsOf(const DesignInputs& inputs);

std::variant<FeedFigures, FeedFiguresProblem> ComputeFeedFigures(const DesignInputs& inputs,
                                                                 std::stop_token stop = {});

// Where the feed belongs on a built reflector: the design's feed, mounted
// as the design places it (its focal line F above the vertex), on a
// trough of the same D and W whose fitted focal length is `built_focal_mm`.
// The feed stands F − F_built from the built focal line along the axis
// (trough_po.h, step 7); the result is the gain it loses there against
// the same feed moved onto the built focal line, in dB (0 when the two F
// agree). Refused as physical optics refuses: beyond ±F_built/2, or a feed
// that would reach the built reflector.
//
//   1420 MHz, 1 m × 2 m, F = 350 mm, the default dipole-screen: built
//   F = 370 mm (the feed 20 mm = 0.09 λ too low) 0.34 dB, 360 mm 0.09 dB,
//   340 mm 0.14 dB, 330 mm 0.47 dB, 390 mm 0.93 dB.
std::variant<double, FeedFiguresProblem> DefocusLossDb(const DesignInputs& inputs, double built_focal_mm,
                                                       std::stop_token stop = {});

}  // namespace parcyl::project
