// What the document derives from its inputs, each part as a value or the
// one problem type that says why there is none.
//
//   Part            computed                    from
//   kReflector      at once                     the run and the focal length
//   kProfile        in the background           + the profile step
//   kEstimates      in the background           + the feed's settings (every
//                                               estimate with the feed,
//                                               feed_estimates.h, both
//                                               planes' patterns and the
//                                               feed's cross-section)
//   kTemplate       in the background           + the rib settings
//   kFit            in the background           + the measured points
//   kFullWave       in the background, on a     the reflector (D, W, f, F)
//                   pool of its own             and the dipole-screen feed
//                                               of the settings
//                                               (FullWaveFeedFor,
//                                               feed_choice.h)
#pragma once

#include <QPointF>
#include <QList>
#include <optional>
#include <variant>
#include <vector>

#include "parcyl/design/beam_difference.h"
#include "parcyl/design/estimates.h"
#include "parcyl/design/geometry.h"
#include "parcyl/design/profile.h"
#include "parcyl/design/reflector_fit.h"
#include "parcyl/design/trough_fullwave.h"
#include "parcyl/drawing/feed_section.h"
#include "parcyl/drawing/rib_drawing.h"
#include "parcyl/drawing/template_pages.h"
#include "parcyl/project/feed_estimates.h"

namespace parcyl::project {

enum class Part { kReflector, kProfile, kEstimates, kTemplate, kFit, kFullWave };

// The memory ran out while a part was computed.
struct OutOfMemory {};
// No measured points yet: nothing to fit, and nothing wrong.
struct NoPoints {};

// The trough is larger than the window solves in full wave
// (kLargestWindowFullWaveInWavelengths, input_ranges.h): physical optics
// alone, which agrees with full wave there.
struct BeyondFullWave {
  double size_in_wavelengths = 0;   // D/λ
  double limit_in_wavelengths = 0;
};
// The builder stopped the full-wave solve; it runs again on request or on
// the next edit of the reflector.
struct FullWaveStopped {};

// The feed's problems (feed_figures.h) are its settings' (FeedProblem),
// physical optics' (TroughPoProblem) and its construction's
// (FeedBuildProblem); a stopped estimate is EstimateProblem's kStopped.
using Problem = std::variant<design::GeometryProblem, design::EstimateProblem, design::FitError,
                             design::FullWaveProblem, design::FeedProblem, design::TroughPoProblem,
                             design::FeedBuildProblem, OutOfMemory, NoPoints, BeyondFullWave, FullWaveStopped>;

template <typename T>
using Outcome = std::variant<T, Problem>;

struct Reflector {
  design::ReflectorInputs inputs;  // with the chosen F and its H
  design::ReflectorFigures figures;
};

// Every estimate with the design's feed (feed_estimates.h), and both
// planes' patterns in dB against their peak, never below
// design::kDecibelFloor:
//   profile_plane  cos-q: the aperture model (estimates.h), at
//                  kPatternAngles angles from −90° to 90° (0.05° apart),
//                  as its model has nothing behind the aperture plane;
//                  every other feed: physical optics over the whole circle
//                  (trough_po.h step 9's grid, fine about the beam and 1°
//                  apart elsewhere) from −180°, closed by a point at 180°
//                  that repeats −180°;
//   width_plane    the uniform line of W, at kPatternAngles angles from
//                  −90° to 90°;
//   section        the cross-section of the reflector with the feed as
//                  built (feed_section.h), for a feed that has a
//                  construction (line, dipole-screen, corner), with the
//                  struts of the settings at one station.
//   crossed        a crossed feed's second row, E across (crossed_feed.h):
//                  its estimates, its profile-plane pattern as
//                  profile_plane's, and the two beams compared; none for
//                  a feed of one row. A crossed feed's `figures`, planes
//                  and section are its first row's, E along.
inline constexpr int kPatternAngles = 3601;
struct CrossedRow {
  FeedEstimates across;
  QList<QPointF> profile_plane;
  std::optional<design::BeamDifference> difference;  // none: no −3 dB points within ±90°
};
struct Estimates {
  FeedEstimates figures;
  QList<QPointF> profile_plane;
  QList<QPointF> width_plane;
  std::optional<drawing::FeedSection> section;
  std::optional<CrossedRow> crossed;
};

// The fit, and its deviations ordered by position for a plot (the sort of
// 10^6 points is no work for the interface thread).
struct FittedPoints {
  design::ReflectorFit fit;
  QList<double> positions;
  QList<double> deviations;
  // The gain lost with the feed where the design puts it, against the
  // fitted focal line (DefocusLossDb, feed_figures.h); none when physical
  // optics refuses the built reflector with this feed.
  std::optional<double> defocus_loss_db;
};

// The full-wave solution of the trough and its feed, and its profile-plane
// pattern over −180° to 180° in dB against its peak, never below
// design::kDecibelFloor, on the solver's own even grid (180° repeats −180°
// as the last point, so that a plot closes).
struct FullWaveFigures {
  design::FullWaveResult result;
  design::ScreenFeed feed;
  double size_in_wavelengths = 0;  // D/λ
  QList<QPointF> pattern;
};

struct TemplateLayout {
  drawing::RibDrawing drawing;
  std::variant<drawing::TemplatePlan, drawing::TooManyPages> plan;
};

}  // namespace parcyl::project
