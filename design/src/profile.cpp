#include "parcyl/design/profile.h"

#include <charconv>
#include <cmath>

#include "geometry_checks.h"
#include "parcyl/design/geometry.h"
#include "parcyl/design/input_ranges.h"

namespace parcyl::design {

double ProfileDepth(double focal_length_mm, double y_mm) { return y_mm * y_mm / (4 * focal_length_mm); }

// The arc length is ∫₀^y √(1 + x'(t)²) dt with x'(t) = t/2F, i.e.
// ∫₀^y √(1 + (t/2F)²) dt. With u = t/2F this is 2F·∫₀^{y/2F} √(1+u²) du, and
// (u√(1+u²) + asinh u)/2 is an antiderivative of √(1+u²) (differentiate it),
// so s(y) = (y/2)·√(1+(y/2F)²) + F·asinh(y/2F) exactly; both terms are odd,
// so s(−y) = −s(y).
double ProfileArcLength(double focal_length_mm, double y_mm) {
  const double u = y_mm / (2 * focal_length_mm);
  return y_mm / 2 * std::sqrt(1 + u * u) + focal_length_mm * std::asinh(u);
}

Checked<std::vector<ProfileRow>> MakeProfileTable(const ReflectorInputs& in, double step_mm) {
  if (auto problem = CheckReflector(in)) return *problem;
  if (!std::isfinite(step_mm)) return GeometryProblem{GeometryInput::Step, ProblemKind::NotFinite, step_mm, 0};
  if (!(step_mm > 0)) return GeometryProblem{GeometryInput::Step, ProblemKind::NotPositive, step_mm, 0};

  const double half = in.aperture_mm / 2;
  const auto too_many = [](double rows) {
    return GeometryProblem{GeometryInput::Step, ProblemKind::TooManyRows, rows, static_cast<double>(kMaxProfileRows)};
  };
  // Count in double first: a tiny step would overflow any integer.
  const double multiples = std::floor(half / step_mm);
  if (multiples >= static_cast<double>(kMaxProfileRows)) return too_many(2 * multiples + 1);
  auto k_max = static_cast<long long>(multiples);
  // half/step may round up to a whole number whose product then overshoots.
  while (k_max > 0 && static_cast<double>(k_max) * step_mm > half) --k_max;
  const bool rims_are_multiples = static_cast<double>(k_max) * step_mm == half;
  const auto rows = static_cast<std::size_t>(2 * k_max + 1) + (rims_are_multiples ? 0 : 2);
  if (rows > kMaxProfileRows) return too_many(static_cast<double>(rows));

  const double f = in.focal_length_mm;
  const auto row_at = [&](double y) {
    const double depth = ProfileDepth(f, y);
    return ProfileRow{y, depth, in.depth_mm - depth, ProfileArcLength(f, y)};
  };
  std::vector<ProfileRow> table;
  table.reserve(rows);
  if (!rims_are_multiples) table.push_back(row_at(-half));
  // Each position is k·step, never a running sum, so no error accumulates.
  for (long long k = -k_max; k <= k_max; ++k) table.push_back(row_at(static_cast<double>(k) * step_mm));
  if (!rims_are_multiples) table.push_back(row_at(half));
  return table;
}

namespace {

// Three decimals, never "-0.000": a value that rounds to zero is written as 0.
char* AppendNumber(char* at, char* end, double value) {
  const auto written = std::to_chars(at, end, value, std::chars_format::fixed, 3).ptr;
  if (*at == '-' && written - at == 6 && at[1] == '0' && at[3] == '0' && at[4] == '0' && at[5] == '0') {
    return std::to_chars(at, end, 0.0, std::chars_format::fixed, 3).ptr;
  }
  return written;
}

}  // namespace

void AppendProfileCsv(std::string& out, const std::vector<ProfileRow>& rows) {
  out += "y_mm,depth_mm,below_rim_mm,arc_mm\n";
  // Four numbers of at most 3 decimals and a 1e5-scale integer part each
  // (the limits keep every figure below 1e9 mm); 4 × 32 is ample.
  constexpr std::size_t kLineMax = 4 * 32;
  const std::size_t start = out.size();
  out.resize(start + rows.size() * kLineMax);
  char* at = out.data() + start;
  char* const end = out.data() + out.size();
  for (const ProfileRow& row : rows) {
    at = AppendNumber(at, end, row.y_mm);
    *at++ = ',';
    at = AppendNumber(at, end, row.depth_mm);
    *at++ = ',';
    at = AppendNumber(at, end, row.below_rim_mm);
    *at++ = ',';
    at = AppendNumber(at, end, row.arc_mm);
    *at++ = '\n';
  }
  out.resize(static_cast<std::size_t>(at - out.data()));
}

}  // namespace parcyl::design
