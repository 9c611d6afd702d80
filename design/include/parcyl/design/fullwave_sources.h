// The full-wave solver, step 2 of 4: what drives the currents.
//
// 1. Electric line sources: a z-directed current I (A, complex: amplitude
//    and phase at e^{jωt}) along a line parallel to the focal line, uniform
//    along z: a row of dipoles along the focal line, each in phase with the
//    next, is this source in the limit of a close row. In free space it
//    radiates
//        E_z(ρ) = −(kη/4)·I·H0⁽²⁾(k·|ρ − ρ_s|)      (V/m, I in A)
//    equally in every direction of the profile plane: its 2-D directivity
//    is 1 (0 dB). A feed is made of several: a line source λ/4 in front of
//    a strip (the strip is a conductor, step 1), or two sources λ/4 apart
//    with a quarter-period between them (a cardioid with its null behind).
//    The source has no radius: its own field at its own line is infinite,
//    but only the real part of H0⁽²⁾ enters the power it delivers, and
//    that part, J0, is 1 there (fullwave_solver.h, the power balance).
// 2. A plane wave, for validation: E_z = E0·e^{−jk(x·cos φ_i + y·sin φ_i)},
//    travelling towards φ_i. It is not used together with line sources
//    (the solver refuses the mix): its field fills all space and has no
//    radiated power of its own, so the two balances differ in kind.
//
// 3. The other polarisation, E across the focal line (TEz): the field is
//    H_z and the currents flow along the conductors' contour, in the
//    profile plane (fullwave_efie_te.h). Two sources drive it:
//    - a magnetic line source K (V, a magnetic current along z), the model
//      of a long slot (a slotted waveguide or a slot line: the field across
//      the slot is a magnetic current along it). In free space
//          H_z(ρ) = −(k/4η)·K·H0⁽²⁾(k·|ρ − ρ_s|),
//      the dual of the electric line source, again 0 dB in every direction;
//    - a dipole line P (A: the dipole moment per metre of length, the
//      current times the dipole's length over the spacing of the row), each
//      dipole lying across the focal line in the profile plane along
//      d̂ = (cos θ, sin θ): a row of half-wave dipoles across the focal line
//      in the limit of a close row (θ = 90°: the dipoles across the
//      trough's opening, parallel to a strip behind them). Its field
//          E(ρ) = −(kη/4)·P·[H0⁽²⁾(kR)·(d̂ − (d̂·R̂)R̂) − (H1⁽²⁾(kR)/(kR))·(d̂ − 2(d̂·R̂)R̂)],
//          H_z(ρ) = (jk/4)·P·H1⁽²⁾(kR)·(R̂ × d̂)_z,   R = ρ − ρ_s, R̂ = R/R,
//      whose pattern is cos(φ − θ ∓ 90°): a null along the dipoles, the
//      E-plane pattern of a short dipole (a half-wave dipole's E-plane
//      pattern differs from it by 0.2 dB at 45° and has the same null).
//    A TEz plane wave has E = E0·(−sin φ_i, cos φ_i)·e^{−jk(x·cos φ_i + y·sin φ_i)},
//    H_z = E0/η, E across the focal line.
//
// Worked example: a feed of two sources a quarter wavelength apart at the
// focus F of a reflector pointing at +x, the rear one a quarter period
// ahead, radiates towards the reflector (−x) and nothing towards +x:
//   {{{F, 0}, 1.0}, {{F + λ/4, 0}, {0, 1}}}   (I = 1 A, then j A)
#pragma once

#include <complex>

#include "parcyl/design/fullwave_mesh.h"

namespace parcyl::design {

struct LineSource {
  Point2 position;                  // mm
  std::complex<double> current_a;  // I, A
};

// Which field the problem carries (step 3).
enum class FieldPolarization {
  kEAlong,   // TMz: E_z, currents along z (electric line sources)
  kEAcross,  // TEz: H_z, currents along the contour (magnetic and dipole lines)
};

struct MagneticLineSource {
  Point2 position;                  // mm
  std::complex<double> voltage_v;  // K, V
};

struct DipoleLineSource {
  Point2 position;                 // mm
  double direction_deg = 90;       // θ of d̂, from +x towards +y
  std::complex<double> moment_a;  // P, A (A·m per m)
};

struct PlaneWave {
  double direction_deg = 0;            // φ_i, the direction it travels towards
  std::complex<double> amplitude_v_per_m = 1;  // E0 (along z in TMz, across in TEz)
};

// η of free space, Ω (μ0·c with c = 299 792 458 m/s).
inline constexpr double kFreeSpaceImpedanceOhm = 376.730313668;

}  // namespace parcyl::design
