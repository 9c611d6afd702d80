// The reader of measured data (design/measured_data.h) on arbitrary bytes,
// and the fit of whatever it reads.
//
// Invariants:
//   - an error names a line the text has (0 only for no data or too much),
//     and shows its cell with no control character and at most a short
//     length;
//   - points read are finite, normal or zero, within ±kMaxMeasuredMm, at
//     most kMaxMeasuredPoints and at most one a line;
//   - the same text read twice gives the same answer;
//   - read as a paste (empty cells allowed), it gives a point wherever the
//     file reading does, and only usable numbers or NaN for empty cells;
//   - the fit of the points is an error or figures that are all finite,
//     the largest deviation one of the points'.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "fuzz_check.h"
#include "parcyl/design/input_ranges.h"
#include "parcyl/design/measured_data.h"
#include "parcyl/design/reflector_fit.h"

namespace {

using parcyl::fuzz::Require;
namespace design = parcyl::design;

bool Usable(double value) {
  return std::isfinite(value) && std::abs(value) <= design::kMaxMeasuredMm &&
         (value == 0 || std::abs(value) >= std::numeric_limits<double>::min());
}

void CheckError(const design::MeasuredDataError& error, std::size_t lines, std::string_view text) {
  using Kind = design::MeasuredDataErrorKind;
  const bool whole_text = error.kind == Kind::kNoData || error.kind == Kind::kTooLarge;
  Require(whole_text ? error.line == 0 : error.line >= 1 && error.line <= lines, "the error's line exists", text);
  Require(error.cell.size() <= 4 * 40 + 3, "the cell is shown shortened", text);
  Require(std::none_of(error.cell.begin(), error.cell.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }),
          "the cell is shown without control characters", text);
}

void CheckFit(const std::vector<design::DepthPoint>& points, std::string_view text) {
  const auto fitted = design::FitReflector(points, {1296.0, 400.0});
  const auto* fit = std::get_if<design::ReflectorFit>(&fitted);
  if (fit == nullptr) return;
  for (const double value : {fit->focal_length_mm, fit->vertex_position_mm, fit->vertex_depth_mm,
                             fit->rms_deviation_mm, fit->largest_deviation_mm, fit->half_path_rms_mm,
                             fit->ruze_loss_db.value_or(0), fit->focal_length_error_mm.value_or(0)}) {
    Require(std::isfinite(value), "every figure of the fit is finite", text);
  }
  Require(fit->focal_length_mm > 0, "F is positive", text);
  Require(fit->largest_deviation_point < points.size() &&
              fit->largest_deviation_position_mm == points[fit->largest_deviation_point].position_mm,
          "the largest deviation is at one of the points", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  const auto read = design::ReadDepthPoints(text);
  const auto again = design::ReadDepthPoints(text);
  Require(read.index() == again.index(), "a second read gives the same answer", text);
  if (const auto* error = std::get_if<design::MeasuredDataError>(&read)) {
    CheckError(*error, lines, text);
    const auto& other = std::get<design::MeasuredDataError>(again);
    Require(other.kind == error->kind && other.line == error->line, "a second read gives the same error", text);
    return 0;
  }
  const auto& points = std::get<std::vector<design::DepthPoint>>(read);
  const auto pasted = design::ReadDepthPoints(text, design::EmptyCells::kRowNotFinished);
  const auto* pasted_points = std::get_if<std::vector<design::DepthPoint>>(&pasted);
  Require(pasted_points != nullptr && pasted_points->size() == points.size(),
          "a text read as a file reads as a paste, point for point", text);
  for (const design::DepthPoint& p : *pasted_points) {
    Require((std::isnan(p.position_mm) || Usable(p.position_mm)) && (std::isnan(p.depth_mm) || Usable(p.depth_mm)),
            "a pasted value is usable or an empty cell", text);
  }
  Require(points.size() <= design::kMaxMeasuredPoints && points.size() <= lines, "at most one point a line", text);
  for (const design::DepthPoint& p : points) {
    Require(Usable(p.position_mm) && Usable(p.depth_mm), "every value is a usable number", text);
  }
  CheckFit(points, text);
  return 0;
}
