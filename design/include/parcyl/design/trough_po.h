// Physical optics (PO) of a trough fed by a real line feed: the far field
// over the whole circle from the reflector's PO currents, the feed's own
// radiation and the blockage of its conductors and struts; spillover,
// taper and aperture efficiency, defocus, Ruze's loss weighted for a
// trough, and the gain against F/D. E along the focal line (TMz) only.
//
// Coordinates as in line_feed.h: the vertex at the origin, the parabola
// y² = 4F·x, the focal line at (F, 0), the beam along +x (φ = 0); the feed
// pattern F(ψ) of SolveFeedPattern, ψ from −x. The feed, all of it
// (dipoles, conductors), may stand displaced from the focal line, at
// p_f = (F + dx, dy).
//
// The model:
// 1. The incident field. The feed radiates, about p_f, its far field
//        E_inc(r) = C·F(ψ)·e^{−jkR}/√R,   C = −(kη/4)·√(2j/(πk)),
//    R = |r − p_f|, ψ the direction of r − p_f from −x (the solver's
//    convention, fullwave_solver.h step 5, with the large-argument H0⁽²⁾).
// 2. The PO current on the lit side (the feed sees the concave face):
//        J = 2n̂×H_inc,  H_inc = ŝ×E_inc/η (ŝ the ray's direction, the
//        local plane wave), n̂ the unit normal towards the feed,
//    and with E = ẑE_z: n̂×(ŝ×ẑ) = −ẑ(n̂·ŝ), so
//        J_z = (2/η)·cos θᵢ·E_inc,  cos θᵢ = −n̂·ŝ,
//    the incident field times twice the cosine of the angle of incidence.
//    On the parabola, with u = y/2F, cos θᵢ·dl = (−ŝ_x + ŝ_y·u) dy, which
//    is exactly 1·dy for a feed on the focal line (θᵢ = ψ/2).
// 3. The far field, F(φ) in the solver's units (E_z → C·F(φ)·e^{−jkρ}/√ρ):
//        F_dir(φ)  = F(π − φ)·e^{jkρ̂·p_f}               the feed's own,
//        F_scat(φ) = −√(jk/2π) ∫ cos θᵢ·F(ψ)·e^{−jkR}/√R · e^{jkρ̂·r} dl,
//        F_block(φ) = ½(1 + cos φ)·e^{jk·x_b(cos φ − 1)}
//                     · (−√(jk/2π)) ∫_shadow (cos θᵢ dl/dy)·F(ψ)/√R·e^{−jk(R − x)}·e^{jky·sin φ} dy,
//        F_tot = F_dir + F_scat − F_block.
//    The dipole-screen's and corner's patterns already hold their
//    conductors' scattering of the feed's own field. Behind the reflector
//    the PO currents' field is nearly −F_dir (their shadow), so the direct
//    field is added over the whole circle. F_block is the shadow's share
//    of the currents' forward field (the reflected wave, carried along the
//    axis to the conductors' plane x_b and there removed), radiated with
//    Kirchhoff's obliquity ½(1 + cos φ): at φ = 0 it is exactly the part of
//    F_scat(0) from |y − dy| < h, h the half width of the conductors
//    projected across y (FeedConductors), or half the stated shadow for a
//    feed without them. The strip's scattering back to the reflector, and
//    every second bounce, are left out.
// 4. The power: the feed radiates P ∝ ∫|F(ψ)|² dψ over the full circle
//    (its pattern is normalised to peak 1, not to power), so the 2-D
//    directivity is D₂(φ) = 2π·|F_tot(φ)|² / ∫|F|² dψ, and the gain, the
//    width plane taken as a uniform line of length W (directivity 2W/λ,
//    W ≫ λ), with struts blocking the fraction a,
//        G = D₂(peak)·(2W/λ)·(1 − a)².
//    For a uniform aperture D₂(0) = 2πD/λ, so G = 4πDW/λ², the aperture
//    formula of estimates.h; η = G / (4πDW/λ²).
// 5. Spillover η_s = ∫|F|² over the reflector's angles from p_f / ∫|F|²
//    over the circle. The aperture field A(y) = (cos θᵢ dl/dy)·F(ψ)/√R·
//    e^{−jk(R − x)}: taper η_t = (∫|A|)²/(D∫|A|²), phase efficiency
//    η_φ = |∫A|²/(∫|A|)² (1 on the focal line for a feed whose phase
//    centre is on it). Feed shadow loss 20·lg|(F_tot + F_block)/F_tot| at
//    the peak; strut loss −20·lg(1 − a).
// 6. Struts: `stations` stations along W, at each `per_station` struts of
//    width w. A strut from a rim to the feed crosses the aperture from the
//    rim to the edge of the feed's shadow: projected length D/2 − h; one
//    from the vertex runs along the beam inside the feed's shadow, and its
//    w × w footprint adds only what lies outside it: max(0, w − 2h). The
//    blocked fraction a = stations·per_station·w·length / (D·W), the loss
//    (1 − a)² (the classical blockage formula: a uniform illumination over
//    the shadow, the scattered field neglected, a ≤ 0.5).
// 7. Defocus: the feed displaced by (dx, dy) against the same feed on the
//    focal line: the loss of the peak's directivity, and the beam's squint.
// 8. Ruze for the trough (tolerance.h): ⟨w⟩ for deviations normal to the
//    surface and along the axis, weighted by |A(y)| (the amplitude: the
//    loss is of the coherent field, tolerance.h says why), w from the
//    focal line's ψ; ε allowed for 0.25, 0.5, 1 and 3 dB each way.
// 9. The figures of the beam: the peak by golden section from a grid of
//    step λ/(6D) rad (six per lobe, at most 1°) over a window of 16 λ/D
//    each side of the expected squint (−0.75·dy/F, give or take half of
//    dy/F); the −3 dB width by bisection; the first sidelobe, the larger
//    of the maxima past the first minimum on each side (as
//    fullwave_solver.h). The pattern: that window's grid and 1° steps over
//    the rest of the circle (beyond the window of a trough wider than some
//    60 λ the 1° steps no longer resolve each sidelobe: an envelope, not a
//    plot of every lobe).
// 10. The reflector's reaction on the feed: its currents' field back at
//    the feed changes the power the feed delivers (the vertex
//    reflection). By reciprocity, for a feed of fixed current,
//        P / P_feed = 1 + 2·Im ∫(cos θᵢ dl/dy)·F(ψ)²·e^{−2jkR}/R dy / ∫|F|² dψ,
//    to first order (for a source at h before an infinite plane it gives
//    1 − J0(2kh), the image's exact result, for kh ≫ 1). It is given, not
//    put into the gain: the same bounce also changes the beam (its second
//    reflection), which one-bounce PO does not hold, and the two partly
//    cancel in the gain. None beyond |P/P_feed − 1| = 0.5, where first
//    order means nothing.
//
// The integrals: composite 8-point Gauss–Legendre over equal panels in y,
// each no wider than the phase can turn by two cycles over (the phase of
// F_scat turns at most at 2k·√(1 + u₀²) per mm of y, u₀ = D/4F, and that
// only backwards; 8 nodes integrate two cycles to 4e-6 of the panel's
// share). For any φ the phase k(x·cos φ + y·sin φ) with x = y²/4F is
// quadratic in the panel index, so each node's e^{jkρ̂·r} comes from the
// last by two complex products (refreshed from sin and cos every 256
// panels). The feed's pattern, for the solved feeds (dipole-screen,
// corner), is tabulated once over half the circle (they are symmetric)
// and read by cubic interpolation (within 2e-7 of the peak); its power
// over a range by
// the same rule, or for cos-q by Boost's incomplete beta function, or for
// a measured table interval by interval.
//
// Limits: PO, one bounce, 2-D (the trough infinitely long in the profile
// plane, then the uniform line in the width plane). Left out: the
// conductors' field back onto the reflector and every later bounce (the
// standing wave between feed and vertex), diffraction at the rims beyond
// what the PO currents' ends give, the struts' scattered field, the width
// plane's end effects. A measured feed has no conductors; its blockage is
// the shadow stated.
//
// How far to trust it: against the method of moments (trough_fullwave.h)
// with the default dipole-screen feed, PO's gain minus full wave's, over
// F/D 0.30 to 0.45 in steps of 0.01 (W = 2D):
//     D = 10 λ   −0.98 to +0.44 dB    first sidelobe within 1.8 dB
//     D = 20 λ   −0.63 to +0.35 dB    within 1.5 dB
//     D = 40 λ   −0.41 to +0.26 dB    within 1.2 dB
// and the −3 dB width within 0.23°, 0.09°, 0.03°. The difference swings
// with F over half a wavelength: it is the feed–vertex standing wave of
// step 10's limit, and it shrinks as D grows. At D = 4.7 λ (the worked
// example) PO is 1.2 dB below full wave: below some 10 λ take PO's gain
// as an estimate within a dB or so, and prefer full wave. The reaction of
// step 10 follows full wave's change of the feed's power within 0.3 dB
// at 20 λ (−0.84 against −0.80 dB at F/D 0.30, +0.85 against +0.63 at
// 0.32). With the bare line feed (no conductors; it radiates as much
// into the beam's direction as at the reflector) the first sidelobe is
// full wave's within 0.02 dB and the gain within 0.42 dB at 20 and 40 λ,
// F/D 0.30 to 0.37: the direct field's interference with the beam is
// right; straight behind the reflector PO gives some 6 dB more than full
// wave (the currents' shadow of the feed is imperfect). For a cos-q feed
// on the focal line, with no conductors, PO's gain is the aperture
// model's of estimates.h to 1e-6 dB (the same integral).
//
// Ranges (input_ranges.h): D from 1 λ to 10⁴ λ, W from λ/2, F/D from 0.1,
// the feed clear of the reflector by λ/2 beyond its conductors, dx within
// ±F/2, dy within ±D/4, struts as there. A cos-q feed radiates nothing at
// or behind 90°: it is refused where the rim angle from the feed reaches
// 90° (F/D ≤ 0.25 on the focal line).
//
// Worked example: 1420 MHz (λ = 211.27 mm), D = 1000 mm, W = 2000 mm,
// F = 350 mm (F/D 0.35), the default dipole-screen (s = λ/4, b = λ/2):
//   const double lambda = WavelengthMm(1420);
//   const auto feed = std::get<FeedPattern>(SolveFeedPattern(DefaultScreenFeed(lambda), 1420, 1, {}));
//   TroughPoInputs in;
//   in.aperture_mm = 1000, in.width_mm = 2000, in.focal_length_mm = 350;
//   const auto po = SolveTroughPo(in, feed);  // TroughPo, or the problem
// gives G = 24.70 dBi (η = 0.524): spillover 0.818, taper 0.968, phase
// 0.985, the strip's shadow 1.27 dB (the strip is λ/2 of a 4.7 λ
// aperture); −3 dB width 10.65°, first sidelobe −9.59 dB, largest level
// behind −14.53 dB; the reaction −2.52 dB (strong at 4.7 λ). Full wave
// gives 25.93 dBi, 10.83°, −9.50 dB, −15.89 dB. Ruze: ⟨w⟩ = 0.888 normal
// to the surface, 0.798 along the axis; ε for 0.25/0.5/1/3 dB 4.28, 6.05,
// 8.56, 14.83 mm normal and 4.52, 6.39, 9.03, 15.64 mm along the axis
// (the plain formula: 4.03, 5.70, 8.07, 13.97 mm). Two struts from the
// rims at 3 stations, 20 mm wide: a = 0.0268, 0.24 dB. The feed 20 mm
// across: the beam squints by −2.56°, 0.011 dB lost. The gain against F/D
// (GainAgainstFocalRatio): best at F/D 0.30, 25.78 dBi (25.38 at 0.20,
// 25.57 at 0.40, 22.20 at 1.00); no point refused.
//
// Cost (bench/po_bench.cpp, D = W = 100 λ, on a shared 2-core machine):
// every figure of one design 2.9 to 3.7 ms, the 81 points of F/D 25 to
// 40 ms, with any of the five feeds (the feed's own solve apart; the
// machine was loaded twice over, so these are upper figures).
#pragma once

#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "parcyl/design/fullwave_solver.h"  // PatternPoint
#include "parcyl/design/line_feed.h"
#include "parcyl/design/tolerance.h"

namespace parcyl::design {

enum class StrutAnchor { kRims, kVertex };

struct Struts {
  int per_station = 0;  // n
  int stations = 0;     // along W
  double width_mm = 0;  // w
  StrutAnchor anchor = StrutAnchor::kRims;
};

struct TroughPoInputs {
  double aperture_mm = 0;      // D
  double width_mm = 0;         // W
  double focal_length_mm = 0;  // F
  double axial_displacement_mm = 0;    // dx, + away from the vertex
  double lateral_displacement_mm = 0;  // dy
  // The feed's shadow across y (full width); none: its conductors'.
  std::optional<double> feed_shadow_mm;
  Struts struts;
};

enum class TroughPoInput {
  kNone, kAperture, kWidth, kFocalLength, kAxialDisplacement, kLateralDisplacement, kFeedShadow,
  kStrutsPerStation, kStrutStations, kStrutWidth,
};

enum class TroughPoProblemKind {
  kNotFinite,          // `input` is NaN or infinite
  kOutOfRange,         // `value` beyond `limit`
  kRimBehindFeed,      // cos-q: a rim at or beyond 90° from the feed's axis (`value`, degrees)
  kFeedNearReflector,  // `value` (mm), the feed's clearance, below `limit`
  kNotComputable,      // a figure came out NaN or infinite
};

struct TroughPoProblem {
  TroughPoProblemKind kind{};
  TroughPoInput input = TroughPoInput::kNone;
  double value = 0;
  double limit = 0;
  friend bool operator==(const TroughPoProblem&, const TroughPoProblem&) = default;
};

struct TroughPo {
  double wavelength_mm = 0;
  double spillover_efficiency = 0;
  double taper_efficiency = 0;
  double phase_efficiency = 0;
  double aperture_efficiency = 0;  // G / (4πDW/λ²)
  double feed_shadow_loss_db = 0;
  double strut_blocked_fraction = 0;  // a
  double strut_loss_db = 0;
  std::optional<double> feed_reaction_db;  // step 10; none beyond first order
  double defocus_loss_db = 0;  // against the feed on the focal line
  double peak_angle_deg = 0;   // the squint
  double peak_directivity_db = 0;     // 10·lg D₂ at the peak
  double directivity_at_zero_db = 0;  // 10·lg D₂(0)
  double gain_dbi = 0;                // at the peak
  std::optional<double> half_power_width_deg;
  std::optional<double> first_sidelobe_db;
  double largest_behind_db = 0;        // |φ| > 90°, against the peak
  std::vector<PatternPoint> pattern;   // D₂(φ) in dB, φ increasing over [−180°, 180°)
  WeightedTolerance normal_tolerance;  // deviations normal to the surface
  WeightedTolerance axial_tolerance;   // along the axis
};

// Steps 1–10 for the feed `feed` (solved at its frequency: λ is its).
std::variant<TroughPo, TroughPoProblem> SolveTroughPo(const TroughPoInputs& inputs, const FeedPattern& feed);

// The pattern at the caller's angles: 10·lg D₂(φ) against the peak of
// `solved` (SolveTroughPo's result for the same inputs and feed), for each
// of `angles_deg`, by steps 1–4 at exactly those angles (no grid, no
// interpolation). The struts scale every level alike and leave it.
std::variant<std::vector<double>, TroughPoProblem> TroughPoLevelsDb(const TroughPoInputs& inputs,
                                                                    const FeedPattern& feed, const TroughPo& solved,
                                                                    std::span<const double> angles_deg);

struct FocalRatioPoint {
  double focal_ratio = 0;
  std::variant<double, TroughPoProblem> gain_dbi;  // or why this F/D is refused
};

struct FocalRatioCurve {
  std::vector<FocalRatioPoint> points;  // F/D 0.2 to 1.0 in steps of 0.01
  std::optional<double> best_focal_ratio;
  std::optional<double> best_gain_dbi;
};

// The gain at the peak (step 4) for each F/D, everything else of `inputs`
// kept (its F is not used); the feed is solved once, whatever F.
std::variant<FocalRatioCurve, TroughPoProblem> GainAgainstFocalRatio(const TroughPoInputs& inputs,
                                                                     const FeedPattern& feed);

}  // namespace parcyl::design
