// The parabolic profile y² = 4Fx of the reflector's cross-section.
//
// Coordinates: y across the aperture from the centre line (mm, −D/2 … +D/2),
// x along the axis from the vertex towards the focus (mm). F is the caller's
// focal length.
//
// Worked example, F = 363.636… mm (4D/11 for D = 1000):
//   ProfileDepth(F, 500)      = 171.875   (= D²/16F, the depth at the rim)
//   ProfileArcLength(F, 500)  ≈ 536.981   (half the developed width)
//   ProfileArcLength(F, -500) ≈ -536.981  (negative on the negative side)
#pragma once

#include <string>
#include <vector>

#include "parcyl/design/geometry_problem.h"

namespace parcyl::design {

struct ReflectorInputs;

// x(y) = y²/4F: how deep the surface lies below the vertex's tangent.
double ProfileDepth(double focal_length_mm, double y_mm);

// s(y): the length along the curved surface from the centre line to y,
// negative for negative y. Closed form, exact (see profile.cpp).
double ProfileArcLength(double focal_length_mm, double y_mm);

// One row of the profile table.
struct ProfileRow {
  double y_mm;          // position from the centre line
  double depth_mm;      // x(y), depth from the vertex
  double below_rim_mm;  // H − x(y), depth below the rim line (H is the caller's)
  double arc_mm;        // s(y)

  friend bool operator==(const ProfileRow&, const ProfileRow&) = default;
};

// The table at every multiple of `step_mm` from the centre line within the
// aperture, plus both rims ±D/2, sorted from −D/2 to +D/2. For D = 1000 and
// the default step of 10 mm: 101 rows, y = −500, −490, …, 490, 500 (the rims
// are multiples themselves); for D = 1005: 103 rows, −502.5, −500, …, 502.5.
// Problems: the reflector's (CheckReflector), then the step (not finite, not
// positive, or more than kMaxProfileRows rows).
Checked<std::vector<ProfileRow>> MakeProfileTable(const ReflectorInputs& inputs, double step_mm = 10);

// The table as CSV: the header `y_mm,depth_mm,below_rim_mm,arc_mm`, then one
// line per row, every number with a point and three decimals (the micrometre),
// lines ended by '\n':
//   y_mm,depth_mm,below_rim_mm,arc_mm
//   -500.000,171.875,0.000,-536.981
// Appended to `out`; written with std::to_chars, so no locale touches it.
void AppendProfileCsv(std::string& out, const std::vector<ProfileRow>& rows);

}  // namespace parcyl::design
