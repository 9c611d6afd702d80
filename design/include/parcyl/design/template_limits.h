// The ranges the geometry and the templates accept, in one place. Each
// keeps every figure finite and the drawings a size a workshop can print:
//
// - D from 10 mm to 100 m: below 10 mm there is no reflector to bend and the
//   1:1 drawing would be smaller than its own labels; above 100 m the
//   template would run to tens of thousands of pages (the page limit refuses
//   far smaller ones anyway). D = 1e200 and D = 1e-300 are refused here.
// - W up to 1 km: W only scales the areas.
// - f from 1 kHz to 10 THz: keeps the wavelength 300000/f a finite number
//   of millimetres.
// - F between D/1000 and 1000·D, H up to 1000·D: the caller's focal length
//   and depth, about 4D/11 and D²/16F; outside these the profile is a flat
//   sheet or a slot and the outline's sampling would be needlessly fine.
// - t below 2F, the radius of curvature at the vertex. The outline is the
//   offset behind the sheet, away from the centre of curvature, so its
//   radius of curvature is R + t and it never folds; a "sheet" as thick as
//   the vertex radius is still no sheet, and this bound keeps the sampling
//   bounded (see rib_outline.h).
// - b from 0 up to 100 m.
// - The profile table: at most 100,001 rows.
#pragma once

#include <cstddef>

namespace parcyl::design {

inline constexpr double kMinApertureMm = 10;
inline constexpr double kMaxApertureMm = 100'000;
inline constexpr double kMaxWidthMm = 1'000'000;
inline constexpr double kMinFrequencyMhz = 1e-3;
inline constexpr double kMaxFrequencyMhz = 1e7;
// F and H as multiples of D.
inline constexpr double kMinFocalRatio = 1e-3;
inline constexpr double kMaxFocalRatio = 1e3;
inline constexpr double kMaxDepthRatio = 1e3;
inline constexpr double kMaxRibDepthMm = 100'000;
inline constexpr std::size_t kMaxProfileRows = 100'001;
// Every chord of an emitted outline stays this close to the true curve.
inline constexpr double kChordToleranceMm = 0.01;

}  // namespace parcyl::design
