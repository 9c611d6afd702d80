// Physical optics (PO) of a trough fed by a real line feed: the far field
// over the whole circle from the reflector's PO currents, the feed's own
// radiation and the blockage of its conductors and struts; spillover,
// taper and aperture efficiency, defocus, Ruze's loss weighted for a
// trough, and the gain against F/D. In either polarisation, as the feed's
// (line_feed.h, Polarisation): E along the focal line (TMz, steps 1–10)
// or across it (TEz, steps T1–T10 below).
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
// E across the focal line (TEz): the slot always, the dipole feeds with
// `polarization` kEAcross, and a cos-q or measured pattern given across
// (its pattern as given, with these currents). Every step is the TMz
// one with H_z in place of E_z, except:
// T1. The incident field is the feed's H_z,
//        H_inc(r) = C'·F(ψ)·e^{−jkR}/√R,   C' = −(k/4)·√(2j/(πk)) = −√(jk/8π),
//    F(ψ) the feed's H_z pattern (fullwave_solver.h step 5, TEz), and
//    E_inc = η·H_inc·(ẑ × ŝ) (the local plane wave).
// T2. The PO current lies in the profile plane, along the surface:
//        J = 2n̂ × ẑH_inc = 2H_inc·(n_y, −n_x),
//    2|H_inc| whatever the incidence (no cos θᵢ).
// T3. The far field, in the solver's TEz form (H_z → C'·F(φ)·e^{−jkρ}/√ρ,
//    F = ∫(ρ̂ × J)_z·e^{jkρ̂·r} dl): (ρ̂ × (n̂ × ẑ))_z = −ρ̂·n̂ and
//    −2C' = +√(jk/2π), so
//        F_scat(φ) = +√(jk/2π) ∫ (ρ̂·n̂)·F(ψ)·e^{−jkR}/√R · e^{jkρ̂·r} dl:
//    the obliquity is that of the observation direction, ρ̂·n̂, where TMz
//    has the incidence's cos θᵢ. On the parabola n̂ dl = (1, −u) dy (n̂
//    towards the focal line, u = y/2F), so (ρ̂·n̂) dl = (cos φ − u·sin φ) dy:
//    two currents independent of φ, weighted by cos φ and sin φ. The sign
//    is the reflection's: at the specular point of a plane ρ̂·n̂ = cos θᵢ,
//    and for a source at h before an infinite plane, x = 0, the integral
//    by stationary phase is the image +e^{−jkh·cos φ} exactly (TMz's form
//    gives −e^{−jkh·cos φ}: E_z reflects with −1, H_z with +1). Then
//        F_dir(φ)   = F(π − φ)·e^{jkρ̂·p_f}, as in TMz,
//        F_block(φ) = ½(1 + cos φ)·e^{jk·x_b(cos φ − 1)}
//                     · √(jk/2π) ∫_shadow F(ψ)/√R·e^{−jk(R − x)}·e^{jky·sin φ} dy,
//        F_tot = F_dir + F_scat − F_block:
//    the shadow's share of F_scat(0) ((ρ̂·n̂)·dl/dy = 1 at φ = 0),
//    radiated by the equivalent sources of the removed plane wave. In 2-D
//    an aperture's electric current n̂ × H radiates as cos φ in TEz and 1
//    in TMz, its magnetic current −n̂ × E the other way round: together
//    ½(1 + cos φ) in both.
// T4. The power and the gain as step 4: U = η|H_z|²·ρ/2 = (kη/16π)·|F|².
// T5. The aperture field is the scattered field's at φ = 0:
//        A(y) = F(ψ)/√R·e^{−jk(R − x)} on the lit side (cos θᵢ > 0),
//    for a feed on the focal line the same as TMz's, whose cos θᵢ·dl/dy is
//    1 there: on the axis the two polarisations give the same |F_scat(0)|
//    for the same pattern, and off it differ by the obliquity. Spillover,
//    taper, phase, the shadow's loss, and steps 6–9 from this A as in TMz.
// T10. The reaction: J·E_inc = 2η·cos θᵢ·H_inc², the same cos θᵢ as TMz's
//    J_z·E_z, and by reciprocity
//        P / P_feed = 1 + σ·2·Im ∫(cos θᵢ dl/dy)·F(ψ)²·e^{−2jkR}/R dy / ∫|F|² dψ,
//    σ = +1 for a feed driven by an electric current (every feed in TMz;
//    the dipoles across, P_del = −½·Re(P*·d̂·E)), −1 for one driven by a
//    magnetic current (the slot, P_del = −½·Re(K*·H_z), where K enters the
//    reaction with the other sign). Before an infinite plane at h the
//    images give a magnetic line 1 + J0(2kh) and a dipole line parallel to
//    the plane 1 − 2·[J0(2kh) − J1(2kh)/(2kh)], exactly; this form gives
//    their large-kh limits. A pattern (cos-q, measured) does not say which
//    current makes it: no reaction is given for one across.
//
// The integrals: composite 8-point Gauss–Legendre over equal panels in y,
// each no wider than the phase can turn by two cycles over (the phase of
// F_scat turns at most at 2k·√(1 + u₀²) per mm of y, u₀ = D/4F, and that
// only backwards; 8 nodes integrate two cycles to 4e-6 of the panel's
// share). For any φ the phase k(x·cos φ + y·sin φ) with x = y²/4F is
// quadratic in the panel index, so each node's e^{jkρ̂·r} comes from the
// last by two complex products (refreshed from sin and cos every 256
// panels); in TEz each node's weight is cos φ·J_c + sin φ·J_s, its two
// currents (step T3) combined once per φ, some 1.3 times TMz's work. The
// feed's pattern, for the solved feeds (dipole-screen, corner, slot), is
// tabulated once over half the circle (they are symmetric)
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
// the shadow stated. The shadow is geometric in both polarisations: a
// strip across the dipoles' E near half a wavelength wide scatters as a
// resonant element (alone in a plane wave, the default λ/2 strip's
// forward field is 1.33 times the shadow's, 25° ahead in phase, in TEz;
// 1.03 times, 18° behind, in TMz).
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
// Across (TEz), against the method of moments of the same trough and feed
// (fullwave_solver.h, TEz), F/D 0.30 to 0.45 in steps of 0.01 (W = 2D).
// The default dipole-screen across (SolveTrough), PO minus full wave:
//     D = 10 λ   gain −0.60 to +0.05 dB   width within 0.51°   first sidelobe −8.1 to +0.4 dB
//     D = 20 λ        −0.35 to +0.06 dB               0.17°                   −6.6 to +4.9 dB
//     D = 40 λ        −0.21 to +0.07 dB               0.06°                   −4.4 to +1.2 dB
// The gain is closer than in TMz, the beam's shape less close: full
// wave's first sidelobes lie at −14.0 to −28.9 dB (at −13.6 to −17.2 in
// TMz), where the strip's resonant scattering (Limits) and its field back
// onto the reflector, both left out, swing them by several dB. The first
// sidelobe can jump besides from a shoulder of the main lobe to the next
// lobe: at 20 λ, F/D 0.42, full wave's is a shoulder at −18.2 dB; PO's
// shoulder, at −20.3 dB, falls between step 9's grid points, and its
// first sidelobe is the next lobe, −24.7 dB. Take PO's sidelobes across
// as within some 5 dB at 20 λ and prefer full wave for them. The reaction
// (T10) follows full wave's within 0.70 dB at 20 λ and 0.40 dB at 40 λ
// where given (at 20 λ, F/D 0.35, −0.26 against −0.81 dB; 0.42, +1.59
// against +1.63). The bare dipoles across (cos ψ, no conductors): the
// first sidelobe within 0.07 dB at 20 λ and 0.06 dB at 40 λ (0.19 at
// 10 λ), the width within 0.014° and 0.002°; the gain −1.08 to +0.95 dB
// at 20 λ and −0.72 to +0.70 at 40 λ from full wave's, which is full
// wave's own change of the feed's power within 0.03 and 0.011 dB (the
// field is right; the standing wave between dipoles and vertex, twice as
// strong as along, changes the power that PO's directivity is taken
// against), and step T10 gives that change within 0.04 and 0.01 dB. The
// slot (b = λ): gain −0.95 to +0.38 dB at 20 λ, −0.57 to +0.33 at 40 λ,
// width within 0.23° and 0.07°, first sidelobe within 3.3 and 2.9 dB, the
// reaction within 0.84 and 0.40 dB (of full wave's sign: at F/D 0.30 and
// 20 λ, +1.37 against +1.23 dB). For a cos-q pattern on the focal line
// the figures of the aperture and the gain are TMz's to rounding.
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
// The same trough and feed across (ScreenFeed{λ/4, λ/2, kEAcross}): G =
// 23.56 dBi (η = 0.403): spillover 0.932, taper 0.837 (the dipoles' cos ψ
// lights the rims less), phase 0.987, the strip's shadow 1.79 dB; −3 dB
// width 11.81°, first sidelobe −9.13 dB, largest level behind −21.22 dB;
// no reaction (beyond first order: full wave's feed delivers 5.6 dB less).
// Full wave gives 24.68 dBi, 11.18°, −5.99 dB, −28.71 dB. Ruze: ⟨w⟩ =
// 0.915 and 0.845; ε 4.22, 5.96, 8.43, 14.61 mm normal and 4.39, 6.21,
// 8.78, 15.20 mm along the axis. The feed moved 20 mm sideways (dy):
// −2.75°, 0.029 dB gained. Best F/D 0.52, 26.67 dBi (23.23 at 0.20,
// 25.44 at 0.30, 26.13 at 0.40, 22.81 at 1.00).
//
// Cost (bench/po_bench.cpp, D = W = 100 λ, on a shared 2-core machine):
// every figure of one design 2.9 to 3.7 ms, the 81 points of F/D 25 to
// 40 ms, with any of the five feeds (the feed's own solve apart; the
// machine was loaded twice over, so these are upper figures). Across
// (timed apart, the least of 15 designs and 4 curves, the machine loaded
// about once over) 2.8 to 4.0 ms and 26 to 33 ms with cos-q, line,
// dipole-screen, corner, measured and slot, against 1.9 to 2.9 ms and 19
// to 24 ms along in the same run: some 1.3 to 1.5 times (step T3's two
// currents). The bench times the dipole-screen across and the slot.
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
  std::optional<double> feed_reaction_db;  // step 10 (T10); none beyond first order, nor for a pattern across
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

// Steps 1–10, or T1–T10 for a feed across, for the feed `feed` (solved at
// its frequency: λ is its).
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
