// The section's colours and pen widths (mm on paper), shared by its PDF and
// its SVG.
#pragma once

#include <QColor>

namespace parcyl::drawing::detail {

struct SectionPen {
  QColor colour;
  double width_mm;
  bool dashed;
};

inline const SectionPen kReflectorPen{QColor(0, 0, 0), 0.5, false};
inline const SectionPen kAxesPen{QColor(0, 70, 200), 0.18, true};
inline const SectionPen kFeedPen{QColor(200, 0, 0), 0.5, false};
inline const SectionPen kStrutPen{QColor(90, 90, 90), 0.35, false};
inline const SectionPen kRayPen{QColor(230, 120, 0), 0.18, false};
inline const SectionPen kDimensionPen{QColor(0, 110, 0), 0.18, false};

}  // namespace parcyl::drawing::detail
