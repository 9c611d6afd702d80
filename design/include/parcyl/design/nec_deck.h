// An NEC-2 input deck (the card text that nec2c and the other NEC-2
// engines read) for a section of a line feed, `dipole-screen` or `corner`
// (line_feed.h): a row of N dipoles along the focal line, all fed in phase,
// before the feed's conductors drawn as wire grids as long as the row.
// With it a builder checks the 2-D model of the feed in a 3-D solver, and
// sees the dipoles' impedance, which the 2-D model has not.
//
// Why a section. A trough's feed is as long as the trough, W: hundreds of
// dipoles (a 10 m trough at 1.4 GHz holds 95 λ, 190 dipoles), and the
// default strip gridded at λ/10 along it is some 10,500 segments more:
// NEC's dense matrix of 12,500² complex numbers (2.5 GB) and its LU of
// (8/3)·N³ ≈ 5·10^12 operations put it out of reach. The 2-D model
// (line_feed.h) is an infinite row: with d < λ an infinite in-phase row
// and the currents it induces in a conductor uniform along z radiate only
// their part uniform along z (the others, periodic in d, are evanescent),
// which is the 2-D model's line source and strip; the dipoles' length and
// their near fields do not enter. In the profile plane through the middle
// of a finite row (θ = 90°, broadside to it) the far field of every
// current along the row adds in phase, so the cut is the pattern of the
// row's currents summed along it: the infinite row's, but for the currents
// near the ends, where the last dipoles and the grid's ends differ from the
// middle. A section of N ≥ 8 keeps the ends to a small share; the test
// (tests/design/nec_deck_test.cpp) measures what they leave: see the worked
// example.
//
// NEC's axes (the solver's, fullwave_mesh.h, with the focal line on z):
//   z along the focal line, the dipoles at x = y = 0, the row centred on
//   z = 0; x, y as in the profile plane with the focal line at the origin:
//   the reflector lies towards −x, the conductors behind the dipoles at
//   +x. A direction of the profile plane at NEC's azimuth φ (θ = 90°) is
//   ψ = 180° − φ of line_feed.h. Dimensions are written in mm and scaled to
//   metres by a GS card.
//
// 1. The dipoles: N wires along z, each of length l (by default the
//    resonant length of a dipole of diameter 2a, feed_construction.h: the
//    length the builder cuts, 0.4665 λ at the default) and radius a
//    (default λ/200), centred at z_i = (i − (N−1)/2)·d, d = λ/2,
//    tags 1 to N, cut into the odd number of equal segments that keeps
//    each within λ/20 (11 at the default), so that a centre segment
//    exists. d < λ: an in-phase row has no grating lobe; λ/2 sets the
//    dipoles nearly end to end (a gap of 0.033 λ at the default length).
// 2. The conductors (FeedConductors(feed, 0): the strip, or the two plates
//    bent at the apex) as wire grids over z from −N·d/2 to N·d/2:
//    - across: every edge of the polyline in equal parts of at most λ/10;
//      at each node a wire along z, cut into equal segments of at most λ/10
//      along;
//    - along: at every junction of those segments (both ends included) a
//      row of one-segment wires across, node to node: NEC joins wires only
//      where their ends meet segment ends, so every crossing of the grid is
//      a junction;
//    - radii by the equal-area rule (the usual rule of thumb for wire grids
//      in NEC, not derived here): a wire's circumference 2πa equals the
//      spacing h of the wires parallel to it, so the wires of each
//      direction have the surface of the sheet they stand for. A wire along
//      z takes the mean of its gaps across (its one gap at an edge); a wire
//      across, the step along. Their segments are then 2π ≈ 6.3 radii
//      long, a little under the 8 NEC-2's thin-wire kernel wants for errors
//      below 1 %: a grid is an approximate sheet in any case;
//    - a wire of radius a stands for a flat strip of width 4a about it (a
//      strip's equivalent radius is a quarter of its width), so the wire at
//      a free edge of the polyline stands 2a = h/π inside it and the grid
//      is as wide as the sheet: an edge of n parts is cut into gaps
//      h = length/(n + 1/π) per free end. With the wires on the edges
//      instead, the default strip's grid acts 2h/π ≈ 0.064 λ wider and its
//      cut falls 0.65 dB below the 2-D model at ψ = 90° (−6.71 against
//      −6.06 dB; −10 dB width 219.4° against 226.2°); halving h across
//      halves that, halving it along changes nothing (measured with nec2c).
//    The grid wires share the tag N + 1.
// 3. The cards: CM comments (the feed, the axes, f, N, d, l, a) and CE;
//    the GW wires; GS 0 0 0.001 (mm to m); GE 0 (free space); FR at the
//    frequency; one EX 0 voltage source of 1 V on the centre segment of
//    each dipole (all in phase); RP 0 1 360 1000 90 0 0 1, the cut
//    θ = 90° (the profile plane through the row's middle) over φ = 0° to
//    359° in 1° steps, vertical and horizontal gains (E_θ, along the
//    dipoles, is the TMz field of the 2-D model; by the symmetry z → −z
//    the grid's currents across radiate nothing in this cut); EN. Numbers
//    through std::to_chars (no locale, 10 significant digits, each checked
//    finite), fields separated by single blanks (the free format of nec2c).
//
// The ranges (input_ranges.h, each end's reason there): the frequency as
// everywhere; the feed a `dipole-screen` or `corner` within its ranges
// (CheckLineFeed); N from 8 to 64; l from λ/4 to 0.49 λ; a from λ/10^4 to
// λ/100; at most 5000 segments in all. Anything else gives a NecDeckProblem
// naming the input.
//
// Worked example: the default screen at 1420 MHz (λ = 211.27 mm, s = λ/4,
// b = λ/2), N = 8:
//   NecDeckInputs inputs;
//   inputs.frequency_mhz = 1420;
//   inputs.feed = DefaultScreenFeed(WavelengthMm(1420));
//   const auto deck = NecDeck(inputs);  // std::string, or a NecDeckProblem
// gives 8 dipoles of 100.35 mm in 11 segments and a grid of 6 wires along
// z (40 segments each, 21.13 mm) and 41 rows of 5 wires across (gaps of
// 18.74 mm, the edge wires 5.97 mm inside the strip's edges): 533
// segments, which nec2c solves here in about 0.4 s. Against the 2-D model
// (SolveFeedPattern, both normalised to their peaks, on the axis) its cut
// over the front half-plane |ψ| ≤ 90° differs by at most 0.07 dB (at 83°;
// −2.60 against −2.54 dB at 60°, −6.13 against −6.06 dB at 90°), and its
// −10 dB full width is 226.3° against 226.2° (the test holds 1 dB and 2°).
// The row's ends: 16 dipoles instead of 8 bring the cut to −2.56 dB at 60°
// and −6.08 dB at 90° (−10 dB width 226.5°), within 0.02 dB of the model
// there: the ends of a section of 8 account for some 0.05 dB in front.
// Behind the strip they matter more: straight back the section of 8 gives
// −14.14 dB, of 16 −14.82 dB, the infinite row −16.39 dB.
// The default corner (α = 90°, L = λ, s = λ/2) agrees less well, and the
// test does not hold it: its section of 8 is 1748 segments, some 10 s of
// nec2c. By hand, against the 2-D model's −14.46 dB at 60°, −22.99 dB at
// 90° and −10 dB width 93.84°, the section of 8 gave −13.45 dB, −19.33 dB
// and 96.90°, of 16 (3500 segments, about a minute) −13.77 dB, −20.61 dB
// and 96.02°: the corner's skirts lie 14 to 23 dB down, where the row's
// ends weigh more, and the difference shrinks by about a third with each
// doubling of N. Take a section's cut there as within 1 to 4 dB of the
// infinite row.
//
// The built feed's spacing (feed_construction.h) puts wider gaps between
// the dipoles' ends than λ/2 does: for the 2 m trough at 1420 MHz, 18
// dipoles 0.526 λ apart, the section's cut stays within 0.20 dB of the 2-D
// model over ±90° (0.11 dB at N = 16), but its −10 dB width, whose points
// lie behind the feed's plane, is 2.7° narrower (2.0° at N = 16): trust the
// 2-D model's back half to a few degrees there.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "parcyl/design/input_ranges.h"
#include "parcyl/design/line_feed.h"

namespace parcyl::design {

struct NecDeckInputs {
  double frequency_mhz = 0;
  LineFeed feed;                           // ScreenFeed or CornerFeed
  int dipoles = kMinNecDipoles;            // N; the fewest: the fastest deck
  std::optional<double> dipole_length_mm;  // l; none: DefaultNecDipoleLengthMm
  std::optional<double> wire_radius_mm;    // a; none: DefaultNecWireRadiusMm
  std::optional<double> spacing_mm;        // d, centre to centre; none: λ/2 (the built feed's: feed_construction.h)
};

enum class NecDeckInput { kNone, kFrequency, kFeed, kDipoles, kDipoleLength, kWireRadius, kSpacing };

enum class NecDeckProblemKind {
  kNotFinite,        // `input` is NaN or infinite
  kOutOfRange,       // `value` beyond `limit`
  kNoConductors,     // the feed is not a dipole-screen or a corner
  kFeed,             // the feed's own check (CheckLineFeed) gave `feed`
  kTooManySegments,  // `value` segments, more than `limit` (input kFeed: its size and N)
  kNotComputable,    // a figure of the deck came out NaN or infinite
};

struct NecDeckProblem {
  NecDeckProblemKind kind{};
  NecDeckInput input = NecDeckInput::kNone;
  double value = 0;
  double limit = 0;
  std::optional<FeedProblem> feed;
  friend bool operator==(const NecDeckProblem&, const NecDeckProblem&) = default;
};

// l = the resonant length of a wire of radius a (feed_construction.h), and
// a = λ/200 (input_ranges.h).
double DefaultNecDipoleLengthMm(double wavelength_mm, double wire_radius_mm);
double DefaultNecWireRadiusMm(double wavelength_mm);

// Steps 1–3: the deck's text, lines ended by '\n'.
std::variant<std::string, NecDeckProblem> NecDeck(const NecDeckInputs& inputs);

}  // namespace parcyl::design
