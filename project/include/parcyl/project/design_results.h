// What the document derives from its inputs, each part as a value or the
// one problem type that says why there is none.
//
//   Part            computed                    from
//   kReflector      at once                     the run and the focal length
//   kProfile        in the background           + the profile step
//   kEstimates      in the background           + the feed (figures and
//                                               both planes' patterns)
//   kTemplate       in the background           + the rib settings
//   kFit            in the background           + the measured points
//   kFullWave       in the background, on a     the reflector (D, W, f, F)
//                   pool of its own             and the dipole-screen feed
//                                               at its defaults
#pragma once

#include <QPointF>
#include <QList>
#include <variant>
#include <vector>

#include "parcyl/design/estimates.h"
#include "parcyl/design/geometry.h"
#include "parcyl/design/profile.h"
#include "parcyl/design/reflector_fit.h"
#include "parcyl/design/trough_fullwave.h"
#include "parcyl/drawing/rib_drawing.h"
#include "parcyl/drawing/template_pages.h"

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

using Problem = std::variant<design::GeometryProblem, design::EstimateProblem, design::FitError,
                             design::FullWaveProblem, OutOfMemory, NoPoints, BeyondFullWave, FullWaveStopped>;

template <typename T>
using Outcome = std::variant<T, Problem>;

struct Reflector {
  design::ReflectorInputs inputs;  // with the chosen F and its H
  design::ReflectorFigures figures;
};

// The estimates' figures, and both planes' patterns at kPatternAngles
// angles from −90° to 90° (0.05° apart), in dB against broadside, never
// below design::kDecibelFloor.
inline constexpr int kPatternAngles = 3601;
struct Estimates {
  design::DesignEstimates figures;
  QList<QPointF> profile_plane;
  QList<QPointF> width_plane;
};

// The fit, and its deviations ordered by position for a plot (the sort of
// 10^6 points is no work for the interface thread).
struct FittedPoints {
  design::ReflectorFit fit;
  QList<double> positions;
  QList<double> deviations;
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
