// The engine's estimates with the design's feed (design_engine.h,
// design_results.h): the patterns the tabs plot against closed forms and
// full wave, the section with the struts of the settings, and every
// refusal as the document's problem.
#include "parcyl/project/design_engine.h"

#include <gtest/gtest.h>

#include <QPointF>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <stop_token>

#include "parcyl/design/input_ranges.h"
#include "parcyl/design/trough_fullwave.h"
#include "project/trough_1420.h"

namespace parcyl::project {
namespace {

constexpr double kLambda = test::kLambda1420;


Estimates Estimated(const DesignInputs& inputs) {
  auto outcome = DesignEngine().Estimate(inputs, {});
  if (!std::holds_alternative<Estimates>(outcome)) {
    ADD_FAILURE() << "refused: alternative " << std::get<Problem>(outcome).index();
    return {};
  }
  return std::get<Estimates>(std::move(outcome));
}

// The plotted curve's level at `angle`, linear between its points.
double LevelAt(const QList<QPointF>& curve, double angle) {
  const auto after = std::lower_bound(curve.begin(), curve.end(), angle,
                                      [](const QPointF& p, double a) { return p.x() < a; });
  if (after == curve.begin()) return after->y();
  const auto before = after - 1;
  const double t = (angle - before->x()) / (after->x() - before->x());
  return before->y() + t * (after->y() - before->y());
}

// The full width at −3 dB of a curve peaked at 0°, read off it by linear
// interpolation on both sides.
double PlottedHalfPowerWidth(const QList<QPointF>& curve) {
  const auto crossing = [&](double direction) {
    double inside = 0;
    double outside = 0;
    for (double a = 0; std::abs(a) < 90; a += direction * 0.01) {
      if (LevelAt(curve, a) < -3) {
        outside = a;
        break;
      }
      inside = a;
    }
    const double li = LevelAt(curve, inside);
    const double lo = LevelAt(curve, outside);
    return inside + (outside - inside) * (-3 - li) / (lo - li);
  };
  return crossing(1) - crossing(-1);
}

// cos-q keeps the aperture model's plot over the front half-plane, and the
// width plane of every feed is the uniform line of W:
// (sin u / u)², u = π·W·sin θ / λ.
TEST(DesignEngine, TheWidthPlaneIsTheUniformLineAndCosQKeepsTheFrontHalfPlane) {
  for (const FeedModel model : {FeedModel::kCosQ, FeedModel::kDipoleScreen}) {
    SCOPED_TRACE(static_cast<int>(model));
    const Estimates e = Estimated(test::Trough1420(model));
    ASSERT_EQ(e.width_plane.size(), kPatternAngles);
    EXPECT_EQ(e.width_plane.front().x(), -90);
    EXPECT_EQ(e.width_plane.back().x(), 90);
    for (const double angle : {0.5, 2.0, 7.3, 30.0}) {
      const double u = std::numbers::pi * 2000 * std::sin(angle * std::numbers::pi / 180) / kLambda;
      const double expected = 20 * std::log10(std::abs(std::sin(u) / u));
      EXPECT_NEAR(LevelAt(e.width_plane, angle), expected, 0.05) << angle;
    }
  }
  const Estimates cos_q = Estimated(test::Trough1420(FeedModel::kCosQ));
  ASSERT_EQ(cos_q.profile_plane.size(), kPatternAngles);
  EXPECT_EQ(cos_q.profile_plane.front().x(), -90);
  EXPECT_EQ(cos_q.profile_plane.back().x(), 90);
  EXPECT_NEAR(LevelAt(cos_q.profile_plane, 0), 0, 1e-9);
  EXPECT_FALSE(cos_q.section.has_value());  // a pattern: nothing to build
}

// A real feed's profile plane is physical optics over the whole circle,
// closed at 180°, peaked at 0 dB on the axis; its −3 dB width, read off the
// plot, is full wave's for the same feed within what trough_po.h states at
// this size (10.65° against 10.83°).
TEST(DesignEngine, ARealFeedsProfilePlaneIsTheWholeCircleAndAgreesWithFullWave) {
  const Estimates e = Estimated(test::Trough1420(FeedModel::kDipoleScreen));
  ASSERT_GT(e.profile_plane.size(), 360);
  EXPECT_EQ(e.profile_plane.front().x(), -180);
  EXPECT_EQ(e.profile_plane.back().x(), 180);
  EXPECT_EQ(e.profile_plane.front().y(), e.profile_plane.back().y());
  EXPECT_TRUE(std::is_sorted(e.profile_plane.begin(), e.profile_plane.end(),
                             [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); }));
  const auto peak = std::max_element(e.profile_plane.begin(), e.profile_plane.end(),
                                     [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
  EXPECT_NEAR(peak->x(), 0, 0.1);
  EXPECT_NEAR(peak->y(), 0, 0.01);
  for (const QPointF& p : e.profile_plane) {
    ASSERT_TRUE(std::isfinite(p.y()));
    ASSERT_GE(p.y(), design::kDecibelFloor);
  }

  const auto full = design::SolveTrough({1000, 2000, 1420, 350, design::DefaultScreenFeed(kLambda)}, 1, {}, {});
  ASSERT_TRUE(std::holds_alternative<design::FullWaveResult>(full));
  const auto& wave = std::get<design::FullWaveResult>(full);
  ASSERT_TRUE(wave.half_power_width_deg.has_value());
  EXPECT_NEAR(PlottedHalfPowerWidth(e.profile_plane), *wave.half_power_width_deg, 0.3);
  // Behind the reflector, the largest level plotted is the back lobe given.
  double behind = design::kDecibelFloor;
  for (const QPointF& p : e.profile_plane) {
    if (std::abs(p.x()) > 90) behind = std::max(behind, p.y());
  }
  EXPECT_NEAR(behind, e.figures.back_lobe_db, 0.5);
}

// The section draws the feed as built with the struts of the settings at
// one station: from the rims, from the vertex, or none.
TEST(DesignEngine, TheSectionCarriesTheStrutsOfTheSettings) {
  struct Case {
    int per_station;
    StrutBase base;
    std::size_t drawn;
    bool from_vertex;
  };
  for (const Case c : {Case{0, StrutBase::kRims, 0, false}, Case{2, StrutBase::kRims, 2, false},
                       Case{3, StrutBase::kVertex, 3, true}}) {
    SCOPED_TRACE(c.per_station);
    DesignInputs inputs = test::Trough1420(FeedModel::kDipoleScreen);
    inputs.feed.struts = {c.per_station, c.per_station == 0 ? 0 : 3, c.per_station == 0 ? 0.0 : 20.0, c.base};
    const Estimates e = Estimated(inputs);
    ASSERT_TRUE(e.section.has_value());
    ASSERT_EQ(e.section->struts.size(), c.drawn);
    for (const drawing::ModelLine& strut : e.section->struts) {
      // From the vertex (0, 0), or from a rim (±D/2, H = D²/16F).
      if (c.from_vertex) {
        EXPECT_NEAR(std::hypot(strut.from.x_mm, strut.from.y_mm), 0, 1e-9);
      } else {
        EXPECT_NEAR(std::abs(strut.from.x_mm), 500, 1e-9);
        EXPECT_NEAR(strut.from.y_mm, 1000.0 * 1000 / (16 * 350), 1e-9);
      }
    }
    // The dipoles at F − x: the construction's height.
    EXPECT_NEAR(e.section->dipole.y_mm, e.figures.feed.construction->dipoles_above_vertex_mm, 1e-9);
  }
}

// Each refusal reaches the document as its own problem, naming the input;
// a stop is the estimates' kStopped.
TEST(DesignEngine, EveryRefusalIsTheDocumentsProblem) {
  DesignInputs wide_spacing = test::Trough1420(FeedModel::kDipoleScreen);
  wide_spacing.feed.screen_spacing_mm = 2 * kLambda;  // beyond λ
  auto outcome = DesignEngine().Estimate(wide_spacing, {});
  ASSERT_TRUE(std::holds_alternative<Problem>(outcome));
  const auto* feed = std::get_if<design::FeedProblem>(&std::get<Problem>(outcome));
  ASSERT_NE(feed, nullptr);
  EXPECT_EQ(feed->input, design::FeedInput::kScreenSpacing);

  DesignInputs wide_struts = test::Trough1420(FeedModel::kDipoleScreen);
  wide_struts.feed.struts = {2, 3, 200, StrutBase::kRims};  // beyond D/10
  outcome = DesignEngine().Estimate(wide_struts, {});
  ASSERT_TRUE(std::holds_alternative<Problem>(outcome));
  const auto* po = std::get_if<design::TroughPoProblem>(&std::get<Problem>(outcome));
  ASSERT_NE(po, nullptr);
  EXPECT_EQ(po->input, design::TroughPoInput::kStrutWidth);

  std::stop_source stop;
  stop.request_stop();
  outcome = DesignEngine().Estimate(test::Trough1420(FeedModel::kCorner), stop.get_token());
  ASSERT_TRUE(std::holds_alternative<Problem>(outcome));
  const auto* stopped = std::get_if<design::EstimateProblem>(&std::get<Problem>(outcome));
  ASSERT_NE(stopped, nullptr);
  EXPECT_EQ(stopped->kind, design::EstimateProblemKind::kStopped);
}

}  // namespace
}  // namespace parcyl::project
