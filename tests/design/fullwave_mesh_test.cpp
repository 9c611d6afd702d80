// The mesh of the full-wave solver: the worked example of
// fullwave_mesh.h, the parabola's vertices on the true curve, and what
// every mesh keeps (its length, its segments' lengths, no grading on a
// closed curve).
#include "parcyl/design/fullwave_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "parcyl/design/profile.h"

namespace parcyl::design {
namespace {

double TotalLength(const std::vector<Segment>& mesh) {
  return std::accumulate(mesh.begin(), mesh.end(), 0.0, [](double sum, const Segment& s) { return sum + s.length; });
}

TEST(FullWaveMesh, AStripOfOneWavelengthIsGradedTowardsBothEdges) {
  const auto mesh = MeshConductors({StripAcrossAxis({50, 0}, 100)}, 100, {});
  ASSERT_EQ(mesh.size(), 28u);
  const double expected[] = {0.3125, 0.3125, 0.625, 1.25, 2.5, 5, 5};
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_NEAR(mesh[i].length, expected[i], 1e-12) << i;
    EXPECT_NEAR(mesh[mesh.size() - 1 - i].length, expected[i], 1e-12) << i;
  }
  EXPECT_NEAR(TotalLength(mesh), 100, 1e-12);
  EXPECT_EQ(mesh.front().start, (Point2{50, -50}));
  EXPECT_EQ(mesh.back().end, (Point2{50, 50}));
  for (std::size_t i = 1; i < mesh.size(); ++i) EXPECT_EQ(mesh[i].start, mesh[i - 1].end) << i;
}

TEST(FullWaveMesh, EdgeLevelsAndDensityTable) {
  struct Case {
    double per_wavelength;
    int levels;
    std::size_t segments;
  };
  // A strip of 2λ: 2λ·density segments, plus 2 per level and edge.
  for (const Case c : {Case{8, 0, 16}, Case{20, 0, 40}, Case{20, 3, 46}, Case{100, 6, 212}}) {
    const auto mesh = MeshConductors({StripAcrossAxis({0, 0}, 200)}, 100, {c.per_wavelength, c.levels});
    EXPECT_EQ(mesh.size(), c.segments) << c.per_wavelength << " " << c.levels;
    EXPECT_NEAR(TotalLength(mesh), 200, 1e-10);
    for (const Segment& s : mesh) EXPECT_LE(s.length, 100 / c.per_wavelength + 1e-12);
  }
}

TEST(FullWaveMesh, TheParabolaHasItsVerticesOnTheCurveEquallySpacedInArcLength) {
  const double focal = 363.636;
  const double aperture = 1000;
  const Polyline arc = ParabolicArcForMesh(focal, aperture, 100, 20);
  const double arc_length = 2 * ProfileArcLength(focal, aperture / 2);
  ASSERT_EQ(arc.vertices.size(), static_cast<std::size_t>(std::ceil(arc_length / 5)) + 1);
  EXPECT_EQ(arc.vertices.front(), (Point2{ProfileDepth(focal, -500), -500}));
  EXPECT_EQ(arc.vertices.back(), (Point2{ProfileDepth(focal, 500), 500}));
  const double piece = arc_length / static_cast<double>(arc.vertices.size() - 1);
  for (std::size_t i = 0; i < arc.vertices.size(); ++i) {
    const Point2 v = arc.vertices[i];
    EXPECT_NEAR(v.y * v.y, 4 * focal * v.x, 1e-9 * focal) << i;
    EXPECT_NEAR(ProfileArcLength(focal, v.y) + arc_length / 2, piece * static_cast<double>(i), 1e-9) << i;
  }
  // Meshing adds no vertex: each piece (< λ/20 of arc, shorter as a chord)
  // is one segment, apart from the graded ends.
  EXPECT_EQ(MeshConductors({arc}, 100, {}).size(), arc.vertices.size() - 1 + 8);
}

TEST(FullWaveMesh, AClosedPolygonIsOneSegmentASideWithoutGrading) {
  const Polyline circle = CirclePolygon({10, -20}, 100, 64);
  const auto mesh = MeshConductors({circle}, 1000, {20, 3});
  ASSERT_EQ(mesh.size(), 64u);
  EXPECT_EQ(mesh.back().end, mesh.front().start);
  EXPECT_NEAR(TotalLength(mesh), 64 * 2 * 100 * std::sin(std::numbers::pi / 64), 1e-9);
}

}  // namespace
}  // namespace parcyl::design
