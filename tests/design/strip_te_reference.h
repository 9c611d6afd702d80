// An independent reference for the full-wave solver's other polarisation
// (fullwave_efie_te.h): a perfectly conducting, infinitely thin flat strip
// lit by a plane wave with E across the strip's axis, in the profile plane
// (TEz, H_z), solved by a Chebyshev–Galerkin method that shares with the
// solver only the Green's function H0⁽²⁾, and that through Boost.Math's J0
// and Y0 in double, not through the solver's hankel.h; its current is a
// series of polynomials with the edge behaviour built in, not rooftops.
//
// The problem. The strip lies along y from −a to a (width w = 2a) at x = 0,
// as StripAcrossAxis({0, 0}, w) makes it; the wave
//     E = E0·(−sin φ_i, cos φ_i)·e^{−jk(x·cos φ_i + y·sin φ_i)},  H_z = E0/η,
// travels towards φ_i (φ_i = 0 is broadside), E0 = 1 V/m; time factor
// e^{jωt}. The current J_y(y) (A/m, along the strip) makes the tangential
// field −(kη/4)·[∫ J·H0⁽²⁾ dy' + (1/k²)·d/dy ∫ J'·H0⁽²⁾ dy'] (the vector
// and the scalar potential of J and its charge), which cancels
// E_y^inc = E0·cos φ_i·e^{−jky·sin φ_i} on the strip.
//
// The method. With t = y/a:
// 1. Basis: J_y(at) = Σ_{n<N} c_n·f_n(t), f_n = U_n(t)·√(1 − t²),
//    Chebyshev polynomials of the second kind with the edge behaviour
//    built in (the current along the strip vanishes as √d at an edge, d
//    the distance to it; its charge grows as 1/√d). With t = cos θ,
//    f_n = sin((n + 1)θ), and
//        f_n = (T_n − T_{n+2}) / (2√(1 − t²)),   a·df_n/dy = −(n + 1)·T_{n+1}(t)/√(1 − t²),
//    so both the current and its charge are Chebyshev polynomials of the
//    first kind over the edge weight.
// 2. Testing: Galerkin with the same f_m. Integrating the scalar
//    potential's derivative by parts (f_m is 0 at both edges):
//        Z_mn = (kη/4)·∫∫ [f_m·f_n − (1/k²)·f_m'·f_n']·H0⁽²⁾(k|y − y'|) dy dy',
//        V_m = ∫ f_m·E_y^inc dy,   Z·c = V.
// 3. By step 1 both parts are sums of the TMz reference's matrix
//        G_pq = ∫∫ T_p(t)·T_q(t')·H0⁽²⁾(ka|t − t'|) / (√(1 − t²)·√(1 − t'²)) dt dt'
//    (strip_chebyshev.h, strip_reference.h step 3: the logarithm of the
//    kernel exact, the continuous rest by M-point Gauss–Chebyshev), for
//    p, q up to N + 1:
//        Z_mn = (kη·a²/4)·[ (G_{m,n} − G_{m,n+2} − G_{m+2,n} + G_{m+2,n+2})/4
//                           − (m + 1)(n + 1)·G_{m+1,n+1}/(ka)² ].
//    The logarithm's part of both is exact, a band of three diagonals.
// 4. The right side is exact:
//        ∫ U_m(t)·√(1 − t²)·e^{−jut} dt = π·(−j)^m·(m + 1)·J_{m+1}(u)/u
//                                        = (π/2)·(−j)^m·(J_m(u) + J_{m+2}(u)),
//    V_m = a·cos φ_i·(π/2)·(−j)^m·(J_m(u) + J_{m+2}(u)), u = ka·sin φ_i
//    (the second form has no 0/0 at broadside). The N × N system is
//    solved by Eigen's LU with partial pivoting (not the solver's LAPACK).
// 5. The far field, in the solver's form H_z → −(k/4)·√(2j/(πkρ))·e^{−jkρ}·F(φ)
//    with F(φ) = ∫ (ρ̂ × J)_z·e^{jkρ̂·ρ'} dl' = cos φ·∫ J_y(y')·e^{jky'·sin φ} dy'
//    (A), is exact in the c_n by step 4's integral:
//        F(φ) = cos φ·a·(π/2)·Σ c_n·jⁿ·(J_n(u) + J_{n+2}(u)),   u = ka·sin φ.
// 6. Powers per metre of length, as in TMz: the scattered power
//    (kη/16π)·∫|F|² dφ (the solver's P_rad, strip_chebyshev.h's grid), and
//    the power taken from the wave, ½·Re ∫ E_inc·J* dl = ½·Re F(φ_i)
//    (E0 = 1), the extinction (the solver's P_del), which the optical
//    theorem makes equal to it. With S = 1/(2η) the echo width is
//    σ(φ) = (kη²/4)·|F(φ)|² and the scattering width σ_s = 2η·P_s (m).
//
// Convergence (measured here, x86-64). The c_n fall faster than
// exponentially once n > ka: with N = ⌈ka⌉ + 20 (StripDiscretisation::For)
// doubling N changes the far field by less than 1e-13 dB. The quadrature
// of R converges as M⁻³, as in TMz: at M = 16·N doubling M changes the far
// field by at most 1.7e-4 dB (6 λ, 30°; 5e-5 dB at 3 λ, 9e-7 dB at 1 λ)
// where it is within 30 dB of its peak, and halving M by eight times that.
// The optical theorem holds to 3e-15 for 0.1 to 6 λ (to 1.3e-12 at
// 0.003 λ, where both powers are 1e-13 W/m). Against known limits
// (tests/design/strip_te_reference_test.cpp):
// - the low-frequency (Rayleigh) limit: a strip narrow against λ is an
//   electric dipole along it, of moment p = π·ε0·a²·E_y per metre (its
//   static polarisability, by the conformal map √(ζ² − a²)); a strip has
//   no magnetic dipole for H_z along its faces. So
//       F(φ) → j·(k/η)·π·a²·cos φ_i·cos φ,   σ_s → (π²/8)·k³·a⁴·cos² φ_i,
//   the (ka)⁴ law (TMz falls only as 1/ln²(ka)); the reference meets it
//   to 1.9e-5 at w = 0.001 λ and 1.3e-3 at 0.01 λ, a remainder of order
//   (ka)²·ln(1/ka);
// - physical optics at broadside for a wide strip, with the edges'
//   correction: σ/(k·w²) = 1 + 1/(kw)² − (8/√(2π))·cos(kw − π/4)·(kw)^{−3/2}
//   and σ_s/(2w) = 1 − (4/√(2π))·cos(kw − π/4)·(kw)^{−3/2}, the last terms
//   the wave diffracted from one edge to the other along the strip (H_z
//   grazes along the faces undiminished; in TMz E_z vanishes on them,
//   and the term is of higher order);
//   the reference meets both to 1.6·(kw)^{−2} from 2 to 10 λ.
// The cost at 6 λ: some 0.04 s (M²/2 values of J0 and Y0, as TMz).
//
// Limits: checked for widths of 0.001 to 10 λ (ka from 0.003 to 31) and
// incidence up to 60° off broadside; any φ_i is allowed (the currents
// depend on sin φ_i, their size on cos φ_i: at grazing incidence, 90°,
// nothing is excited, F = 0, and ratios of powers are 0/0). A wider strip
// needs N and M growing as ka, and its cost grows as (ka)³.
//
// Worked example: a strip of λ at broadside, λ = 0.3 m:
//   const StripTeReference strip(0.3, 0.3, 0, StripDiscretisation::For(0.3, 0.3));
// gives Extinction() = Scattered() = 7.589769e-4 W/m (equal to rounding),
// a scattering width 2η·P = 0.57186 m = 0.9531·2w (TMz: 1.0033·2w), and
// a backscatter F(180°) = (−1.51795e-3 − j·1.35693e-4) A, an echo width
// σ = 1.72597 m = 0.9157·k·w².
#pragma once

#include <complex>
#include <vector>

#include "strip_chebyshev.h"

namespace parcyl::design::test {

class StripTeReference {
 public:
  // A strip of width `width_m` along y about the origin, λ = `wavelength_m`,
  // the wave travelling towards `incidence_deg` (E0 = 1 V/m).
  StripTeReference(double width_m, double wavelength_m, double incidence_deg, StripDiscretisation sizes);

  // F(φ) of step 5, A; φ in radians.
  std::complex<double> FarField(double phi) const;
  // ½·Re F(φ_i), W/m.
  double Extinction() const;
  // (kη/16π)·∫|F|² dφ, W/m.
  double Scattered() const;
  double Wavenumber() const { return k_; }

 private:
  double k_;          // per metre
  double half_width_; // a, metres
  double incidence_;  // radians
  std::vector<std::complex<double>> coefficients_;  // c_n, A/m
};

}  // namespace parcyl::design::test
