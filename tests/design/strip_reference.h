// An independent reference for the full-wave solver (fullwave_solver.h): a
// perfectly conducting, infinitely thin flat strip lit by a plane wave with
// E along z (TMz), solved by a Chebyshev–Galerkin method that shares with
// the solver only the Green's function H0⁽²⁾, and that through Boost.Math's
// J0 and Y0 in double, not through the solver's hankel.h.
//
// The problem. The strip lies along y from −a to a (width w = 2a) at x = 0,
// as StripAcrossAxis({0, 0}, w) makes it; the wave E_z = E0·e^{−jk(x·cos φ_i
// + y·sin φ_i)} travels towards φ_i (φ_i = 0 is broadside), E0 = 1 V/m;
// time factor e^{jωt}. On the strip the current J(y) (A/m, along z) obeys
//     (kη/4) ∫_{−a}^{a} J(y')·H0⁽²⁾(k|y − y'|) dy' = E0·e^{−jky·sin φ_i}.
//
// The method. With t = y/a:
// 1. Basis: J(at) = Σ_{n<N} c_n·T_n(t)/√(1 − t²), Chebyshev polynomials of
//    the first kind with the edge singularity of the current (J grows as
//    1/√d at an edge of a thin strip, d the distance to it) built in.
// 2. Testing: Galerkin, with the same T_m(t)/√(1 − t²), over t ∈ (−1, 1).
// 3. The kernel split: H0⁽²⁾(ka|t − t'|) = −(2j/π)·ln|t − t'| + R(t, t').
//    The logarithm acts on the basis exactly:
//        ∫ T_n(t')·ln|t − t'| / √(1 − t'²) dt' = −π·ln 2 (n = 0), −(π/n)·T_n(t),
//    so its Galerkin matrix (with the factor −2j/π, without kη·a/4) is
//    diagonal: 2jπ·ln 2 (n = 0), jπ/n (n ≥ 1).
//    R holds the constant terms (ln(ka/2) + γ of Y0) and the part
//    (J0 − 1)·ln, which is continuous (it goes as x²·ln x), so R is
//    continuous with R(t, t) = 1 − j(2/π)·(ln(ka/2) + γ); its double
//    integral is taken by M-point Gauss–Chebyshev in t and in t' (nodes
//    cos((2i + 1)π/2M), weights π/M). This matrix is shared with the TEz
//    reference (strip_chebyshev.h, strip_te_reference.h).
// 4. The right side is exact: ∫ T_m(t)·e^{−jut}/√(1 − t²) dt = π·(−j)^m·J_m(u),
//    u = ka·sin φ_i. The N × N system is solved by Eigen's LU with partial
//    pivoting (not the solver's LAPACK).
// 5. The far field, in the solver's form E_z → −(kη/4)·√(2j/(πkρ))·e^{−jkρ}·F(φ)
//    with F(φ) = ∫ J(y')·e^{jky'·sin φ} dy' (A), is exact in the c_n:
//        F(φ) = a·π·Σ c_n·jⁿ·J_n(ka·sin φ),
//    by ∫ T_n(t)/√(1 − t²)·e^{jut} dt = π·jⁿ·J_n(u).
// 6. Powers per metre of length: the scattered power (kη/16π)·∫|F|² dφ
//    (the solver's P_rad), by the trapezoid rule on 8·⌈ka⌉ + 128 equal
//    steps of φ: exact to rounding for this smooth periodic function, as
//    the steps outnumber its highest angular frequency (about 2ka); and
//    the power taken from the wave, ½·Re ∫ E_inc·J* dy = ½·Re F(φ_i)
//    (E0 = 1), the extinction, which the optical theorem makes equal to it
//    (the solver's P_del). With the incident power density S = 1/(2η)
//    (W/m²), the echo width is σ(φ) = 2π·U(φ)/S = (kη²/4)·|F(φ)|² and the
//    scattering width σ_s = P_s/S = 2η·P_s (m).
//
// Convergence. The c_n fall faster than exponentially once n > ka (as
// J_n(ka) does): with N = ⌈ka⌉ + 20 terms, doubling N changes the far field
// by less than 1e-13 dB. The quadrature of R converges algebraically, as
// the (J0 − 1)·ln part is rough on the diagonal: the change on doubling M
// falls eightfold a doubling (as M⁻³), and at M = 16·N it is at most
// 2e-4 dB (strip of 6 λ) where the pattern is within 30 dB of its peak.
// tests/design/fullwave_strip_test.cpp checks both for every strip it uses,
// and the known limits: physical optics for a wide strip, a round wire of
// a quarter of the width for a narrow one. The cost is M²/2 values of
// J0 and Y0 and two real products of N·M² operations: some 0.06 s for
// a strip of 6 λ here.
//
// Limits: checked for widths of 0.003 to 6 λ (ka from 0.01 to 19) and
// incidence up to 60° off broadside; any φ_i is allowed (only sin φ_i
// enters the currents). A wider strip needs N and M growing as ka, and its
// cost grows as (ka)³.
//
// Worked example: a strip of λ at broadside, λ = 0.3 m:
//   const StripReference strip(0.3, 0.3, 0, StripDiscretisation::For(0.3, 0.3));
// gives Extinction() = Scattered() = 7.98961e-4 W/m (equal to rounding), a
// scattering width 2η·P = 0.60199 m = 1.0033·2w: near the 2w of a wide
// strip (twice its shadow, the extinction paradox).
#pragma once

#include <complex>
#include <vector>

#include "strip_chebyshev.h"

namespace parcyl::design::test {

class StripReference {
 public:
  // A strip of width `width_m` along y about the origin, λ = `wavelength_m`,
  // the wave travelling towards `incidence_deg` (E0 = 1 V/m).
  StripReference(double width_m, double wavelength_m, double incidence_deg, StripDiscretisation sizes);

  // F(φ) of step 5, A; φ in radians.
  std::complex<double> FarField(double phi) const;
  // ½·Re F(φ_i), W/m.
  double Extinction() const;
  // (kη/16π)·∫|F|² dφ, W/m, on the grid of step 6.
  double Scattered() const;
  double Wavenumber() const { return k_; }

 private:
  double k_;          // per metre
  double half_width_; // a, metres
  double incidence_;  // radians
  std::vector<std::complex<double>> coefficients_;  // c_n, A/m
};

}  // namespace parcyl::design::test
