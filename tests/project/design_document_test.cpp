// The design document without widgets: inputs to results, one computation
// per change and only of the parts it touches, a superseded job's late
// result dropped, and the focal length chosen three ways.
#include "parcyl/project/design_document.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThreadPool>
#include <algorithm>
#include <chrono>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "parcyl/design/illumination.h"
#include "parcyl/design/input_ranges.h"

namespace parcyl::project {
namespace {

// The document's feed with the edge taper `taper_db`, its other settings kept.
FeedSettings Tapered(const DesignDocument& document, double taper_db) {
  FeedSettings feed = document.Inputs().feed;
  feed.edge_taper_db = taper_db;
  return feed;
}

QCoreApplication& Application() {
  static int argc = 1;
  static char name[] = "project_tests";
  static char* argv[] = {name, nullptr};
  static auto* application = new QCoreApplication(argc, argv);
  return *application;
}

const design::ReflectorInputs kRun{1000, 2000, 1296, 4000.0 / 11, 171.875};

// Runs the event loop until no part is busy; false if that takes longer
// than any job here can (a hung job, not a slow one).
bool Settle(const DesignDocument& document) {
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    bool busy = false;
    for (Part part : {Part::kProfile, Part::kEstimates, Part::kTemplate, Part::kFit, Part::kFullWave}) {
      busy |= document.PartBusy(part);
    }
    if (!busy) return true;
    if (timer.elapsed() > 60'000) return false;
  }
}

// Counts every call, by part, and gives the real results.
class CountingEngine : public DesignEngine {
 public:
  Outcome<std::vector<design::ProfileRow>> Profile(const design::ReflectorInputs& r, double step,
                                                   std::stop_token stop) const override {
    ++calls[Part::kProfile];
    return DesignEngine::Profile(r, step, stop);
  }
  Outcome<Estimates> Estimate(const DesignInputs& in, std::stop_token stop) const override {
    ++calls[Part::kEstimates];
    return DesignEngine::Estimate(in, stop);
  }
  Outcome<TemplateLayout> Template(const drawing::TemplateInputs& in, drawing::Paper paper,
                                   std::stop_token stop) const override {
    ++calls[Part::kTemplate];
    return DesignEngine::Template(in, paper, stop);
  }
  Outcome<FittedPoints> Fit(const DesignInputs& design, std::stop_token stop) const override {
    ++calls[Part::kFit];
    return DesignEngine::Fit(design, stop);
  }
  Outcome<FullWaveFigures> FullWave(const design::TroughFullWaveInputs& in, int threads, std::stop_token stop,
                                    const design::FullWaveProgress& progress) const override {
    ++calls[Part::kFullWave];
    return DesignEngine::FullWave(in, threads, stop, progress);
  }
  mutable std::map<Part, std::atomic<int>> calls;
};

class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application();
    for (Part part : {Part::kProfile, Part::kEstimates, Part::kTemplate, Part::kFit, Part::kFullWave}) {
      engine_->calls[part] = 0;
    }
  }
  std::map<Part, int> Calls() const {
    std::map<Part, int> calls;
    for (const auto& [part, count] : engine_->calls) calls[part] = count.load();
    return calls;
  }
  std::shared_ptr<CountingEngine> engine_ = std::make_shared<CountingEngine>();
};

TEST_F(DocumentTest, BeforeARunNothingIsComputed) {
  DesignDocument document(nullptr, engine_);
  document.SetFeed(Tapered(document, 12));
  EXPECT_FALSE(document.HasRun());
  EXPECT_FALSE(document.ReflectorResult().has_value());
  EXPECT_EQ(Calls(), (std::map<Part, int>{{Part::kProfile, 0}, {Part::kEstimates, 0}, {Part::kTemplate, 0}, {Part::kFit, 0},
                                          {Part::kFullWave, 0}}));
}

TEST_F(DocumentTest, ARunGivesEveryPartOnceAndEachEditOnlyWhatItTouches) {
  DesignDocument document(nullptr, engine_);
  document.FollowRun(kRun);
  ASSERT_TRUE(Settle(document));
  EXPECT_EQ(Calls(), (std::map<Part, int>{{Part::kProfile, 1}, {Part::kEstimates, 1}, {Part::kTemplate, 1}, {Part::kFit, 0},
                                          {Part::kFullWave, 1}}));
  EXPECT_TRUE(std::holds_alternative<Problem>(*document.FitResult()));  // no points yet
  EXPECT_TRUE(std::holds_alternative<NoPoints>(std::get<Problem>(*document.FitResult())));

  struct Edit {
    const char* name;
    std::function<void()> apply;
    Part part;
    bool solves_again = false;  // it changes the feed full wave solves (FullWaveFeedFor)
  };
  const auto feed_with = [&document](auto change) {
    FeedSettings feed = document.Inputs().feed;
    change(feed);
    return feed;
  };
  const std::vector<Edit> edits = {
      {"feed", [&] { document.SetFeed(Tapered(document, 12)); }, Part::kEstimates},
      {"screen width",
       [&] { document.SetFeed(feed_with([](FeedSettings& f) { f.screen_width_mm = 150; })); }, Part::kEstimates, true},
      {"polarisation",
       [&] { document.SetFeed(feed_with([](FeedSettings& f) { f.polarization = FeedPolarization::kAcross; })); },
       Part::kEstimates, true},
      {"crossed: full wave solves its first row, along",
       [&] { document.SetFeed(feed_with([](FeedSettings& f) { f.polarization = FeedPolarization::kCrossed; })); },
       Part::kEstimates, true},
      {"the same first row",
       [&] { document.SetFeed(feed_with([](FeedSettings& f) { f.polarization = FeedPolarization::kAlong; })); },
       Part::kEstimates},
      {"step", [&] { document.SetProfileStep(5); }, Part::kProfile},
      {"rib", [&] { document.SetRib({1.5, 30, drawing::Paper::A3}); }, Part::kTemplate},
      {"points",
       [&] {
         document.SetPoints(std::make_shared<const std::vector<design::DepthPoint>>(
             std::vector<design::DepthPoint>{{100, 56.25}, {300, 131.25}, {500, 156.25}, {700, 131.25}, {900, 56.25}}));
       },
       Part::kFit},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    auto expected = Calls();
    ++expected[edit.part];
    if (edit.solves_again) ++expected[Part::kFullWave];
    edit.apply();
    ASSERT_TRUE(Settle(document));
    EXPECT_EQ(Calls(), expected);
    // The same value again changes nothing and computes nothing.
    edit.apply();
    ASSERT_TRUE(Settle(document));
    EXPECT_EQ(Calls(), expected);
  }
  // The worked example of reflector_fit.h: F = 400 at u₀ = 500.
  const auto& fit = std::get<FittedPoints>(*document.FitResult()).fit;
  EXPECT_NEAR(fit.focal_length_mm, 400, 1e-9);
  EXPECT_NEAR(fit.vertex_position_mm, 500, 1e-9);
  EXPECT_TRUE(document.IsModified());
}

// The chosen F gives the same parabola's depth H = D²/16F; the figures
// follow from it in closed form.
TEST_F(DocumentTest, TheFocalLengthFollowsTheRunOrIsChosen) {
  DesignDocument document(nullptr, engine_);
  document.FollowRun(kRun);
  struct Case {
    FocalChoice focal;
    double focal_length_mm;
  };
  for (const Case c : {Case{{FocalMode::kFollowRun, 0}, 4000.0 / 11}, Case{{FocalMode::kFocalRatio, 0.5}, 500},
                       Case{{FocalMode::kFocalRatio, 1}, 1000}, Case{{FocalMode::kFocalLength, 300}, 300}}) {
    SCOPED_TRACE(c.focal_length_mm);
    document.SetFocal(c.focal);
    ASSERT_TRUE(Settle(document));
    const auto& reflector = std::get<Reflector>(*document.ReflectorResult());
    const double f = c.focal_length_mm;
    EXPECT_NEAR(reflector.inputs.focal_length_mm, f, 1e-12 * f);
    EXPECT_NEAR(reflector.inputs.depth_mm, 1000.0 * 1000 / (16 * f), 1e-9);
    EXPECT_NEAR(reflector.figures.rim_angle_deg, 2 * std::atan(1000 / (4 * f)) * 180 / M_PI, 1e-9);
    EXPECT_NEAR(reflector.figures.focal_ratio, f / 1000, 1e-12);
    // The default feed is built for the same F: its phase centre on the
    // focal line, and its pattern over the whole circle.
    const auto& estimates = std::get<Estimates>(*document.EstimatesResult());
    ASSERT_TRUE(estimates.figures.feed.construction.has_value());
    EXPECT_NEAR(estimates.figures.feed.construction->phase_centre_above_vertex_mm, f, 1e-9 * f);
    ASSERT_TRUE(estimates.section.has_value());
    EXPECT_NEAR(estimates.section->focus.y_mm, f, 1e-9 * f);
    EXPECT_EQ(estimates.profile_plane.front().x(), -180);
    EXPECT_EQ(estimates.profile_plane.back().x(), 180);
    EXPECT_EQ(estimates.width_plane.size(), kPatternAngles);
  }
}

// Each new run is an edit of the document that follows runs; one that
// does not follow them keeps its own values.
TEST_F(DocumentTest, RunsAreFollowedOnlyWhenTheDocumentFollowsThem) {
  DesignDocument document(nullptr, engine_);
  document.FollowRun(kRun);
  document.SetModified(false);
  const design::ReflectorInputs next{2000, 2000, 1420, 8000.0 / 11, 343.75};
  document.SetFollowsRuns(false);
  document.FollowRun(next);
  EXPECT_EQ(document.Inputs().run.aperture_mm, 1000);
  EXPECT_FALSE(document.IsModified());
  document.SetFollowsRuns(true);
  document.FollowRun(next);
  EXPECT_EQ(document.Inputs().run.aperture_mm, 2000);
  EXPECT_TRUE(document.IsModified());
  ASSERT_TRUE(Settle(document));
}

// A reflector no geometry takes: every part says so, and no job runs.
TEST_F(DocumentTest, AnUnusableReflectorIsEveryPartsProblem) {
  DesignDocument document(nullptr, engine_);
  document.FollowRun({1e200, 2000, 1296, 4e200 / 11, 1e200});
  ASSERT_TRUE(Settle(document));
  for (const auto* problem : {&std::get<Problem>(*document.ReflectorResult()), &std::get<Problem>(*document.EstimatesResult()),
                              &std::get<Problem>(*document.TemplateResult())}) {
    ASSERT_TRUE(std::holds_alternative<design::GeometryProblem>(*problem));
    EXPECT_EQ(std::get<design::GeometryProblem>(*problem).input, design::GeometryInput::Aperture);
  }
  EXPECT_EQ(Calls()[Part::kEstimates], 0);
}

// An engine whose estimate for one taper waits until the test lets it go,
// and which says which taper each result is for.
class HeldEngine : public DesignEngine {
 public:
  Outcome<Estimates> Estimate(const DesignInputs& in, std::stop_token) const override {
    if (in.feed.edge_taper_db == held_taper) {
      std::unique_lock lock(mutex);
      released.wait(lock, [this] { return release; });
    }
    Estimates estimates{};
    estimates.figures.gain_dbi = in.feed.edge_taper_db;
    return estimates;
  }
  void Release() {
    {
      std::lock_guard lock(mutex);
      release = true;
    }
    released.notify_all();
  }
  double held_taper = 10;
  mutable std::mutex mutex;
  mutable std::condition_variable released;
  bool release = false;
};

TEST_F(DocumentTest, ASupersededJobsLateResultIsDropped) {
  // Two threads, so that the newer job runs while the held one waits and
  // the older result comes last.
  JobPool().setMaxThreadCount(std::max(2, JobPool().maxThreadCount()));
  auto engine = std::make_shared<HeldEngine>();
  DesignDocument document(nullptr, engine);
  document.FollowRun(kRun);  // the taper of 10 dB: held
  document.SetFeed(Tapered(document, 12));    // supersedes it
  ASSERT_TRUE(Settle(document));
  EXPECT_EQ(std::get<Estimates>(*document.EstimatesResult()).figures.gain_dbi, 12);
  int deliveries = 0;
  QObject::connect(&document, &DesignDocument::PartChanged, [&](Part part) { deliveries += part == Part::kEstimates; });
  engine->Release();
  // The held job ends now; its result must not replace the newer one.
  parcyl::project::JobPool().waitForDone();
  QCoreApplication::processEvents();
  EXPECT_EQ(std::get<Estimates>(*document.EstimatesResult()).figures.gain_dbi, 12);
  EXPECT_EQ(deliveries, 0);
}


// Every edit is a step of the undo stack: undo gives the inputs before it
// and recomputes what it touches, redo the inputs after it.
TEST_F(DocumentTest, EveryEditIsUndoneAndRedone) {
  DesignDocument document(nullptr, engine_);
  document.FollowRun(kRun);
  ASSERT_TRUE(Settle(document));
  // The first run of a new design is its start, not a step.
  EXPECT_EQ(document.UndoStack().count(), 0);
  EXPECT_FALSE(document.IsModified());

  const auto points = std::make_shared<const std::vector<design::DepthPoint>>(
      std::vector<design::DepthPoint>{{100, 56.25}, {300, 131.25}, {500, 156.25}, {700, 131.25}, {900, 56.25}});
  struct Edit {
    const char* name;
    std::function<void()> apply;
    Part part;        // a part it recomputes
    int undo_calls;   // the engine's calls for it when undone
  };
  const std::vector<Edit> edits = {
      {"focal", [&] { document.SetFocal({FocalMode::kFocalRatio, 0.5}); }, Part::kProfile, 1},
      {"step", [&] { document.SetProfileStep(25); }, Part::kProfile, 1},
      {"rib", [&] { document.SetRib({1.5, 40, drawing::Paper::Legal}); }, Part::kTemplate, 1},
      {"feed", [&] { document.SetFeed(Tapered(document, 14)); }, Part::kEstimates, 1},
      {"points", [&] { document.SetPoints(points); }, Part::kFit, 0},  // no points: nothing to fit
      {"run", [&] { document.FollowRun({2000, 2000, 1420, 8000.0 / 11, 343.75}); }, Part::kEstimates, 1},
  };
  std::vector<DesignInputs> states = {document.Inputs()};
  for (const Edit& edit : edits) {
    edit.apply();
    ASSERT_TRUE(Settle(document));
    states.push_back(document.Inputs());
  }
  ASSERT_EQ(document.UndoStack().count(), static_cast<int>(edits.size()));
  EXPECT_TRUE(document.IsModified());
  for (std::size_t i = edits.size(); i-- > 0;) {
    SCOPED_TRACE(edits[i].name);
    const int before = Calls()[edits[i].part];
    document.UndoStack().undo();
    ASSERT_TRUE(Settle(document));
    EXPECT_TRUE(document.Inputs() == states[i]);
    EXPECT_EQ(Calls()[edits[i].part], before + edits[i].undo_calls);
  }
  EXPECT_FALSE(document.IsModified());  // back where it started
  EXPECT_TRUE(std::holds_alternative<NoPoints>(std::get<Problem>(*document.FitResult())));
  for (std::size_t i = 0; i < edits.size(); ++i) document.UndoStack().redo();
  ASSERT_TRUE(Settle(document));
  EXPECT_TRUE(document.Inputs() == states.back());
  EXPECT_EQ(std::get<Reflector>(*document.ReflectorResult()).inputs.aperture_mm, 2000);
  // The worked example of reflector_fit.h, fitted again after the redo.
  EXPECT_NEAR(std::get<FittedPoints>(*document.FitResult()).fit.focal_length_mm, 400, 1e-9);
}

// A spin box's steps of one setting are one step; another setting, or a
// pause longer than the merge window, starts a new one. A value stepped
// back to where it began leaves no step at all.
TEST_F(DocumentTest, QuickStepsOfOneSettingAreOneStep) {
  DesignDocument document(nullptr, engine_);
  document.FollowRun(kRun);
  for (double taper : {11.0, 12.0, 13.0}) document.SetFeed(Tapered(document, taper));
  EXPECT_EQ(document.UndoStack().count(), 1);
  document.SetProfileStep(20);
  EXPECT_EQ(document.UndoStack().count(), 2);
  document.UndoStack().undo();
  document.UndoStack().undo();
  EXPECT_EQ(document.Inputs().feed.edge_taper_db, 10);
  document.UndoStack().redo();
  EXPECT_EQ(document.Inputs().feed.edge_taper_db, 13);
  document.UndoStack().redo();

  DesignDocument other(nullptr, engine_);
  other.FollowRun(kRun);
  other.SetFeed(Tapered(other, 11));
  other.SetFeed(Tapered(other, 10));  // back to the start: nothing to undo
  EXPECT_EQ(other.UndoStack().count(), 0);
  EXPECT_FALSE(other.IsModified());

  QElapsedTimer wait;
  wait.start();
  other.SetFeed(Tapered(other, 11));
  while (wait.elapsed() <= DesignDocument::kMergeWindowMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  other.SetFeed(Tapered(other, 12));
  EXPECT_EQ(other.UndoStack().count(), 2);
  ASSERT_TRUE(Settle(document));
  ASSERT_TRUE(Settle(other));
}

// Saved is where the undo stack was when saved: an undo past it, or a
// redo back to it, changes whether the document is modified.
TEST_F(DocumentTest, ModifiedFollowsTheSavedStep) {
  DesignDocument document(nullptr, engine_);
  std::vector<bool> signalled;
  QObject::connect(&document, &DesignDocument::ModifiedChanged, [&](bool modified) { signalled.push_back(modified); });
  document.FollowRun(kRun);
  document.SetProfileStep(20);
  document.SetModified(false);  // saved here
  document.SetRib({2, 30, drawing::Paper::A4});
  EXPECT_TRUE(document.IsModified());
  document.UndoStack().undo();
  EXPECT_FALSE(document.IsModified());
  document.UndoStack().undo();
  EXPECT_TRUE(document.IsModified());
  EXPECT_EQ(signalled, (std::vector<bool>{true, false, true, false, true}));
  ASSERT_TRUE(Settle(document));
}

// Opening a file replaces everything and starts a new undo stack; a design
// without a run computes nothing and has no parts.
TEST_F(DocumentTest, LoadReplacesTheDesignAndItsHistory) {
  DesignDocument document(nullptr, engine_);
  document.FollowRun(kRun);
  document.SetFeed(Tapered(document, 12));
  ASSERT_TRUE(Settle(document));
  DesignInputs opened = DefaultDesignInputs({600, 600, 2400, 2400.0 / 11, 103.125});
  opened.rib.paper = drawing::Paper::A3;
  document.Load({opened, true}, false);
  ASSERT_TRUE(Settle(document));
  EXPECT_TRUE(document.Inputs() == opened);
  EXPECT_EQ(document.UndoStack().count(), 0);
  EXPECT_FALSE(document.IsModified());
  EXPECT_EQ(std::get<Reflector>(*document.ReflectorResult()).inputs.aperture_mm, 600);

  // A recovered design is modified from the start.
  document.Load({opened, true}, true);
  EXPECT_TRUE(document.IsModified());

  const auto before = Calls();
  document.Load({DefaultDesignInputs({}), false}, false);
  ASSERT_TRUE(Settle(document));
  EXPECT_FALSE(document.HasRun());
  EXPECT_FALSE(document.ReflectorResult().has_value());
  EXPECT_FALSE(document.EstimatesResult().has_value());
  EXPECT_EQ(Calls(), before);
  EXPECT_TRUE(document.File() == (DesignFile{DefaultDesignInputs({}), false}));
}

// The full wave of the 1420 MHz trough of 1 m: its pattern over the whole
// circle, closed at 180°, its peak at 0 dB on the axis, and the gain below
// physical optics' upper bound.
TEST_F(DocumentTest, TheFullWaveIsSolvedForTheRunOverTheWholeCircle) {
  DesignDocument document(nullptr, engine_);
  // The aperture model's cos-q gain is the upper bound full wave stays below.
  FeedSettings cos_q = document.Inputs().feed;
  cos_q.model = FeedModel::kCosQ;
  document.SetFeed(cos_q);
  document.FollowRun({1000, 2000, 1420, 4000.0 / 11, 171.875});
  ASSERT_TRUE(Settle(document));
  ASSERT_TRUE(document.FullWaveOutcome().has_value());
  const auto& full = std::get<FullWaveFigures>(*document.FullWaveOutcome());
  ASSERT_GE(full.pattern.size(), 720);
  EXPECT_EQ(full.pattern.front().x(), -180);
  EXPECT_EQ(full.pattern.back().x(), 180);
  EXPECT_EQ(full.pattern.front().y(), full.pattern.back().y());
  const auto peak = std::max_element(full.pattern.begin(), full.pattern.end(),
                                     [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
  EXPECT_NEAR(peak->x(), 0, 0.5);
  EXPECT_NEAR(peak->y(), 0, 1e-3);
  EXPECT_NEAR(full.size_in_wavelengths, 1000 / design::WavelengthMm(1420), 1e-12);
  EXPECT_EQ(full.feed, design::DefaultScreenFeed(design::WavelengthMm(1420)));
  ASSERT_TRUE(full.result.gain_dbi.has_value());
  const auto& optics = std::get<Estimates>(*document.EstimatesResult()).figures;
  EXPECT_LT(*full.result.gain_dbi, optics.gain_dbi);
}

TEST_F(DocumentTest, ATroughBeyondTheWindowsFullWaveLimitIsPhysicalOpticsAlone) {
  DesignDocument document(nullptr, engine_);
  // λ = 100 mm: D = 10.1 m is 101 λ.
  document.FollowRun({10'100, 20'000, 3000, 40'400.0 / 11, 10'100.0 * 10'100 / 16 / (40'400.0 / 11)});
  ASSERT_TRUE(Settle(document));
  const auto& problem = std::get<Problem>(*document.FullWaveOutcome());
  ASSERT_TRUE(std::holds_alternative<BeyondFullWave>(problem));
  EXPECT_NEAR(std::get<BeyondFullWave>(problem).size_in_wavelengths, 101, 1e-9);
  EXPECT_EQ(std::get<BeyondFullWave>(problem).limit_in_wavelengths, design::kLargestWindowFullWaveInWavelengths);
  EXPECT_EQ(Calls()[Part::kFullWave], 0);
  EXPECT_TRUE(std::holds_alternative<Estimates>(*document.EstimatesResult()));
}

// A solve that reports half its fill and then waits for its stop token,
// as a long solve would, and counts the solves it was asked for.
class SlowFullWaveEngine : public DesignEngine {
 public:
  Outcome<FullWaveFigures> FullWave(const design::TroughFullWaveInputs& in, int threads, std::stop_token stop,
                                    const design::FullWaveProgress& progress) const override {
    ++solves;
    progress(design::FullWaveStage::kFill, 0.5);
    while (hold && !stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (stop.stop_requested()) return Problem{design::FullWaveProblem{design::FullWaveProblemKind::kStopped}};
    return DesignEngine::FullWave(in, threads, stop, progress);
  }
  mutable std::atomic<int> solves{0};
  std::atomic<bool> hold{true};
};

TEST_F(DocumentTest, ASolveShowsItsProgressStopsOnRequestAndRunsAgainWhenAsked) {
  auto engine = std::make_shared<SlowFullWaveEngine>();
  DesignDocument document(nullptr, engine);
  int progressed = 0;
  QObject::connect(&document, &DesignDocument::FullWaveProgressed, [&] { ++progressed; });
  document.FollowRun(kRun);
  ASSERT_TRUE(document.PartBusy(Part::kFullWave));
  // The poll finds the half-done fill: 45 % of the whole is the fill's.
  QElapsedTimer timer;
  timer.start();
  while (document.FullWaveProgress().percent == 0 && timer.elapsed() < 10'000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  EXPECT_EQ(document.FullWaveProgress().stage, design::FullWaveStage::kFill);
  EXPECT_EQ(document.FullWaveProgress().percent, 22);
  EXPECT_GE(progressed, 2);  // at the start, and at the poll that found it

  int changes = 0;
  QObject::connect(&document, &DesignDocument::PartChanged, [&](Part part) { changes += part == Part::kFullWave; });
  document.StopFullWave();
  EXPECT_FALSE(document.PartBusy(Part::kFullWave));
  EXPECT_TRUE(std::holds_alternative<FullWaveStopped>(std::get<Problem>(*document.FullWaveOutcome())));
  EXPECT_EQ(changes, 1);
  // The stopped job's own answer, whenever it comes, is dropped.
  FullWavePool().waitForDone();
  ASSERT_TRUE(Settle(document));
  EXPECT_TRUE(std::holds_alternative<FullWaveStopped>(std::get<Problem>(*document.FullWaveOutcome())));
  EXPECT_EQ(changes, 1);

  engine->hold = false;
  document.SolveFullWaveAgain();
  EXPECT_TRUE(document.PartBusy(Part::kFullWave));
  ASSERT_TRUE(Settle(document));
  EXPECT_TRUE(std::holds_alternative<FullWaveFigures>(*document.FullWaveOutcome()));
  EXPECT_EQ(engine->solves, 2);
  document.StopFullWave();  // nothing runs: nothing changes
  EXPECT_TRUE(std::holds_alternative<FullWaveFigures>(*document.FullWaveOutcome()));
}

}  // namespace
}  // namespace parcyl::project
