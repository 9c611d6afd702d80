// What is wrong with an input of the reflector geometry, as data: which
// input, what kind of fault, the value given and the limit it broke. The
// command line words it in English, the window in Russian; nothing here
// holds text.
//
//   CheckReflector({.aperture_mm = 0, ...})
//     -> GeometryProblem{GeometryInput::Aperture, ProblemKind::NotPositive, 0, 0}
//   CheckReflector({.aperture_mm = 1e200, ...})
//     -> GeometryProblem{GeometryInput::Aperture, ProblemKind::TooLarge, 1e200, 100000}
#pragma once

#include <variant>

namespace parcyl::design {

enum class GeometryInput {
  Aperture,      // D, mm
  Width,         // W, mm
  Frequency,     // f, MHz
  FocalLength,   // F, mm (the caller's)
  Depth,         // H, mm (the caller's)
  Step,          // the profile table's step, mm
  Thickness,     // t, the sheet thickness, mm
  RibDepth,      // b, the rib depth behind the deepest point, mm
};

enum class ProblemKind {
  NotFinite,    // NaN or infinite; limit is 0
  NotPositive,  // zero or below where a positive value is needed; limit is 0
  Negative,     // below zero where zero is allowed; limit is 0
  TooSmall,     // below `limit`
  TooLarge,     // above `limit` (for Thickness: not below it)
  TooManyRows,  // the table would have `value` rows, more than `limit`
};

struct GeometryProblem {
  GeometryInput input;
  ProblemKind kind;
  double value;
  double limit;

  friend bool operator==(const GeometryProblem&, const GeometryProblem&) = default;
};

// A result or the first problem found, in the order the inputs are listed
// above. std::get_if<T>(&checked) gives the result when there is one.
template <typename T>
using Checked = std::variant<T, GeometryProblem>;

}  // namespace parcyl::design
