// The fields of the other polarisation's sources and currents (TEz,
// fullwave_sources.h step 3), for the solver's right side, its power
// balance, its far field and FieldAt. Units: positions in mm, k in per mm,
// fields in V/m (E) and A/m (H_z), currents in A/mm.
#pragma once

#include <array>
#include <complex>
#include <vector>

#include "parcyl/design/fullwave_mesh.h"
#include "parcyl/design/fullwave_sources.h"

namespace parcyl::design::detail {

using FieldVector = std::array<std::complex<double>, 2>;

// E at p of a magnetic line: −K·(jk/4)·H1⁽²⁾(kR)·(R̂ × ẑ).
FieldVector MagneticLineE(const MagneticLineSource& source, Point2 p, double k);
// H_z at p of a magnetic line: −(k/4η)·K·H0⁽²⁾(kR).
std::complex<double> MagneticLineH(const MagneticLineSource& source, Point2 p, double k);

// E at p of a dipole line (fullwave_sources.h step 3).
FieldVector DipoleLineE(const DipoleLineSource& source, Point2 p, double k);
// H_z at p of a dipole line: (jk/4)·P·H1⁽²⁾(kR)·(R̂ × d̂)_z.
std::complex<double> DipoleLineH(const DipoleLineSource& source, Point2 p, double k);

// E at p of a TEz plane wave.
FieldVector PlaneWaveE(const PlaneWave& wave, Point2 p, double k);

// d̂ of a dipole line.
Point2 DipoleDirection(const DipoleLineSource& source);

// A segment's share of F(φ) (A) for a current running linearly from
// `at_start` to `at_end` (A/mm) along it, û = (cos φ, sin φ), exact:
//   Δ·(û × t̂)_z·e^{jkû·c}·[J̄·sinc v + j·(J_end − J_start)/2·g(v)],
//   v = kΔ(û·t̂)/2, g(v) = (sin v − v·cos v)/v².
std::complex<double> SegmentFarField(const Segment& s, std::complex<double> at_start, std::complex<double> at_end,
                                     double ux, double uy, double k);

// H_z at p (A/m) of the currents on the mesh, each running linearly between
// its ends (`end_currents`, A/mm): ∫ (jk/4)·H1⁽²⁾(kR)·(R̂ × J)_z dl' on
// panels no longer than half the distance to p.
std::complex<double> CurrentsH(const std::vector<Segment>& mesh,
                               const std::vector<std::array<std::complex<double>, 2>>& end_currents, Point2 p,
                               double k);

}  // namespace parcyl::design::detail
