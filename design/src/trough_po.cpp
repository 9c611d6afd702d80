/*
 * Solves a trough by physical optics and derives its efficiencies, gain, beam figures, tolerances
 * and full pattern. A design is checked for size and placed at focal length F with the feed
 * displaced. Its strut blockage and feed clearance are then checked, and only then is a PoField
 * built from a FeedSampler and searched for the peak. SolveTroughPo runs the whole chain.
 * TroughPoLevelsDb rebuilds the same field to read levels at chosen angles, relative to a solved
 * peak. GainAgainstFocalRatio repeats the placement over F/D from 0.20 to 1.00, reusing one
 * sampler, and records a gain or a problem at each point.
 */
#include "parcyl/design/trough_po.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "parcyl/design/estimates.h"  // kLargestSizeInWavelengths
#include "parcyl/design/input_ranges.h"
#include "po_feed_sampler.h"
#include "po_reflector.h"

namespace parcyl::design {
namespace {

using Complex = std::complex<double>;
using detail::FeedSampler;
using detail::PoField;
constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180;
// Step 9: grid points per λ/D of angle, the window's half width in λ/D
// beyond the expected squint, the coarse step of the rest.
constexpr double kPointsPerLobe = 6;
constexpr double kWindowLobes = 16;
constexpr double kCoarseStepDeg = 1;
// The F/D curve searches each peak over a narrower window.
constexpr double kCurveWindowLobes = 2;
// The squint expected of a lateral displacement dy: about −0.75·dy/F (the
// beam deviation factor of a trough of F/D near 0.35); the windows reach
// half of dy/F to either side of it.
constexpr double kExpectedDeviation = 0.75;
constexpr double kDeviationSpread = 0.5;
// Floors every power ratio that Db reads: 10·log10(1e-30) = −300 dB, so a zero power gives −300
// rather than −∞.
constexpr double kLeastPower = 1e-30;
// Each search ends when its bracket has shrunk to this share of the grid
// step (a sixth of a lobe): the −3 dB points to some 1e-6 of a beamwidth,
// the peaks' levels (flat there) to far better than 1e-6 dB.
constexpr double kSearchTolerance = 1e-5;
// F/D from 0.2 to 1.0 in hundredths (each the double nearest n/100, as a
// user types it).
constexpr int kFirstFocalRatioHundredths = 20;
// F/D from 20 to 100 hundredths inclusive, which is 81 points.
constexpr int kFocalRatioPoints = 81;
// Step 10 is a first-order reaction: beyond this share of the feed's power
// the feed and the reflector are coupled too closely for it.
constexpr double kLargestFirstOrderReaction = 0.5;

// The finiteness test comes first, because NaN fails both comparisons below and would otherwise
// pass. A non-finite value is reported with a limit of 0. Below-range is checked before
// above-range.
std::optional<TroughPoProblem> OutOfRange(TroughPoInput input, double value, double least, double most) {
  if (!std::isfinite(value)) return TroughPoProblem{TroughPoProblemKind::kNotFinite, input, value, 0};
  if (value < least) return TroughPoProblem{TroughPoProblemKind::kOutOfRange, input, value, least};
  if (value > most) return TroughPoProblem{TroughPoProblemKind::kOutOfRange, input, value, most};
  return std::nullopt;
}

double Db(double ratio) { return 10 * std::log10(std::max(ratio, kLeastPower)); }

// The conductors' half width across y and the x of their outermost
// point, for the feed on the focal line; none without conductors.
struct Shadow {
  double half_width = 0;
  double plane_x = 0;
  double reach = 0;  // the farthest conductor point from the dipoles
};

// With no conductors, the result is a half width of 0, plane_x = f and a reach of 0. Reach is
// measured from (f, 0). On equal |y| the first vertex found keeps plane_x, because the comparison
// is strict.
Shadow FeedShadow(const FeedPattern& feed, double f) {
  Shadow shadow{0, f, 0};
  for (const Polyline& line : FeedConductors(feed.feed, f)) {
    for (const Point2& p : line.vertices) {
      if (std::abs(p.y) > shadow.half_width) shadow.half_width = std::abs(p.y), shadow.plane_x = p.x;
      shadow.reach = std::max(shadow.reach, std::hypot(p.x - f, p.y));
    }
  }
  return shadow;
}

// Every input that does not depend on F.
std::optional<TroughPoProblem> CheckSizes(const TroughPoInputs& in, double lambda) {
  // The aperture must satisfy both the absolute millimetre limits and the λ-scaled ones, whichever
  // is tighter at each end.
  if (auto p = OutOfRange(TroughPoInput::kAperture, in.aperture_mm,
                          std::max(kMinApertureMm, kMinPoApertureInWavelengths * lambda),
                          std::min(kMaxApertureMm, kLargestSizeInWavelengths * lambda))) {
    return p;
  }
  if (auto p = OutOfRange(TroughPoInput::kWidth, in.width_mm, kMinWidthInWavelengths * lambda,
                          std::min(kMaxWidthMm, kLargestSizeInWavelengths * lambda))) {
    return p;
  }
  // The shadow is an optional override, checked only when it is given. It may be as wide as the
  // aperture.
  if (in.feed_shadow_mm) {
    if (auto p = OutOfRange(TroughPoInput::kFeedShadow, *in.feed_shadow_mm, 0, in.aperture_mm)) return p;
  }
  const Struts& s = in.struts;
  if (auto p = OutOfRange(TroughPoInput::kStrutsPerStation, s.per_station, 0, kMaxStrutsPerStation)) return p;
  if (auto p = OutOfRange(TroughPoInput::kStrutStations, s.stations, 0, kMaxStrutStations)) return p;
  return OutOfRange(TroughPoInput::kStrutWidth, s.width_mm, 0, kMaxStrutWidthInApertures * in.aperture_mm);
}

// Step 6's a, for the feed's shadow of half width h.
double StrutFraction(const TroughPoInputs& in, double h) {
  const Struts& s = in.struts;
  // With kRims, each strut runs from a rim to the shadow's edge. For example, D = 1000 and h = 50
  // give a length of 450.
  const double length = s.anchor == StrutAnchor::kRims ? std::max(0.0, in.aperture_mm / 2 - h)
                                                       : std::max(0.0, s.width_mm - 2 * h);
  // Blocked strut area over the aperture area D·W. For example, 2 stations × 2 struts × 20 mm ×
  // 450 mm over 1000·2000 gives a = 0.018.
  return s.stations * s.per_station * s.width_mm * length / (in.aperture_mm * in.width_mm);
}

// One design at focal length f, checked and built (steps 1–3).
struct Design {
  detail::PoReflector reflector;
  double rim_low = 0;   // ψ of the rims seen from the feed (radians)
  double rim_high = 0;
  double reach = 0;
};

// F is checked against its F/D range, and the displacements are checked against limits scaled by F
// and by D, before anything is built. The feed sits at (f + dx, dy), and the shadow's plane moves
// with dx. The shadow half width is half the override if one is given, otherwise the conductors'
// own half width.
std::variant<Design, TroughPoProblem> Place(const TroughPoInputs& in, const FeedPattern& feed, double f,
                                            double dx, double dy) {
  const double lambda = feed.wavelength_mm;
  if (auto p = OutOfRange(TroughPoInput::kFocalLength, f, kMinPoFocalRatio * in.aperture_mm,
                          kMaxFocalRatio * in.aperture_mm)) {
    return *p;
  }
  if (auto p = OutOfRange(TroughPoInput::kAxialDisplacement, dx, -kMaxAxialDisplacementInFocalLengths * f,
                          kMaxAxialDisplacementInFocalLengths * f)) {
    return *p;
  }
  const double most_lateral = kMaxLateralDisplacementInApertures * in.aperture_mm;
  if (auto p = OutOfRange(TroughPoInput::kLateralDisplacement, dy, -most_lateral, most_lateral)) return *p;
  const Shadow shadow = FeedShadow(feed, f);
  Design d;
  d.reflector = {in.aperture_mm, f, lambda, f + dx, dy,
                 in.feed_shadow_mm ? *in.feed_shadow_mm / 2 : shadow.half_width, shadow.plane_x + dx,
                 Polarisation(feed.feed)};
  d.reach = shadow.reach;
  // The rim's height D²/(16F) measured from the feed's x. For example, D = 1000, F = 350 and dx =
  // dy = 0 give 178.57 − 350 = −171.43, so rim_high = atan2(500, 171.43) ≈ 71.1°.
  const double rim_x = in.aperture_mm * in.aperture_mm / (16 * f) - (f + dx);
  d.rim_high = std::atan2(in.aperture_mm / 2 - dy, -rim_x);
  d.rim_low = std::atan2(-in.aperture_mm / 2 - dy, -rim_x);
  if (std::holds_alternative<CosQFeed>(feed.feed)) {
    const double widest = std::max(d.rim_high, -d.rim_low);
    // A cos-q feed is refused once either rim is at 90° or more from the feed's axis. With dx = dy
    // = 0 that happens from F/D ≤ 0.25, where the rims rise to the focal line. The angle is
    // reported in degrees against 90.
    if (widest >= kPi / 2) {
      return TroughPoProblem{TroughPoProblemKind::kRimBehindFeed, TroughPoInput::kFocalLength, widest / kDegree, 90};
    }
  }
  return d;
}

std::optional<TroughPoProblem> CheckClearance(const Design& d, const PoField& field, double dx, double dy) {
  const double least = kLeastPoFeedClearanceInWavelengths * d.reflector.wavelength_mm;
  // Clearance is the field's least distance minus the feed conductors' reach from (f, 0).
  const double clearance = field.least_distance_mm() - d.reach;
  if (clearance >= least) return std::nullopt;
  // Blames the larger displacement, with axial winning a tie. With no displacement it blames F.
  const TroughPoInput input = dx != 0 || dy != 0
                                  ? (std::abs(dx) >= std::abs(dy) ? TroughPoInput::kAxialDisplacement
                                                                  : TroughPoInput::kLateralDisplacement)
                                  : TroughPoInput::kFocalLength;
  return TroughPoProblem{TroughPoProblemKind::kFeedNearReflector, input, clearance, least};
}

// The largest |F|² between a and b (radians), by golden section.
template <typename Power>
double GoldenMaximum(const Power& power, double a, double b, double tolerance) {
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  double c = b - ratio * (b - a);
  double d = a + ratio * (b - a);
  double fc = power(c);
  double fd = power(d);
  while (b - a > tolerance) {
    // On a tie the bracket moves up, through the else branch.
    if (fc > fd) {
      b = d, d = c, fd = fc, c = b - ratio * (b - a), fc = power(c);
    } else {
      a = c, c = d, fc = fd, d = a + ratio * (b - a), fd = power(d);
    }
  }
  return (a + b) / 2;
}

struct Sample {
  double angle;
  double power;
};

// Step 9's search about the expected squint over ±lobes·λ/D (and half
// the squint's own size): the grid, the peak and, with `figures`, the
// −3 dB width and the first sidelobe.
struct Beam {
  std::vector<Sample> grid;
  double peak = 0;
  double peak_power = 0;
  std::optional<double> half_power_width;
  std::optional<double> first_sidelobe_db;
};

// For example, λ = 211 mm and D = 1000 give a lobe of 0.211 rad, so lobe/6 ≈ 2° and the 1° coarse
// cap sets the step. With dy = 0 and 16 lobes, reach is capped at π, half = 180 and the grid holds
// 361 points exactly 1° apart, covering the whole circle.
Beam SearchBeam(const PoField& field, const TroughPoInputs& in, double lambda, double f, double dy, double lobes,
                bool figures) {
  const auto power = [&field](double phi) { return std::norm(field.Total(phi)); };
  const double lobe = lambda / in.aperture_mm;
  const double centre = -kExpectedDeviation * dy / f;
  const double reach = std::min(kPi, lobes * lobe + kDeviationSpread * std::abs(dy) / f);
  const double step = std::min(lobe / kPointsPerLobe, kCoarseStepDeg * kDegree);
  const auto half = static_cast<std::ptrdiff_t>(std::ceil(reach / step));
  Beam beam;
  beam.grid.reserve(static_cast<std::size_t>(2 * half + 1));
  for (std::ptrdiff_t i = -half; i <= half; ++i) {
    // The spacing is reach/half, never more than step, so the ends land exactly on centre ± reach.
    const double angle = centre + static_cast<double>(i) * reach / static_cast<double>(half);
    beam.grid.push_back({angle, power(angle)});
  }
  const std::vector<Sample>& g = beam.grid;
  const auto n = static_cast<std::ptrdiff_t>(g.size());
  // max_element returns the first of any equal maxima.
  const auto top = static_cast<std::ptrdiff_t>(
      std::max_element(g.begin(), g.end(), [](const Sample& a, const Sample& b) { return a.power < b.power; }) - g.begin());
  // The bracket is the grid neighbours of the best sample, clamped at the window's ends.
  const double low = g[static_cast<std::size_t>(std::max<std::ptrdiff_t>(top - 1, 0))].angle;
  const double high = g[static_cast<std::size_t>(std::min(top + 1, n - 1))].angle;
  beam.peak = GoldenMaximum(power, low, high, kSearchTolerance * (high - low));
  // The golden result is kept only if it beats the best grid sample, so peak_power never falls
  // below the grid's maximum.
  beam.peak_power = std::max(power(beam.peak), g[static_cast<std::size_t>(top)].power);
  if (beam.peak_power <= g[static_cast<std::size_t>(top)].power) beam.peak = g[static_cast<std::size_t>(top)].angle;
  if (!figures) return beam;

  std::optional<double> edges[2];
  for (const std::ptrdiff_t dir : {std::ptrdiff_t{1}, std::ptrdiff_t{-1}}) {
    auto at = [&](std::ptrdiff_t j) { return g[static_cast<std::size_t>(top + dir * j)]; };
    const std::ptrdiff_t room = dir > 0 ? n - 1 - top : top;
    std::ptrdiff_t j = 1;
    while (j <= room && at(j).power >= beam.peak_power / 2) ++j;
    // No half-power crossing inside the window leaves this side without an edge and without a
    // sidelobe.
    if (j > room) continue;
    // Bisects between the last sample above half power and the first sample below it. When the
    // first neighbour is already below half power, the inner end is the refined peak.
    double inside = j == 1 ? beam.peak : at(j - 1).angle;
    double outside = at(j).angle;
    const double bracket = std::abs(outside - inside);
    // Halving down to 1e-5 of the starting bracket takes 17 steps.
    while (std::abs(outside - inside) > kSearchTolerance * bracket) {
      const double mid = (inside + outside) / 2;
      (power(mid) >= beam.peak_power / 2 ? inside : outside) = mid;
    }
    edges[dir > 0 ? 0 : 1] = (inside + outside) / 2;
    while (j < room && at(j + 1).power < at(j).power) ++j;   // to the minimum
    while (j < room && at(j + 1).power >= at(j).power) ++j;  // to the lobe's top
    // If the minimum or the next top reaches the window's end, this side reports no sidelobe.
    if (j >= room) continue;
    const double a = at(j - 1).angle;
    const double b = at(j + 1).angle;
    // The golden search needs its bracket ordered, but with dir = −1, a lies above b.
    const double lobe_top = GoldenMaximum(power, std::min(a, b), std::max(a, b), kSearchTolerance * std::abs(b - a));
    const double level = Db(std::max(power(lobe_top), at(j).power) / beam.peak_power);
    // The sidelobe reported is the higher of the two sides.
    beam.first_sidelobe_db = std::max(beam.first_sidelobe_db.value_or(level), level);
  }
  if (edges[0] && edges[1]) beam.half_power_width = (*edges[0] - *edges[1]) / kDegree;
  return beam;
}

// An empty optional counts as finite.
bool Finite(const std::optional<double>& v) { return !v || std::isfinite(*v); }

bool AllFinite(const TroughPo& r) {
  bool finite = std::isfinite(r.spillover_efficiency) && std::isfinite(r.taper_efficiency) &&
                std::isfinite(r.phase_efficiency) && std::isfinite(r.aperture_efficiency) &&
                std::isfinite(r.feed_shadow_loss_db) && std::isfinite(r.strut_blocked_fraction) &&
                std::isfinite(r.strut_loss_db) && Finite(r.feed_reaction_db) && std::isfinite(r.defocus_loss_db) && std::isfinite(r.peak_angle_deg) &&
                std::isfinite(r.peak_directivity_db) && std::isfinite(r.directivity_at_zero_db) &&
                std::isfinite(r.gain_dbi) && Finite(r.half_power_width_deg) && Finite(r.first_sidelobe_db) &&
                std::isfinite(r.largest_behind_db);
  for (const PatternPoint& p : r.pattern) finite = finite && std::isfinite(p.angle_deg) && std::isfinite(p.directivity_db);
  for (const WeightedTolerance* t : {&r.normal_tolerance, &r.axial_tolerance}) {
    finite = finite && std::isfinite(t->mean_weight);
    for (const AllowedError& e : t->allowed) finite = finite && std::isfinite(e.rms_error_mm);
  }
  return finite;
}

// The gain in dBi at the peak (step 4) of a placed design.
double GainDbi(double peak_power, double feed_power, double width_mm, double lambda, double strut_fraction) {
  // The 2-D directivity is 2π·|F|² over the feed's total power. It is then scaled by 2W/λ and by
  // (1 − a)² for the struts. For example, 10 × 2·2000/211 × 0.982² ≈ 182.8, which is 22.6 dBi.
  const double directivity = 2 * kPi * peak_power / feed_power;
  const double kept = 1 - strut_fraction;
  return Db(directivity * 2 * width_mm / lambda * kept * kept);
}

// Steps 10 and T10: the sign σ of the reaction, +1 for a feed driven by
// an electric current (every feed in TMz, the dipoles across in TEz), −1
// for the slot's magnetic line; none for a pattern in TEz (cos-q,
// measured), which does not say which of the two makes it.
std::optional<double> ReactionSign(const LineFeed& feed) {
  // E along the line gives +1 whatever the feed's kind. Otherwise a slot gives −1, cos-q and
  // measured patterns give none, and every other feed gives +1.
  if (Polarisation(feed) == FieldPolarization::kEAlong) return 1.0;
  if (std::holds_alternative<SlotFeed>(feed)) return -1.0;
  if (std::holds_alternative<CosQFeed>(feed) || std::holds_alternative<MeasuredFeed>(feed)) return std::nullopt;
  return 1.0;
}

// The power the feed radiates with the reflector before it, against its
// own (in the units of ∫|F|² dψ).
double ReactionRatio(const FeedSampler& sampler, const PoField& field, double sign) {
  return 1 + sign * 2 * field.reaction().imag() / sampler.TotalPower();
}

}  // namespace

std::variant<TroughPo, TroughPoProblem> SolveTroughPo(const TroughPoInputs& in, const FeedPattern& feed) {
  const double lambda = feed.wavelength_mm;
  if (auto p = CheckSizes(in, lambda)) return *p;
  const double f = in.focal_length_mm;
  const double dx = in.axial_displacement_mm;
  const double dy = in.lateral_displacement_mm;
  auto placed = Place(in, feed, f, dx, dy);
  if (const auto* p = std::get_if<TroughPoProblem>(&placed)) return *p;
  const Design& design = std::get<Design>(placed);
  // a uses the reflector's shadow half width, so a given feed_shadow_mm overrides the conductors'
  // own width here too.
  const double a = StrutFraction(in, design.reflector.shadow_half_width_mm);
  if (a > kMaxStrutBlockedFraction) {
    return TroughPoProblem{TroughPoProblemKind::kOutOfRange, TroughPoInput::kStrutWidth, a, kMaxStrutBlockedFraction};
  }

  const FeedSampler sampler(feed);
  const PoField field(design.reflector, sampler);
  // The clearance check runs before the beam search, so a feed too close to the reflector returns
  // a problem before any pattern is computed.
  if (auto p = CheckClearance(design, field, dx, dy)) return *p;
  const Beam beam = SearchBeam(field, in, lambda, f, dy, kWindowLobes, true);
  const double feed_power = sampler.TotalPower();

  TroughPo r;
  r.wavelength_mm = lambda;
  // The share of the feed's power that falls between the two rim angles.
  r.spillover_efficiency = sampler.PowerBetween(design.rim_low, design.rim_high) / sampler.TotalPower();
  if (const std::optional<double> sign = ReactionSign(feed.feed)) {
    const double ratio = ReactionRatio(sampler, field, *sign);
    if (std::abs(ratio - 1) <= kLargestFirstOrderReaction) r.feed_reaction_db = Db(ratio);
  }
  // Taper is (∫|E|)² over D·∫|E|², and phase is |∫E|² over (∫|E|)², all read from the field.
  r.taper_efficiency = field.amplitude_integral() * field.amplitude_integral() / (in.aperture_mm * field.power_integral());
  r.phase_efficiency = std::norm(field.field_integral()) / (field.amplitude_integral() * field.amplitude_integral());
  r.strut_blocked_fraction = a;
  // For example, a = 0.018 gives 0.158 dB.
  r.strut_loss_db = a > 0 ? -20 * std::log10(1 - a) : 0.0;  // never −0
  r.peak_angle_deg = beam.peak / kDegree;
  r.peak_directivity_db = Db(2 * kPi * beam.peak_power / feed_power);
  // This differs from the peak directivity whenever the beam squints.
  r.directivity_at_zero_db = Db(2 * kPi * std::norm(field.Total(0)) / feed_power);
  r.gain_dbi = GainDbi(beam.peak_power, feed_power, in.width_mm, lambda, a);
  // The gain as a linear ratio, over 4π·D·W/λ².
  r.aperture_efficiency = std::pow(10, r.gain_dbi / 10) / (4 * kPi * in.aperture_mm * in.width_mm / (lambda * lambda));
  const Complex peak_field = field.Total(beam.peak);
  // 20·log10 of |Total + Blocked| over |Total|, both taken at the refined peak.
  r.feed_shadow_loss_db = 20 * std::log10(std::abs(peak_field + field.Blocked(beam.peak)) / std::abs(peak_field));
  r.half_power_width_deg = beam.half_power_width;
  r.first_sidelobe_db = beam.first_sidelobe_db;
  // The defocus loss is computed only for a displaced feed, by comparing with the same F
  // undisplaced. Otherwise the field keeps its default value.
  if (dx != 0 || dy != 0) {
    auto focused = Place(in, feed, f, 0, 0);
    if (const auto* p = std::get_if<TroughPoProblem>(&focused)) return *p;
    const PoField on_focus(std::get<Design>(focused).reflector, sampler);
    // The focused beam is searched with dy = 0 and a ±2-lobe window, which is enough for an
    // unsquinted peak.
    const Beam focused_beam = SearchBeam(on_focus, in, lambda, f, 0, kCurveWindowLobes, false);
    r.defocus_loss_db = Db(focused_beam.peak_power / beam.peak_power);
  }
  // The tolerances come from weighted integrals, each normalised by the amplitude integral.
  r.normal_tolerance = WeightedToleranceFor(lambda, field.normal_weighted() / field.amplitude_integral());
  r.axial_tolerance = WeightedToleranceFor(lambda, field.axial_weighted() / field.amplitude_integral());

  // The pattern: the window's grid, and the coarse steps outside it.
  const double first = beam.grid.front().angle;
  const double last = beam.grid.back().angle;
  std::vector<Sample> all;
  // 360 coarse angles from −180° upward, in 1° steps.
  const int coarse = static_cast<int>(std::lround(360 / kCoarseStepDeg));
  for (int i = 0; i < coarse; ++i) {
    const double angle = -kPi + i * kCoarseStepDeg * kDegree;
    // The window may wrap past ±180° when it spans the circle.
    const double unwrapped_up = angle + 2 * kPi;
    const double unwrapped_down = angle - 2 * kPi;
    const auto inside = [&](double x) { return x >= first && x <= last; };
    // Coarse angles inside the window are skipped, because the finer window grid covers them.
    if (inside(angle) || inside(unwrapped_up) || inside(unwrapped_down)) continue;
    all.push_back({angle, std::norm(field.Total(angle))});
  }
  // std::remainder maps each angle into [−π, π], and the next loop moves +π to −π, so every angle
  // lies in [−π, π).
  for (const Sample& s : beam.grid) all.push_back({std::remainder(s.angle, 2 * kPi), s.power});
  for (Sample& s : all) {
    if (s.angle >= kPi) s.angle -= 2 * kPi;
  }
  std::sort(all.begin(), all.end(), [](const Sample& p, const Sample& q) { return p.angle < q.angle; });
  // Drops exactly equal angles only. For example, a full-circle window centred at 0 has its ends
  // at −π and π, which both become −π and would otherwise appear twice.
  all.erase(std::unique(all.begin(), all.end(), [](const Sample& p, const Sample& q) { return p.angle == q.angle; }), all.end());
  double behind = 0;
  r.pattern.reserve(all.size());
  for (const Sample& s : all) {
    r.pattern.push_back({s.angle / kDegree, Db(2 * kPi * s.power / feed_power)});
    // Behind means beyond ±90°. If nothing lies behind, behind stays 0 and the result reads −300
    // dB.
    if (std::abs(s.angle) > kPi / 2) behind = std::max(behind, s.power);
  }
  r.largest_behind_db = Db(behind / beam.peak_power);
  // A single non-finite figure anywhere discards the whole result.
  if (!AllFinite(r)) return TroughPoProblem{TroughPoProblemKind::kNotComputable};
  return r;
}

// Rebuilds the field for the inputs without the strut and clearance checks. The levels are
// relative to `solved` only if it came from the same inputs and feed.
std::variant<std::vector<double>, TroughPoProblem> TroughPoLevelsDb(const TroughPoInputs& in, const FeedPattern& feed,
                                                                    const TroughPo& solved,
                                                                    std::span<const double> angles_deg) {
  if (auto p = CheckSizes(in, feed.wavelength_mm)) return *p;
  auto placed = Place(in, feed, in.focal_length_mm, in.axial_displacement_mm, in.lateral_displacement_mm);
  if (const auto* p = std::get_if<TroughPoProblem>(&placed)) return *p;
  const FeedSampler sampler(feed);
  const PoField field(std::get<Design>(placed).reflector, sampler);
  const double feed_power = sampler.TotalPower();
  std::vector<double> levels;
  levels.reserve(angles_deg.size());
  for (const double angle : angles_deg) {
    const double level = Db(2 * kPi * std::norm(field.Total(angle * kDegree)) / feed_power) - solved.peak_directivity_db;
    if (!std::isfinite(level)) return TroughPoProblem{TroughPoProblemKind::kNotComputable};
    levels.push_back(level);
  }
  return levels;
}

// The focal length here comes from each F/D times D, and in.focal_length_mm is not read. Each
// point holds either a gain or the problem that stopped it.
std::variant<FocalRatioCurve, TroughPoProblem> GainAgainstFocalRatio(const TroughPoInputs& in, const FeedPattern& feed) {
  const double lambda = feed.wavelength_mm;
  if (auto p = CheckSizes(in, lambda)) return *p;
  const FeedSampler sampler(feed);
  FocalRatioCurve curve;
  curve.points.reserve(kFocalRatioPoints);
  for (int i = 0; i < kFocalRatioPoints; ++i) {
    FocalRatioPoint point;
    // Dividing by 100.0 gives the double nearest n/100, from 0.20 at i = 0 to 1.00 at i = 80.
    point.focal_ratio = (kFirstFocalRatioHundredths + i) / 100.0;
    const double f = point.focal_ratio * in.aperture_mm;
    auto placed = Place(in, feed, f, in.axial_displacement_mm, in.lateral_displacement_mm);
    if (const auto* p = std::get_if<TroughPoProblem>(&placed)) {
      point.gain_dbi = *p;
    } else {
      const Design& design = std::get<Design>(placed);
      const double a = StrutFraction(in, design.reflector.shadow_half_width_mm);
      std::optional<PoField> field;
      // The field is built only when the strut blockage is within its limit.
      if (a <= kMaxStrutBlockedFraction) field.emplace(design.reflector, sampler);
      if (!field) {
        point.gain_dbi = TroughPoProblem{TroughPoProblemKind::kOutOfRange, TroughPoInput::kStrutWidth, a,
                                         kMaxStrutBlockedFraction};
      } else if (auto problem = CheckClearance(design, *field, in.axial_displacement_mm, in.lateral_displacement_mm)) {
        point.gain_dbi = *problem;
      } else {
        const Beam beam = SearchBeam(*field, in, lambda, f, in.lateral_displacement_mm, kCurveWindowLobes, false);
        const double gain = GainDbi(beam.peak_power, sampler.TotalPower(), in.width_mm, lambda, a);
        if (!std::isfinite(gain)) {
          point.gain_dbi = TroughPoProblem{TroughPoProblemKind::kNotComputable};
        } else {
          point.gain_dbi = gain;
          // Only finite gains compete. The strict comparison keeps the lowest F/D when gains tie.
          if (!curve.best_gain_dbi || gain > *curve.best_gain_dbi) {
            curve.best_gain_dbi = gain;
            curve.best_focal_ratio = point.focal_ratio;
          }
        }
      }
    }
    curve.points.push_back(std::move(point));
  }
  return curve;
}

}  // namespace parcyl::design
