// The feed a design's settings describe, for its chosen reflector: the one
// place where FeedSettings (design_inputs.h) become a design::LineFeed
// (line_feed.h), for the workshop and for parcyl-calc alike.
//
// 1. The sizes left unset take the defaults for the reflector's λ
//    (DefaultScreenFeed, DefaultCornerFeed, DefaultSlotFeed; input_ranges.h),
//    and every feed but the slot (always across) takes the settings'
//    polarisation (a crossed feed its first row's, E along).
// 2. `cos-q` takes q from the edge taper and the rim angle of the chosen
//    reflector (SolveFeedTaper, illumination.h): a taper within the space
//    taper, or a rim at or behind the feed, is its problem.
// 3. The feed is checked against its ranges at f (CheckLineFeed).
//
// Worked example: a new design's screen at 1420 MHz (λ = 211.27 mm):
//   FeedSettings settings;  settings.model = FeedModel::kDipoleScreen;
//   LineFeedFor(settings, {1000, 2000, 1420, 350, 178.6})
//     -> ScreenFeed{52.82, 105.63}: s = λ/4, b = λ/2.
#pragma once

#include <variant>

#include "parcyl/design/illumination.h"
#include "parcyl/design/line_feed.h"
#include "parcyl/project/design_inputs.h"

namespace parcyl::project {

// Why the settings give no feed for this reflector: the taper's problem
// (cos-q) or a size out of its range (the others).
using FeedChoiceProblem = std::variant<design::EstimateProblem, design::FeedProblem>;

std::variant<design::LineFeed, FeedChoiceProblem> LineFeedFor(const FeedSettings& settings,
                                                              const design::ReflectorInputs& reflector);

// The feed the full-wave model of the trough solves (trough_fullwave.h: a
// dipole-screen alone) for these settings at the wavelength `lambda_mm`:
// the settings' screen sizes, λ/4 and λ/2 where unset, and the field of
// their one row (a crossed feed's first, E along). The window and
// parcyl-calc solve the same.
//   FullWaveFeedFor(settings with "across", 211.27) -> ScreenFeed{52.82, 105.63, kEAcross}
design::ScreenFeed FullWaveFeedFor(const FeedSettings& settings, double lambda_mm);

}  // namespace parcyl::project
