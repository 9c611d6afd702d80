// The full-wave solver, step 3 for the other polarisation: the
// electric-field integral equation for E across the focal line (TEz), and
// its matrix. fullwave_efie.h is the same step for E along it (TMz).
//
// Conventions as in fullwave_efie.h: time factor e^{jωt}, k = 2π/λ, η the
// impedance of free space, lengths in mm. The field is H_z; the surface
// current J flows along the conductors' contour in the profile plane,
// J(l) = J(l)·t̂(l) with t̂ the unit tangent in the direction the polyline
// runs (fullwave_mesh.h). With the vector and scalar potentials of J and
// its charge (−1/jω)·dJ/dl, the tangential field J radiates is
//     E_t = −(kη/4)·[ t̂·∫ J(l')·t̂'·H0⁽²⁾(k|ρ − ρ'|) dl'
//                     + (1/k²)·d/dl ∫ (dJ/dl')·H0⁽²⁾(k|ρ − ρ'|) dl' ],
// and on a perfect conductor E_t + E_t^inc = 0.
//
// Why this equation. It holds on open, infinitely thin conductors (a
// reflector, a strip): the current along the contour vanishes at a free
// edge and the equation needs nothing of the two faces apart. The
// magnetic-field equation does not: it needs a closed surface with an
// inside.
//
// 1. Basis: rooftops (piecewise-linear). At every node where two segments
//    of one polyline meet, f_i rises linearly from 0 to 1 along the
//    segment that ends there ("rising") and falls back to 0 along the one
//    that starts there ("falling"), pointing along each one's tangent.
//    A free edge has no rooftop, so the current is 0 there, as it must be
//    (it falls as √d, d the distance to the edge; the mesh's grading
//    towards the edges, fullwave_mesh.h step 3, follows it). A closed
//    polyline has a rooftop at every vertex. The coefficient I_i is the
//    current at node i (A/mm), and the current is continuous everywhere,
//    so there is no line charge at a node.
// 2. Testing: Galerkin with the same rooftops. Integrating by parts along
//    the contour moves the derivative of the scalar potential onto the test
//    function (a rooftop is 0 at both ends of its support), so the kernel
//    stays logarithmic: leaving out kη/4,
//        Z_mn = ∫∫ [ (f_m·f_n) − (1/k²)·(df_m/dl)·(df_n/dl') ]·H0⁽²⁾(k|ρ − ρ'|) dl' dl,
//        V_m = (4/kη)·∫ f_m·E^inc dl,
//    Z·I = V. df/dl is +1/Δ on the rising segment and −1/Δ on the
//    falling one. Z is symmetric, so reciprocity holds exactly, and the
//    power the currents take, −½·Re ∫ E·J* dl, is 0 term by term.
// 3. The entries are sums over the two segments of each rooftop of the
//    moments of one pair of segments p, q:
//        K_ab(p, q) = ∫_p ∫_q λ_a(l)·λ_b(l')·H0⁽²⁾(k|ρ − ρ'|) dl' dl,
//    λ_0 = 1 − s/Δ and λ_1 = s/Δ the two linear shapes (s from the
//    segment's start), so that f_m·f_n = (t̂_p·t̂_q)·λ_a·λ_b and the charge
//    term needs only ΣK_ab = ∫∫ H0⁽²⁾. By distance, with the care of the
//    TMz entries:
//    - near (centres closer than kNearInSegments segment lengths, and the
//      self pair p = q): H0⁽²⁾ = R − j(2/π)·ln(kr). The smooth R: 8-point
//      Gauss–Legendre over p, and over q 8 points on each side of the foot
//      of p's point. The logarithm: over q in closed form with the weight
//      (∫ (α + βτ)·ln √(τ² + h²) dτ is elementary), exact however close the
//      point comes; over p by 8 points on panels halved ten times towards
//      an end of p that touches q (where the inner integral turns like
//      u·ln u) — the same grading as TMz;
//    - far: 3 × 3 Gauss–Legendre points (exact for the linear weights'
//      polynomial part; the kernel's phase turns a tenth of a radian over
//      a segment at 20 segments per λ).
// 4. The fill: each row m takes the moments of its two segments with
//    every segment its columns need, once, and the rows run on the
//    caller's threads as in TMz (a shared counter; the stop token checked
//    before every row). With the mirror (fullwave_solver.h step 3) the
//    rooftops' mirror images carry the same coefficient: under y → −y a
//    polyline that is its own image runs backwards, so the image of f_i is
//    −f_ī as a vector field, and for a source symmetric in this sense (a
//    magnetic line on the axis, a dipole line on the axis along y, mirror
//    pairs of equal strength, the dipoles' directions mirrored as
//    θ → 180° − θ) the currents satisfy I_ī = I_i; the reduced matrix is
//    that of fullwave_efie.h with rooftops in place of pulses.
//
// Worked example (the self pair): a segment of Δ = λ/20 has
//     K_00 = K_11 ≈ (0.249316 + j·0.479934)·Δ², K_01 = K_10 ≈ (0.248633 + j·0.399260)·Δ²
// (the real parts near Δ²/4 each: Re H0⁽²⁾ = J0 ≈ 1 over so short a
// distance, and ∫λ_a = Δ/2), and ΣK_ab is the TMz self entry
// Z_mm ≈ (0.995898 + j·1.758388)·Δ²
// (tests/design/fullwave_efie_te_test.cpp checks every kind of moment
// against an independent adaptive integration).
#pragma once

#include <array>
#include <complex>
#include <cstddef>
#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

#include "parcyl/design/fullwave_mesh.h"

namespace parcyl::design {

// K_ab(p, q) of step 3 (mm²): moments[a][b], a the shape on p, b on q.
using PairMoments = std::array<std::array<std::complex<double>, 2>, 2>;
PairMoments SegmentPairMoments(const Segment& p, const Segment& q, double wavenumber_per_mm);

// One rooftop (step 1): the indices into the mesh of the segment that ends
// at its node and of the one that starts there.
struct Rooftop {
  std::size_t rising = 0;
  std::size_t falling = 0;
  friend bool operator==(const Rooftop&, const Rooftop&) = default;
};

// The rooftops of a mesh made by MeshConductors from `conductors`, in the
// order of their nodes along each polyline (a closed one's last rooftop
// joins its last segment to its first). `segment_counts[c]` is how many
// segments polyline c has in the mesh.
std::vector<Rooftop> RooftopBasis(const std::vector<Polyline>& conductors,
                                  const std::vector<std::size_t>& segment_counts);

// Z_mn of step 2 (mm²).
std::complex<double> RooftopImpedanceEntry(const std::vector<Segment>& mesh, const Rooftop& m, const Rooftop& n,
                                           double wavenumber_per_mm);

// ∫ f·E dl over a rooftop of `field` (any vector field given at a point, in
// V/m; mm·V/m out): 8-point Gauss–Legendre on panels of each segment no
// longer than half the segment's distance from `singular_at` (the source
// the field comes from; its field grows as 1/R or 1/R² towards it).
std::complex<double> RooftopTest(const std::vector<Segment>& mesh, const Rooftop& rooftop,
                                 const std::function<std::array<std::complex<double>, 2>(Point2)>& field,
                                 std::optional<Point2> singular_at = std::nullopt);

// The N × N matrix of step 2, column-major, as FillImpedanceMatrix.
std::optional<std::vector<std::complex<double>>> FillRooftopMatrix(
    const std::vector<Segment>& mesh, const std::vector<Rooftop>& basis, double wavenumber_per_mm, int threads,
    std::stop_token stop, const std::function<void(double)>& rows_done = {});

// The mirrored matrix of step 4: `unknowns` and `mirror` index `basis`, as
// in FillMirroredImpedanceMatrix.
std::optional<std::vector<std::complex<double>>> FillMirroredRooftopMatrix(
    const std::vector<Segment>& mesh, const std::vector<Rooftop>& basis, const std::vector<std::size_t>& unknowns,
    const std::vector<std::size_t>& mirror, double wavenumber_per_mm, int threads, std::stop_token stop,
    const std::function<void(double)>& rows_done = {});

}  // namespace parcyl::design
