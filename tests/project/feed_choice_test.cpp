// The feed of a design's settings (project/feed_choice.h): unset sizes
// take λ's defaults, set ones are kept, cos-q takes its q from the taper
// and the chosen reflector, and every refusal names its input.
#include "parcyl/project/feed_choice.h"

#include <gtest/gtest.h>

#include "parcyl/design/input_ranges.h"

namespace parcyl::project {
namespace {

constexpr double kLambda = 300000.0 / 1420;  // 211.27 mm
// The fields read D = 1000, W = 2000, f = 1420 MHz and F = 350, with the fifth derived as
// D·D/(16·F) ≈ 178.6 mm from the first and fourth, the depth of that parabola.
const design::ReflectorInputs kTrough{1000, 2000, 1420, 350, 1000.0 * 1000 / (16 * 350)};

// Starting from a new design's inputs for kTrough leaves every other feed setting at its default
// and unset, so each test changes only the model and the fields it names.
FeedSettings Model(FeedModel model) {
  FeedSettings settings = DefaultDesignInputs(kTrough).feed;
  settings.model = model;
  return settings;
}

// On a refusal this records the failure and returns a default LineFeed, so the caller's EXPECT_EQ
// fails instead of std::get throwing.
design::LineFeed Feed(const FeedSettings& settings, const design::ReflectorInputs& reflector = kTrough) {
  const auto chosen = LineFeedFor(settings, reflector);
  if (!std::holds_alternative<design::LineFeed>(chosen)) {
    ADD_FAILURE() << "refused";
    return {};
  }
  return std::get<design::LineFeed>(chosen);
}

TEST(FeedChoice, UnsetSizesFollowTheWavelengthAndSetOnesAreKept) {
  // With no sizes set, the screen takes spacing λ/4 and width λ/2, and the corner takes 90° with λ
  // and λ/2; the line source has nothing to size.
  EXPECT_EQ(Feed(Model(FeedModel::kDipoleScreen)), design::LineFeed(design::ScreenFeed{kLambda / 4, kLambda / 2}));
  EXPECT_EQ(Feed(Model(FeedModel::kCorner)), design::LineFeed(design::CornerFeed{90, kLambda, kLambda / 2}));
  EXPECT_EQ(Feed(Model(FeedModel::kLine)), design::LineFeed(design::DipoleRowFeed{}));

  FeedSettings screen = Model(FeedModel::kDipoleScreen);
  // Setting only the width replaces only that field, so the first value stays at λ/4.
  screen.screen_width_mm = 150;  // the spacing still follows λ
  EXPECT_EQ(Feed(screen), design::LineFeed(design::ScreenFeed{kLambda / 4, 150}));
  FeedSettings corner = Model(FeedModel::kCorner);
  corner.corner_angle_deg = 120;
  // The angle and spacing replace the first and third corner values, while the middle one stays λ.
  corner.corner_spacing_mm = 80;
  EXPECT_EQ(Feed(corner), design::LineFeed(design::CornerFeed{120, kLambda, 80}));
  // A new frequency moves a default feed with it.
  design::ReflectorInputs higher = kTrough;
  // Doubling the frequency halves λ, so the defaults halve: λ/4 becomes kLambda/8 and λ/2 becomes
  // kLambda/4.
  higher.frequency_mhz = 2840;
  EXPECT_EQ(Feed(Model(FeedModel::kDipoleScreen), higher),
            design::LineFeed(design::ScreenFeed{kLambda / 8, kLambda / 4}));

  FeedSettings table = Model(FeedModel::kMeasured);
  // The rows are passed through unchanged together with the reference of 20; the angles -90, 0, 90
  // increase, as the refusal cases require.
  table.measured_rows = {{-90, -12, 0}, {0, 0, 10}, {90, -12, 0}};
  table.measured_reference_mm = 20;
  EXPECT_EQ(Feed(table), design::LineFeed(design::MeasuredFeed{table.measured_rows, 20}));
}

TEST(FeedChoice, EveryFeedButTheSlotTakesThePolarisationAndTheSlotsWallFollowsTheWavelength) {
  using design::FieldPolarization;
  for (const FeedModel model : {FeedModel::kCosQ, FeedModel::kLine, FeedModel::kDipoleScreen, FeedModel::kCorner,
                                FeedModel::kMeasured}) {
    SCOPED_TRACE(NameOfFeedModel(model));
    FeedSettings settings = Model(model);
    // Without rows the measured model is refused with kTooFewRows, so every model gets a table
    // here.
    settings.measured_rows = {{-90, -12, 0}, {0, 0, 0}, {90, -12, 0}};
    // Model leaves the polarisation at a new design's setting, which gives E along the line.
    EXPECT_EQ(design::Polarisation(Feed(settings)), FieldPolarization::kEAlong);  // a new design's
    settings.polarization = FeedPolarization::kAcross;
    EXPECT_EQ(design::Polarisation(Feed(settings)), FieldPolarization::kEAcross);
    settings.polarization = FeedPolarization::kCrossed;  // the first row
    EXPECT_EQ(design::Polarisation(Feed(settings)), FieldPolarization::kEAlong);
  }
  // This matches the two-value screen built in the first test. The three-value form below shows
  // the screen's third field carries the polarisation, with E along as the default.
  EXPECT_EQ(Feed(Model(FeedModel::kDipoleScreen)), design::LineFeed(design::ScreenFeed{kLambda / 4, kLambda / 2}));
  FeedSettings across = Model(FeedModel::kDipoleScreen);
  across.polarization = FeedPolarization::kAcross;
  EXPECT_EQ(Feed(across), design::LineFeed(design::ScreenFeed{kLambda / 4, kLambda / 2,
                                                             design::FieldPolarization::kEAcross}));

  // The slot: b = λ unset, kept when set, across whatever the setting says.
  FeedSettings slot = Model(FeedModel::kSlot);
  EXPECT_EQ(Feed(slot), design::LineFeed(design::SlotFeed{kLambda}));
  slot.slot_width_mm = 400;
  EXPECT_EQ(Feed(slot), design::LineFeed(design::SlotFeed{400}));
  // The slot gives E across even though settings.polarization is still the default that yields E
  // along for every other model.
  EXPECT_EQ(design::Polarisation(Feed(slot)), design::FieldPolarization::kEAcross);
}

// illumination.h's worked example: D = 1000 mm, F = 4D/11, T = 10 dB give
// q = 0.9326 (independently of f).
TEST(FeedChoice, CosQTakesItsExponentFromTheTaperAndTheRimAngle) {
  // These are f = 1296, F = 4D/11 ≈ 363.6 mm and a fifth value of 1000·1000/(16·F) = 171.875,
  // keeping the same relation as kTrough.
  const design::ReflectorInputs run{1000, 2000, 1296, 4000.0 / 11, 171.875};
  FeedSettings settings = Model(FeedModel::kCosQ);
  settings.edge_taper_db = 10;
  const design::LineFeed feed = Feed(settings, run);
  const auto* q = std::get_if<design::CosQFeed>(&feed);
  ASSERT_NE(q, nullptr);
  EXPECT_NEAR(q->exponent, 0.9326, 5e-5);
}

TEST(FeedChoice, EveryRefusalNamesItsInput) {
  using design::EstimateProblemKind;
  using design::FeedInput;
  using design::FeedProblemKind;

  // cos-q: a rim behind the feed (F/D 0.2), a taper within the space taper.
  design::ReflectorInputs deep = kTrough;
  // With D = 1000 this gives F/D = 0.2, which a cos-q feed refuses because the rim lies behind it.
  deep.focal_length_mm = 200;
  const auto behind = LineFeedFor(Model(FeedModel::kCosQ), deep);
  ASSERT_TRUE(std::holds_alternative<FeedChoiceProblem>(behind));
  EXPECT_EQ(std::get<design::EstimateProblem>(std::get<FeedChoiceProblem>(behind)).kind,
            EstimateProblemKind::kRimBehindFeed);
  FeedSettings faint = Model(FeedModel::kCosQ);
  // With 0.5 dB of taper requested, cos-q refuses with kTaperWithinSpaceTaper.
  faint.edge_taper_db = 0.5;
  const auto within = LineFeedFor(faint, kTrough);
  ASSERT_TRUE(std::holds_alternative<FeedChoiceProblem>(within));
  EXPECT_EQ(std::get<design::EstimateProblem>(std::get<FeedChoiceProblem>(within)).kind,
            EstimateProblemKind::kTaperWithinSpaceTaper);

  struct Case {
    const char* what;
    FeedSettings settings;
    FeedProblemKind kind;
    FeedInput input;
  };
  FeedSettings far = Model(FeedModel::kDipoleScreen);
  // Each case moves one size just past where it is refused, for example a spacing of 1.01 λ just
  // beyond λ.
  far.screen_spacing_mm = 1.01 * kLambda;
  FeedSettings narrow = Model(FeedModel::kDipoleScreen);
  narrow.screen_width_mm = kLambda / 20;
  FeedSettings slot = Model(FeedModel::kCorner);
  slot.corner_angle_deg = 20;
  FeedSettings thin_wall = Model(FeedModel::kSlot);
  thin_wall.slot_width_mm = 0.09 * kLambda;
  FeedSettings one_row = Model(FeedModel::kMeasured);
  one_row.measured_rows = {{0, 0, 0}};
  FeedSettings backwards = Model(FeedModel::kMeasured);
  // The angles go 0, 10, 5, so the third row breaks the order and the refusal names kAngle.
  backwards.measured_rows = {{0, 0, 0}, {10, -1, 0}, {5, -2, 0}};
  const Case cases[] = {
      {"a screen beyond λ", far, FeedProblemKind::kOutOfRange, FeedInput::kScreenSpacing},
      {"a strip of λ/20", narrow, FeedProblemKind::kOutOfRange, FeedInput::kScreenWidth},
      {"a corner of 20°", slot, FeedProblemKind::kOutOfRange, FeedInput::kCornerAngle},
      {"a slot's wall of 0.09 λ", thin_wall, FeedProblemKind::kOutOfRange, FeedInput::kSlotWidth},
      {"one row", one_row, FeedProblemKind::kTooFewRows, FeedInput::kRows},
      {"angles going back", backwards, FeedProblemKind::kAnglesNotIncreasing, FeedInput::kAngle},
      {"no table at all", Model(FeedModel::kMeasured), FeedProblemKind::kTooFewRows, FeedInput::kRows},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto chosen = LineFeedFor(c.settings, kTrough);
    ASSERT_TRUE(std::holds_alternative<FeedChoiceProblem>(chosen));
    // Here get_if is used because FeedChoiceProblem also holds EstimateProblem, as the cos-q
    // refusals above show; a null result means the wrong kind of refusal was returned.
    const auto* problem = std::get_if<design::FeedProblem>(&std::get<FeedChoiceProblem>(chosen));
    ASSERT_NE(problem, nullptr);
    EXPECT_EQ(problem->kind, c.kind);
    EXPECT_EQ(problem->input, c.input);
  }
}

}  // namespace
}  // namespace parcyl::project
