// The 2-D free-space Green's function of the full-wave solver: the Hankel
// function of the second kind and order zero, H0⁽²⁾(x) = J0(x) − j·Y0(x).
//
// Why the second kind: with the time factor e^{jωt} (the engineers' one,
// used throughout the solver) an outgoing cylindrical wave is
// H0⁽²⁾(kρ) ~ √(2/(πkρ))·e^{−j(kρ − π/4)}, the wave that leaves a line
// current and carries its power away.
//
// Below x = 16, J0 and Y0 come from Boost.Math with double kept double (no
// promotion to long double: on arm64 that is software quad precision, some
// 50 times slower, and double already gives about 1e-15 relative). From 16
// on, the Hankel large-argument series with 16 terms (relative error below
// 2e-13; tests/design/hankel_test.cpp checks both sides against tables and
// against each other at the seam). Why a series of our own there: measured
// (bench/hankel_bench.cpp, 4096 arguments over [16, 1000], one thread of
// this x86-64 machine) it takes 42 ns a value against 119 ns for Boost.Math's
// J0 and Y0 in double, 2.8 times less, and most of a large trough's entries
// lie that far apart.
//
// Near x = 0, Y0(x) = (2/π)·(ln(x/2) + γ)·J0(x) + O(x²): the kernel has a
// logarithmic singularity. The solver integrates it in closed form and
// hands the quadrature only the smooth rest,
//     HankelWithoutLog(x) = H0⁽²⁾(x) + j·(2/π)·ln x,
// which tends to 1 − j·(2/π)·(γ − ln 2) as x → 0 and is continuous (its
// first rough term is x²·ln x).
//
// Worked example:
//   Hankel0Second(1)      = 0.7651976866 − j·0.0882569642
//   HankelWithoutLog(0)   = 1 − j·0.0738042904    ((2/π)·(γ − ln 2) = −0.0738…)
#pragma once

#include <complex>

namespace parcyl::design {

// H0⁽²⁾(x) for x > 0 (finite); the caller keeps x away from 0.
std::complex<double> Hankel0Second(double x);

// H1⁽²⁾(x) = J1(x) − j·Y1(x) for x > 0 (finite), from Boost.Math at every
// argument: the other polarisation's sources and fields need it (the
// gradient of H0⁽²⁾ is −k·H1⁽²⁾), a few values for each segment, never in
// the matrix. Hankel1Second(1) = 0.4400505857 + j·0.7812128213.
std::complex<double> Hankel1Second(double x);

// H0⁽²⁾(x) + j·(2/π)·ln x for x ≥ 0; at x = 0 its limit.
std::complex<double> HankelWithoutLog(double x);

}  // namespace parcyl::design
