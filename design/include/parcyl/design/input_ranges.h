// Every range the workshop and the subcommands accept, in one place, each
// with the reason for its ends. A value outside is refused with a message
// that names it and the end it crossed; inside, every figure is finite.
//
// The reflector (geometry.h, CheckReflector):
// - D from 10 mm to 100 m: below 10 mm there is no reflector to bend and the
//   1:1 drawing would be smaller than its own labels; above 100 m the
//   template would run to tens of thousands of pages (the page limit refuses
//   far smaller ones anyway). D = 1e200 and D = 1e-300 are refused here.
// - W above 0, up to 1 km: W only scales the areas.
// - f from 1 kHz to 10 THz: keeps the wavelength 300000/f a finite number
//   of millimetres.
// - F between D/1000 and 1000·D, H up to 1000·D: the caller's focal length
//   and depth, about 4D/11 and D²/16F; outside these the profile is a flat
//   sheet or a slot and the outline's sampling would be needlessly fine.
//   A focal length the builder chooses (`--focal-length`, `--f-over-d`,
//   the workshop) keeps to the same F/D range; its depth D²/16F then stays
//   below D²/16·(D/1000) = 62.5·D, inside the range of H.
//
// The estimates (estimates.h, EstimateDesign; `design`, `pattern`, the
// window's estimates):
// - W at least λ/2: the width plane is a uniform line source, whose model
//   (and its −3 dB width) needs a line of at least half a wavelength; the
//   gain formula 4πDWη/λ² is no estimate for a narrower reflector
//   (W = 1e-300 gave −3006.8 dBi).
// - The edge taper T above the space taper alone (illumination.h) and at
//   most 40 dB: beyond 40 dB the feed's exponent q exceeds any real feed's
//   (a cos^q of q in the tens), and the integrals of cos^q break down long
//   before q reaches its floating-point end.
// - D and W at most kLargestSizeInWavelengths (estimates.h).
// - F/D above kFeedModelLeastFocalRatio = 0.25: there the rim angle
//   2·atan(D/4F) reaches 90°, and the feed model cos^q ψ (illumination.h)
//   radiates nothing at or behind the feed; a reflector this deep is still
//   a reflector (profile, template), but it has no estimates.
// - `pattern --step` from 0.001° (180,001 rows) to 180°.
//
// The templates (rib_outline.h, profile.h):
// - t below 2F, the radius of curvature at the vertex. The outline is the
//   offset behind the sheet, away from the centre of curvature, so its
//   radius of curvature is R + t and it never folds; a "sheet" as thick as
//   the vertex radius is still no sheet, and this bound keeps the sampling
//   bounded (see rib_outline.h).
// - b from 0 up to 100 m.
// - The profile table's step: above 0, with at most 100,001 rows.
//
// Measured depths (measured_data.h, reflector_fit.h; `fit`, Проверка):
// - At most 10^6 points and 64 MiB of text: far more than any survey, and
//   a bound on the memory a file can take (/dev/zero is refused after
//   64 MiB, not when memory runs out).
//   The Проверка tab takes as many: its table is a model over the numbers
//   and its plot thins them to the pixels.
// - At least 4 points, at 3 or more distinct positions: a parabola has
//   three coefficients, and the fourth point gives a deviation.
// - Every position and depth within ±1 km (10^6 mm): ten times the largest
//   aperture; it keeps every square and sum of the fit finite.
// - `fit --frequency` within the range of f above.
// - `fit --focal-length`, the design's F to set the fit against: the F of
//   some reflector above, from D/1000 of the smallest D (0.01 mm) to
//   1000·D of the largest (10^8 mm).
// - Ruze's loss holds for an RMS half-path error ε up to λ/10 (some 7 dB of
//   loss): beyond, the phase errors are no longer small and the formula
//   overstates nothing reliably; the loss is then given with a warning.
//
// The full-wave solver (fullwave_solver.h, SolveFullWave):
// - f within the range of f above.
// - Segments per wavelength from 8 to 100 (20 by default): below 8 the
//   pulse currents no longer follow the current's changes (the far field
//   errs by tenths of a dB and more); above 100 the count of unknowns, not
//   the accuracy, grows, and the EFIE's rounding on very short segments
//   rises with the logarithm of their self term.
// - Edge refinement from 0 to 6 levels (4 by default, fullwave_mesh.h): 6
//   halvings already make the edge segment Δ/64, and put a strip's far
//   field within 0.01 dB of an independent solution.
// - At most 6000 segments: the dense matrix of a model without the mirror
//   (fullwave_solver.h) then takes 6000² × 16 bytes = 576 MB and its LU
//   some 5.8·10¹¹ operations (about a minute on one core of a desktop);
//   with the mirror a quarter and an eighth of that. At 20 segments per λ
//   that is a trough of some 250 λ (arc about 1.1·D for F/D 0.35) with a
//   small feed.
// - Every vertex and source within 250 λ of the origin: the far-field grid
//   has 8·k·R + 720 points (about 13,300 at this limit) and a phase k·R of
//   some 1600 rad still keeps 12 digits in double.
// - A line source at least λ/100 from every conductor: closer, a pulse
//   current of the mesh (λ/20 long) cannot follow the source's field across
//   it, and the result would mean nothing; figures are reliable from a few
//   segment lengths away (the feeds here are λ/4 from their strip).
// - D (for the aperture efficiency) from λ/100 to 500 λ (twice the extent);
//   W (for the gain) as for the estimates, at least λ/2 and at most 1 km.
// - Threads for the fill and the LU from 1 to 64: the caller's share of
//   its job pool.
// - A line source's current up to 10^6 A and a plane wave's amplitude up to
//   10^9 V/m, not all of them zero, the plane wave's direction any finite
//   angle: the figures are ratios (they scale out), so these ends only keep
//   |F|² and the powers (up to some 10^15 W/m) far from overflow; a drive of
//   zero delivers no power to balance and is refused as no source.
//
// The trough and its feed in full wave (trough_fullwave.h; the window's
// full-wave figures, `design|pattern --solver full-wave`):
// - The feed `dipole-screen`: the dipoles s from λ/20 to λ in front of a
//   strip of width b from λ/10 to D. Closer than λ/20 the dipoles' image
//   in the strip all but cancels them (a feed no one can match); farther
//   than λ the strip is no longer the dipoles' screen but a second
//   scatterer in the beam. A strip narrower than λ/10 screens nothing; one
//   wider than D hides the whole aperture. The strip must also clear the
//   reflector by λ/100, as a source does (only a trough deeper than
//   F/D = 0.25 can reach it).
// - The window solves in full wave up to D = 100 λ (about 2200 segments,
//   1100 unknowns with the mirror of fullwave_solver.h: about 1 s here, and
//   a stop waits for the LU, some 0.3 s); above that it gives physical
//   optics alone, which there gives some 0.7 dB more gain than full wave
//   with the default feed (the help page's table). The command line takes
//   what the solver takes (6000 segments, about 250 λ).
// - The convergence check doubles the segments per λ, so it needs at most
//   50 per λ and half the unknowns.
//
// Physical optics of the trough with a line feed (trough_po.h):
// - D from 1 λ to kLargestSizeInWavelengths (estimates.h): below a
//   wavelength the reflector's currents are nothing like physical optics'
//   (its edges are all there is); above, as for the estimates, the beam is
//   far finer than any workshop holds. W as for the estimates.
// - F/D from 0.1 to 1000: below 0.1 the rims are 136° round from the feed's
//   axis, the reflector all but encloses the feed and the reflected wave
//   meets the reflector again, which physical optics (one bounce) leaves
//   out; the upper end is the geometry's.
// - The feed at least λ/2 beyond its own conductors' reach from every point
//   of the reflector: the incident field is the feed's far field with the
//   large-argument form of H0⁽²⁾, which errs by 1/(8kR), under 4 % at
//   R = λ/2; nearer, the reflector stands in the feed's near field.
// - The feed's displacement from the focal line: along the axis within
//   ±F/2, across it within ±D/4. Farther along, the feed is a different
//   design, not a defocused one; farther across, the beam is scanned by
//   many beamwidths and the shadow, taken straight along the axis, no
//   longer lies where the reflected wave runs.
// - A stated shadow of the feed (for feeds without conductors: the measured
//   table, the line) from 0 to D: wider hides the whole aperture.
// - Struts: as many per station and stations as the file takes (below:
//   8 and 10,000), each strut 0 to D/10 wide (wider is a screen, not a
//   strut); and together at most half the aperture: the formula (1 − a)²
//   counts the blocked field only, not what the struts scatter, which is
//   no longer small beyond that.
//
// The line feeds alone (line_feed.h: their patterns and phase centres):
// - `cos-q`: q from 0 (half-plane of constant level) to 10^8: the largest
//   q the estimates give is some 4·10^7 (a 40 dB taper at F/D 1000, where
//   the rim is 0.03° off the axis); cos^q of any such q is a finite number
//   (0 where it underflows), so the end only keeps it among them.
// - `dipole-screen` alone: s as in the trough; b from λ/10 (as there) to
//   100 λ: a strip that wide is 2000 segments, 1000 unknowns with the
//   mirror (about a second), and is a plane for every purpose of a feed
//   (the tests take the infinite plane as 40 λ). In a trough b also stays
//   within D (above).
// - `corner`: α from 30° to 180°: 180° is the flat sheet; below 30° the
//   plates about dipoles at s ≤ λ stand less than 2·s·tan 15° = 0.54 λ
//   apart, a slot the dipoles' field (E along the plates) barely leaves
//   below λ/2. s from λ/10 to λ: closer, the dipoles' three images in a 90°
//   corner cancel their field to second order in ks (−20 dB on the axis at
//   λ/10, worse nearer); farther than λ the 90° corner puts a null on the
//   axis. L from λ/10 (as the strip: narrower screens nothing) to 100 λ
//   (as b).
// - `measured`: from 2 rows (one interval) to 100,001 (a row every
//   0.0036° round the circle: more than any range measures, and a bound on
//   the memory a table takes); angles strictly increasing within ±180°;
//   levels within ±300 dB and phases within ±10^5° (finite figures, and
//   sin and cos of such phases keep 11 digits); the phase reference within
//   ±100 λ of the focal line (as far as the largest feed reaches).
// - The phase centre's sector ψ₀ from 5° (narrower, cos ψ varies by less
//   than 0.4 % over it and the fit's slope is lost in the phase's noise) to
//   90° (the reflector lies in front of the feed, illumination.h).
// - Struts: up to 8 at a station (a feed held from every side), at up to
//   10,000 stations (one every 10 cm along the longest trough, 1 km).
// - The corner's default: α = 90°, s = λ/2 (the dipoles and their three
//   images add in phase on the axis: cos(ks) − 1 = −2), L = λ (2s, the
//   usual rule of thumb for a corner's sides; not derived here).
//
// The NEC-2 deck of a section of a feed (nec_deck.h):
// - from 8 to 64 dipoles: below 8 the two end dipoles are more than a
//   quarter of the row (nec_deck.h says how far the ends move the
//   pattern at 8 and at 16); 64 (32 λ of row) is some 4200 segments with
//   the default screen, which nec2c solves in minutes (the default corner
//   passes the segments' limit below it, from 24 dipoles on).
// - the dipoles λ/2 apart by default, or the built feed's spacing
//   (feed_construction.h) up to λ: below λ an in-phase row has no grating
//   lobe; the tips of neighbours at least λ/100 apart, a gap NEC's thin
//   wires still model.
// - the dipole's length from λ/4 to 0.49 λ: shorter is no longer a
//   half-wave dipole; longer leaves less than 0.01 λ between the tips of
//   neighbours λ/2 apart, a gap NEC's thin wires do not model. By default
//   the resonant length of the wire (feed_construction.h), as built.
// - the dipoles' wire radius from λ/10^4 to λ/100 (default λ/200, a wire
//   of 1 mm at 1.4 GHz): the dipoles' segments are λ/20 or a little
//   shorter, and NEC-2's thin-wire kernel wants a segment of at least 4
//   radii (8 for errors below 1 %); much thinner wires are no antenna
//   anyone builds.
// - the grid's spacing λ/10 along and across, each grid wire's radius
//   from the spacing of its neighbours (nec_deck.h, step 2).
// - at most 5000 segments: NEC's matrix is N² complex doubles, 400 MB at
//   5000, and its LU some 3·10^11 operations.
//
// The feed's construction (feed_construction.h, BuildFeed):
// - The dipoles' conductor diameter from 10⁻⁴ λ (0.02 mm at 1420 MHz,
//   finer than any wire a builder solders; the resonant length changes
//   by under 0.5 % per decade there) to 0.02 λ (a dipole of l/d about 23:
//   thicker, the closed form's thin-wire step shortens the resonant length
//   by more than 1 % against the exact-distance integral,
//   feed_construction.h, and the sinusoidal current holds less and less).
//   By default λ/100 (2.1 mm at 1420 MHz: the usual copper wire or rod).
// - The gap between neighbouring dipoles' ends from 0.01 λ (closer, the
//   ends' voltages couple the neighbours more than any design allows for)
//   to 0.15 λ: with a dipole under λ/2 the least spacing stays below
//   0.65 λ, so the equal cells of step 2 keep every spacing of two or
//   more dipoles below 0.98 λ and the row has no grating lobe. By
//   default λ/20 (10.6 mm at 1420 MHz).
// - The phase centre within ±λ of the dipoles: the screen's and the
//   corner's lie between the dipoles and the strip or apex, s ≤ λ behind
//   them (line_feed.h); a figure beyond belongs to no such feed.
// - The strip at most D wide, as in the trough's full wave (above).

// The defaults, where the builder gives nothing (the workshop's new
// designs and the subcommands' options):
// - the edge taper 10 dB: the usual compromise of a line feed, near the
//   best aperture efficiency of a cos^q feed (about 0.9 at F/D 0.36);
// - the profile table's step 10 mm: a ruler's centimetres;
// - the sheet thickness 0 mm: the rib's edge on the design surface itself;
// - the rib depth 30 mm: enough rib below the deepest point to stay stiff;
// - the pattern table's step 0.5°: some points on every lobe up to 50 λ;
// - the full-wave feed's dipoles λ/4 in front of a strip λ/2 wide: the
//   usual amateur screen, its image in phase with the dipoles on axis.
#pragma once

#include <cstddef>

namespace parcyl::design {

inline constexpr double kDefaultEdgeTaperDb = 10;
inline constexpr double kDefaultProfileStepMm = 10;
inline constexpr double kDefaultThicknessMm = 0;
inline constexpr double kDefaultRibDepthMm = 30;
inline constexpr double kDefaultPatternStepDeg = 0.5;

inline constexpr double kMinApertureMm = 10;
inline constexpr double kMaxApertureMm = 100'000;
inline constexpr double kMaxWidthMm = 1'000'000;
inline constexpr double kMinFrequencyMhz = 1e-3;
inline constexpr double kMaxFrequencyMhz = 1e7;
// F and H as multiples of D.
inline constexpr double kMinFocalRatio = 1e-3;
inline constexpr double kMaxFocalRatio = 1e3;
inline constexpr double kMaxDepthRatio = 1e3;
inline constexpr double kMinFocalLengthMm = kMinApertureMm * kMinFocalRatio;
inline constexpr double kMaxFocalLengthMm = kMaxApertureMm * kMaxFocalRatio;

// W against λ, for the estimates.
inline constexpr double kMinWidthInWavelengths = 0.5;
inline constexpr double kMaxEdgeTaperDb = 40;
inline constexpr double kFeedModelLeastFocalRatio = 0.25;
inline constexpr double kFinestPatternStepDeg = 0.001;
inline constexpr double kCoarsestPatternStepDeg = 180;

inline constexpr double kMaxRibDepthMm = 100'000;
inline constexpr std::size_t kMaxProfileRows = 100'001;
// Every chord of an emitted outline stays this close to the true curve.
inline constexpr double kChordToleranceMm = 0.01;

// The full-wave solver.
inline constexpr double kDefaultSegmentsPerWavelength = 20;
inline constexpr double kMinSegmentsPerWavelength = 8;
inline constexpr double kMaxSegmentsPerWavelength = 100;
inline constexpr int kMaxEdgeLevels = 6;
inline constexpr std::size_t kMaxFullWaveUnknowns = 6000;
inline constexpr double kMaxFullWaveExtentInWavelengths = 250;
inline constexpr double kLeastSourceClearanceInWavelengths = 0.01;
inline constexpr int kMaxFullWaveThreads = 64;
inline constexpr double kMaxLineCurrentA = 1e6;
// A magnetic line source of the far field of kMaxLineCurrentA (K = η·I).
inline constexpr double kMaxLineVoltageV = 4e8;
inline constexpr double kMaxPlaneWaveVPerM = 1e9;

// The trough's feed in full wave, in wavelengths.
inline constexpr double kDefaultScreenSpacingInWavelengths = 0.25;
inline constexpr double kDefaultScreenWidthInWavelengths = 0.5;
inline constexpr double kMinScreenSpacingInWavelengths = 0.05;
inline constexpr double kMaxScreenSpacingInWavelengths = 1;
inline constexpr double kMinScreenWidthInWavelengths = 0.1;
// The slot feed (line_feed.h): its wall from λ/10 (narrower screens
// nothing, as the dipole-screen's strip) to the feed's largest size; λ by
// default (a slotted waveguide's broad wall is some 0.6 to 1 λ); the slot
// λ/50 before it (twice the least clearance of a source, fullwave_solver.h).
inline constexpr double kMinSlotWidthInWavelengths = 0.1;
inline constexpr double kDefaultSlotWidthInWavelengths = 1;
inline constexpr double kSlotStandoffInWavelengths = 0.02;
inline constexpr double kLargestWindowFullWaveInWavelengths = 100;

// Physical optics of the trough (trough_po.h).
inline constexpr double kMinPoApertureInWavelengths = 1;
inline constexpr double kMinPoFocalRatio = 0.1;
inline constexpr double kLeastPoFeedClearanceInWavelengths = 0.5;
inline constexpr double kMaxAxialDisplacementInFocalLengths = 0.5;
inline constexpr double kMaxLateralDisplacementInApertures = 0.25;
inline constexpr double kMaxStrutWidthInApertures = 0.1;
inline constexpr double kMaxStrutBlockedFraction = 0.5;

// The line feeds alone (line_feed.h); lengths in wavelengths.
inline constexpr double kMaxFeedExponent = 1e8;
inline constexpr double kMaxFeedConductorInWavelengths = 100;
inline constexpr double kMinCornerAngleDeg = 30;
inline constexpr double kMaxCornerAngleDeg = 180;
inline constexpr double kMinCornerSpacingInWavelengths = 0.1;
inline constexpr double kMaxCornerSpacingInWavelengths = 1;
inline constexpr double kMinCornerSideInWavelengths = 0.1;
inline constexpr double kDefaultCornerAngleDeg = 90;
inline constexpr double kDefaultCornerSpacingInWavelengths = 0.5;
inline constexpr double kDefaultCornerSideInWavelengths = 1;
inline constexpr std::size_t kMinMeasuredFeedRows = 2;
inline constexpr std::size_t kMaxMeasuredFeedRows = 100'001;
inline constexpr double kMaxMeasuredFeedLevelDb = 300;
inline constexpr double kMaxMeasuredFeedPhaseDeg = 1e5;
inline constexpr double kMinPhaseCentreSectorDeg = 5;
inline constexpr double kMaxPhaseCentreSectorDeg = 90;
// Struts (the file's bounds, and physical optics' too: trough_po.h adds
// the width's and the blocked fraction's).
inline constexpr int kMaxStrutsPerStation = 8;
inline constexpr int kMaxStrutStations = 10'000;

// The NEC-2 deck of a section of a feed (nec_deck.h).
inline constexpr int kMinNecDipoles = 8;
inline constexpr int kMaxNecDipoles = 64;
inline constexpr double kNecDipoleSpacingInWavelengths = 0.5;
inline constexpr double kMinNecDipoleGapInWavelengths = 0.01;
inline constexpr double kMaxNecDipoleSpacingInWavelengths = 1;
inline constexpr double kMinNecDipoleLengthInWavelengths = 0.25;
inline constexpr double kMaxNecDipoleLengthInWavelengths = 0.49;
inline constexpr double kMinNecWireRadiusInWavelengths = 1e-4;
inline constexpr double kMaxNecWireRadiusInWavelengths = 0.01;
inline constexpr double kDefaultNecWireRadiusInWavelengths = 0.005;
inline constexpr double kNecDipoleSegmentInWavelengths = 0.05;
inline constexpr double kNecGridSpacingInWavelengths = 0.1;
inline constexpr std::size_t kMaxNecSegments = 5000;

// The feed's construction, in wavelengths.
inline constexpr double kDefaultDipoleDiameterInWavelengths = 0.01;
inline constexpr double kMinDipoleDiameterInWavelengths = 1e-4;
inline constexpr double kMaxDipoleDiameterInWavelengths = 0.02;
inline constexpr double kDefaultDipoleEndGapInWavelengths = 0.05;
inline constexpr double kMinDipoleEndGapInWavelengths = 0.01;
inline constexpr double kMaxDipoleEndGapInWavelengths = 0.15;
inline constexpr double kMaxFeedPhaseCentreInWavelengths = 1;

inline constexpr std::size_t kMaxMeasuredPoints = 1'000'000;
inline constexpr std::size_t kMaxMeasuredBytes = std::size_t{64} << 20;
inline constexpr std::size_t kMinMeasuredPoints = 4;
inline constexpr double kMaxMeasuredMm = 1e6;
// ε / λ up to which Ruze's rule holds.
inline constexpr double kRuzeLargestErrorInWavelengths = 0.1;

}  // namespace parcyl::design
