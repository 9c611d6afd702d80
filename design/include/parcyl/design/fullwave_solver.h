// The full-wave solver, step 4 of 4: solving, and the figures of the far
// field. The entry point: SolveFullWave.
//
// The model. Perfectly conducting, infinitely thin conductors, uniform
// along the focal line (z) and infinitely long, in free space, driven by
// line sources or a plane wave with E along z (TMz, fullwave_sources.h),
// or with E across z (TEz: magnetic and dipole lines, a plane wave); the
// method of moments of fullwave_efie.h (TMz) or fullwave_efie_te.h (TEz)
// with the mesh of fullwave_mesh.h.
// It is the exact 2-D problem up to the mesh: edge diffraction, the
// feed's blockage and its coupling to the reflector, the spillover past the
// rims and the field behind the reflector are all in it; a finite length
// W, ohmic loss and the feed's supports are not. For a finite trough the
// width plane is then taken as a uniform line of length W (step 6).
//
// 1. Check every input against its range (input_ranges.h); refuse with a
//    FullWaveProblem naming it.
// 2. Mesh the conductors (fullwave_mesh.h).
// 3. Fill Z (fullwave_efie.h) on the caller's `threads` and the right
//    side V from the sources. When the model is its own mirror image about
//    the axis (y → −y: every conductor open and meshed into a mirror image
//    of itself end to end, the sources on the axis or in mirror pairs of
//    equal current, no plane wave), so are the currents, and only one of
//    each mirror pair of segments is an unknown (FillMirroredImpedanceMatrix):
//    a quarter of the entries and an eighth of the LU's work, the same
//    currents to rounding. A trough fed on its axis is such a model.
// 4. Solve Z·J = V by dense LU with partial pivoting (dense_lu.h: LAPACK's
//    zgetrf on OpenBLAS with `threads` threads, about (8/3)·N³ real
//    operations; the stop token is checked before and after it, and a stop
//    takes effect within the LU's time).
// 5. The far field. With ρ̂ = (cos φ, sin φ), far from everything
//        E_z → −(kη/4)·√(2j/(πkρ))·e^{−jkρ}·F(φ),
//        F(φ) = Σ_s I_s·e^{jkρ̂·ρ_s} + Σ_n J_n·Δ_n·sinc(kΔ_n·(ρ̂·t_n)/2)·e^{jkρ̂·c_n},
//    (the large-argument form of H0⁽²⁾; each segment's integral of its
//    linear phase is exact: sinc(u) = sin u / u, t_n its direction, c_n its
//    centre). For a plane wave F holds the induced currents only: the
//    scattered field. The radiated power per metre of length and the
//    radiation intensity are
//        P_rad = (kη/16π)·∫ |F|² dφ,   U(φ) = (kη/16π)·|F(φ)|²,
//    and the 2-D directivity D₂(φ) = 2π·U(φ) / ∫U dφ (1 for a bare line
//    source). ∫ dφ runs over an even grid of
//        points = 8·⌈k·R⌉ + 720  (R: the farthest current from the origin),
//    more than twice the highest angular frequency of |F|², so the grid sum
//    is the exact integral of a periodic band-limited function; the table
//    of D₂ is given on the same grid.
// 6. The figures, each checked finite (levels below −300 dB are given as
//    −300 dB: a null is a null):
//    - the peak direction and D₂ there (grid maximum refined by golden
//      section on F itself);
//    - D₂(0) and, with an aperture D, the aperture efficiency
//      η = D₂(0) / (2πD/λ) (the directivity of a uniform aperture of
//      length D is 2πD/λ);
//    - with a width W, the gain G = 4π·D·W·η/λ² = D₂(0)·2W/λ: the width
//      plane as a uniform line of length W, whose directivity is 2W/λ
//      (W ≫ λ; no end effects, no loss);
//    - the −3 dB width about the peak (each side bisected on F to 1e-9 rad);
//    - the first sidelobe: the largest of the two maxima next to the first
//      nulls on either side, in dB against the peak;
//    - the largest level behind (|φ| > 90°), in dB against the peak;
//    - the power balance: P_rad against the power the sources deliver,
//        P_del = −½ Re Σ_s I_s*·E_z(ρ_s)
//      where E_z(ρ_s) is the field of everything else at source s (the
//      other sources and the induced currents, through SegmentIntegral)
//      plus the source's own field, of which only the real part matters:
//      Re[I_s*·(kη/4)·I_s·H0⁽²⁾(0)] uses Re H0⁽²⁾ = J0(0) = 1, exact for a
//      source of zero radius (the reactive part, infinite there, does not
//      enter). For a plane wave, the power the currents take from it,
//      P_del = ½ Re ∫ E_z^inc·J* dl (the extinction).
//
// TEz (E across the focal line). The same steps with these forms:
// 3. Z and V of fullwave_efie_te.h; the unknowns are the rooftops' node
//    currents, and with the mirror one of each image pair (the image of a
//    rooftop rises on the image of its falling segment).
// 5. The far field is H_z → −(k/4)·√(2j/(πkρ))·e^{−jkρ}·F(φ), E_φ = η·H_z,
//        F(φ) = Σ K_s/η·e^{jkρ̂·ρ_s} + Σ P_s·(ρ̂ × d̂_s)_z·e^{jkρ̂·ρ_s}
//               + Σ_n Δ_n·(ρ̂ × t_n)_z·e^{jkρ̂·c_n}·[J̄_n·sinc v_n + j·(J_n,end − J_n,start)/2·g(v_n)],
//    v_n = kΔ_n·(ρ̂·t_n)/2, g(v) = (sin v − v·cos v)/v²: each segment's
//    linear current integrated exactly. P_rad and U(φ) are the TMz forms:
//    |E_φ|²/2η = η|H_z|²/2 gives the same (kη/16π)·|F|².
// 6. The power a magnetic line delivers is −½·Re(K*·H_z(ρ_s)), a dipole
//    line's −½·Re(P*·d̂·E(ρ_s)); the real parts of their own fields at
//    their places are −(k/4η)·K and −(kη/8)·P (J0(0) = 1, J1(x)/x → ½),
//    and the induced currents' fields there come by reciprocity from the
//    right side's own tests, ∫ f_m·E_s dl (fullwave_efie_te.h and
//    SolveFullWave's source). For a plane wave, ½·Re ∫ E^inc·J* dl.
//    A bare dipole line has D₂ = 2 (3.01 dB) along ±(its normal), a bare
//    magnetic line 1, both with P_rad = P_del to rounding.
//
// Limits. The mesh at 20 segments per λ puts the far field of the exact
// circular cylinder within 0.05 dB wherever it is within 30 dB of the peak
// (tests/design/fullwave_cylinder_test.cpp); the EFIE has no unique
// solution at the interior resonances of a closed conductor (ka near a
// zero of J_n for a circle; in TEz, of J_n′): there the figures are
// wrong and no check here can tell. Open conductors (a trough, a strip)
// have no interior. TEz converges more slowly at free edges (the charge
// there grows as 1/√d); the mesh's grading towards them
// (fullwave_mesh.h step 3) serves both polarisations, and
// tests/design/fullwave_strip_te_test.cpp gives the errors it leaves.
// The balance P_rad = P_del holds to about 1e-9 in both (the 1296 MHz
// trough below, fed in TEz by a dipole line across at its focus: 7e-10).
//
// Worked example: a trough of D = 20λ, F/D = 0.35, fed by a line source
// of 1 A at the focus λ/4 in front of a strip of width λ, at 1296 MHz, and
// W = 10λ for the gain:
//   const double lambda = WavelengthMm(1296);
//   const double f = 0.35 * 20 * lambda;
//   FullWaveModel model{{ParabolicArcForMesh(f, 20 * lambda, lambda, 20),
//                        StripAcrossAxis({f + lambda / 4, 0}, lambda)},
//                       {{{f, 0}, 1.0}}, std::nullopt, 1296};
//   const auto solved = SolveFullWave(model, {.aperture_mm = 20 * lambda,
//                                             .width_mm = 10 * lambda}, 2, {});
//   if (const auto* result = std::get_if<FullWaveResult>(&solved)) …
// gives 468 segments; D₂(0) = 19.72 dB, η = 0.7467, G = 32.73 dBi; −3 dB
// width 2.672°, first sidelobe −12.49 dB, largest level behind −18.83 dB;
// P_rad = P_del = 1298.3 W/m (balance 4e-10). (bench/fullwave_bench.cpp
// times the same trough at D = 5 to 100 λ.)
#pragma once

#include <array>
#include <complex>
#include <cstddef>
#include <functional>
#include <optional>
#include <stop_token>
#include <variant>
#include <vector>

#include "parcyl/design/fullwave_mesh.h"
#include "parcyl/design/fullwave_sources.h"

namespace parcyl::design {

struct FullWaveModel {
  std::vector<Polyline> conductors;  // mm
  std::vector<LineSource> line_sources;
  std::optional<PlaneWave> plane_wave;
  double frequency_mhz = 0;  // λ = 300000/f mm, as everywhere in design/
  // TMz takes `line_sources` and a plane wave; TEz takes the magnetic and
  // dipole lines and a plane wave (fullwave_sources.h, step 3).
  FieldPolarization polarization = FieldPolarization::kEAlong;
  std::vector<MagneticLineSource> magnetic_sources = {};
  std::vector<DipoleLineSource> dipole_sources = {};
};

// The stages of a solve, for a view of its progress.
enum class FullWaveStage { kFill, kFactor, kFarField };

// Called on the solving thread with the stage and the fraction of it done
// (0 to 1): the fill after each row of the calling thread and at its end
// (1, whichever thread filled the last rows), the LU at its
// start and end (it cannot report within), the far field at its start and
// end. It must be cheap and must not throw.
using FullWaveProgress = std::function<void(FullWaveStage stage, double fraction)>;

struct FullWaveOptions {
  MeshOptions mesh{};
  std::optional<double> aperture_mm;  // D: for the aperture efficiency
  std::optional<double> width_mm;     // W: for the gain (needs D as well)
  FullWaveProgress progress;          // none: no reports
  bool use_mirror = true;             // false: solve every segment (step 3)
};

struct PatternPoint {
  double angle_deg = 0;       // φ from −180° up to (not including) 180°
  double directivity_db = 0;  // 10·lg D₂(φ)
};

struct FullWaveResult {
  double wavelength_mm = 0;
  std::vector<Segment> mesh;
  std::vector<std::complex<double>> currents_a_per_m;  // J_n, one per segment (TEz: at its centre, along its tangent)
  // TEz only: the current along each segment's tangent at its start and its
  // end (0 at a free edge), A/m; the rooftops' coefficients. Empty in TMz.
  std::vector<std::array<std::complex<double>, 2>> end_currents_a_per_m;
  std::size_t unknowns_solved = 0;  // the LU's size: the segments, or about half with the mirror
  std::vector<PatternPoint> pattern;
  double peak_angle_deg = 0;
  double peak_directivity_db = 0;
  double directivity_at_zero_db = 0;               // 10·lg D₂(0)
  std::optional<double> aperture_efficiency;       // with D
  std::optional<double> gain_dbi;                  // with D and W
  std::optional<double> half_power_width_deg;      // none if the beam has no −3 dB points
  std::optional<double> first_sidelobe_db;         // none without nulls
  double largest_behind_db = 0;                    // |φ| > 90°, against the peak
  double radiated_power_w_per_m = 0;
  double delivered_power_w_per_m = 0;
  double power_balance = 0;  // (P_rad − P_del) / P_del
};

enum class FullWaveProblemKind {
  kNoSource,            // neither line sources nor a plane wave
  kMixedSources,        // both
  kNotFinite,           // a NaN or infinite number; `index` names the item
  kOutOfRange,          // `value` beyond `limit` (input_ranges.h)
  kDegenerateConductor, // fewer vertices than the kind needs, or a zero-length edge
  kSourceOnConductor,   // a line source closer than kLeastSourceClearanceInWavelengths·λ
  kTooManyUnknowns,     // the mesh would need more than kMaxFullWaveUnknowns segments
  kNotComputable,       // the LU or a figure came out NaN or infinite
  kSingularMatrix,      // the LU met an exactly zero pivot (dense_lu.h)
  kStopped,             // the stop token was set
  kFeedCrossesReflector,  // the feed's strip reaches the reflector (trough_fullwave.h)
  kNoLapack,              // LAPACKE is not installed (dense_lu.h)
  kSourceOfOtherPolarization,  // a source that does not drive the model's polarization; `input`, `index` name it
};

enum class FullWaveInput {
  kNone, kFrequency, kSegmentsPerWavelength, kEdgeLevels, kConductor, kLineSource, kPlaneWave,
  kAperture, kWidth, kThreads, kScreenSpacing, kScreenWidth, kMagneticSource, kDipoleSource,
};

struct FullWaveProblem {
  FullWaveProblemKind kind{};
  FullWaveInput input = FullWaveInput::kNone;
  std::size_t index = 0;  // which conductor or source
  double value = 0;
  double limit = 0;
  friend bool operator==(const FullWaveProblem&, const FullWaveProblem&) = default;
};

// Steps 1–6. `threads` (1 to kMaxFullWaveThreads) is the share of the
// caller's job pool this solve may use: the fill runs on the calling thread
// and threads − 1 std::jthreads of its own, joined before the step ends;
// the LU on OpenBLAS's threads, their number set to `threads` for it (one
// LU at a time in the process, dense_lu.h). A pool of P workers that lends
// a solve T threads counts it as T jobs until it returns (the calling
// worker is one of them). No work of the solve is left running when it
// returns, stopped or not (OpenBLAS's idle workers stay parked).
std::variant<FullWaveResult, FullWaveProblem> SolveFullWave(const FullWaveModel& model,
                                                            const FullWaveOptions& options, int threads,
                                                            std::stop_token stop);

// F(φ) of step 5 (A) at any angle φ = `angle_deg`, of the solved `model`
// (`result` is SolveFullWave's for it), referred to `reference`:
//     F_ref(φ) = F(φ)·e^{−jk·ρ̂·ρ_ref},
// the far field of step 5 (TEz: of step 5's TEz form, H_z in place of E_z
// and without η) with the phase of a wave that leaves ρ_ref, so
// that E_z → −(kη/4)·√(2j/(πkρ'))·e^{−jkρ'}·F_ref(φ) with ρ' the distance
// from ρ_ref. A source or current at ρ_ref adds to F_ref with no phase of
// its path: a bare line source of current I at ρ_ref gives F_ref = I at
// every angle. For a plane wave, F holds the induced currents only (the
// scattered field). Its cost: one term per source and segment.
std::complex<double> FarFieldAt(const FullWaveModel& model, const FullWaveResult& result, double angle_deg,
                                Point2 reference = {});

// TMz: E_z (V/m) at p, anywhere off the sources: the line sources' fields,
// the plane wave's, and the induced currents' (through SegmentIntegral, so
// p may be near or on a conductor, where it gives about 0).
// TEz: η·H_z (V/m) at p, off the sources and at least
// kLeastSourceClearanceInWavelengths·λ off every conductor (H_z jumps by the
// current across a conductor): the sources', the plane wave's and the
// induced currents' (∫ (jk/4)·H1⁽²⁾(kR)·(R̂ × J)_z dl', on panels no longer
// than half the distance to p).
std::complex<double> FieldAt(const FullWaveModel& model, const FullWaveResult& result, Point2 p);

}  // namespace parcyl::design
