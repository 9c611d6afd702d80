#include "parcyl/design/fullwave_solver.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "parcyl/design/dense_lu.h"
#include "parcyl/design/fullwave_efie.h"
#include "parcyl/design/hankel.h"
#include "parcyl/design/illumination.h"
#include "parcyl/design/input_ranges.h"
#include "fullwave_checks.h"

namespace parcyl::design {
namespace {

using Complex = std::complex<double>;
constexpr double kPi = std::numbers::pi;
constexpr double kMmPerM = 1000;
// Levels are floored here: 10·lg of 1e-30 is −300 dB.
constexpr double kLeastPowerRatio = 1e-30;

bool Finite(Point2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool Finite(Complex c) { return std::isfinite(c.real()) && std::isfinite(c.imag()); }

double DistanceToSegment(Point2 p, const Segment& s) {
  const double along = std::clamp((p.x - s.start.x) * s.tangent_x + (p.y - s.start.y) * s.tangent_y, 0.0, s.length);
  return std::hypot(p.x - (s.start.x + along * s.tangent_x), p.y - (s.start.y + along * s.tangent_y));
}

// Step 1 for the conductors: vertices, extent and the count of unknowns the
// mesh will have (counted before meshing, so a huge count costs nothing).
std::optional<FullWaveProblem> CheckConductors(const std::vector<Polyline>& conductors, double lambda,
                                               const MeshOptions& mesh) {
  const double extent = kMaxFullWaveExtentInWavelengths * lambda;
  const double longest = lambda / mesh.segments_per_wavelength;
  double unknowns = 0;
  for (std::size_t c = 0; c < conductors.size(); ++c) {
    const Polyline& line = conductors[c];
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
      if (!(length > 0)) {
        return FullWaveProblem{FullWaveProblemKind::kDegenerateConductor, FullWaveInput::kConductor, c, 0, 0};
      }
      unknowns += std::max(1.0, std::ceil(length / longest));
    }
    if (!line.closed) unknowns += 2.0 * mesh.edge_levels;
  }
  if (unknowns > static_cast<double>(kMaxFullWaveUnknowns)) {
    return FullWaveProblem{FullWaveProblemKind::kTooManyUnknowns, FullWaveInput::kConductor, 0, unknowns,
                           static_cast<double>(kMaxFullWaveUnknowns)};
  }
  return std::nullopt;
}

std::optional<FullWaveProblem> CheckInputs(const FullWaveModel& model, const FullWaveOptions& options, int threads) {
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
  if (model.line_sources.empty() && !model.plane_wave) return FullWaveProblem{FullWaveProblemKind::kNoSource};
  if (!model.line_sources.empty() && model.plane_wave) return FullWaveProblem{FullWaveProblemKind::kMixedSources};
  if (auto p = CheckConductors(model.conductors, lambda, options.mesh)) return p;
  const double extent = kMaxFullWaveExtentInWavelengths * lambda;
  double drive = 0;
  for (std::size_t s = 0; s < model.line_sources.size(); ++s) {
    const LineSource& source = model.line_sources[s];
    if (!Finite(source.position) || !Finite(source.current_a)) {
      return FullWaveProblem{FullWaveProblemKind::kNotFinite, FullWaveInput::kLineSource, s, 0, 0};
    }
    const double r = std::hypot(source.position.x, source.position.y);
    if (r > extent) return FullWaveProblem{FullWaveProblemKind::kOutOfRange, FullWaveInput::kLineSource, s, r, extent};
    const double current = std::abs(source.current_a);
    if (current > kMaxLineCurrentA) {
      return FullWaveProblem{FullWaveProblemKind::kOutOfRange, FullWaveInput::kLineSource, s, current, kMaxLineCurrentA};
    }
    drive += current;
  }
  if (model.plane_wave) {
    if (!std::isfinite(model.plane_wave->direction_deg) || !Finite(model.plane_wave->amplitude_v_per_m)) {
      return FullWaveProblem{FullWaveProblemKind::kNotFinite, FullWaveInput::kPlaneWave, 0, 0, 0};
    }
    drive = std::abs(model.plane_wave->amplitude_v_per_m);
    if (drive > kMaxPlaneWaveVPerM) {
      return FullWaveProblem{FullWaveProblemKind::kOutOfRange, FullWaveInput::kPlaneWave, 0, drive, kMaxPlaneWaveVPerM};
    }
  }
  if (!(drive > 0)) return FullWaveProblem{FullWaveProblemKind::kNoSource};
  return std::nullopt;
}

std::optional<FullWaveProblem> CheckClearance(const std::vector<LineSource>& sources,
                                              const std::vector<Segment>& mesh, double lambda) {
  const double least = kLeastSourceClearanceInWavelengths * lambda;
  for (std::size_t s = 0; s < sources.size(); ++s) {
    for (const Segment& segment : mesh) {
      const double d = DistanceToSegment(sources[s].position, segment);
      if (d < least) {
        return FullWaveProblem{FullWaveProblemKind::kSourceOnConductor, FullWaveInput::kLineSource, s, d, least};
      }
    }
  }
  return std::nullopt;
}

double Sinc(double u) { return std::abs(u) < 1e-8 ? 1 - u * u / 6 : std::sin(u) / u; }

// ∫_seg E0·e^{−jk·û·ρ'} dl' over a flat segment, exact (mm·V/m).
Complex PlaneWaveOverSegment(const PlaneWave& wave, const Segment& s, double k) {
  const double angle = wave.direction_deg * kPi / 180;
  const double ux = std::cos(angle);
  const double uy = std::sin(angle);
  const double phase = -k * (ux * s.centre.x + uy * s.centre.y);
  return wave.amplitude_v_per_m * std::polar(1.0, phase) * s.length *
         Sinc(k * s.length * (ux * s.tangent_x + uy * s.tangent_y) / 2);
}

// Step 5: F(φ) of the line sources and the induced currents (A). The
// currents are in A/mm, or in another unit with `to_a_per_mm` to turn them
// into it (the solve's own are in A/mm: the factor 1 leaves them exact).
class FarField {
 public:
  FarField(const std::vector<LineSource>& sources, const std::vector<Segment>& mesh,
           const std::vector<Complex>& currents, double k, double to_a_per_mm = 1)
      : sources_(sources), mesh_(mesh), currents_(currents), k_(k), to_a_per_mm_(to_a_per_mm) {}

  Complex At(double phi) const {
    const double ux = std::cos(phi);
    const double uy = std::sin(phi);
    Complex sum = 0;
    for (const LineSource& s : sources_) sum += s.current_a * std::polar(1.0, k_ * (ux * s.position.x + uy * s.position.y));
    for (std::size_t n = 0; n < mesh_.size(); ++n) {
      const Segment& s = mesh_[n];
      sum += currents_[n] * to_a_per_mm_ * s.length * Sinc(k_ * s.length * (ux * s.tangent_x + uy * s.tangent_y) / 2) *
             std::polar(1.0, k_ * (ux * s.centre.x + uy * s.centre.y));
    }
    return sum;
  }
  double Power(double phi) const { return std::norm(At(phi)); }

 private:
  const std::vector<LineSource>& sources_;
  const std::vector<Segment>& mesh_;
  const std::vector<Complex>& currents_;
  double k_;
  double to_a_per_mm_;
};

double Db(double ratio) { return 10 * std::log10(std::max(ratio, kLeastPowerRatio)); }

// The maximum of |F|² between a and b (radians), by golden section.
double GoldenMaximum(const FarField& field, double a, double b) {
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
  for (int i = 0; i < 60 && std::abs(outside - inside) > 1e-9; ++i) {
    const double mid = (inside + outside) / 2;
    (field.Power(mid) >= level ? inside : outside) = mid;
  }
  return (inside + outside) / 2;
}

struct Figures {
  std::vector<PatternPoint> pattern;
  double total_power_sum = 0;  // Σ|F|² over the grid, times 2π/points: ∫|F|² dφ
  double peak_angle = 0;
  double peak_power = 0;
  std::optional<double> half_power_width;
  std::optional<double> first_sidelobe_db;
  double largest_behind_db = 0;
};

Figures PatternFigures(const FarField& field, double k, double farthest) {
  const std::size_t points = 8 * static_cast<std::size_t>(std::ceil(k * farthest)) + 720;
  const double step = 2 * kPi / static_cast<double>(points);
  auto angle = [&](std::ptrdiff_t i) { return -kPi + step * static_cast<double>(i); };
  std::vector<double> power(points);
  for (std::size_t i = 0; i < points; ++i) power[i] = field.Power(angle(static_cast<std::ptrdiff_t>(i)));
  auto wrap = [&](std::ptrdiff_t i) {
    const auto n = static_cast<std::ptrdiff_t>(points);
    return static_cast<std::size_t>(((i % n) + n) % n);
  };

  Figures out;
  const double sum = std::accumulate(power.begin(), power.end(), 0.0);
  out.total_power_sum = sum * step;
  out.pattern.reserve(points);
  for (std::size_t i = 0; i < points; ++i) {
    out.pattern.push_back({angle(static_cast<std::ptrdiff_t>(i)) * 180 / kPi,
                           Db(power[i] * static_cast<double>(points) / sum)});
  }
  const auto top = static_cast<std::ptrdiff_t>(std::max_element(power.begin(), power.end()) - power.begin());
  out.peak_angle = GoldenMaximum(field, angle(top - 1), angle(top + 1));
  out.peak_power = std::max(field.Power(out.peak_angle), power[static_cast<std::size_t>(top)]);

  // −3 dB points and the first sidelobe, on each side (direction ±1).
  const auto half_turn = static_cast<std::ptrdiff_t>(points / 2);
  std::optional<double> edges[2];
  for (int side = 0; side < 2; ++side) {
    const std::ptrdiff_t dir = side == 0 ? 1 : -1;
    std::ptrdiff_t j = 1;
    while (j < half_turn && power[wrap(top + dir * j)] >= out.peak_power / 2) ++j;
    if (j >= half_turn) continue;
    const double inside = j == 1 ? out.peak_angle : angle(top + dir * (j - 1));
    edges[side] = Crossing(field, inside, angle(top + dir * j), out.peak_power / 2);
    while (j < half_turn && power[wrap(top + dir * (j + 1))] < power[wrap(top + dir * j)]) ++j;  // to the null
    while (j < half_turn && power[wrap(top + dir * (j + 1))] >= power[wrap(top + dir * j)]) ++j;  // to the lobe
    if (j >= half_turn) continue;
    const double lobe = GoldenMaximum(field, angle(top + dir * (j - 1)), angle(top + dir * (j + 1)));
    const double level = Db(std::max(field.Power(lobe), power[wrap(top + dir * j)]) / out.peak_power);
    out.first_sidelobe_db = std::max(out.first_sidelobe_db.value_or(level), level);
  }
  if (edges[0] && edges[1]) out.half_power_width = (*edges[0] - *edges[1]) * 180 / kPi;

  double behind = 0;
  for (std::size_t i = 0; i < points; ++i) {
    if (std::abs(angle(static_cast<std::ptrdiff_t>(i))) > kPi / 2) behind = std::max(behind, power[i]);
  }
  out.largest_behind_db = Db(behind / out.peak_power);
  return out;
}

bool AllFinite(const FullWaveResult& r) {
  auto finite_optional = [](const std::optional<double>& v) { return !v || std::isfinite(*v); };
  return std::isfinite(r.peak_angle_deg) && std::isfinite(r.peak_directivity_db) &&
         std::isfinite(r.directivity_at_zero_db) && finite_optional(r.aperture_efficiency) &&
         finite_optional(r.gain_dbi) && finite_optional(r.half_power_width_deg) &&
         finite_optional(r.first_sidelobe_db) && std::isfinite(r.largest_behind_db) &&
         std::isfinite(r.radiated_power_w_per_m) && std::isfinite(r.delivered_power_w_per_m) &&
         std::isfinite(r.power_balance) && r.delivered_power_w_per_m > 0 &&
         std::all_of(r.pattern.begin(), r.pattern.end(), [](const PatternPoint& p) { return std::isfinite(p.directivity_db); });
}

// Step 3's mirror: for each segment the index of its mirror image about the
// axis, when the model is symmetric (fullwave_solver.h), else nothing.
// Each open polyline is meshed alone to find its own range of segments;
// its mirror runs through the same range backwards. Positions agree to
// 1e-7 λ: the arc's vertices come from a bisection each, and a mismatch
// that small changes no figure.
std::optional<std::vector<std::size_t>> MirrorMap(const FullWaveModel& model, const std::vector<Segment>& mesh,
                                                  double lambda, const MeshOptions& options) {
  if (model.plane_wave || mesh.empty()) return std::nullopt;
  const double tolerance = 1e-7 * lambda;
  const auto mirrored = [tolerance](Point2 a, Point2 b) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y + b.y) <= tolerance;
  };
  for (const LineSource& s : model.line_sources) {
    if (std::abs(s.position.y) <= tolerance) continue;
    const bool paired = std::any_of(model.line_sources.begin(), model.line_sources.end(), [&](const LineSource& t) {
      return mirrored(s.position, t.position) && t.current_a == s.current_a;
    });
    if (!paired) return std::nullopt;
  }
  std::vector<std::size_t> mirror(mesh.size());
  std::size_t first = 0;
  for (const Polyline& line : model.conductors) {
    if (line.closed) return std::nullopt;
    const std::size_t count = MeshConductors({line}, lambda, options).size();
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t n = first + i;
      const std::size_t image = first + count - 1 - i;
      if (!mirrored(mesh[n].start, mesh[image].end) || !mirrored(mesh[n].end, mesh[image].start)) return std::nullopt;
      mirror[n] = image;
    }
    first += count;
  }
  if (first != mesh.size()) return std::nullopt;
  return mirror;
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
  result.mesh = MeshConductors(model.conductors, lambda, options.mesh);
  if (auto problem = CheckClearance(model.line_sources, result.mesh, lambda)) return *problem;
  const std::vector<Segment>& mesh = result.mesh;

  // 3. Z (mm²) and V, so that J comes out in A/mm (fullwave_efie.h).
  std::vector<Complex> currents(mesh.size());
  if (!mesh.empty()) {
    const auto report = [&options](FullWaveStage stage, double fraction) {
      if (options.progress) options.progress(stage, fraction);
    };
    // The unknowns: every segment, or with the mirror the first of each
    // pair (and a segment the axis maps to itself); `solved_as[n]` is the
    // unknown segment n takes its current from.
    const auto mirror = options.use_mirror ? MirrorMap(model, mesh, lambda, options.mesh) : std::nullopt;
    std::vector<std::size_t> unknowns;
    std::vector<std::size_t> solved_as(mesh.size());
    for (std::size_t n = 0; n < mesh.size(); ++n) {
      if (!mirror || (*mirror)[n] >= n) {
        solved_as[n] = unknowns.size();
        unknowns.push_back(n);
      } else {
        solved_as[n] = solved_as[(*mirror)[n]];
      }
    }
    const auto rows_done = [&report](double done) { report(FullWaveStage::kFill, done); };
    auto filled = mirror ? FillMirroredImpedanceMatrix(mesh, unknowns, *mirror, k, threads, stop, rows_done)
                         : FillImpedanceMatrix(mesh, k, threads, stop, rows_done);
    if (!filled || stop.stop_requested()) return FullWaveProblem{FullWaveProblemKind::kStopped};
    std::vector<Complex> right(unknowns.size());
    for (std::size_t u = 0; u < unknowns.size(); ++u) {
      const std::size_t m = unknowns[u];
      Complex v = 0;
      for (const LineSource& s : model.line_sources) v -= s.current_a * SegmentIntegral(s.position, mesh[m], k);
      if (model.plane_wave) v += 4 / (k_si * kFreeSpaceImpedanceOhm) * PlaneWaveOverSegment(*model.plane_wave, mesh[m], k);
      right[u] = mirror && (*mirror)[m] != m ? 2.0 * v : v;  // w_m (fullwave_efie.h)
    }
    // 4.
    report(FullWaveStage::kFactor, 0);
    result.unknowns_solved = unknowns.size();
    auto factored = DenseLu::Factor(std::move(*filled), unknowns.size(), threads, stop);
    if (const auto* failure = std::get_if<DenseLuFailure>(&factored)) {
      switch (*failure) {
        case DenseLuFailure::kStopped: return FullWaveProblem{FullWaveProblemKind::kStopped};
        case DenseLuFailure::kSingular: return FullWaveProblem{FullWaveProblemKind::kSingularMatrix};
        case DenseLuFailure::kRefused: return FullWaveProblem{FullWaveProblemKind::kNotComputable};
        case DenseLuFailure::kNoLapack: return FullWaveProblem{FullWaveProblemKind::kNoLapack};
      }
    }
    auto solved = std::get<DenseLu>(factored).Solve(std::move(right));
    if (!solved || !std::all_of(solved->begin(), solved->end(), [](Complex c) { return Finite(c); })) {
      return FullWaveProblem{FullWaveProblemKind::kNotComputable};
    }
    for (std::size_t n = 0; n < mesh.size(); ++n) currents[n] = (*solved)[solved_as[n]];
    report(FullWaveStage::kFactor, 1);
  }
  if (options.progress) options.progress(FullWaveStage::kFarField, 0);

  // 5. The far field and its grid.
  const std::vector<LineSource>& field_sources = model.line_sources;
  const FarField field(field_sources, mesh, currents, k);
  double farthest = 0;
  for (const LineSource& s : field_sources) farthest = std::max(farthest, std::hypot(s.position.x, s.position.y));
  for (const Segment& s : mesh) {
    farthest = std::max({farthest, std::hypot(s.start.x, s.start.y), std::hypot(s.end.x, s.end.y)});
  }
  const Figures figures = PatternFigures(field, k, farthest);
  const double intensity_factor = k_si * kFreeSpaceImpedanceOhm / (16 * kPi);  // U = this·|F|²
  result.radiated_power_w_per_m = intensity_factor * figures.total_power_sum;

  // The power delivered (step 6 of fullwave_solver.h).
  double delivered = 0;
  if (model.plane_wave) {
    for (std::size_t n = 0; n < mesh.size(); ++n) {
      delivered += 0.5 * (std::conj(currents[n]) * PlaneWaveOverSegment(*model.plane_wave, mesh[n], k)).real();
    }
  } else {
    for (const LineSource& s : model.line_sources) {
      Complex field_at = 0;  // E_z(ρ_s) / (−kη/4), A
      for (const LineSource& other : model.line_sources) {
        const double r = std::hypot(other.position.x - s.position.x, other.position.y - s.position.y);
        field_at += other.current_a * (r > 0 ? Hankel0Second(k * r) : Complex(1, 0));
      }
      for (std::size_t n = 0; n < mesh.size(); ++n) field_at += currents[n] * SegmentIntegral(s.position, mesh[n], k);
      delivered += k_si * kFreeSpaceImpedanceOhm / 8 * (std::conj(s.current_a) * field_at).real();
    }
  }
  result.delivered_power_w_per_m = delivered;
  result.power_balance = (result.radiated_power_w_per_m - delivered) / delivered;

  // 6. The figures.
  result.currents_a_per_m.reserve(currents.size());
  for (const Complex c : currents) result.currents_a_per_m.push_back(c * kMmPerM);
  result.pattern = figures.pattern;
  const double mean_power = figures.total_power_sum / (2 * kPi);
  result.peak_angle_deg = figures.peak_angle * 180 / kPi;
  result.peak_directivity_db = Db(figures.peak_power / mean_power);
  const double directivity_at_zero = field.Power(0) / mean_power;
  result.directivity_at_zero_db = Db(directivity_at_zero);
  if (options.aperture_mm) {
    result.aperture_efficiency = directivity_at_zero / (2 * kPi * *options.aperture_mm / lambda);
    if (options.width_mm) result.gain_dbi = Db(directivity_at_zero * 2 * *options.width_mm / lambda);
  }
  result.half_power_width_deg = figures.half_power_width;
  result.first_sidelobe_db = figures.first_sidelobe_db;
  result.largest_behind_db = figures.largest_behind_db;
  if (!AllFinite(result)) return FullWaveProblem{FullWaveProblemKind::kNotComputable};
  if (options.progress) options.progress(FullWaveStage::kFarField, 1);
  return result;
}

Complex FieldAt(const FullWaveModel& model, const FullWaveResult& result, Point2 p) {
  const double k = 2 * kPi / result.wavelength_mm;
  const double k_si = k * kMmPerM;
  Complex radiated = 0;  // Σ I·H0⁽²⁾ + ∫ J·H0⁽²⁾ dl, A
  for (const LineSource& s : model.line_sources) {
    radiated += s.current_a * Hankel0Second(k * std::hypot(p.x - s.position.x, p.y - s.position.y));
  }
  for (std::size_t n = 0; n < result.mesh.size(); ++n) {
    radiated += result.currents_a_per_m[n] / kMmPerM * SegmentIntegral(p, result.mesh[n], k);
  }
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
  const FarField field(model.line_sources, result.mesh, result.currents_a_per_m, k, 1 / kMmPerM);
  // Moving the reference from the origin to ρ_ref takes the path ρ̂·ρ_ref
  // off every term.
  return field.At(phi) * std::polar(1.0, -k * (std::cos(phi) * reference.x + std::sin(phi) * reference.y));
}

}  // namespace parcyl::design
