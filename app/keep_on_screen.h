// Where a window's frame goes on a screen: the recorded outer geometry
// wherever it fits in the screen's available area (at ordinary sizes
// nothing changes); otherwise moved in by the least amount, and shrunk
// only where the area is smaller than the frame, so that the whole frame
// is visible.
//
//   available 1280 x 1024:         {255,126 575x486} -> {255,126 575x486}
//   available  800 x  600:         {255,126 575x486} -> {225,114 575x486}
//   1280 x 1024 at scale 2 (640 x 512): {255,126 575x486} -> { 65, 26 575x486}
//   available  500 x  400:         {255,126 575x486} -> {  0,  0 500x400}
#pragma once

#include <QRect>

namespace parcyl {

QRect KeptOnScreen(const QRect& outer, const QRect& available);

// The available area of the screen under the geometry's centre, or of the
// primary screen; an empty rectangle without any screen.
QRect AvailableAreaFor(const QRect& outer);

}  // namespace parcyl
