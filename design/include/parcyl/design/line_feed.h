// The line feeds of a trough: one description of each, what it puts in
// front of the reflector, and its pattern in the profile plane with its
// phase centre, with E along the focal line (TMz) or across it (TEz).
//
// Coordinates are those of fullwave_mesh.h: the vertex at the origin, the
// focal line at (F, 0), the beam along +x. A feed stands on the focal line
// and radiates towards the reflector, −x. Its pattern is given against
//     ψ, the angle from −x (the feed's axis, towards the vertex), counted
//        towards +y: the direction û(ψ) = (−cos ψ, sin ψ), which is the
//        direction φ = 180° − ψ of the solver; the ψ of illumination.h.
//
// The models (LineFeed):
// - CosQFeed (`cos-q`): g(ψ) = cos^q ψ for |ψ| < 90°, 0 behind, real: the
//   model of illumination.h and estimates.h, q from SolveFeedTaper for the
//   edge taper asked for; no conductors, no size, its phase centre on the
//   focal line by construction. Not a physical feed: no few line sources
//   make it (fullwave_solver_test.cpp says why), so it has no full-wave
//   model and serves as the simple reference.
// - DipoleRowFeed (`line`): a row of dipoles along the focal line, all in
//   phase, with nothing behind them: one electric line source
//   (fullwave_sources.h), g(ψ) = 1 all round.
// - ScreenFeed (`dipole-screen`): the row of dipoles a distance s in front
//   of a flat conducting strip of width b across the axis, on the side away
//   from the reflector: the strip from (F + s, −b/2) to (F + s, b/2). The
//   trough's full-wave feed (trough_fullwave.h).
// - CornerFeed (`corner`): the row of dipoles on the bisector of a corner
//   of two flat plates meeting at the angle α, each of side L, the apex a
//   distance s behind the dipoles, at (F + s, 0); each plate runs from the
//   apex towards the reflector at α/2 from the axis, to
//   (F + s − L·cos(α/2), ±L·sin(α/2)). One conductor, bent at the apex.
// - SlotFeed (`slot`): a long slot along the focal line in a flat
//   conducting strip of width b across the axis, the strip facing the
//   reflector: a slotted waveguide's broad wall, or a slot line in a
//   ground plane. The field across the slot is a magnetic current along
//   it: the strip on the focal line, from (F, −b/2) to (F, b/2), and one
//   magnetic line source (fullwave_sources.h step 3)
//   kSlotStandoffInWavelengths·λ in front of it, towards the reflector
//   (the solver keeps a source λ/100 off any conductor; at λ/50 the slot
//   and its image in the strip are 0.25 rad of phase apart at most). E
//   across the focal line (TEz) always. Against a strip much wider than λ it
//   radiates the half space in front evenly (|F| ∝ cos(ks·cos ψ), s the
//   standoff, about 1 over ±90°).
// - Polarisation: the dipole feeds (`line`, `dipole-screen`, `corner`)
//   take `polarization`: kEAlong, the dipoles along the focal line (E
//   along it, TMz), or kEAcross, the dipoles lying across it in the
//   profile plane along y (E across, TEz), one dipole line of 1 A
//   (fullwave_sources.h step 3); the conductors are the same. A dipole
//   across radiates as |cos ψ| in the profile plane (its E-plane), so
//   the same feed lights the rims less. `cos-q` and `measured` are
//   patterns: they take the polarisation they are to be used in, which
//   changes physical optics' currents (trough_po.h), not the pattern.
// - MeasuredFeed (`measured`): a table of rows (ψ, level in dB, phase in
//   degrees). Between rows the level is linear in dB and the phase moves
//   the shorter way round (so a phase wrapped into ±180° reads right, as
//   long as it moves by less than 180° from row to row); outside the
//   table's span of angles the feed radiates nothing (no row says what it
//   does there). The phase is that of a wave leaving the reference point
//   (F + x_r, 0), x_r = `phase_reference_mm`: without a phase column (all
//   phases 0) the pattern's phase is constant about that point, the focal
//   line by default (x_r = 0). No conductors: its blockage is unknown.
//
// The figures:
// 1. FeedConductors: the polylines of the feed placed at focal length F
//    (the strip; the two plates as one polyline bent at the apex; the
//    slot's wall; none for the others). FeedModel: those conductors and
//    the feed's one source (none for cos-q and measured: they are
//    patterns, not physical feeds), in the feed's polarisation.
// 2. SolveFeedPattern: the pattern, referred to the focal line (the phase
//    of a wave leaving the dipoles' line), normalised so that its largest
//    |F| over the circle is 1:
//    - cos-q and line: the closed forms above;
//    - a line across: cos ψ, the dipoles' E-plane;
//    - dipole-screen, corner and slot: the full-wave solver (fullwave_solver.h)
//      on the feed alone, its source and its conductors with no reflector,
//      placed at F = 0; F(ψ) = FarFieldAt(φ = 180° − ψ) divided by |F| at
//      the solve's peak. Exact in 2-D up to the mesh: the edges' diffraction
//      and the field behind the feed are in it;
//    - measured: the table divided by its largest level.
// 3. PhaseCentreMm: the point on the axis about which the pattern's phase
//    is flattest over the sector |ψ| ≤ ψ₀ that lights the reflector. A
//    feed whose phase centre is at (F + x, 0) has F(ψ) = A(ψ)·e^{−jkx·cos ψ}
//    about the focal line with A real, so the method is:
//    a. sample F(ψ) every 0.1° over −ψ₀..ψ₀ and unwrap its phase Φ outward
//       from ψ = 0 (each step taken within ±π);
//    b. fit Φ(ψ) = a − k·x·cos ψ by least squares weighted by the power
//       |F(ψ)|²: x = −Σw(c − c̄)(Φ − Φ̄) / (k·Σw(c − c̄)²), c = cos ψ;
//    c. give x: the phase centre's distance behind the focal line (+x, away
//       from the reflector; negative: in front of it, towards the vertex).
//    Limits: only a displacement along the axis is fitted (the models here
//    are symmetric about it; a measured pattern that is not gives its
//    centre's axial part alone); a null of the pattern inside the sector
//    turns the phase by π there, which no unwrapping can tell from a
//    path, and the fit means little (the weights keep the null's own
//    samples out, not the jump); the centre depends on ψ₀ unless the phase
//    is exactly that of a point (dipoles before an infinite plane are: see
//    below). The 0.1° step unwraps displacements up to some 280 λ.
//
// Closed forms the tests hold the models to (tests/design/line_feed_test.cpp):
// - a line source s in front of an infinite plane is the source and its
//   image −I at 2s behind it: F(ψ) = 2j·sin(ks·cos ψ)·e^{−jks·cos ψ} about
//   the source, |F| ∝ |sin(ks·cos ψ)|, radiating 1 − J0(2ks) of the free
//   source's power; about the plane (the image pair's midpoint) the phase
//   is constant wherever ks·|cos ψ| < π, so its phase centre is the plane,
//   x = s, over every sector (s < λ/2). A strip of b ≫ λ tends to it;
// - a line source s from the apex of a 90° corner of infinite plates is the
//   source and three images (−I, −I at s beside the apex, +I at s behind
//   it): F ∝ cos(ks·cos ψ) − cos(ks·sin ψ) about the apex, real, for
//   |ψ| < 45°: the phase centre is the apex, x = s.
//
// The ranges (input_ranges.h, each end's reason there): q from 0 to 10^8;
// s from λ/20 to λ and b from λ/10 to 100 λ for the screen (the trough
// keeps b within D); α from 30° to 180°, s from λ/10 to λ, L from λ/10 to
// 100 λ for the corner; from 2 to 100,001 rows, angles strictly increasing
// within ±180°, levels within ±300 dB, phases within ±10^5°, the reference
// within ±100 λ for the table; the sector ψ₀ from 5° to 90°. Anything else
// is refused with a FeedProblem naming the input.
//
// Worked example: the default screen at 1296 MHz (λ = 231.48 mm, s = λ/4,
// b = λ/2):
//   const auto solved = SolveFeedPattern(DefaultScreenFeed(WavelengthMm(1296)), 1296, 1, {});
//   const FeedPattern& p = std::get<FeedPattern>(solved);
//   std::abs(PatternAt(p, 0));                           // 1: the peak is on the axis
//   20 * std::log10(std::abs(PatternAt(p, 60)));          // the level 60° off the axis
//   std::get<double>(PhaseCentreMm(p, 60)) / WavelengthMm(1296);  // the centre, in λ
// gives 18 segments, the peak on the axis, −2.54 dB at 60° (−6.06 dB at
// 90°, −16.39 dB straight back) and the phase centre 0.106 λ behind the
// dipoles over ±60° (0.123 λ over ±30°, 0.086 λ over ±90°): between the
// dipoles (0) and the strip (λ/4), where a strip this narrow, which
// screens only part of the dipoles' field, leaves it. The default corner
// (L = λ) puts it 0.025 λ before the dipoles over ±60°: its plates' edges
// stand 0.21 λ before them.
#pragma once

#include <complex>
#include <cstddef>
#include <optional>
#include <stop_token>
#include <variant>
#include <vector>

#include "parcyl/design/fullwave_solver.h"

namespace parcyl::design {

struct CosQFeed {
  double exponent = 0;  // q
  FieldPolarization polarization = FieldPolarization::kEAlong;
  friend bool operator==(const CosQFeed&, const CosQFeed&) = default;
};

struct DipoleRowFeed {
  FieldPolarization polarization = FieldPolarization::kEAlong;
  friend bool operator==(const DipoleRowFeed&, const DipoleRowFeed&) = default;
};

struct ScreenFeed {
  double spacing_mm = 0;  // s, dipoles to strip
  double width_mm = 0;    // b, the strip across the axis
  FieldPolarization polarization = FieldPolarization::kEAlong;
  friend bool operator==(const ScreenFeed&, const ScreenFeed&) = default;
};

struct CornerFeed {
  double angle_deg = 0;   // α, between the plates
  double side_mm = 0;     // L, each plate from the apex
  double spacing_mm = 0;  // s, dipoles to apex
  FieldPolarization polarization = FieldPolarization::kEAlong;
  friend bool operator==(const CornerFeed&, const CornerFeed&) = default;
};

struct SlotFeed {
  double width_mm = 0;  // b, the strip (the wall the slot is cut in) across the axis
  friend bool operator==(const SlotFeed&, const SlotFeed&) = default;
};

struct MeasuredFeedRow {
  double angle_deg = 0;  // ψ
  double level_db = 0;
  double phase_deg = 0;  // 0 without a phase column
  friend bool operator==(const MeasuredFeedRow&, const MeasuredFeedRow&) = default;
};

struct MeasuredFeed {
  std::vector<MeasuredFeedRow> rows;
  double phase_reference_mm = 0;  // x_r: the phases are about (F + x_r, 0)
  FieldPolarization polarization = FieldPolarization::kEAlong;
  friend bool operator==(const MeasuredFeed&, const MeasuredFeed&) = default;
};

using LineFeed = std::variant<CosQFeed, DipoleRowFeed, ScreenFeed, CornerFeed, MeasuredFeed, SlotFeed>;

// s = λ/4, b = λ/2 (input_ranges.h).
ScreenFeed DefaultScreenFeed(double wavelength_mm);
// α = 90°, s = λ/2, L = λ (input_ranges.h).
CornerFeed DefaultCornerFeed(double wavelength_mm);

// b = λ (input_ranges.h).
SlotFeed DefaultSlotFeed(double wavelength_mm);

enum class FeedInput {
  kNone, kFrequency, kExponent, kScreenSpacing, kScreenWidth, kCornerAngle, kCornerSide, kCornerSpacing,
  kRows, kAngle, kLevel, kPhase, kPhaseReference, kSector, kSlotWidth,
};

enum class FeedProblemKind {
  kNotFinite,            // `input` (and `index`, the row) is NaN or infinite
  kOutOfRange,           // `value` beyond `limit`
  kTooFewRows,           // fewer rows than kMinMeasuredFeedRows (or more than the most: kOutOfRange)
  kAnglesNotIncreasing,  // row `index` does not follow row index − 1
  kNoPowerInSector,      // the pattern is zero over the sector, or lit in one direction of it
  kSolveFailed,          // the full-wave solve of the feed gave `solve`
};

struct FeedProblem {
  FeedProblemKind kind{};
  FeedInput input = FeedInput::kNone;
  std::size_t index = 0;
  double value = 0;
  double limit = 0;
  std::optional<FullWaveProblem> solve;
  friend bool operator==(const FeedProblem&, const FeedProblem&) = default;
};

// Every size of the feed against its range at the frequency f (MHz).
std::optional<FeedProblem> CheckLineFeed(const LineFeed& feed, double frequency_mhz);

// Step 1, for the feed placed at focal length F (no checks).
std::vector<Polyline> FeedConductors(const LineFeed& feed, double focal_length_mm);

// The field the feed puts on the reflector (SlotFeed: always across).
FieldPolarization Polarisation(const LineFeed& feed);

// Step 1's sources for the feed at focal length F: its line source of 1 A
// (E along), or its dipole line or magnetic line (E across; the slot's K
// is η·1 A, the same far field as 1 A along), in a model of that
// polarisation with the feed's conductors: the feed alone, or with the
// reflector added by the caller.
FullWaveModel FeedModel(const LineFeed& feed, double focal_length_mm, double frequency_mhz);

// The feed alone, solved where it needs a solve (step 2).
struct FeedPattern {
  LineFeed feed;
  double wavelength_mm = 0;
  std::optional<FullWaveModel> model;    // dipole-screen, corner and slot: placed at F = 0
  std::optional<FullWaveResult> solved;  // its solution
  double peak = 1;                       // the |F| the pattern is divided by
};

// Step 2: checks the feed (CheckLineFeed), then solves it if it needs it
// (`threads` and `stop` as for SolveFullWave, default mesh).
std::variant<FeedPattern, FeedProblem> SolveFeedPattern(const LineFeed& feed, double frequency_mhz, int threads,
                                                        std::stop_token stop);

// F(ψ), about the focal line, largest |F| 1. Any finite ψ (taken modulo
// 360°); a NaN or infinite ψ has no direction and gives 0.
std::complex<double> PatternAt(const FeedPattern& pattern, double psi_deg);

// Step 3: x (mm) over the sector |ψ| ≤ ψ₀ = `sector_deg`.
std::variant<double, FeedProblem> PhaseCentreMm(const FeedPattern& pattern, double sector_deg);

}  // namespace parcyl::design
