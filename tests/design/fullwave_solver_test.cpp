// The full-wave solver's figures against closed forms and physical laws:
// a bare line source, the power balance on loss-free conductors,
// reciprocity, physical optics for a large trough, and every refusal.
#include "parcyl/design/fullwave_solver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>
#include <thread>
#include <utility>

#include "parcyl/design/illumination.h"
#include "support/emulator.h"
#include "parcyl/design/line_aperture.h"
#include "parcyl/design/pattern.h"
#include "parcyl/design/hankel.h"
#include "simpson.h"
#include "strip_reference.h"

namespace parcyl::design {
namespace {

using Complex = std::complex<double>;
constexpr double kFrequency = 1000;  // MHz
const double kLambda = WavelengthMm(kFrequency);  // 300 mm
const double k = 2 * std::numbers::pi / kLambda;
const double kPerMetre = k * 1000;

using parcyl::test::UnderEmulator;

// The result, by value (the variant is a temporary of the caller's).
FullWaveResult Solved(std::variant<FullWaveResult, FullWaveProblem> solved) {
  if (const auto* problem = std::get_if<FullWaveProblem>(&solved)) {
    ADD_FAILURE() << "problem kind " << static_cast<int>(problem->kind);
    return {};
  }
  return std::move(std::get<FullWaveResult>(solved));
}

// A trough of aperture D and F/D 0.35 with a line source at the focus λ/4
// in front of a strip of width λ (the feed of the benchmark).
FullWaveModel Trough(double aperture_in_wavelengths) {
  const double d = aperture_in_wavelengths * kLambda;
  const double f = 0.35 * d;
  return {{ParabolicArcForMesh(f, d, kLambda, kDefaultSegmentsPerWavelength), StripAcrossAxis({f + kLambda / 4, 0}, kLambda)},
          {{{f, 0}, 1.0}},
          std::nullopt,
          kFrequency};
}

TEST(FullWaveSolver, ABareLineSourceRadiatesEquallyEverywhereWhatItDelivers) {
  const FullWaveModel bare{{}, {{{120, -40}, Complex(0.6, -0.8)}}, std::nullopt, kFrequency};
  const FullWaveResult result = Solved(SolveFullWave(bare, {}, 1, {}));
  for (const PatternPoint& p : result.pattern) ASSERT_NEAR(p.directivity_db, 0, 1e-9) << p.angle_deg;
  // P = kη/8·|I|² per metre, the closed form.
  EXPECT_NEAR(result.radiated_power_w_per_m / (kPerMetre * kFreeSpaceImpedanceOhm / 8), 1, 1e-12);
  EXPECT_NEAR(result.delivered_power_w_per_m / (kPerMetre * kFreeSpaceImpedanceOhm / 8), 1, 1e-12);
  EXPECT_FALSE(result.half_power_width_deg);
  EXPECT_FALSE(result.first_sidelobe_db);
  EXPECT_NEAR(result.largest_behind_db, 0, 1e-9);
}

TEST(FullWaveSolver, RadiatedPowerEqualsDeliveredPowerOnLossFreeConductors) {
  struct Case {
    const char* name;
    FullWaveModel model;
    bool light;
  };
  const Case cases[] = {
      {"trough of 5 λ, strip feed", Trough(5), true},
      {"trough of 20 λ, strip feed", Trough(20), false},
      {"two strips, three sources of mixed phase",
       {{StripAcrossAxis({0, 0}, 2 * kLambda), StripAcrossAxis({kLambda, 100}, 0.7 * kLambda)},
        {{{kLambda / 2, 0}, 1.0}, {{-kLambda / 3, 50}, Complex(0, 2)}, {{3 * kLambda, -kLambda}, Complex(-0.5, 0.1)}},
        std::nullopt,
        kFrequency},
       true},
      {"plane wave at 30° on a strip of 3 λ (extinction)",
       {{StripAcrossAxis({0, 0}, 3 * kLambda)}, {}, PlaneWave{30, 1.0}, kFrequency},
       true},
  };
  for (const Case& c : cases) {
    if (UnderEmulator() && !c.light) continue;
    const FullWaveResult result = Solved(SolveFullWave(c.model, {}, 2, {}));
    EXPECT_LT(std::abs(result.power_balance), 1e-6) << c.name;
    EXPECT_GT(result.radiated_power_w_per_m, 0) << c.name;
    std::printf("%s: balance %.2e\n", c.name, result.power_balance);
  }
}

// The mirror (step 3): a trough fed on its axis is solved on half its
// segments, with the currents of the whole solve to rounding; a model that
// is not its own mirror image is solved whole.
TEST(FullWaveSolver, AModelThatIsItsOwnMirrorImageIsSolvedOnHalfItsSegments) {
  // Meshes with and without segments that the axis cuts (an odd count on
  // a conductor: the segment is its own mirror image).
  for (const double density : {20.0, 10.0, 13.0}) {
    const double d = 5 * kLambda;
    const FullWaveModel model{{ParabolicArcForMesh(0.35 * d, d, kLambda, density),
                               StripAcrossAxis({0.35 * d + kLambda / 4, 0}, kLambda)},
                              {{{0.35 * d, 0}, 1.0}},
                              std::nullopt,
                              kFrequency};
    FullWaveOptions mirrored;
    mirrored.mesh.segments_per_wavelength = density;
    FullWaveOptions whole = mirrored;
    whole.use_mirror = false;
    const FullWaveResult halved = Solved(SolveFullWave(model, mirrored, 2, {}));
    const FullWaveResult full = Solved(SolveFullWave(model, whole, 2, {}));
    ASSERT_EQ(halved.mesh.size(), full.mesh.size());
    const std::size_t count = full.mesh.size();
    const std::size_t arc = MeshConductors({model.conductors[0]}, kLambda, mirrored.mesh).size();
    // Each conductor's segments run from one end to the other: the mirror
    // of the i-th of a conductor's is its (count − 1 − i)-th.
    const auto image = [&](std::size_t n) { return n < arc ? arc - 1 - n : arc + count - 1 - n; };
    std::size_t on_axis = 0;
    for (std::size_t n = 0; n < count; ++n) on_axis += image(n) == n;
    EXPECT_EQ(full.unknowns_solved, count) << density;
    EXPECT_EQ(halved.unknowns_solved, (count + on_axis) / 2) << density;
    // The whole solve's currents are symmetric only to its rounding (its
    // LU's pivots are not symmetric; some 5e-8 of the largest current, at
    // the edges): that asymmetry is the scale the two may differ on.
    double largest = 0;
    double asymmetry = 0;
    for (std::size_t n = 0; n < count; ++n) {
      largest = std::max(largest, std::abs(full.currents_a_per_m[n]));
      asymmetry = std::max(asymmetry, std::abs(full.currents_a_per_m[n] - full.currents_a_per_m[image(n)]));
    }
    EXPECT_LT(asymmetry, 1e-6 * largest) << density;
    for (std::size_t n = 0; n < count; ++n) {
      ASSERT_LT(std::abs(halved.currents_a_per_m[n] - full.currents_a_per_m[n]), 4 * asymmetry + 1e-12 * largest)
          << density << " " << n;
    }
    EXPECT_NEAR(halved.directivity_at_zero_db, full.directivity_at_zero_db, 1e-7) << density;
  }
  const std::size_t symmetric_unknowns = Solved(SolveFullWave(Trough(5), {}, 2, {})).unknowns_solved;

  struct Case {
    const char* name;
    FullWaveModel model;
  };
  FullWaveModel off_axis = Trough(5);
  off_axis.line_sources[0].position.y = kLambda / 10;
  FullWaveModel unequal_pair = Trough(5);
  unequal_pair.line_sources = {{{unequal_pair.line_sources[0].position.x, 20}, 1.0},
                               {{unequal_pair.line_sources[0].position.x, -20}, Complex(0, 1)}};
  FullWaveModel shifted_strip = Trough(5);
  for (Point2& p : shifted_strip.conductors[1].vertices) p.y += kLambda / 10;
  const Case asymmetric[] = {
      {"source off the axis", off_axis},
      {"a pair of unequal currents", unequal_pair},
      {"strip off the axis", shifted_strip},
      {"plane wave", {{StripAcrossAxis({0, 0}, 3 * kLambda)}, {}, PlaneWave{0, 1.0}, kFrequency}},
  };
  for (const Case& c : asymmetric) {
    const FullWaveResult result = Solved(SolveFullWave(c.model, {}, 2, {}));
    EXPECT_EQ(result.unknowns_solved, result.mesh.size()) << c.name;
  }
  // A mirror pair of equal currents off the axis keeps the mirror.
  FullWaveModel pair = Trough(5);
  pair.line_sources = {{{pair.line_sources[0].position.x, 20}, 1.0}, {{pair.line_sources[0].position.x, -20}, 1.0}};
  EXPECT_EQ(Solved(SolveFullWave(pair, {}, 2, {})).unknowns_solved, symmetric_unknowns);
}

TEST(FullWaveSolver, TheFieldAtBFromASourceAtAIsTheFieldAtAFromASourceAtB) {
  const Point2 a{0.3 * kLambda, 0.2 * kLambda};
  const Point2 b{4 * kLambda, -1.5 * kLambda};
  FullWaveModel model = Trough(5);
  model.line_sources = {{a, 1.0}};
  const Complex at_b = FieldAt(model, Solved(SolveFullWave(model, {}, 2, {})), b);
  model.line_sources = {{b, 1.0}};
  const Complex at_a = FieldAt(model, Solved(SolveFullWave(model, {}, 2, {})), a);
  EXPECT_LT(std::abs(at_a - at_b) / std::abs(at_a), 1e-10) << at_a << " " << at_b;
  // The conductors matter here: the bare sources' field differs by far more.
  const Complex bare = -kPerMetre * kFreeSpaceImpedanceOhm / 4 * Hankel0Second(k * std::hypot(a.x - b.x, a.y - b.y));
  EXPECT_GT(std::abs(at_a - bare) / std::abs(bare), 0.1);
}

// Against physical optics: the aperture-field model behind estimates.h
// (line_aperture.h: the taper efficiency and, through pattern.h, the −3 dB
// width of the aperture distribution A(y) = g(ψ)·cos(ψ/2)), with the
// spillover η_s = ∫_{|ψ|<ψ₀} g² dψ / ∫_{all ψ} g² dψ, so that
// D₂(0) = (2πD/λ)·η_t·η_s.
//
// The feed: estimates.h's own feed, cos^q ψ with nothing behind it, is no
// pattern any few line sources make, and a feed that radiates forward adds
// its direct field to the beam with a phase PO knows nothing of. So the
// feed here is two line sources λ/4 apart about the focus, the rear one a
// quarter period ahead: g(ψ) = cos(π/4·(1 − cos ψ)) (ψ from the axis
// towards the vertex), a cardioid with its null exactly along the beam and
// its phase centre exactly at the focus, so PO takes its true pattern,
// back lobe and all, into its spillover. What PO leaves out, and the
// full-wave solution holds, is the diffraction at the rims and the feed's
// field scattered back onto itself; at D ≥ 50 λ both are small, and the
// comparison holds the solver to 0.3 dB in gain and 2 % in width.
TEST(FullWaveSolver, ALargeTroughMatchesPhysicalOptics) {
  struct Case {
    double aperture_in_wavelengths;
    double focal_ratio;
    bool light;
  };
  const auto feed = [](double psi) { return std::cos(std::numbers::pi / 4 * (1 - std::cos(psi))); };
  for (const Case c : {Case{20, 0.4, true}, Case{50, 0.3, false}, Case{50, 0.5, false}}) {
    if (UnderEmulator() && !c.light) continue;
    const double d = c.aperture_in_wavelengths * kLambda;
    const double f = c.focal_ratio * d;
    const FullWaveModel model{{ParabolicArcForMesh(f, d, kLambda, kDefaultSegmentsPerWavelength)},
                              {{{f - kLambda / 8, 0}, 1.0}, {{f + kLambda / 8, 0}, Complex(0, 1)}},
                              std::nullopt,
                              kFrequency};
    FullWaveOptions options;
    options.aperture_mm = d;
    const FullWaveResult result = Solved(SolveFullWave(model, options, 2, {}));

    const double rim = 2 * std::atan(d / (4 * f));
    const auto power = [&](double psi) { return feed(psi) * feed(psi); };
    const double spillover = test::Simpson(power, -rim, rim, 20000) /
                             test::Simpson(power, -std::numbers::pi, std::numbers::pi, 20000);
    const LineAperture aperture(d, kLambda, [&](double y) {
      const double psi = 2 * std::atan(y / (2 * f));
      return feed(psi) * std::cos(psi / 2);
    });
    const double efficiency = aperture.TaperEfficiency() * spillover;
    const PlaneBeam beam = BeamOf(aperture);
    ASSERT_TRUE(result.aperture_efficiency && result.half_power_width_deg && beam.half_power_width_deg);
    EXPECT_LT(std::abs(10 * std::log10(*result.aperture_efficiency / efficiency)), 0.3) << c.aperture_in_wavelengths;
    EXPECT_LT(std::abs(*result.half_power_width_deg / *beam.half_power_width_deg - 1), 0.02)
        << c.aperture_in_wavelengths;
    EXPECT_NEAR(result.peak_angle_deg, 0, 1e-6);
    std::printf("D %g λ, F/D %g: η %.4f against PO %.4f, width %.4f° against %.4f°\n", c.aperture_in_wavelengths,
                c.focal_ratio, *result.aperture_efficiency, efficiency, *result.half_power_width_deg,
                *beam.half_power_width_deg);
  }
}

TEST(FullWaveSolver, TheGainTakesTheWidthPlaneAsAUniformLine) {
  FullWaveOptions options;
  options.aperture_mm = 5 * kLambda;
  options.width_mm = 10 * kLambda;
  const FullWaveResult result = Solved(SolveFullWave(Trough(5), options, 1, {}));
  ASSERT_TRUE(result.aperture_efficiency && result.gain_dbi);
  // G = 4π·D·W·η/λ², computed here from η, independently of D₂(0)·2W/λ.
  const double gain = 4 * std::numbers::pi * 5 * 10 * *result.aperture_efficiency;
  EXPECT_NEAR(*result.gain_dbi, 10 * std::log10(gain), 1e-9);
  EXPECT_NEAR(*result.aperture_efficiency, std::pow(10, result.directivity_at_zero_db / 10) / (2 * std::numbers::pi * 5), 1e-12);
}

// FarFieldAt: the far field of a solved model at any angle, about any
// point. Three independent checks: the closed form of bare sources, the
// independent strip solution's complex far field (phase and all), and the
// solver's own near field (FieldAt, through the exact Hankel function) far
// out, against the asymptotic form the header states.
TEST(FullWaveSolver, TheFarFieldOfBareSourcesIsTheirPhasedSumAboutAnyPoint) {
  const Point2 p{0.7 * kLambda, -1.3 * kLambda};
  const Point2 q{-2.1 * kLambda, 0.4 * kLambda};
  const Complex ip(0.6, -0.8);
  const Complex iq(-0.3, 0.2);
  const FullWaveModel bare{{}, {{p, ip}, {q, iq}}, std::nullopt, kFrequency};
  const FullWaveResult result = Solved(SolveFullWave(bare, {}, 1, {}));
  struct Reference {
    const char* name;
    Point2 at;
  };
  for (const Reference& r : {Reference{"the origin", {0, 0}}, Reference{"the first source", p},
                             Reference{"a point off both", {3 * kLambda, 5 * kLambda}}}) {
    for (double deg = -180; deg < 180; deg += 7.5) {
      const double phi = deg * std::numbers::pi / 180;
      const auto path = [&](Point2 s) {
        return std::polar(1.0, k * (std::cos(phi) * (s.x - r.at.x) + std::sin(phi) * (s.y - r.at.y)));
      };
      const Complex expected = ip * path(p) + iq * path(q);
      ASSERT_LT(std::abs(FarFieldAt(bare, result, deg, r.at) - expected), 1e-12) << r.name << " " << deg;
    }
  }
  // About a lone source's own line its far field is its current, all round.
  const FullWaveModel lone{{}, {{p, ip}}, std::nullopt, kFrequency};
  const FullWaveResult lone_result = Solved(SolveFullWave(lone, {}, 1, {}));
  for (const double deg : {-180.0, -91.0, 0.0, 33.3, 179.9}) {
    EXPECT_LT(std::abs(FarFieldAt(lone, lone_result, deg, p) - ip), 1e-13) << deg;
  }
}

TEST(FullWaveSolver, TheFarFieldOfAStripInAPlaneWaveIsTheIndependentSolutionsInPhaseAsWell) {
  // A strip of 2 λ, the wave 30° off broadside: the reference's F (A) and
  // the solver's, both about the strip's centre (the origin). The solver's
  // level is within 0.05 dB of the reference's (fullwave_strip_test.cpp),
  // a relative error of 0.6 % in |F|; the phase is held to the same 0.006
  // rad, so the complex difference to 1 % of the peak wherever the pattern
  // is within 20 dB of it.
  const double width = 2 * kLambda;
  const FullWaveModel strip{{StripAcrossAxis({0, 0}, width)}, {}, PlaneWave{30, 1.0}, kFrequency};
  const FullWaveResult result = Solved(SolveFullWave(strip, {}, 2, {}));
  const test::StripReference reference(width / 1000, kLambda / 1000, 30,
                                       test::StripDiscretisation::For(width / 1000, kLambda / 1000));
  double peak = 0;
  for (double deg = -180; deg < 180; deg += 0.5) peak = std::max(peak, std::abs(reference.FarField(deg * std::numbers::pi / 180)));
  double largest = 0;
  for (double deg = -180; deg < 180; deg += 0.5) {
    const Complex expected = reference.FarField(deg * std::numbers::pi / 180);
    if (std::abs(expected) < 0.1 * peak) continue;
    largest = std::max(largest, std::abs(FarFieldAt(strip, result, deg) - expected) / peak);
  }
  EXPECT_LT(largest, 0.01);
  std::printf("strip of 2 λ at 30°: largest complex difference %.2e of the peak\n", largest);
}

TEST(FullWaveSolver, FarOutTheFieldIsTheFarFieldTimesTheCylindricalWaveAboutItsReference) {
  // A source λ/4 before a strip of λ, 2.2 λ off the origin. At ρ' = 50000 λ
  // from the reference the asymptotic form errs by the phase of the
  // currents' spread about it over the distance, k·a²/(2ρ') < 4e-4 rad for
  // a < 2.4 λ, and by the Hankel function's next term, 1/(8kρ') < 1e-6.
  const Point2 feed{2 * kLambda, -kLambda};
  FullWaveModel model{{StripAcrossAxis({feed.x + kLambda / 4, feed.y}, kLambda)}, {{feed, 1.0}}, std::nullopt, kFrequency};
  const FullWaveResult result = Solved(SolveFullWave(model, {}, 1, {}));
  const double distance = 50000 * kLambda;
  for (const Point2 reference : {Point2{0, 0}, feed}) {
    for (const double deg : {180.0, 150.0, 90.0, 10.0, 0.0, -120.0}) {
      const double phi = deg * std::numbers::pi / 180;
      const Point2 far{reference.x + distance * std::cos(phi), reference.y + distance * std::sin(phi)};
      const Complex cylindrical = -kPerMetre * kFreeSpaceImpedanceOhm / 4 *
                                  std::sqrt(Complex(0, 2) / (std::numbers::pi * k * distance)) *
                                  std::polar(1.0, -k * distance);
      const Complex expected = cylindrical * FarFieldAt(model, result, deg, reference);
      const Complex near = FieldAt(model, result, far);
      EXPECT_LT(std::abs(near - expected) / std::abs(expected), 1e-3) << reference.x << " " << deg;
    }
  }
}

TEST(FullWaveSolver, EveryInputOutOfItsRangeIsRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const FullWaveModel good = Trough(2);
  struct Case {
    const char* name;
    FullWaveModel model;
    FullWaveOptions options;
    int threads;
    FullWaveProblemKind kind;
    FullWaveInput input;
  };
  auto with = [&](auto change) {
    FullWaveModel m = good;
    change(m);
    return m;
  };
  auto options_with = [](auto change) {
    FullWaveOptions o;
    change(o);
    return o;
  };
  using K = FullWaveProblemKind;
  using I = FullWaveInput;
  const Case cases[] = {
      {"frequency NaN", with([&](auto& m) { m.frequency_mhz = nan; }), {}, 1, K::kNotFinite, I::kFrequency},
      {"frequency 0", with([](auto& m) { m.frequency_mhz = 0; }), {}, 1, K::kOutOfRange, I::kFrequency},
      {"7 segments per λ", good, options_with([](auto& o) { o.mesh.segments_per_wavelength = 7; }), 1, K::kOutOfRange,
       I::kSegmentsPerWavelength},
      {"101 segments per λ", good, options_with([](auto& o) { o.mesh.segments_per_wavelength = 101; }), 1,
       K::kOutOfRange, I::kSegmentsPerWavelength},
      {"edge levels −1", good, options_with([](auto& o) { o.mesh.edge_levels = -1; }), 1, K::kOutOfRange, I::kEdgeLevels},
      {"edge levels 7", good, options_with([](auto& o) { o.mesh.edge_levels = 7; }), 1, K::kOutOfRange, I::kEdgeLevels},
      {"no thread", good, {}, 0, K::kOutOfRange, I::kThreads},
      {"65 threads", good, {}, 65, K::kOutOfRange, I::kThreads},
      {"W below λ/2", good, options_with([](auto& o) { o.aperture_mm = 600, o.width_mm = 100; }), 1, K::kOutOfRange, I::kWidth},
      {"D infinite", good, options_with([](auto& o) { o.aperture_mm = 1 / 0.0; }), 1, K::kNotFinite, I::kAperture},
      {"no source", with([](auto& m) { m.line_sources.clear(); }), {}, 1, K::kNoSource, I::kNone},
      {"a silent source", with([](auto& m) { m.line_sources[0].current_a = 0; }), {}, 1, K::kNoSource, I::kNone},
      {"sources and a plane wave", with([](auto& m) { m.plane_wave = PlaneWave{}; }), {}, 1, K::kMixedSources, I::kNone},
      {"a conductor of one vertex", with([](auto& m) { m.conductors[1].vertices.pop_back(); }), {}, 1,
       K::kDegenerateConductor, I::kConductor},
      {"a zero-length edge", with([](auto& m) { m.conductors[1].vertices[1] = m.conductors[1].vertices[0]; }), {}, 1,
       K::kDegenerateConductor, I::kConductor},
      {"a NaN vertex", with([&](auto& m) { m.conductors[0].vertices[3].x = nan; }), {}, 1, K::kNotFinite, I::kConductor},
      {"a vertex 300 λ out", with([](auto& m) { m.conductors[1].vertices[1].x = 300 * kLambda; }), {}, 1, K::kOutOfRange,
       I::kConductor},
      {"a NaN current", with([&](auto& m) { m.line_sources[0].current_a = Complex(nan, 0); }), {}, 1, K::kNotFinite,
       I::kLineSource},
      {"a current of 2 MA", with([](auto& m) { m.line_sources[0].current_a = Complex(0, 2e6); }), {}, 1,
       K::kOutOfRange, I::kLineSource},
      {"a plane wave of 2 GV/m",
       with([](auto& m) {
         m.line_sources.clear();
         m.plane_wave = PlaneWave{10, 2e9};
       }),
       {}, 1, K::kOutOfRange, I::kPlaneWave},
      {"a plane wave towards NaN",
       with([&](auto& m) {
         m.line_sources.clear();
         m.plane_wave = PlaneWave{nan, 1.0};
       }),
       {}, 1, K::kNotFinite, I::kPlaneWave},
      {"a source on the strip", with([](auto& m) { m.line_sources[0].position = m.conductors[1].vertices[0]; }), {}, 1,
       K::kSourceOnConductor, I::kLineSource},
      {"a strip of 400 λ", with([](auto& m) { m.conductors[1] = StripAcrossAxis({0, 0}, 400 * kLambda); }), {}, 1,
       K::kTooManyUnknowns, I::kConductor},
  };
  for (const Case& c : cases) {
    const auto solved = SolveFullWave(c.model, c.options, c.threads, {});
    const auto* problem = std::get_if<FullWaveProblem>(&solved);
    ASSERT_NE(problem, nullptr) << c.name;
    EXPECT_EQ(problem->kind, c.kind) << c.name;
    EXPECT_EQ(problem->input, c.input) << c.name;
  }
}

TEST(FullWaveSolver, AStopBeforeOrDuringTheFillGivesStopped) {
  std::stop_source before;
  before.request_stop();
  const auto stopped = SolveFullWave(Trough(5), {}, 2, before.get_token());
  ASSERT_TRUE(std::holds_alternative<FullWaveProblem>(stopped));
  EXPECT_EQ(std::get<FullWaveProblem>(stopped).kind, FullWaveProblemKind::kStopped);

  // During: the fill of a 50 λ trough takes some half a second on two
  // threads here (far longer under an emulator); the stop comes after 20 ms.
  std::stop_source during;
  std::jthread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    during.request_stop();
  });
  const auto stopped_during = SolveFullWave(Trough(50), {}, 2, during.get_token());
  ASSERT_TRUE(std::holds_alternative<FullWaveProblem>(stopped_during));
  EXPECT_EQ(std::get<FullWaveProblem>(stopped_during).kind, FullWaveProblemKind::kStopped);
}

}  // namespace
}  // namespace parcyl::design
