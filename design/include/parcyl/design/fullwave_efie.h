// The full-wave solver, step 3 of 4: the electric-field integral equation
// for E along the focal line (TMz), and its matrix.
//
// Conventions. Time factor e^{jωt}; k = 2π/λ; η the impedance of free
// space; ρ = (x, y) in the profile plane; J(ρ') the surface current on the
// conductors (A/m, along +z), l' the length along them. A current radiates
//     E_z(ρ) = −(kη/4) ∫ J(ρ')·H0⁽²⁾(k|ρ − ρ'|) dl'           (hankel.h)
// and on a perfect conductor the total E_z vanishes, so
//     (kη/4) ∫ J(ρ')·H0⁽²⁾(k|ρ − ρ'|) dl' = E_z^inc(ρ)   on every conductor.
//
// 1. Basis: J is constant on each flat segment of the mesh (pulses,
//    fullwave_mesh.h): J_n on segment n.
// 2. Testing: Galerkin: the equation is integrated over each segment m
//    with the same pulses (better than matching at the midpoints: the
//    matrix is symmetric, the solution obeys reciprocity exactly, and the
//    power the currents absorb, −½ Re ∫ E_z J* dl, is zero term by term, so
//    the radiated power equals the delivered power to the accuracy of the
//    quadrature of J0, a smooth function). So, leaving out kη/4,
//        Z_mn = ∫_m ∫_n H0⁽²⁾(k|ρ − ρ'|) dl' dl,   V_m = (4/kη) ∫_m E_z^inc dl,
//    and Z·J = V.
// 3. The entries, by distance (Δ a segment's length):
//    - self (m = n), in closed form for its singular part: with
//      H0⁽²⁾(x) = R(x) − j(2/π)·ln x (R smooth, hankel.h),
//        Z_mm = 2 ∫₀^Δ (Δ − u)·R(ku) du − j(4/π)·(Δ²/2)·(ln(kΔ) − 3/2),
//      the first integral by 8-point Gauss–Legendre on its smooth integrand;
//    - near (centres closer than kNearInSegments segment lengths): the
//      same split. The smooth rest R: 8-point Gauss–Legendre over m, and
//      over n 8 points on each side of the foot of m's point (where R's
//      rough term r²·ln r sits). The logarithm: over n in closed form
//      (exact however close the point comes, on the segment or at the
//      corner two segments share), over m by 8 points on panels halved
//      ten times towards each end, where a touching n makes the inner
//      integral turn like u·ln u (logarithms only, no Bessel function);
//    - far: 3 × 3 Gauss–Legendre points. Over a segment of λ/20 at 20
//      segments per λ the integrand turns through a tenth of a radian:
//      3 points leave a relative error near 1e-9 in each entry.
// 4. The fill runs on the caller's thread count: each thread takes the
//    next unfilled row m from a shared counter and fills Z_mn for n ≥ m and
//    its mirror Z_nm (only one triangle is computed). The stop token is
//    checked before every row, so a stop ends the fill within one row (a
//    few milliseconds at the largest size); the LU that follows checks it
//    before every panel (dense_lu.h).
//
// Worked example (self term): Δ = λ/20, so kΔ = π/10; the closed-form part
// is −j(4/π)·(Δ²/2)·(ln(π/10) − 3/2) = +j·1.6838·Δ², and the whole entry
// is Z_mm ≈ (0.995898 + j·1.758388)·Δ² (tests/design/fullwave_efie_test.cpp
// checks every kind of entry against an independent adaptive integration).
#pragma once

#include <complex>
#include <functional>
#include <cstddef>
#include <optional>
#include <stop_token>
#include <vector>

#include "parcyl/design/fullwave_mesh.h"

namespace parcyl::design {

// Centres closer than this many segment lengths (the longer of the two)
// are "near" (step 3).
inline constexpr double kNearInSegments = 3;

// ∫_seg H0⁽²⁾(k|p − ρ'|) dl' (mm): the field of a unit current on a
// segment at p, and by reciprocity the segment's test of the field of a
// line source at p. Accurate for any p, on or off the segment (log part in
// closed form when p is near).
std::complex<double> SegmentIntegral(Point2 p, const Segment& segment, double wavenumber_per_mm);

// Z_mn of step 2 (mm²).
std::complex<double> ImpedanceEntry(const Segment& m, const Segment& n, double wavenumber_per_mm);

// The N × N matrix, column-major (entry (m, n) at m + n·N), filled on
// `threads` threads (at least 1). Nothing when the stop token was set.
// `rows_done`, if given, is called on the calling thread only, after each
// row it fills, with the fraction of the triangle's entries filled by
// then (rows are taken in order, so that is about 1 − (1 − m/N)²).
std::optional<std::vector<std::complex<double>>> FillImpedanceMatrix(
    const std::vector<Segment>& mesh, double wavenumber_per_mm, int threads, std::stop_token stop,
    const std::function<void(double)>& rows_done = {});

// The matrix of a model symmetric about the axis (y → −y), whose currents
// are symmetric too (J_n = J_n̄, n̄ = mirror[n]): one unknown for each
// segment in `unknowns` (one of each mirror pair, and those the axis maps
// to themselves). Galerkin again, with the symmetric pulses b_n = p_n + p_n̄
// (p_n alone where n̄ = n) as basis and test:
//     Z'_mn = w_m·(Z_mn + Z_mn̄)  (n̄ ≠ n),   Z'_mn = w_m·Z_mn  (n̄ = n),
//     V'_m = w_m·V_m,   w_m = 2 where m̄ ≠ m (its test is its own and its
//     mirror's), 1 where m̄ = m,
// m and n indices into `unknowns`. Z' is symmetric as well (Z_nm̄ = Z_n̄m =
// Z_mn̄ by the mirror; without w, a segment on the axis would break it), so
// one triangle is computed, as above: a quarter of the full matrix's
// entries for the same mesh. The caller scales V by w.
std::optional<std::vector<std::complex<double>>> FillMirroredImpedanceMatrix(
    const std::vector<Segment>& mesh, const std::vector<std::size_t>& unknowns, const std::vector<std::size_t>& mirror,
    double wavenumber_per_mm, int threads, std::stop_token stop, const std::function<void(double)>& rows_done = {});

}  // namespace parcyl::design
