// The full-wave solver with E across the focal line (TEz) against the exact
// solution of a perfectly conducting circular cylinder, the eigenfunction
// series, as fullwave_cylinder_test.cpp does for TMz. The cylinder of
// radius a is at the origin, the source at (ρ0, 0); e^{jωt}, H_n = H_n⁽²⁾
// (outgoing), ′ the derivative by the argument, ε_0 = 1 and ε_n = 2.
//
// 1. A magnetic line K. Its field alone is H_z = −(k/4η)·K·H0(kR)
//    (fullwave_sources.h), and for ρ < ρ0 the addition theorem gives
//        H0(k|ρ − ρ0|) = Σ_n J_n(kρ)·H_n(kρ0)·e^{jnφ}.
//    On the wall E_φ = −(1/jωε)·∂H_z/∂ρ = 0, so the cylinder's currents add
//    Σ_n b_n·H_n(kρ)·e^{jnφ} with J_n′(ka)·H_n(kρ0) + b_n·H_n′(ka) = 0:
//        H_z = −(k/4η)·K·[H0(kR) − Σ_n c_n·H_n(kρ)·e^{jnφ}],
//        c_n = J_n′(ka)·H_n(kρ0) / H_n′(ka),
//    the TMz series with J_n, H_n at ka replaced by their derivatives.
//    Far away H_n(kρ) → √(2j/(πkρ))·e^{−jkρ}·j^n, and with
//    H_z → −(k/4)·√(2j/(πkρ))·e^{−jkρ}·F(φ) (fullwave_solver.h, step 5)
//        F(φ) = (K/η)·[e^{jkρ0·cos φ} − Σ_{n≥0} ε_n·c_n·j^n·cos nφ]
//    (c_{−n} = (−1)^n·c_n pairs the orders ±n).
// 2. A dipole line P along d̂ = (cos θ, sin θ). Its field alone,
//    H_z = (jk/4)·P·H1(kR)·(R̂ × d̂)_z with R = ρ − ρ_s, is, since
//    ∇_ρ H0(kR) = −k·H1(kR)·R̂ = −∇_{ρs} H0(kR),
//        H_z = (j/4)·P·(d_y·∂/∂x_s − d_x·∂/∂y_s) H0(k|ρ − ρ_s|):
//    the field of two opposite magnetic lines drawn together, K = ±P·η/(k·δ)
//    along the direction d̂ turned by −90°, δ → 0. The cylinder stays where it
//    is, so the same derivative by the source's position of the whole field
//    of item 1 (in brackets there) is the whole field of the dipole line.
//    At φ_s = 0, ∂/∂x_s = ∂/∂ρ0 and ∂/∂y_s = (1/ρ0)·∂/∂φ_s, on c_n·e^{jn(φ−φ_s)}:
//        H_z^scat = −(j/4)·P·Σ_n [k·sin θ·a_n + (jn/ρ0)·cos θ·c_n]·H_n(kρ)·e^{jnφ},
//        a_n = J_n′(ka)·H_n′(kρ0) / H_n′(ka),
//    and far away
//        F(φ) = P·[sin(θ − φ)·e^{jkρ0·cos φ}
//                  + j·sin θ·Σ_{n≥0} ε_n·a_n·j^n·cos nφ
//                  − cos θ·Σ_{n≥1} (2jn/(kρ0))·c_n·j^n·sin nφ];
//    its first term is the free dipole's (ρ̂ × d̂)_z = sin(θ − φ).
// 3. A plane wave towards +x, H_z = (E0/η)·e^{−jkx} = (E0/η)·Σ j^{−n}·J_n(kρ)·e^{jnφ}:
//        F(φ) = (4·E0/(kη))·Σ_{n≥0} ε_n·(J_n′(ka)/H_n′(ka))·cos nφ
//    (the currents' field only, as the solver gives it).
// The series run to n = kρ0 + 40 (ka + 40 for the wave), where the far
// field's terms are below 1e-20 of the first. The reference is checked
// before it is used (TheSeriesMeetsTheWallAndItsOwnFarField): its field,
// the free source's closed form plus the series, has ∂H_z/∂ρ = 0 on the
// wall (item 2's derivation, and every sign in it, depends on that); its
// near-field series taken out to kρ = 10⁶ is −(k/4)·√(2j/(πkρ))·e^{−jkρ}·F;
// and on a cylinder of ka = 0.001 F is the free source's.
//
// The EFIE of a closed conductor fails at its interior resonances, which
// in TEz are the zeros of J_n′(ka) (the cavity's H_z modes with
// ∂H_z/∂ρ = 0 on the wall), so every case keeps ka at least 0.1 from all
// of them, which the test itself checks.
//
// The cylinder is CirclePolygon's, N sides inscribed in the circle, one
// rooftop at each vertex and no edge to grade. Its radius runs from
// a·cos(π/N) to a, and its mean is
//     ā = a·cos(π/N)·asinh(tan(π/N))/(π/N) ≈ a·(1 − π²/(3N²)).
// To first order in its departure δ(φ) from a circle, a body scatters as
// the circle of its mean radius: the change of the far field is an
// integral of δ against products of two fields on the wall, whose angular
// frequencies stay near 2ka and (a/ρ0)^n-small beyond, while δ − ā varies
// N times round (N ≥ 20·ka here). So the solver, which solves the polygon,
// is held to the series of the circle of radius ā (the source where it is)
// for what it alone does, and to the true circle as the mesh is refined.
// What this finds (measured here, x86-64, Release):
// - against the circle of radius ā, at 20 segments per λ, every case is
//   within 0.013 dB (the plane wave at ka = 9; the rest 0.0013 to
//   0.0049 dB), F within 4.8e-4 of its peak, P_rad within 2.3e-4 and the
//   power balance within 4e-9; the error falls some eightfold with each
//   halving of the segments (0.022, 0.0026, 0.0003 dB for the magnetic
//   line at ka = 5, ρ0/a = 1.5, at 10, 20 and 40 per λ);
// - against the true circle, the polygon's smaller radius adds 0.003 to
//   0.14 dB: the worst, 0.144 dB, is the dipole line across (θ = 90°) at
//   ka = 5, ρ0/a = 3, on the flank of a null 26 dB down at φ = ±68.6°;
//   it falls as 1/N², 0.566, 0.144 and 0.036 dB at 10, 20 and 40 segments
//   per λ (0.009 dB at 80). So at 20 segments per λ a pattern within 30 dB
//   of its peak is right to 0.15 dB near a null, and the solver's own part
//   of that is under 0.015 dB.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/special_functions/bessel.hpp>
#include <boost/math/special_functions/bessel_prime.hpp>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <numeric>
#include <vector>

#include "parcyl/design/fullwave_solver.h"
#include "parcyl/design/illumination.h"
#include "support/emulator.h"

namespace parcyl::design {
namespace {

// Double kept double, as in fullwave_cylinder_test.cpp: long double is
// software quad precision on arm64, slow under the emulator.
const auto kDouble = boost::math::policies::make_policy(boost::math::policies::promote_double<false>());

using Complex = std::complex<double>;
using parcyl::test::UnderEmulator;
constexpr double kPi = std::numbers::pi;
constexpr double kFrequency = 1000;  // MHz: λ = 300 mm
const double kLambda = WavelengthMm(kFrequency);
const double k = 2 * kPi / kLambda;   // per mm, for the model
const double kPerMetre = k * 1000;    // for the reference, in SI units
constexpr double kEta = kFreeSpaceImpedanceOhm;
const Complex kJ(0, 1);

Complex Hankel(int n, double x) { return {boost::math::cyl_bessel_j(n, x, kDouble), -boost::math::cyl_neumann(n, x, kDouble)}; }
Complex HankelPrime(int n, double x) {
  return {boost::math::cyl_bessel_j_prime(n, x, kDouble), -boost::math::cyl_neumann_prime(n, x, kDouble)};
}
double BesselPrime(int n, double x) { return boost::math::cyl_bessel_j_prime(n, x, kDouble); }

enum class Drive { kMagneticLine, kDipoleAcross, kDipoleRadial, kPlaneWave };

const char* Name(Drive drive) {
  switch (drive) {
    case Drive::kMagneticLine: return "magnetic line";
    case Drive::kDipoleAcross: return "dipole line, θ = 90°";
    case Drive::kDipoleRadial: return "dipole line, θ = 0°";
    case Drive::kPlaneWave: return "plane wave";
  }
  return "";
}

double DipoleAngleDeg(Drive drive) { return drive == Drive::kDipoleAcross ? 90 : 0; }

// The exact field of the head comment for K = 1 V, P = 1 A or E0 = 1 V/m,
// in SI units (H_z in A/m, F in A), positions given as k·ρ.
class CylinderSeries {
 public:
  CylinderSeries(Drive drive, double ka, double k_rho0) : drive_(drive), k_rho0_(k_rho0) {
    const double theta = DipoleAngleDeg(drive) * kPi / 180;
    cos_theta_ = std::cos(theta);
    sin_theta_ = std::sin(theta);
    const int last = static_cast<int>(drive == Drive::kPlaneWave ? ka : k_rho0) + 40;
    Complex j_power = 1;  // j^n
    for (int n = 0; n <= last; ++n) {
      const double epsilon = n == 0 ? 1 : 2;
      const Complex ratio = BesselPrime(n, ka) / HankelPrime(n, ka);
      Complex a_n = 0;
      Complex b_n = 0;
      switch (drive) {
        case Drive::kMagneticLine: a_n = kPerMetre / (4 * kEta) * epsilon * ratio * Hankel(n, k_rho0); break;
        case Drive::kDipoleAcross:
        case Drive::kDipoleRadial:
          a_n = -kJ / 4.0 * epsilon * kPerMetre * sin_theta_ * ratio * HankelPrime(n, k_rho0);
          b_n = kJ / 4.0 * (2 * n * kPerMetre / k_rho0) * cos_theta_ * ratio * Hankel(n, k_rho0);
          break;
        case Drive::kPlaneWave: a_n = -epsilon / kEta * ratio / j_power; break;
      }
      cos_.push_back(a_n);
      sin_.push_back(b_n);
      far_cos_.push_back(-4 / kPerMetre * j_power * a_n);
      far_sin_.push_back(-4 / kPerMetre * j_power * b_n);
      j_power *= kJ;
    }
  }

  // H_z of the source alone at (kρ, φ), A/m.
  Complex Incident(double k_rho, double phi) const {
    const double x = k_rho * std::cos(phi);
    const double y = k_rho * std::sin(phi);
    const double kr = std::hypot(x - k_rho0_, y);
    switch (drive_) {
      case Drive::kMagneticLine: return -kPerMetre / (4 * kEta) * Hankel(0, kr);
      case Drive::kDipoleAcross:
      case Drive::kDipoleRadial:
        return kJ * kPerMetre / 4.0 * Hankel(1, kr) * (((x - k_rho0_) * sin_theta_ - y * cos_theta_) / kr);
      case Drive::kPlaneWave: return std::polar(1 / kEta, -x);
    }
    return 0;
  }

  // H_z of the cylinder's currents at (kρ, φ), kρ ≥ ka, A/m.
  Complex Scattered(double k_rho, double phi) const {
    Complex sum = 0;
    for (std::size_t n = 0; n < cos_.size(); ++n) {
      const int order = static_cast<int>(n);
      sum += (cos_[n] * std::cos(order * phi) + sin_[n] * std::sin(order * phi)) * Hankel(order, k_rho);
    }
    return sum;
  }

  // F(φ), A: the source's and the currents'.
  Complex FarField(double phi) const {
    Complex sum = 0;
    switch (drive_) {
      case Drive::kMagneticLine: sum = std::polar(1 / kEta, k_rho0_ * std::cos(phi)); break;
      case Drive::kDipoleAcross:
      case Drive::kDipoleRadial:
        sum = std::polar(sin_theta_ * std::cos(phi) - cos_theta_ * std::sin(phi), k_rho0_ * std::cos(phi));
        break;
      case Drive::kPlaneWave: break;
    }
    for (std::size_t n = 0; n < far_cos_.size(); ++n) {
      const double order = static_cast<double>(n);
      sum += far_cos_[n] * std::cos(order * phi) + far_sin_[n] * std::sin(order * phi);
    }
    return sum;
  }

 private:
  Drive drive_;
  double k_rho0_;
  double cos_theta_ = 1;
  double sin_theta_ = 0;
  std::vector<Complex> cos_, sin_;          // the near field's coefficients of H_n(kρ)·cos nφ, ·sin nφ
  std::vector<Complex> far_cos_, far_sin_;  // F's of cos nφ, sin nφ
};

// The distance from ka to the nearest zero of any J_n′ (x > 0), up to 0.5.
// The zeros of J_n′ lie beyond n and more than 2 apart, so steps of 0.01
// bracket each one and bisection finds it.
double NearestBesselPrimeZero(double ka) {
  double nearest = 0.5;
  for (int n = 0; n <= static_cast<int>(ka) + 2; ++n) {
    double x0 = std::max(0.01, ka - 0.5);
    double f0 = BesselPrime(n, x0);
    for (double x1 = x0 + 0.01; x1 <= ka + 0.5; x1 += 0.01) {
      const double f1 = BesselPrime(n, x1);
      if ((f0 <= 0) != (f1 <= 0)) {
        double lo = x0;
        double hi = x1;
        for (int i = 0; i < 40; ++i) {
          const double mid = (lo + hi) / 2;
          ((BesselPrime(n, mid) <= 0) == (f0 <= 0) ? lo : hi) = mid;
        }
        nearest = std::min(nearest, std::abs((lo + hi) / 2 - ka));
      }
      x0 = x1;
      f0 = f1;
    }
  }
  return nearest;
}

TEST(FullWaveCylinderTe, TheZerosOfTheDerivativesAreFound) {
  // j′_{1,1} = 1.841184, j′_{0,2} = 3.831706, j′_{4,1} = 5.317553 (tables).
  EXPECT_NEAR(NearestBesselPrimeZero(1.9), 1.9 - 1.841184, 1e-6);
  EXPECT_NEAR(NearestBesselPrimeZero(3.8), 3.831706 - 3.8, 1e-6);
  EXPECT_NEAR(NearestBesselPrimeZero(5.3), 5.317553 - 5.3, 1e-6);
}

TEST(FullWaveCylinderTe, TheSeriesMeetsTheWallAndItsOwnFarField) {
  struct Case {
    double ka;
    double rho0_over_a;
  };
  for (const Drive drive : {Drive::kMagneticLine, Drive::kDipoleAcross, Drive::kDipoleRadial, Drive::kPlaneWave}) {
    for (const Case c : {Case{2, 2}, Case{5, 1.5}}) {
      const CylinderSeries series(drive, c.ka, c.ka * c.rho0_over_a);
      const auto total = [&](double k_rho, double phi) {
        return series.Incident(k_rho, phi) + series.Scattered(k_rho, phi);
      };
      // ∂H_z/∂(kρ) on the wall by central differences (error (δ²/6)·H‴).
      const double delta = 1e-4;
      double largest = 0;
      double slope = 0;
      for (double deg = 0; deg <= 180; deg += 15) {
        const double phi = deg * kPi / 180;
        largest = std::max(largest, std::abs(total(c.ka, phi)));
        slope = std::max(slope, std::abs(total(c.ka + delta, phi) - total(c.ka - delta, phi)) / (2 * delta));
      }
      EXPECT_LT(slope, 1e-6 * largest) << Name(drive) << ", ka " << c.ka;

      // Far out: at kρ = 10⁶ the next terms of H_n's expansion are below
      // n²/(2kρ) and the source's offset adds (kρ0)²/(2kρ) of phase.
      const double k_rho = 1e6;
      double peak = 0;
      double difference = 0;
      for (double deg = -180; deg < 180; deg += 10) {
        const double phi = deg * kPi / 180;
        const Complex expected = -kPerMetre / 4 * std::sqrt(2.0 * kJ / (kPi * k_rho)) * std::polar(1.0, -k_rho) *
                                 series.FarField(phi);
        const Complex field = drive == Drive::kPlaneWave ? series.Scattered(k_rho, phi) : total(k_rho, phi);
        peak = std::max(peak, std::abs(expected));
        difference = std::max(difference, std::abs(field - expected));
      }
      EXPECT_LT(difference, 1e-4 * peak) << Name(drive) << ", ka " << c.ka;
    }
    if (drive == Drive::kPlaneWave) continue;
    // A vanishing cylinder (ka = 0.001, its field of order (ka)²) leaves the
    // free source, at kρ0 = 1: F = e^{j·cos φ}/η for K = 1 V, and
    // sin(θ − φ)·e^{j·cos φ}, the short dipole's pattern, for P = 1 A.
    const CylinderSeries thin(drive, 1e-3, 1);
    const double theta = DipoleAngleDeg(drive) * kPi / 180;
    for (double deg = -180; deg < 180; deg += 10) {
      const double phi = deg * kPi / 180;
      const Complex bare = drive == Drive::kMagneticLine ? std::polar(1 / kEta, std::cos(phi))
                                                         : std::polar(std::sin(theta - phi), std::cos(phi));
      const double scale = drive == Drive::kMagneticLine ? 1 / kEta : 1;
      EXPECT_LT(std::abs(thin.FarField(phi) - bare), 1e-5 * scale) << Name(drive) << " " << deg;
    }
  }
}

struct Case {
  Drive drive;
  double ka;
  double rho0_over_a;  // not used by the plane wave
  bool light;          // runs under the emulator too
};

// Which circle the series is of: the polygon's mean radius ā, or a itself.
enum class Circle { kPolygonsMeanRadius, kTrue };

struct CylinderError {
  double largest_db = 0;      // |MoM − exact| of D₂ where the exact D₂ is within 30 dB of its peak
  double far_field = 0;       // |F_MoM − F| there, against the peak |F|: phase and level
  double power_balance = 0;
  double radiated_against_exact = 0;  // P_rad / P_rad,exact − 1
};

std::size_t Sides(double ka, double per_wavelength) {
  return static_cast<std::size_t>(std::ceil(ka * per_wavelength));  // ka = 2πa/λ
}

FullWaveModel CylinderModel(const Case& c, double per_wavelength) {
  const double a = c.ka / k;
  FullWaveModel model{{CirclePolygon({0, 0}, a, Sides(c.ka, per_wavelength))}, {}, std::nullopt, kFrequency};
  model.polarization = FieldPolarization::kEAcross;
  const Point2 source{c.rho0_over_a * a, 0};
  switch (c.drive) {
    case Drive::kMagneticLine: model.magnetic_sources = {{source, 1.0}}; break;
    case Drive::kDipoleAcross:
    case Drive::kDipoleRadial: model.dipole_sources = {{source, DipoleAngleDeg(c.drive), 1.0}}; break;
    case Drive::kPlaneWave: model.plane_wave = PlaneWave{0, 1.0}; break;
  }
  return model;
}

CylinderError Compare(const Case& c, double per_wavelength, Circle circle) {
  const FullWaveModel model = CylinderModel(c, per_wavelength);
  FullWaveOptions options;
  options.mesh.segments_per_wavelength = per_wavelength;
  const auto solved = SolveFullWave(model, options, 2, {});
  const auto* result = std::get_if<FullWaveResult>(&solved);
  if (result == nullptr) {
    ADD_FAILURE() << Name(c.drive) << ": problem kind " << static_cast<int>(std::get<FullWaveProblem>(solved).kind);
    return {};
  }
  const double x = kPi / static_cast<double>(Sides(c.ka, per_wavelength));
  const double mean_radius = std::cos(x) * std::asinh(std::tan(x)) / x;  // ā/a
  const double ka = circle == Circle::kTrue ? c.ka : c.ka * mean_radius;
  const CylinderSeries series(c.drive, ka, c.ka * c.rho0_over_a);
  std::vector<Complex> exact;
  std::vector<double> power;
  for (const PatternPoint& p : result->pattern) {
    exact.push_back(series.FarField(p.angle_deg * kPi / 180));
    power.push_back(std::norm(exact.back()));
  }
  // The grid sum is the exact mean of this band-limited pattern.
  const double mean = std::accumulate(power.begin(), power.end(), 0.0) / static_cast<double>(power.size());
  const double peak = *std::max_element(power.begin(), power.end());
  CylinderError error;
  for (std::size_t i = 0; i < power.size(); ++i) {
    if (power[i] < peak * 1e-3) continue;
    const PatternPoint& p = result->pattern[i];
    error.largest_db = std::max(error.largest_db, std::abs(p.directivity_db - 10 * std::log10(power[i] / mean)));
    error.far_field = std::max(error.far_field, std::abs(FarFieldAt(model, *result, p.angle_deg) - exact[i]) / std::sqrt(peak));
  }
  error.power_balance = result->power_balance;
  const double exact_power = kPerMetre * kEta / 8 * mean;  // (kη/16π)·2π·mean
  error.radiated_against_exact = result->radiated_power_w_per_m / exact_power - 1;
  return error;
}

TEST(FullWaveCylinderTe, TheFarFieldMatchesTheExactSeriesWithin5HundredthsOfADb) {
  const Case cases[] = {
      {Drive::kMagneticLine, 2, 1.5, true}, {Drive::kMagneticLine, 2, 3, false},
      {Drive::kMagneticLine, 5, 1.5, false}, {Drive::kMagneticLine, 5, 3, false},
      {Drive::kMagneticLine, 9, 1.5, false}, {Drive::kMagneticLine, 9, 3, false},
      {Drive::kDipoleAcross, 2, 1.5, true},  {Drive::kDipoleAcross, 5, 3, false},
      {Drive::kDipoleAcross, 9, 1.5, false}, {Drive::kDipoleRadial, 2, 3, true},
      {Drive::kDipoleRadial, 5, 1.5, false}, {Drive::kDipoleRadial, 9, 1.5, false},
      {Drive::kPlaneWave, 2, 0, false},      {Drive::kPlaneWave, 9, 0, false},
  };
  for (const Case& c : cases) {
    if (UnderEmulator() && !c.light) continue;
    ASSERT_GE(NearestBesselPrimeZero(c.ka), 0.1) << c.ka;
    const CylinderError error = Compare(c, 20, Circle::kPolygonsMeanRadius);
    EXPECT_LT(error.largest_db, 0.05) << Name(c.drive) << ", ka " << c.ka << ", ρ0/a " << c.rho0_over_a;
    // 0.05 dB is 0.6 % of |F|; F is held to a third of that, in phase too.
    EXPECT_LT(error.far_field, 0.002) << Name(c.drive) << ", ka " << c.ka << ", ρ0/a " << c.rho0_over_a;
    EXPECT_LT(std::abs(error.radiated_against_exact), 0.001) << Name(c.drive) << ", ka " << c.ka << ", ρ0/a " << c.rho0_over_a;
    EXPECT_LT(std::abs(error.power_balance), 1e-6) << Name(c.drive) << ", ka " << c.ka << ", ρ0/a " << c.rho0_over_a;
    std::printf("%s, ka %.1f, rho0/a %.1f: %.4f dB, F %.2e, balance %.2e, P_rad against exact %.2e\n", Name(c.drive),
                c.ka, c.rho0_over_a, error.largest_db, error.far_field, error.power_balance,
                error.radiated_against_exact);
  }
}

TEST(FullWaveCylinderTe, TheErrorAgainstTheTrueCircleFallsAsTheSquareOfTheSegments) {
  if (UnderEmulator()) GTEST_SKIP() << "nine solves of up to 200 unknowns: the native build runs it";
  // The polygon's departure from the circle is second order in its side
  // (the head comment), and so is the error: each halving of the segments
  // must take off two thirds of it at least (exactly second order: three
  // quarters).
  const Case cases[] = {{Drive::kMagneticLine, 5, 1.5, false},
                        {Drive::kDipoleRadial, 5, 1.5, false},
                        {Drive::kDipoleAcross, 5, 3, false}};
  for (const Case& c : cases) {
    double previous = 1e9;
    for (const double per_wavelength : {10.0, 20.0, 40.0}) {
      const double error = Compare(c, per_wavelength, Circle::kTrue).largest_db;
      std::printf("%s, ka %.1f, rho0/a %.1f, %g segments per λ: %.5f dB\n", Name(c.drive), c.ka, c.rho0_over_a,
                  per_wavelength, error);
      EXPECT_LT(error, previous / 3) << Name(c.drive) << " " << per_wavelength;
      previous = error;
    }
  }
}

}  // namespace
}  // namespace parcyl::design
