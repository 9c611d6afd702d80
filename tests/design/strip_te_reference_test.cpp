// The TEz strip reference (strip_te_reference.h) against what is known of
// a strip with E across its axis without solving it: the optical theorem,
// the electric dipole of a narrow strip (Rayleigh) and, for a wide one,
// physical optics with the edges' diffraction (Keller's half-plane
// coefficients). Its convergence in N and M is checked, strip by strip,
// where the solver is compared with it (fullwave_strip_te_test.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>

#include "parcyl/design/fullwave_sources.h"
#include "strip_te_reference.h"
#include "support/emulator.h"

namespace parcyl::design {
namespace {

using Complex = std::complex<double>;
using test::StripDiscretisation;
using test::StripTeReference;
using parcyl::test::UnderEmulator;

constexpr double kPi = std::numbers::pi;
constexpr double kLambdaM = 0.3;
constexpr double kEta = kFreeSpaceImpedanceOhm;

StripTeReference Reference(double width_in_wavelengths, double incidence_deg) {
  const double w = width_in_wavelengths * kLambdaM;
  return StripTeReference(w, kLambdaM, incidence_deg, StripDiscretisation::For(w, kLambdaM));
}

// The power the currents take from the wave is the power they scatter,
// from a strip far narrower than λ (powers of 1e-13 W/m, nearly all of the
// far field in quadrature with the wave) to one of 10 λ. Galerkin makes it
// hold up to the quadrature of Re R = J0, a smooth function, so it checks
// that quadrature, the far-field series and the scattered power's grid.
TEST(StripTeReference, TheExtinctionIsTheScatteredPower) {
  for (const double width_in_wavelengths : {0.003, 0.1, 1.0, 10.0}) {
    if (UnderEmulator() && width_in_wavelengths > 1) continue;
    for (const double incidence_deg : {0.0, 60.0}) {
      const StripTeReference reference = Reference(width_in_wavelengths, incidence_deg);
      EXPECT_NEAR(reference.Scattered() / reference.Extinction(), 1, 1e-10)
          << width_in_wavelengths << " λ, " << incidence_deg << "°";
    }
  }
}

// A strip narrow against λ is an electric dipole along it. A uniform field
// E_y along the strip (from −a to a, ζ = y + jx) has about the strip, held
// at potential 0, the complex potential −E_y·√(ζ² − a²) = −E_y·ζ + E_y·a²/(2ζ) + …,
// and the second term is the potential p/(2πε0·ζ) of a dipole of moment
// p = π·ε0·a²·E_y per metre. H_z along the faces meets nothing (the strip
// has no thickness to turn it): no magnetic dipole. The current is jωp,
// so with E_y = cos φ_i and ωε0 = k/η
//     F(φ) = cos φ·∫ J_y dy = j·(k/η)·π·a²·cos φ_i·cos φ,
//     σ_s = 2η·(kη/16π)·∫|F|² dφ = (π²/8)·k³·a⁴·cos² φ_i,
// the (ka)⁴ law of Rayleigh scattering. The next term is of order
// (ka)²·ln(1/ka) (the kernel's logarithm); the test allows
// (ka)²·(1 + ln(1/ka)) for F and twice that for σ_s, some three times what
// it is, and checks the law itself between two widths a factor 3 apart.
TEST(StripTeReference, ANarrowStripScattersAsAnElectricDipoleOfMomentPiEpsilonASquaredPerMetre) {
  for (const double width_in_wavelengths : {0.001, 0.003, 0.01}) {
    for (const double incidence_deg : {0.0, 60.0}) {
      const StripTeReference reference = Reference(width_in_wavelengths, incidence_deg);
      const double k = reference.Wavenumber();
      const double a = width_in_wavelengths * kLambdaM / 2;
      const double ka = k * a;
      const double incidence_cos = std::cos(incidence_deg * kPi / 180);
      const double allowed = ka * ka * (1 + std::log(1 / ka));
      for (const double phi : {0.0, kPi / 4, kPi}) {
        const Complex dipole(0, k / kEta * kPi * a * a * incidence_cos * std::cos(phi));
        EXPECT_LT(std::abs(reference.FarField(phi) / dipole - 1.0), allowed)
            << width_in_wavelengths << " λ, " << incidence_deg << "°, φ " << phi;
      }
      const double scattering_width = 2 * kEta * reference.Scattered();
      const double rayleigh = kPi * kPi / 8 * std::pow(k, 3) * std::pow(a, 4) * incidence_cos * incidence_cos;
      EXPECT_LT(std::abs(scattering_width / rayleigh - 1), 2 * allowed)
          << width_in_wavelengths << " λ, " << incidence_deg << "°";
    }
  }
  // The law: three times as wide scatters 81 times as much, to (ka)².
  const double narrow = Reference(0.001, 0).Scattered();
  const double wider = Reference(0.003, 0).Scattered();
  EXPECT_NEAR(wider / narrow / 81, 1, 1e-3);
}

// Physical optics: the current 2·n̂ × H_inc = 2E0/η along a strip at
// broadside scatters F = ∓2E0·w/η towards the source and behind it (the
// same as TMz): σ = k·w² both ways, σ_s = 2w. At the edges, as in TMz
// (fullwave_strip_test.cpp), the exact half-plane's coefficient less PO's
// is finite towards the source and gives F_PO·(1 + j/(kw)) (the sign
// turned, as the reflection coefficient of H_z is +1). In TEz a second
// term is of lower order: the wave an edge diffracts along the strip
// grazes the faces with H_z undiminished (in TMz, E_z is 0 there) and is
// diffracted again at the other edge. With Keller's coefficient
//     D(φ, φ') = −e^{−jπ/4}/(2√(2πk))·[sec((φ − φ')/2) + sec((φ + φ')/2)]
// for H_z (angles from the face at the edge): from edge 1 along the face,
// D(0, 90°) = −2√2·c, c = e^{−jπ/4}/(2√(2πk)), over the path w
// (e^{−jkw}/√w), then at edge 2 towards the source, where the waves
// grazing its two faces (of opposite sign) each take half of
// D(270°, 0) = 2√2·c and add; the two edges' paths add alike. Against the
// specular term ka·√(2j/(πk)) (u = η·H_z, e^{−jkr}/√r) the sum is
//     −(4/√(2π))·e^{jπ/4}·e^{−jkw}·(kw)^{−3/2},
// the same towards the source and behind it. Hence
//     σ/(k·w²) = 1 + 1/(kw)² − (8/√(2π))·cos(kw − π/4)·(kw)^{−3/2} + O((kw)⁻²),
//     σ_s/(2w) = 1 − (4/√(2π))·cos(kw − π/4)·(kw)^{−3/2} + O((kw)⁻²)
// (the O term, the wave crossing the strip three times, comes out below
// 1.6·(kw)⁻²). The test holds the reference to PO within 4·(kw)^{−3/2}
// (1.7 % at 6 λ), and to the corrected forms within 2·(kw)⁻², at widths
// where the cosine is +0.71 and −0.71 (3 and 3.25 λ, 6 and 6.25 λ).
TEST(StripTeReference, AWideStripAtBroadsideScattersAsPhysicalOpticsWithTheEdgesDiffractionSays) {
  for (const double width_in_wavelengths : {3.0, 3.25, 6.0, 6.25}) {
    if (UnderEmulator() && width_in_wavelengths > 4) continue;
    const StripTeReference reference = Reference(width_in_wavelengths, 0);
    const double w = width_in_wavelengths * kLambdaM;
    const double k = reference.Wavenumber();
    const double kw = k * w;
    const double backscatter = k * kEta * kEta / 4 * std::norm(reference.FarField(kPi)) / (k * w * w);
    const double scattering_width = 2 * kEta * reference.Scattered() / (2 * w);
    const double across = 4 / std::sqrt(2 * kPi) * std::cos(kw - kPi / 4) * std::pow(kw, -1.5);
    EXPECT_LT(std::abs(backscatter - 1), 4 * std::pow(kw, -1.5)) << width_in_wavelengths;
    EXPECT_LT(std::abs(scattering_width - 1), 4 * std::pow(kw, -1.5)) << width_in_wavelengths;
    EXPECT_LT(std::abs(backscatter - (1 + 1 / (kw * kw) - 2 * across)), 2 / (kw * kw)) << width_in_wavelengths;
    EXPECT_LT(std::abs(scattering_width - (1 - across)), 2 / (kw * kw)) << width_in_wavelengths;
    std::printf("w %g λ: σ/kw² − 1 = %+.3e (edges: %+.3e), σ_s/2w − 1 = %+.3e (edges: %+.3e), (kw)^-2 = %.2e\n",
                width_in_wavelengths, backscatter - 1, 1 / (kw * kw) - 2 * across, scattering_width - 1, -across,
                1 / (kw * kw));
  }
}

}  // namespace
}  // namespace parcyl::design
