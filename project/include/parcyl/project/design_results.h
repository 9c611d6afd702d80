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
#pragma once

#include <QPointF>
#include <QList>
#include <variant>
#include <vector>

#include "parcyl/design/estimates.h"
#include "parcyl/design/geometry.h"
#include "parcyl/design/profile.h"
#include "parcyl/design/reflector_fit.h"
#include "parcyl/drawing/rib_drawing.h"
#include "parcyl/drawing/template_pages.h"

namespace parcyl::project {

enum class Part { kReflector, kProfile, kEstimates, kTemplate, kFit };

// The memory ran out while a part was computed.
struct OutOfMemory {};
// No measured points yet: nothing to fit, and nothing wrong.
struct NoPoints {};

using Problem =
    std::variant<design::GeometryProblem, design::EstimateProblem, design::FitError, OutOfMemory, NoPoints>;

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

struct TemplateLayout {
  drawing::RibDrawing drawing;
  std::variant<drawing::TemplatePlan, drawing::TooManyPages> plan;
};

}  // namespace parcyl::project
