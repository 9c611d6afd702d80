// What the strip's two independent references share (strip_reference.h for
// E along z, strip_te_reference.h for E across it): the sizes of their
// discretisation, the Galerkin matrix of the kernel H0⁽²⁾ over Chebyshev
// polynomials of the first kind with the edge weight, J_n of any real
// argument, and the scattered power's integral over the far field. The
// methods, their conventions and their limits are in the two headers.
#pragma once

#include <Eigen/Dense>
#include <complex>
#include <functional>

namespace parcyl::design::test {

struct StripDiscretisation {
  int terms = 0;  // N
  int nodes = 0;  // M
  // The sizes the references' headers call converged for a strip of this
  // width: N = ⌈ka⌉ + 20, M = 16·N.
  static StripDiscretisation For(double width_m, double wavelength_m);
};

// The P × P matrix (p, q from 0 to P − 1 = `polynomials` − 1)
//     G_pq = ∫∫ T_p(t)·T_q(t')·H0⁽²⁾(ka·|t − t'|) / (√(1 − t²)·√(1 − t'²)) dt dt'
// over t, t' ∈ (−1, 1), ka = k·(half width): H0⁽²⁾ = −(2j/π)·ln|t − t'| + R,
// the logarithm's part exact (diagonal: 2jπ·ln 2 for p = 0, jπ/p above), R
// (continuous) by `nodes`-point Gauss–Chebyshev in t and in t'.
Eigen::MatrixXcd ChebyshevKernelMatrix(double ka, int polynomials, int nodes);

// J_n(u) for any real u (J_n(−u) = (−1)ⁿ·J_n(u)), through Boost.Math in
// double.
double BesselJ(int n, double u);

// (kη/16π)·∫|F|² dφ (W/m) of a far field F(φ) (A) of currents within
// |y| ≤ `half_width_m`, by the trapezoid rule on 8·⌈ka⌉ + 128 equal steps
// of φ: exact to rounding for this smooth periodic function, as the steps
// outnumber its highest angular frequency (about 2ka) some four times.
double ScatteredPower(double wavenumber_per_m, double half_width_m,
                      const std::function<std::complex<double>(double)>& far_field);

}  // namespace parcyl::design::test
