/*
 * Solves two-dimensional radiation and scattering from line sources or a plane wave near thin
 * conductors by the method of moments, then derives the pattern and its figures from the induced
 * currents. SolveFullWave runs the steps in order: CheckInputs bounds every input before meshing,
 * CheckClearance keeps sources off the segments, and MirrorMap may halve the unknowns. SolveAlong
 * (one current per segment) or SolveAcross (rooftop node currents) then fills and factors the
 * system through FillAndSolve. FarField sums sources and currents into F(φ), PatternFigures
 * samples and refines it, and FieldAt and FarFieldAt recompute fields from a stored result.
 */
#include "parcyl/design/fullwave_solver.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "parcyl/design/dense_lu.h"
#include "parcyl/design/fullwave_efie.h"
#include "parcyl/design/fullwave_efie_te.h"
#include "parcyl/design/hankel.h"
#include "parcyl/design/illumination.h"
#include "parcyl/design/input_ranges.h"
#include "fullwave_checks.h"
#include "fullwave_te_fields.h"

namespace parcyl::design {
namespace {

using Complex = std::complex<double>;
constexpr double kPi = std::numbers::pi;
// Wavenumbers here are per mm; multiplying by this gives per metre, and currents in A/mm times
// this give A/m.
constexpr double kMmPerM = 1000;
// Levels are floored here: 10·lg of 1e-30 is −300 dB.
constexpr double kLeastPowerRatio = 1e-30;

// False for NaN or infinity in either coordinate or part; checked before any distance or strength
// is computed from the value.
bool Finite(Point2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool Finite(Complex c) { return std::isfinite(c.real()) && std::isfinite(c.imag()); }

// Projects p onto the segment's line and clamps to its ends: for a segment from (0,0) to (10,0)
// and p = (13,4), along clamps 13 to 10 and the distance is hypot(3,4) = 5.
double DistanceToSegment(Point2 p, const Segment& s) {
  const double along = std::clamp((p.x - s.start.x) * s.tangent_x + (p.y - s.start.y) * s.tangent_y, 0.0, s.length);
  return std::hypot(p.x - (s.start.x + along * s.tangent_x), p.y - (s.start.y + along * s.tangent_y));
}

// Step 1 for the conductors: vertices, extent and the count of unknowns the
// mesh will have (counted before meshing, so a huge count costs nothing).
std::optional<FullWaveProblem> CheckConductors(const std::vector<Polyline>& conductors, double lambda,
                                               const MeshOptions& mesh) {
  const double extent = kMaxFullWaveExtentInWavelengths * lambda;
  // Uses the same longest part and count formula as MeshConductors, so the estimate tracks the
  // mesh without building it; extent bounds each vertex's distance from the origin in mm.
  const double longest = lambda / mesh.segments_per_wavelength;
  double unknowns = 0;
  for (std::size_t c = 0; c < conductors.size(); ++c) {
    const Polyline& line = conductors[c];
    // A closed polygon needs three vertices to enclose anything; an open line needs two.
    const std::size_t least = line.closed ? 3 : 2;
    if (line.vertices.size() < least) {
      return FullWaveProblem{FullWaveProblemKind::kDegenerateConductor, FullWaveInput::kConductor, c,
                             static_cast<double>(line.vertices.size()), static_cast<double>(least)};
    }
    for (const Point2& p : line.vertices) {
      if (!Finite(p)) return FullWaveProblem{FullWaveProblemKind::kNotFinite, FullWaveInput::kConductor, c, 0, 0};
      const double r = std::hypot(p.x, p.y);
      if (r > extent) return FullWaveProblem{FullWaveProblemKind::kOutOfRange, FullWaveInput::kConductor, c, r, extent};
    }
    const std::size_t n = line.vertices.size();
    for (std::size_t e = 0; e < (line.closed ? n : n - 1); ++e) {
      const Point2 a = line.vertices[e];
      const Point2 b = line.vertices[(e + 1) % n];
      const double length = std::hypot(b.x - a.x, b.y - a.y);
      // Written as !(length > 0) so that the zero length of a repeated vertex is refused;
      // MakeSegment divides by the length.
      if (!(length > 0)) {
        return FullWaveProblem{FullWaveProblemKind::kDegenerateConductor, FullWaveInput::kConductor, c, 0, 0};
      }
      unknowns += std::max(1.0, std::ceil(length / longest));
    }
    // Grading adds at most edge_levels cuts at each free end, fewer when the two sets overlap, so
    // this is an upper bound; counting in double keeps a huge count from wrapping.
    if (!line.closed) unknowns += 2.0 * mesh.edge_levels;
  }
  // Refused before any segment or matrix is allocated.
  if (unknowns > static_cast<double>(kMaxFullWaveUnknowns)) {
    return FullWaveProblem{FullWaveProblemKind::kTooManyUnknowns, FullWaveInput::kConductor, 0, unknowns,
                           static_cast<double>(kMaxFullWaveUnknowns)};
  }
  return std::nullopt;
}

std::optional<FullWaveProblem> CheckInputs(const FullWaveModel& model, const FullWaveOptions& options, int threads) {
  // Checks run in a fixed order and the first problem found is returned, so only the earliest bad
  // input is reported.
  if (auto p = FullWaveOutOfRange(FullWaveInput::kFrequency, model.frequency_mhz, kMinFrequencyMhz,
                                  kMaxFrequencyMhz)) {
    return p;
  }
  if (auto p = FullWaveOutOfRange(FullWaveInput::kSegmentsPerWavelength, options.mesh.segments_per_wavelength,
                                  kMinSegmentsPerWavelength, kMaxSegmentsPerWavelength)) {
    return p;
  }
  if (auto p = FullWaveOutOfRange(FullWaveInput::kEdgeLevels, options.mesh.edge_levels, 0, kMaxEdgeLevels)) return p;
  if (auto p = FullWaveOutOfRange(FullWaveInput::kThreads, threads, 1, kMaxFullWaveThreads)) return p;
  const double lambda = WavelengthMm(model.frequency_mhz);
  // The aperture may range from one mesh part at the finest meshing up to the diameter of the
  // allowed extent.
  if (options.aperture_mm) {
    if (auto p = FullWaveOutOfRange(FullWaveInput::kAperture, *options.aperture_mm, lambda / kMaxSegmentsPerWavelength,
                                    2 * kMaxFullWaveExtentInWavelengths * lambda)) {
      return p;
    }
  }
  if (options.width_mm) {
    if (auto p = FullWaveOutOfRange(FullWaveInput::kWidth, *options.width_mm, kMinWidthInWavelengths * lambda,
                                    kMaxWidthMm)) {
      return p;
    }
  }
  // E across the focal line takes only magnetic and dipole line sources; E along it takes only
  // electric line sources; a source of the other kind is refused.
  const bool across = model.polarization == FieldPolarization::kEAcross;
  if (across && !model.line_sources.empty()) {
    return FullWaveProblem{FullWaveProblemKind::kSourceOfOtherPolarization, FullWaveInput::kLineSource, 0, 0, 0};
  }
  if (!across && !model.magnetic_sources.empty()) {
    return FullWaveProblem{FullWaveProblemKind::kSourceOfOtherPolarization, FullWaveInput::kMagneticSource, 0, 0, 0};
  }
  if (!across && !model.dipole_sources.empty()) {
    return FullWaveProblem{FullWaveProblemKind::kSourceOfOtherPolarization, FullWaveInput::kDipoleSource, 0, 0, 0};
  }
  const bool has_lines =
      !model.line_sources.empty() || !model.magnetic_sources.empty() || !model.dipole_sources.empty();
  // Exactly one kind of excitation is allowed: line sources of the active polarisation, or a plane
  // wave.
  if (!has_lines && !model.plane_wave) return FullWaveProblem{FullWaveProblemKind::kNoSource};
  if (has_lines && model.plane_wave) return FullWaveProblem{FullWaveProblemKind::kMixedSources};
  // Conductors are checked only after the frequency, so lambda is valid here.
  if (auto p = CheckConductors(model.conductors, lambda, options.mesh)) return p;
  const double extent = kMaxFullWaveExtentInWavelengths * lambda;
  // Each source's place and strength; `drive` sums the strengths as
  // currents (K/η for a magnetic line), to refuse a model that drives
  // nothing.
  double drive = 0;
  // Returns the first failing check for one source: a finite place and strength, a place within
  // extent, and a strength of at most `most`. `as_current` scales the magnitude into amperes for
  // `drive`.
  auto check_source = [&](FullWaveInput input, std::size_t index, Point2 position, Complex strength, double most,
                          double as_current) -> std::optional<FullWaveProblem> {
    if (!Finite(position) || !Finite(strength)) return FullWaveProblem{FullWaveProblemKind::kNotFinite, input, index, 0, 0};
    const double r = std::hypot(position.x, position.y);
    if (r > extent) return FullWaveProblem{FullWaveProblemKind::kOutOfRange, input, index, r, extent};
    const double size = std::abs(strength);
    if (size > most) return FullWaveProblem{FullWaveProblemKind::kOutOfRange, input, index, size, most};
    drive += size * as_current;
    return std::nullopt;
  };
  for (std::size_t s = 0; s < model.line_sources.size(); ++s) {
    const LineSource& source = model.line_sources[s];
    if (auto p = check_source(FullWaveInput::kLineSource, s, source.position, source.current_a, kMaxLineCurrentA, 1)) {
      return p;
    }
  }
  for (std::size_t s = 0; s < model.magnetic_sources.size(); ++s) {
    const MagneticLineSource& source = model.magnetic_sources[s];
    // Dividing the voltage by η counts a magnetic line in the same units as an electric current.
    if (auto p = check_source(FullWaveInput::kMagneticSource, s, source.position, source.voltage_v,
                              kMaxLineVoltageV, 1 / kFreeSpaceImpedanceOhm)) {
      return p;
    }
  }
  for (std::size_t s = 0; s < model.dipole_sources.size(); ++s) {
    const DipoleLineSource& source = model.dipole_sources[s];
    // check_source does not see the direction, so it is tested here.
    if (!std::isfinite(source.direction_deg)) {
      return FullWaveProblem{FullWaveProblemKind::kNotFinite, FullWaveInput::kDipoleSource, s, 0, 0};
    }
    if (auto p = check_source(FullWaveInput::kDipoleSource, s, source.position, source.moment_a, kMaxLineCurrentA, 1)) {
      return p;
    }
  }
  if (model.plane_wave) {
    if (!std::isfinite(model.plane_wave->direction_deg) || !Finite(model.plane_wave->amplitude_v_per_m)) {
      return FullWaveProblem{FullWaveProblemKind::kNotFinite, FullWaveInput::kPlaneWave, 0, 0, 0};
    }
    // Assigned, not added: line sources and a plane wave never coexist past the earlier check, so
    // drive is just the wave's amplitude.
    drive = std::abs(model.plane_wave->amplitude_v_per_m);
    if (drive > kMaxPlaneWaveVPerM) {
      return FullWaveProblem{FullWaveProblemKind::kOutOfRange, FullWaveInput::kPlaneWave, 0, drive, kMaxPlaneWaveVPerM};
    }
  }
  // Strengths that are all zero leave drive at 0, which counts as no source at all.
  if (!(drive > 0)) return FullWaveProblem{FullWaveProblemKind::kNoSource};
  return std::nullopt;
}

// Every source's place, with the input and index that name it.
struct SourcePlace {
  Point2 position;
  FullWaveInput input;
  std::size_t index;
};

std::vector<SourcePlace> SourcePlaces(const FullWaveModel& model) {
  // The order is line, then magnetic, then dipole sources, and each index counts within its own
  // list so that a problem can name the source.
  std::vector<SourcePlace> places;
  for (std::size_t s = 0; s < model.line_sources.size(); ++s) {
    places.push_back({model.line_sources[s].position, FullWaveInput::kLineSource, s});
  }
  for (std::size_t s = 0; s < model.magnetic_sources.size(); ++s) {
    places.push_back({model.magnetic_sources[s].position, FullWaveInput::kMagneticSource, s});
  }
  for (std::size_t s = 0; s < model.dipole_sources.size(); ++s) {
    places.push_back({model.dipole_sources[s].position, FullWaveInput::kDipoleSource, s});
  }
  return places;
}

std::optional<FullWaveProblem> CheckClearance(const FullWaveModel& model, const std::vector<Segment>& mesh,
                                              double lambda) {
  // Every source is checked against every segment; the first pair closer than the least clearance
  // is reported with its distance.
  const double least = kLeastSourceClearanceInWavelengths * lambda;
  for (const SourcePlace& place : SourcePlaces(model)) {
    for (const Segment& segment : mesh) {
      const double d = DistanceToSegment(place.position, segment);
      if (d < least) return FullWaveProblem{FullWaveProblemKind::kSourceOnConductor, place.input, place.index, d, least};
    }
  }
  return std::nullopt;
}

// Below 1e-8 the quotient is replaced by its Taylor start 1 − u²/6, which avoids 0/0 at u = 0.
double Sinc(double u) { return std::abs(u) < 1e-8 ? 1 - u * u / 6 : std::sin(u) / u; }

// ∫_seg E0·e^{−jk·û·ρ'} dl' over a flat segment, exact (mm·V/m).
Complex PlaneWaveOverSegment(const PlaneWave& wave, const Segment& s, double k) {
  const double angle = wave.direction_deg * kPi / 180;
  const double ux = std::cos(angle);
  const double uy = std::sin(angle);
  // The phase is linear along a flat segment, so the integral is the centre value times the length
  // times the sinc of half the phase change from end to end. A segment λ/2 long lying along the
  // wave's direction gives kL/2 = π/2 and a factor of 2/π.
  const double phase = -k * (ux * s.centre.x + uy * s.centre.y);
  return wave.amplitude_v_per_m * std::polar(1.0, phase) * s.length *
         Sinc(k * s.length * (ux * s.tangent_x + uy * s.tangent_y) / 2);
}

// Step 5: F(φ) of the sources and the induced currents (A), in either
// polarisation. The currents are in A/mm, or in another unit with
// `to_a_per_mm` to turn them into it (the solve's own are in A/mm: the
// factor 1 leaves them exact). TMz takes a current per segment, TEz the
// currents at each segment's two ends.
class FarField {
 public:
  // Holds references only, so the model, mesh and current vectors must outlive the object;
  // FarFieldAt passes 1/1000 to use currents stored in A/m.
  FarField(const FullWaveModel& model, const std::vector<Segment>& mesh, const std::vector<Complex>& currents,
           const std::vector<std::array<Complex, 2>>& end_currents, double k, double to_a_per_mm = 1)
      : model_(model), mesh_(mesh), currents_(currents), end_currents_(end_currents), k_(k), to_a_per_mm_(to_a_per_mm) {}

  Complex At(double phi) const {
    const double ux = std::cos(phi);
    const double uy = std::sin(phi);
    // Each contribution is weighted by e^{+jk û·ρ}, the path advance of its place along û, so F is
    // referred to the origin.
    auto path = [&](Point2 p) { return std::polar(1.0, k_ * (ux * p.x + uy * p.y)); };
    // All three source lists are summed in either polarisation, because CheckInputs leaves only
    // the kinds the polarisation allows.
    Complex sum = 0;
    for (const LineSource& s : model_.line_sources) sum += s.current_a * path(s.position);
    for (const MagneticLineSource& s : model_.magnetic_sources) {
      sum += s.voltage_v / kFreeSpaceImpedanceOhm * path(s.position);
    }
    for (const DipoleLineSource& s : model_.dipole_sources) {
      const Point2 d = detail::DipoleDirection(s);
      // A dipole line radiates through û × d̂: for d̂ = (1, 0) the factor is −uy, which is zero
      // along x and of size 1 broadside.
      sum += s.moment_a * (ux * d.y - uy * d.x) * path(s.position);
    }
    // TEz uses the end currents only and returns here; currents_ is read only in the TMz loop
    // below.
    if (model_.polarization == FieldPolarization::kEAcross) {
      for (std::size_t n = 0; n < mesh_.size(); ++n) {
        sum += to_a_per_mm_ *
               detail::SegmentFarField(mesh_[n], end_currents_[n][0], end_currents_[n][1], ux, uy, k_);
      }
      return sum;
    }
    // TMz has a constant current per segment, integrated exactly as in PlaneWaveOverSegment but
    // with the outgoing phase sign.
    for (std::size_t n = 0; n < mesh_.size(); ++n) {
      const Segment& s = mesh_[n];
      sum += currents_[n] * to_a_per_mm_ * s.length * Sinc(k_ * s.length * (ux * s.tangent_x + uy * s.tangent_y) / 2) *
             path(s.centre);
    }
    return sum;
  }
  double Power(double phi) const { return std::norm(At(phi)); }

 private:
  const FullWaveModel& model_;
  const std::vector<Segment>& mesh_;
  const std::vector<Complex>& currents_;
  const std::vector<std::array<Complex, 2>>& end_currents_;
  double k_;
  double to_a_per_mm_;
};

// Flooring the ratio makes zero power −300 dB instead of −∞, which AllFinite would refuse.
double Db(double ratio) { return 10 * std::log10(std::max(ratio, kLeastPowerRatio)); }

// The maximum of |F|² between a and b (radians), by golden section.
double GoldenMaximum(const FarField& field, double a, double b) {
  // Golden-section search keeps c < d inside [a, b], drops the side beyond the smaller value, and
  // reuses one evaluation per step. Each step shrinks the interval by 0.618, so 60 steps shrink it
  // by about 3e-13. It assumes a single maximum in [a, b] and returns the final midpoint.
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  double c = b - ratio * (b - a);
  double d = a + ratio * (b - a);
  double fc = field.Power(c);
  double fd = field.Power(d);
  for (int i = 0; i < 60 && b - a > 1e-12; ++i) {
    if (fc > fd) {
      b = d, d = c, fd = fc, c = b - ratio * (b - a), fc = field.Power(c);
    } else {
      a = c, c = d, fc = fd, d = a + ratio * (b - a), fd = field.Power(d);
    }
  }
  return (a + b) / 2;
}

// Where |F|² crosses `level` between `inside` (above) and `outside` (below).
double Crossing(const FarField& field, double inside, double outside, double level) {
  // Bisection that keeps `inside` at or above the level and `outside` below it. It works whichever
  // of the two angles is larger and stops at 1e-9 rad or after 60 halvings.
  for (int i = 0; i < 60 && std::abs(outside - inside) > 1e-9; ++i) {
    const double mid = (inside + outside) / 2;
    (field.Power(mid) >= level ? inside : outside) = mid;
  }
  return (inside + outside) / 2;
}

struct Figures {
  std::vector<PatternPoint> pattern;
  double total_power_sum = 0;  // Σ|F|² over the grid, times 2π/points: ∫|F|² dφ
  // The angle is in radians; peak_power is |F|² at that angle.
  double peak_angle = 0;
  double peak_power = 0;
  // In degrees, and set only when the pattern falls below half power on both sides.
  std::optional<double> half_power_width;
  // Relative to the peak; it is the larger of the two sides' first sidelobes.
  std::optional<double> first_sidelobe_db;
  double largest_behind_db = 0;
};

Figures PatternFigures(const FarField& field, double k, double farthest) {
  // Larger structures have narrower lobes and get finer sampling: farthest = 5λ gives k·farthest ≈
  // 31.4, ceil 32, and 8·32 + 720 = 976 points, about 0.37° apart.
  const std::size_t points = 8 * static_cast<std::size_t>(std::ceil(k * farthest)) + 720;
  const double step = 2 * kPi / static_cast<double>(points);
  // Samples start at −π and stop one step short of +π, which is the same direction.
  auto angle = [&](std::ptrdiff_t i) { return -kPi + step * static_cast<double>(i); };
  std::vector<double> power(points);
  for (std::size_t i = 0; i < points; ++i) power[i] = field.Power(angle(static_cast<std::ptrdiff_t>(i)));
  // Takes the index modulo the grid size and keeps it non-negative: with 976 points, −1 maps to
  // 975.
  auto wrap = [&](std::ptrdiff_t i) {
    const auto n = static_cast<std::ptrdiff_t>(points);
    return static_cast<std::size_t>(((i % n) + n) % n);
  };

  Figures out;
  const double sum = std::accumulate(power.begin(), power.end(), 0.0);
  // A rectangle rule over a periodic function, used as ∫|F|² dφ for the radiated power.
  out.total_power_sum = sum * step;
  out.pattern.reserve(points);
  for (std::size_t i = 0; i < points; ++i) {
    // Each point's directivity is its power over the grid mean, sum/points.
    out.pattern.push_back({angle(static_cast<std::ptrdiff_t>(i)) * 180 / kPi,
                           Db(power[i] * static_cast<double>(points) / sum)});
  }
  const auto top = static_cast<std::ptrdiff_t>(std::max_element(power.begin(), power.end()) - power.begin());
  // Refines the grid maximum between its two neighbours; angle() accepts indices past either end
  // because F is periodic in φ.
  out.peak_angle = GoldenMaximum(field, angle(top - 1), angle(top + 1));
  // The max keeps the sampled value should the search land lower.
  out.peak_power = std::max(field.Power(out.peak_angle), power[static_cast<std::size_t>(top)]);

  // −3 dB points and the first sidelobe, on each side (direction ±1).
  const auto half_turn = static_cast<std::ptrdiff_t>(points / 2);
  // edges[0] holds the crossing toward increasing angle, edges[1] the one toward decreasing angle.
  std::optional<double> edges[2];
  for (int side = 0; side < 2; ++side) {
    const std::ptrdiff_t dir = side == 0 ? 1 : -1;
    // j walks away from the peak until the sampled power drops below half the refined peak. If
    // that takes half a turn, this side has neither an edge nor a sidelobe.
    std::ptrdiff_t j = 1;
    while (j < half_turn && power[wrap(top + dir * j)] >= out.peak_power / 2) ++j;
    if (j >= half_turn) continue;
    // Bisection starts from the last sample at or above half power, or from the refined peak when
    // the very next sample is already below.
    const double inside = j == 1 ? out.peak_angle : angle(top + dir * (j - 1));
    edges[side] = Crossing(field, inside, angle(top + dir * j), out.peak_power / 2);
    while (j < half_turn && power[wrap(top + dir * (j + 1))] < power[wrap(top + dir * j)]) ++j;  // to the null
    while (j < half_turn && power[wrap(top + dir * (j + 1))] >= power[wrap(top + dir * j)]) ++j;  // to the lobe
    // The two walks above descend to the null and then climb to the next local maximum, leaving j
    // on that lobe's highest sample; running out of half a turn means there is no sidelobe on this
    // side.
    if (j >= half_turn) continue;
    const double lobe = GoldenMaximum(field, angle(top + dir * (j - 1)), angle(top + dir * (j + 1)));
    // The sidelobe level is the refined or the sampled value, whichever is larger, relative to the
    // peak.
    const double level = Db(std::max(field.Power(lobe), power[wrap(top + dir * j)]) / out.peak_power);
    out.first_sidelobe_db = std::max(out.first_sidelobe_db.value_or(level), level);
  }
  // The increasing-side edge minus the decreasing-side edge, converted to degrees; it is positive
  // for a peak lying between the two edges.
  if (edges[0] && edges[1]) out.half_power_width = (*edges[0] - *edges[1]) * 180 / kPi;

  // Behind means |φ| > 90°, the half-plane facing −x; largest_behind_db is its strongest sample
  // relative to the peak.
  double behind = 0;
  for (std::size_t i = 0; i < points; ++i) {
    if (std::abs(angle(static_cast<std::ptrdiff_t>(i))) > kPi / 2) behind = std::max(behind, power[i]);
  }
  out.largest_behind_db = Db(behind / out.peak_power);
  return out;
}

bool AllFinite(const FullWaveResult& r) {
  // Empty optionals pass. Delivered power must also be positive, so a result whose sources deliver
  // nothing or negative power is refused.
  auto finite_optional = [](const std::optional<double>& v) { return !v || std::isfinite(*v); };
  return std::isfinite(r.peak_angle_deg) && std::isfinite(r.peak_directivity_db) &&
         std::isfinite(r.directivity_at_zero_db) && finite_optional(r.aperture_efficiency) &&
         finite_optional(r.gain_dbi) && finite_optional(r.half_power_width_deg) &&
         finite_optional(r.first_sidelobe_db) && std::isfinite(r.largest_behind_db) &&
         std::isfinite(r.radiated_power_w_per_m) && std::isfinite(r.delivered_power_w_per_m) &&
         std::isfinite(r.power_balance) && r.delivered_power_w_per_m > 0 &&
         std::all_of(r.pattern.begin(), r.pattern.end(), [](const PatternPoint& p) { return std::isfinite(p.directivity_db); });
}

// Whether every source is on the axis or has a mirror image of the same
// strength (fullwave_solver.h step 3); a dipole line's image has its
// direction mirrored, θ → 180° − θ (fullwave_efie_te.h step 4), so one on
// the axis must lie along y.
template <typename Mirrored>
bool SourcesSymmetric(const FullWaveModel& model, const Mirrored& mirrored) {
  // Each source needs some source in its own list at the mirrored place with an exactly equal
  // strength; a source on the axis can pair with itself.
  auto paired = [&](const auto& sources, auto same) {
    return std::all_of(sources.begin(), sources.end(), [&](const auto& s) {
      return std::any_of(sources.begin(), sources.end(),
                         [&](const auto& t) { return mirrored(s.position, t.position) && same(s, t); });
    });
  };
  const bool lines = paired(model.line_sources, [](const LineSource& s, const LineSource& t) {
    return s.current_a == t.current_a;
  });
  const bool magnetic = paired(model.magnetic_sources, [](const MagneticLineSource& s, const MagneticLineSource& t) {
    return s.voltage_v == t.voltage_v;
  });
  const bool dipoles = paired(model.dipole_sources, [](const DipoleLineSource& s, const DipoleLineSource& t) {
    const Point2 a = detail::DipoleDirection(s);
    const Point2 b = detail::DipoleDirection(t);
    return s.moment_a == t.moment_a && std::abs(a.x + b.x) <= 1e-12 && std::abs(a.y - b.y) <= 1e-12;
  });
  return lines && magnetic && dipoles;
}

// Step 3's mirror: for each segment the index of its mirror image about the
// axis, when the model is symmetric (fullwave_solver.h), else nothing.
// Each open polyline is meshed alone to find its own range of segments;
// its mirror runs through the same range backwards. Positions agree to
// 1e-7 λ: the arc's vertices come from a bisection each, and a mismatch
// that small changes no figure.
std::optional<std::vector<std::size_t>> MirrorMap(const FullWaveModel& model, const std::vector<Segment>& mesh,
                                                  double lambda, const MeshOptions& options) {
  // A plane wave is never treated as symmetric, and an empty mesh has nothing to pair.
  if (model.plane_wave || mesh.empty()) return std::nullopt;
  const double tolerance = 1e-7 * lambda;
  // Mirroring is about the x axis: same x, opposite y.
  const auto mirrored = [tolerance](Point2 a, Point2 b) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y + b.y) <= tolerance;
  };
  if (!SourcesSymmetric(model, mirrored)) return std::nullopt;
  std::vector<std::size_t> mirror(mesh.size());
  std::size_t first = 0;
  // Each conductor must be open and symmetric by itself. With 6 segments from first = 0, segment 0
  // pairs with 5, 1 with 4 and 2 with 3; with 5 segments, segment 2 maps to itself. A closed
  // conductor, or two conductors that are only each other's images, gives no mirror.
  for (const Polyline& line : model.conductors) {
    if (line.closed) return std::nullopt;
    // Meshing the line alone yields the same segments, in the same order, as its stretch of the
    // full mesh.
    const std::size_t count = MeshConductors({line}, lambda, options).size();
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t n = first + i;
      const std::size_t image = first + count - 1 - i;
      if (!mirrored(mesh[n].start, mesh[image].end) || !mirrored(mesh[n].end, mesh[image].start)) return std::nullopt;
      mirror[n] = image;
    }
    first += count;
  }
  // The ranges must cover the whole mesh exactly.
  if (first != mesh.size()) return std::nullopt;
  return mirror;
}

// The unknowns of step 3: every item (segment or rooftop), or with the
// mirror the first of each pair (and an item the axis maps to itself);
// `solved_as[n]` is the unknown item n takes its current from.
struct Unknowns {
  std::vector<std::size_t> items;
  std::vector<std::size_t> solved_as;
};

Unknowns UnknownsOf(std::size_t count, const std::optional<std::vector<std::size_t>>& mirror) {
  // An item becomes an unknown when its image index is not below its own; an image that comes
  // earlier was already numbered. For example, mirror {4, 3, 2, 1, 0} gives items {0, 1, 2} and
  // solved_as {0, 1, 2, 1, 0}. Without a mirror every item is its own unknown.
  Unknowns u;
  u.solved_as.resize(count);
  for (std::size_t n = 0; n < count; ++n) {
    if (!mirror || (*mirror)[n] >= n) {
      u.solved_as[n] = u.items.size();
      u.items.push_back(n);
    } else {
      u.solved_as[n] = u.solved_as[(*mirror)[n]];
    }
  }
  return u;
}

// The rooftops' mirror from the segments': the image of the rooftop
// (rising r, falling f) is the one rising on f's image and falling on r's
// (the image runs backwards).
std::optional<std::vector<std::size_t>> RooftopMirror(const std::vector<Rooftop>& basis,
                                                      const std::optional<std::vector<std::size_t>>& segment_mirror,
                                                      std::size_t segments) {
  if (!segment_mirror) return std::nullopt;
  // Indexes rooftops by the segment they rise on; basis.size() marks a segment that no rooftop
  // rises on.
  std::vector<std::size_t> by_rising(segments, basis.size());
  for (std::size_t i = 0; i < basis.size(); ++i) by_rising[basis[i].rising] = i;
  std::vector<std::size_t> mirror(basis.size());
  for (std::size_t i = 0; i < basis.size(); ++i) {
    const std::size_t image = by_rising[(*segment_mirror)[basis[i].falling]];
    // Any rooftop whose image is missing or falls on the wrong segment drops the mirror entirely,
    // and the solve then runs without it.
    if (image == basis.size() || basis[image].falling != (*segment_mirror)[basis[i].rising]) return std::nullopt;
    mirror[i] = image;
  }
  return mirror;
}

using Progress = std::function<void(FullWaveStage, double)>;

// Steps 3–4 once the unknowns are chosen: the right side of each unknown
// item m (`right_of(m)`, before the mirror's weight w_m), Z (`fill()`,
// nothing when stopped) and the LU on `threads`; the solution for every
// item (a mirror image takes its unknown's value), or the problem. No
// unknowns (sources alone), no system.
template <typename RightOf, typename Fill>
std::variant<std::vector<Complex>, FullWaveProblem> FillAndSolve(const Unknowns& unknowns,
                                                                 const std::optional<std::vector<std::size_t>>& mirror,
                                                                 const RightOf& right_of, const Fill& fill, int threads,
                                                                 std::stop_token stop, const Progress& report) {
  const std::size_t size = unknowns.items.size();
  // No items means no unknowns; the empty result matches an empty solved_as, since any item makes
  // item 0 an unknown.
  if (size == 0) return std::vector<Complex>{};
  std::vector<Complex> right(size);
  for (std::size_t u = 0; u < size; ++u) {
    const std::size_t m = unknowns.items[u];
    const Complex v = right_of(m);
    right[u] = mirror && (*mirror)[m] != m ? 2.0 * v : v;  // w_m (fullwave_efie.h)
  }
  auto matrix = fill();
  // fill() returns nothing when stopped; a stop requested after the fill is also honoured before
  // the costly factorisation.
  if (!matrix || stop.stop_requested()) return FullWaveProblem{FullWaveProblemKind::kStopped};
  report(FullWaveStage::kFactor, 0);
  // The matrix is moved into the factorisation, which may stop, find it singular or refuse it;
  // each outcome maps to its own problem kind.
  auto factored = DenseLu::Factor(std::move(*matrix), size, threads, std::move(stop));
  if (const auto* failure = std::get_if<DenseLuFailure>(&factored)) {
    switch (*failure) {
      case DenseLuFailure::kStopped: return FullWaveProblem{FullWaveProblemKind::kStopped};
      case DenseLuFailure::kSingular: return FullWaveProblem{FullWaveProblemKind::kSingularMatrix};
      case DenseLuFailure::kRefused: return FullWaveProblem{FullWaveProblemKind::kNotComputable};
      case DenseLuFailure::kNoLapack: return FullWaveProblem{FullWaveProblemKind::kNoLapack};
    }
  }
  auto solved = std::get<DenseLu>(factored).Solve(std::move(right));
  // A failed solve or any non-finite current is reported as not computable.
  if (!solved || !std::all_of(solved->begin(), solved->end(), [](Complex c) { return Finite(c); })) {
    return FullWaveProblem{FullWaveProblemKind::kNotComputable};
  }
  report(FullWaveStage::kFactor, 1);
  std::vector<Complex> items(unknowns.solved_as.size());
  // Expands the solution to every item, with each image copying its unknown's current.
  for (std::size_t n = 0; n < items.size(); ++n) items[n] = (*solved)[unknowns.solved_as[n]];
  return items;
}

// What a solve leaves: the currents (A/mm), the LU's size and the power
// the sources deliver (W/m).
struct Solved {
  std::vector<Complex> currents;                    // TMz, per segment
  std::vector<std::array<Complex, 2>> end_currents;  // TEz, per segment
  // The size of the system actually solved; with the mirror it is about half the items.
  std::size_t unknowns = 0;
  double delivered = 0;
};


// Steps 3–4 and the delivered power for E along the focal line.
std::variant<Solved, FullWaveProblem> SolveAlong(const FullWaveModel& model, const std::vector<Segment>& mesh,
                                                 const std::optional<std::vector<std::size_t>>& mirror, double k,
                                                 int threads, std::stop_token stop, const Progress& report) {
  // k per metre, for the η-scaled factors whose units are SI.
  const double k_si = k * kMmPerM;
  const Unknowns unknowns = UnknownsOf(mesh.size(), mirror);
  const auto rows_done = [&report](double done) { report(FullWaveStage::kFill, done); };
  const auto fill = [&] {
    return mirror ? FillMirroredImpedanceMatrix(mesh, unknowns.items, *mirror, k, threads, stop, rows_done)
                  : FillImpedanceMatrix(mesh, k, threads, stop, rows_done);
  };
  // Only one term is ever non-zero, because CheckInputs refuses line sources together with a plane
  // wave.
  const auto right_of = [&](std::size_t m) {
    Complex v = 0;
    for (const LineSource& s : model.line_sources) v -= s.current_a * SegmentIntegral(s.position, mesh[m], k);
    if (model.plane_wave) v += 4 / (k_si * kFreeSpaceImpedanceOhm) * PlaneWaveOverSegment(*model.plane_wave, mesh[m], k);
    return v;
  };
  auto solution = FillAndSolve(unknowns, mirror, right_of, fill, threads, stop, report);
  if (auto* problem = std::get_if<FullWaveProblem>(&solution)) return *problem;
  Solved out;
  out.unknowns = unknowns.items.size();
  out.currents = std::move(std::get<std::vector<Complex>>(solution));

  // The power delivered (step 6).
  if (model.plane_wave) {
    // For an incident wave, each segment adds ½·Re(J*·∫E0 e^{−jk û·ρ} dl); A/mm times mm·V/m gives
    // W/m.
    for (std::size_t n = 0; n < mesh.size(); ++n) {
      out.delivered += 0.5 * (std::conj(out.currents[n]) * PlaneWaveOverSegment(*model.plane_wave, mesh[n], k)).real();
    }
    return out;
  }
  for (const LineSource& s : model.line_sources) {
    Complex field_at = 0;  // E_z(ρ_s) / (−kη/4), A
    for (const LineSource& other : model.line_sources) {
      const double r = std::hypot(other.position.x - s.position.x, other.position.y - s.position.y);
      // A source's own term uses 1, the real part J0(0) of H0⁽²⁾(0). Its singular imaginary part
      // would give I*·I·(−jY0), which is purely imaginary and adds nothing to the real part taken
      // below.
      field_at += other.current_a * (r > 0 ? Hankel0Second(k * r) : Complex(1, 0));
    }
    for (std::size_t n = 0; n < mesh.size(); ++n) field_at += out.currents[n] * SegmentIntegral(s.position, mesh[n], k);
    // E_z = −(kη/4)·field_at, so −½·Re(I*·E_z) becomes (kη/8)·Re(I*·field_at).
    out.delivered += k_si * kFreeSpaceImpedanceOhm / 8 * (std::conj(s.current_a) * field_at).real();
  }
  return out;
}

// Steps 3–4 and the delivered power for E across the focal line (TEz).
// Each source's test against every rooftop, e_ms = ∫ f_m·E_s dl for the
// source of unit strength, makes the right side (V_m = (4/kη)·Σ_s a_s·e_ms)
// and by reciprocity the induced currents' field at the source:
//   magnetic line: H_z(ρ_s) = −Σ_m I_m·e_ms,   dipole line: d̂·E(ρ_s) = Σ_m I_m·e_ms.
// The power a source delivers is −½·Re(K*·H_z) or −½·Re(P*·d̂·E) at its
// place: its own field's real part there (K·k/(4η)·J0(0) and
// P·kη/4·½), the other sources' and the currents'.
std::variant<Solved, FullWaveProblem> SolveAcross(const FullWaveModel& model, const std::vector<Segment>& mesh,
                                                  const std::vector<Rooftop>& basis,
                                                  const std::optional<std::vector<std::size_t>>& mirror, double k,
                                                  int threads, std::stop_token stop, const Progress& report) {
  const double k_si = k * kMmPerM;
  const double eta = kFreeSpaceImpedanceOhm;
  // The unknowns are rooftops, not segments, and the mirror passed in is the rooftop mirror.
  const Unknowns unknowns = UnknownsOf(basis.size(), mirror);
  const auto rows_done = [&report](double done) { report(FullWaveStage::kFill, done); };
  const auto fill = [&] {
    return mirror ? FillMirroredRooftopMatrix(mesh, basis, unknowns.items, *mirror, k, threads, stop, rows_done)
                  : FillRooftopMatrix(mesh, basis, k, threads, stop, rows_done);
  };

  // e_ms for every rooftop (not only the unknowns: the power needs all).
  std::vector<std::vector<Complex>> magnetic_tests(model.magnetic_sources.size(), std::vector<Complex>(basis.size()));
  std::vector<std::vector<Complex>> dipole_tests(model.dipole_sources.size(), std::vector<Complex>(basis.size()));
  std::vector<Complex> wave_tests(model.plane_wave ? basis.size() : 0);
  for (std::size_t m = 0; m < basis.size(); ++m) {
    for (std::size_t s = 0; s < model.magnetic_sources.size(); ++s) {
      const MagneticLineSource unit{model.magnetic_sources[s].position, 1.0};
      magnetic_tests[s][m] = RooftopTest(
          mesh, basis[m], [&](Point2 p) { return detail::MagneticLineE(unit, p, k); }, unit.position);
    }
    for (std::size_t s = 0; s < model.dipole_sources.size(); ++s) {
      const DipoleLineSource unit{model.dipole_sources[s].position, model.dipole_sources[s].direction_deg, 1.0};
      dipole_tests[s][m] = RooftopTest(
          mesh, basis[m], [&](Point2 p) { return detail::DipoleLineE(unit, p, k); }, unit.position);
    }
    if (model.plane_wave) {
      wave_tests[m] = RooftopTest(mesh, basis[m], [&](Point2 p) { return detail::PlaneWaveE(*model.plane_wave, p, k); });
    }
  }
  const auto right_of = [&](std::size_t m) {
    // Only one kind of excitation is non-zero, as in SolveAlong.
    Complex v = model.plane_wave ? wave_tests[m] : Complex(0);
    for (std::size_t s = 0; s < model.magnetic_sources.size(); ++s) {
      v += model.magnetic_sources[s].voltage_v * magnetic_tests[s][m];
    }
    for (std::size_t s = 0; s < model.dipole_sources.size(); ++s) {
      v += model.dipole_sources[s].moment_a * dipole_tests[s][m];
    }
    return v * (4 / (k_si * eta));
  };
  auto solution = FillAndSolve(unknowns, mirror, right_of, fill, threads, stop, report);
  if (auto* problem = std::get_if<FullWaveProblem>(&solution)) return *problem;
  Solved out;
  out.unknowns = unknowns.items.size();
  // Rooftop m's current is its value at the vertex it spans: end 1 of its rising segment and end 0
  // of its falling segment. Segment ends that no rooftop touches keep zero.
  const std::vector<Complex> node_currents = std::move(std::get<std::vector<Complex>>(solution));
  out.end_currents.assign(mesh.size(), {Complex(0), Complex(0)});
  for (std::size_t m = 0; m < basis.size(); ++m) {
    out.end_currents[basis[m].rising][1] = node_currents[m];
    out.end_currents[basis[m].falling][0] = node_currents[m];
  }
  // Per-segment averages, reported as currents_a_per_m; the TEz far field and FieldAt read the end
  // currents instead.
  for (const auto& ends : out.end_currents) out.currents.push_back((ends[0] + ends[1]) / 2.0);

  auto induced = [&](const std::vector<Complex>& tests) {
    Complex sum = 0;
    for (std::size_t m = 0; m < basis.size(); ++m) sum += node_currents[m] * tests[m];
    return sum;
  };
  if (model.plane_wave) {
    // For an incident wave, each rooftop adds ½·Re(I*·e_m).
    for (std::size_t m = 0; m < basis.size(); ++m) out.delivered += 0.5 * (std::conj(node_currents[m]) * wave_tests[m]).real();
    return out;
  }
  for (std::size_t s = 0; s < model.magnetic_sources.size(); ++s) {
    const MagneticLineSource& source = model.magnetic_sources[s];
    Complex h = -(k_si / (4 * eta)) * source.voltage_v - induced(magnetic_tests[s]);  // own field's real part: J0(0) = 1
    for (std::size_t t = 0; t < model.magnetic_sources.size(); ++t) {
      // The source's own field was already taken in analytically above, so it is skipped here; the
      // dipole loop below does the same.
      if (t != s) h += detail::MagneticLineH(model.magnetic_sources[t], source.position, k);
    }
    for (const DipoleLineSource& other : model.dipole_sources) h += detail::DipoleLineH(other, source.position, k);
    out.delivered += -0.5 * (std::conj(source.voltage_v) * h).real();
  }
  for (std::size_t s = 0; s < model.dipole_sources.size(); ++s) {
    const DipoleLineSource& source = model.dipole_sources[s];
    const Point2 d = detail::DipoleDirection(source);
    auto along = [&](const detail::FieldVector& e) { return e[0] * d.x + e[1] * d.y; };
    // Own field's real part at its place: −(kη/4)·P·½ along d̂.
    Complex e = -(k_si * eta / 8) * source.moment_a + induced(dipole_tests[s]);
    for (std::size_t t = 0; t < model.dipole_sources.size(); ++t) {
      if (t != s) e += along(detail::DipoleLineE(model.dipole_sources[t], source.position, k));
    }
    for (const MagneticLineSource& other : model.magnetic_sources) e += along(detail::MagneticLineE(other, source.position, k));
    out.delivered += -0.5 * (std::conj(source.moment_a) * e).real();
  }
  return out;
}

}  // namespace

std::variant<FullWaveResult, FullWaveProblem> SolveFullWave(const FullWaveModel& model,
                                                            const FullWaveOptions& options, int threads,
                                                            std::stop_token stop) {
  // 1–2.
  if (auto problem = CheckInputs(model, options, threads)) return *problem;
  FullWaveResult result;
  const double lambda = WavelengthMm(model.frequency_mhz);
  result.wavelength_mm = lambda;
  const double k = 2 * kPi / lambda;  // per mm
  const double k_si = k * kMmPerM;    // per m
  // The mesh is kept in the result, where FieldAt and FarFieldAt read it later together with the
  // stored currents.
  result.mesh = MeshConductors(model.conductors, lambda, options.mesh);
  // Clearance needs the segments, so it follows meshing; CheckInputs has already capped the mesh
  // size.
  if (auto problem = CheckClearance(model, result.mesh, lambda)) return *problem;
  const std::vector<Segment>& mesh = result.mesh;
  const bool across = model.polarization == FieldPolarization::kEAcross;

  // 3–4.
  const Progress report = [&options](FullWaveStage stage, double fraction) {
    if (options.progress) options.progress(stage, fraction);
  };
  // There is no mirror unless the caller asks for one and MirrorMap finds the model symmetric.
  const auto mirror = options.use_mirror ? MirrorMap(model, mesh, lambda, options.mesh) : std::nullopt;
  Solved solved;
  if (across) {
    std::vector<std::size_t> counts;
    // Per-conductor segment counts for RooftopBasis, taken from the same per-line meshing that
    // MirrorMap uses.
    for (const Polyline& line : model.conductors) counts.push_back(MeshConductors({line}, lambda, options.mesh).size());
    const std::vector<Rooftop> basis = RooftopBasis(model.conductors, counts);
    // Any segment mirror is turned into a rooftop mirror; a mismatch there means the solve runs
    // without one.
    auto outcome = SolveAcross(model, mesh, basis, RooftopMirror(basis, mirror, mesh.size()), k, threads, stop, report);
    if (auto* problem = std::get_if<FullWaveProblem>(&outcome)) return *problem;
    solved = std::move(std::get<Solved>(outcome));
  } else {
    auto outcome = SolveAlong(model, mesh, mirror, k, threads, stop, report);
    if (auto* problem = std::get_if<FullWaveProblem>(&outcome)) return *problem;
    solved = std::move(std::get<Solved>(outcome));
  }
  result.unknowns_solved = solved.unknowns;
  report(FullWaveStage::kFarField, 0);

  // 5. The far field and its grid.
  const FarField field(model, mesh, solved.currents, solved.end_currents, k);
  // farthest is the largest distance from the origin of any source or segment end, and it sets the
  // density of the pattern grid.
  double farthest = 0;
  for (const SourcePlace& place : SourcePlaces(model)) {
    farthest = std::max(farthest, std::hypot(place.position.x, place.position.y));
  }
  for (const Segment& s : mesh) {
    farthest = std::max({farthest, std::hypot(s.start.x, s.start.y), std::hypot(s.end.x, s.end.y)});
  }
  const Figures figures = PatternFigures(field, k, farthest);
  const double intensity_factor = k_si * kFreeSpaceImpedanceOhm / (16 * kPi);  // U = this·|F|²
  // Radiated power per metre is U integrated over φ.
  result.radiated_power_w_per_m = intensity_factor * figures.total_power_sum;
  result.delivered_power_w_per_m = solved.delivered;
  // The relative mismatch between radiated and delivered power: 0 when they agree, 0.05 when
  // radiated is 5% higher.
  result.power_balance = (result.radiated_power_w_per_m - solved.delivered) / solved.delivered;

  // 6. The figures.
  result.currents_a_per_m.reserve(solved.currents.size());
  for (const Complex c : solved.currents) result.currents_a_per_m.push_back(c * kMmPerM);
  result.end_currents_a_per_m.reserve(solved.end_currents.size());
  for (const auto& ends : solved.end_currents) result.end_currents_a_per_m.push_back({ends[0] * kMmPerM, ends[1] * kMmPerM});
  result.pattern = figures.pattern;
  // Mean of |F|² over the circle; every directivity is a power divided by this.
  const double mean_power = figures.total_power_sum / (2 * kPi);
  result.peak_angle_deg = figures.peak_angle * 180 / kPi;
  result.peak_directivity_db = Db(figures.peak_power / mean_power);
  // Taken at φ = 0, the +x direction, wherever the peak lies.
  const double directivity_at_zero = field.Power(0) / mean_power;
  result.directivity_at_zero_db = Db(directivity_at_zero);
  if (options.aperture_mm) {
    // Divides by 2π·aperture/λ: an aperture of 1000 mm at λ = 100 mm gives 62.8, so a directivity
    // of 50 there is an efficiency of 0.80.
    result.aperture_efficiency = directivity_at_zero / (2 * kPi * *options.aperture_mm / lambda);
    // Scales the 2-D directivity by 2·width/λ: a width of 500 mm at λ = 100 mm gives 10, so 50
    // becomes 500, about 27.0 dBi.
    if (options.width_mm) result.gain_dbi = Db(directivity_at_zero * 2 * *options.width_mm / lambda);
  }
  result.half_power_width_deg = figures.half_power_width;
  result.first_sidelobe_db = figures.first_sidelobe_db;
  result.largest_behind_db = figures.largest_behind_db;
  // Any non-finite figure, or a non-positive delivered power, turns the whole result into
  // kNotComputable.
  if (!AllFinite(result)) return FullWaveProblem{FullWaveProblemKind::kNotComputable};
  report(FullWaveStage::kFarField, 1);
  return result;
}

Complex FieldAt(const FullWaveModel& model, const FullWaveResult& result, Point2 p) {
  const double k = 2 * kPi / result.wavelength_mm;
  const double k_si = k * kMmPerM;
  // E across: the field is η·H_z from the currents and sources, plus the incident wave.
  if (model.polarization == FieldPolarization::kEAcross) {
    std::vector<std::array<Complex, 2>> end_currents;  // A/mm
    end_currents.reserve(result.end_currents_a_per_m.size());
    // Converts the stored A/m back to A/mm, the unit that the per-mm k and the field routines work
    // in.
    for (const auto& ends : result.end_currents_a_per_m) end_currents.push_back({ends[0] / kMmPerM, ends[1] / kMmPerM});
    Complex h = detail::CurrentsH(result.mesh, end_currents, p, k);
    for (const MagneticLineSource& s : model.magnetic_sources) h += detail::MagneticLineH(s, p, k);
    for (const DipoleLineSource& s : model.dipole_sources) h += detail::DipoleLineH(s, p, k);
    Complex field = kFreeSpaceImpedanceOhm * h;
    if (model.plane_wave) {
      const double angle = model.plane_wave->direction_deg * kPi / 180;
      // The incident wave's phase at p, e^{−jk û·ρ}, is opposite in sign to FarField's path
      // factor.
      field += model.plane_wave->amplitude_v_per_m * std::polar(1.0, -k * (p.x * std::cos(angle) + p.y * std::sin(angle)));
    }
    return field;
  }
  Complex radiated = 0;  // Σ I·H0⁽²⁾ + ∫ J·H0⁽²⁾ dl, A
  for (const LineSource& s : model.line_sources) {
    radiated += s.current_a * Hankel0Second(k * std::hypot(p.x - s.position.x, p.y - s.position.y));
  }
  for (std::size_t n = 0; n < result.mesh.size(); ++n) {
    // Converts A/m back to A/mm for the per-mm segment integral.
    radiated += result.currents_a_per_m[n] / kMmPerM * SegmentIntegral(p, result.mesh[n], k);
  }
  // E_z = −(kη/4)·radiated, with k per metre, giving V/m.
  Complex field = -k_si * kFreeSpaceImpedanceOhm / 4 * radiated;
  if (model.plane_wave) {
    const double angle = model.plane_wave->direction_deg * kPi / 180;
    field += model.plane_wave->amplitude_v_per_m * std::polar(1.0, -k * (p.x * std::cos(angle) + p.y * std::sin(angle)));
  }
  return field;
}

Complex FarFieldAt(const FullWaveModel& model, const FullWaveResult& result, double angle_deg, Point2 reference) {
  const double k = 2 * kPi / result.wavelength_mm;
  const double phi = angle_deg * kPi / 180;
  // The stored currents are in A/m, and 1/1000 converts them inside FarField.
  const FarField field(model, result.mesh, result.currents_a_per_m, result.end_currents_a_per_m, k, 1 / kMmPerM);
  // Moving the reference from the origin to ρ_ref takes the path ρ̂·ρ_ref
  // off every term.
  return field.At(phi) * std::polar(1.0, -k * (std::cos(phi) * reference.x + std::sin(phi) * reference.y));
}

}  // namespace parcyl::design
