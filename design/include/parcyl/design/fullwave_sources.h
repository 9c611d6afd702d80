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

struct PlaneWave {
  double direction_deg = 0;            // φ_i, the direction it travels towards
  std::complex<double> amplitude_v_per_m = 1;  // E0
};

// η of free space, Ω (μ0·c with c = 299 792 458 m/s).
inline constexpr double kFreeSpaceImpedanceOhm = 376.730313668;

}  // namespace parcyl::design
