// One design: its inputs, what follows from them, and when that changes.
// The workshop window shows it, and later files save it; it has no widgets.
//
// Every edit goes through a setter. A setter that changes something pushes
// a command on the document's undo stack (UndoStack()), emits
// InputsChanged(), and recomputes only the parts that depend on what
// changed: the reflector at once (it is cheap), the others as background
// jobs (background_result.h). Undo and redo are edits like any other. Each
// part's newest result is kept until a newer one arrives, so a view can
// show it greyed while PartBusy() is true; PartChanged(part) says a new one
// is there.
//
//   DesignDocument document;
//   document.FollowRun({1000, 2000, 1296, 4000.0 / 11, 171.875});
//   FeedSettings feed = document.Inputs().feed;
//   feed.model = FeedModel::kCorner;
//   document.SetFeed(feed);           // the estimates, and the fit's defocus
//   document.UndoStack().undo();      // the feed as it was, and its estimates
//   connect(&document, &DesignDocument::PartChanged, …);
//
// Edits of one setting in quick succession (a spin box's steps, the digits
// of a typed value) are one step of the undo stack: see kMergeWindowMs.
// The document is modified while its undo stack is away from the state
// last saved (SetModified(false)); Load() replaces everything, with an
// empty undo stack.
//
// The full-wave part solves the trough and its feed (trough_fullwave.h) in
// the background on a pool of its own (FullWavePool()), for D up to
// kLargestWindowFullWaveInWavelengths; above, it is BeyondFullWave. It
// reports its progress (FullWaveProgress(), polled from the job every
// kProgressPollMs and signalled when it changes), and StopFullWave() stops
// it: the fill stops within a row, the LU, which cannot be interrupted,
// within its own time (some 0.3 s at the largest size), and the part is
// FullWaveStopped until SolveFullWaveAgain() or the next edit of the
// reflector.
//
// A document made from the main window's runs follows them (FollowsRuns()):
// each new run replaces D, W, f and the run's F and H, as an edit that
// marks it modified. The first run of a new design (nothing done yet) is
// its start: no step to undo, nothing to save. A document that does not
// follow runs ignores them.
#pragma once

#include <QObject>
#include <QTimer>
#include <QUndoStack>
#include <atomic>
#include <memory>
#include <optional>

#include "parcyl/project/background_result.h"
#include "parcyl/project/design_engine.h"
#include "parcyl/project/design_file.h"
#include "parcyl/project/design_inputs.h"
#include "parcyl/project/design_results.h"

namespace parcyl::project {

class DesignDocument : public QObject {
  Q_OBJECT

 public:
  explicit DesignDocument(QObject* parent = nullptr,
                          std::shared_ptr<const DesignEngine> engine = std::make_shared<DesignEngine>());
  ~DesignDocument() override;

  // Whether the document has a run yet; before the first, it has no
  // reflector and computes nothing.
  bool HasRun() const { return has_run_; }
  const DesignInputs& Inputs() const { return inputs_; }

  bool FollowsRuns() const { return follows_runs_; }
  void SetFollowsRuns(bool follows);
  // A completed run of the main window; taken only while FollowsRuns().
  void FollowRun(const design::ReflectorInputs& run);

  void SetFocal(const FocalChoice& focal);
  void SetProfileStep(double step_mm);
  void SetRib(const RibSettings& rib);
  void SetFeed(const FeedSettings& feed);
  void SetPoints(MeasuredPoints points);

  // Replaces the whole design, as opened from a file or a recovery copy;
  // the undo stack starts empty, and the document is modified or not.
  void Load(const DesignFile& file, bool modified);
  // The design as a file holds it.
  DesignFile File() const { return {inputs_, has_run_}; }

  QUndoStack& UndoStack() { return undo_; }

  bool IsModified() const { return !undo_.isClean(); }
  // false: the design is as saved now; true: it differs from any saved.
  void SetModified(bool modified);

  // Edits of the same setting closer together than this merge into one
  // step of the undo stack.
  static constexpr int kMergeWindowMs = 1500;

  // The newest result of each part (nothing before the first run).
  const std::optional<Outcome<Reflector>>& ReflectorResult() const { return reflector_; }
  const std::optional<Outcome<std::vector<design::ProfileRow>>>& ProfileResult() const { return profile_; }
  const std::optional<Outcome<Estimates>>& EstimatesResult() const { return estimates_; }
  const std::optional<Outcome<TemplateLayout>>& TemplateResult() const { return template_; }
  const std::optional<Outcome<FittedPoints>>& FitResult() const { return fit_; }
  const std::optional<Outcome<FullWaveFigures>>& FullWaveOutcome() const { return full_wave_; }

  // The running solve's progress, 0 to 100 over its stages (the fill to
  // 45, the LU to 95, the far field to 100), and its stage now.
  struct SolveProgress {
    design::FullWaveStage stage = design::FullWaveStage::kFill;
    int percent = 0;
  };
  SolveProgress FullWaveProgress() const { return progress_shown_; }
  static constexpr int kProgressPollMs = 100;

  // Stops the running solve (nothing when none runs).
  void StopFullWave();
  // Solves again after a stop or a failure (nothing when there is no run).
  void SolveFullWaveAgain();

  // A job for the part is running: its result above is an older one.
  bool PartBusy(Part part) const;

 signals:
  void InputsChanged();
  void PartChanged(parcyl::project::Part part);
  void BusyChanged(parcyl::project::Part part, bool busy);
  void ModifiedChanged(bool modified);
  void FullWaveProgressed();

 private:
  // The parts an edit touches.
  enum Touches : unsigned {
    kTouchesReflector = 1u << 0,
    kTouchesProfile = 1u << 1,
    kTouchesEstimates = 1u << 2,
    kTouchesTemplate = 1u << 3,
    kTouchesFit = 1u << 4,
    kTouchesFullWave = 1u << 5,
    kTouchesAll = 0x3F,
  };
  class EditCommand;
  // What one edit sets; the undo stack holds one per step.
  struct State {
    DesignInputs inputs;
    bool has_run = false;
  };
  // The merge ids of the settings that a spin box edits a step at a time.
  enum class Setting { kOther = -1, kFocal = 1, kProfileStep, kRib, kFeed };
  void Edit(const DesignInputs& inputs, bool has_run, const QString& text, Setting setting = Setting::kOther);
  void Apply(const State& state);
  void Forget();
  void Recompute(unsigned touches);
  void StartFullWave(const design::ReflectorInputs& chosen);
  void PollProgress();
  template <typename T>
  void Deliver(std::optional<Outcome<T>>& slot, Part part, Outcome<T>&& result);
  template <typename T>
  void Refuse(BackgroundResult<Outcome<T>>& job, std::optional<Outcome<T>>& slot, Part part, const Problem& problem);

  std::shared_ptr<const DesignEngine> engine_;
  DesignInputs inputs_;
  bool has_run_ = false;
  bool follows_runs_ = true;
  QUndoStack undo_;

  std::optional<Outcome<Reflector>> reflector_;
  std::optional<Outcome<std::vector<design::ProfileRow>>> profile_;
  std::optional<Outcome<Estimates>> estimates_;
  std::optional<Outcome<TemplateLayout>> template_;
  std::optional<Outcome<FittedPoints>> fit_;
  std::optional<Outcome<FullWaveFigures>> full_wave_;

  BackgroundResult<Outcome<std::vector<design::ProfileRow>>> profile_job_;
  BackgroundResult<Outcome<Estimates>> estimates_job_;
  BackgroundResult<Outcome<TemplateLayout>> template_job_;
  BackgroundResult<Outcome<FittedPoints>> fit_job_;
  BackgroundResult<Outcome<FullWaveFigures>> full_wave_job_;

  // The running solve's progress as its thread writes it (stage·1000 +
  // percent), shared so that a solve that outlives the document writes to
  // memory still alive; polled while the job is busy.
  std::shared_ptr<std::atomic<int>> progress_ = std::make_shared<std::atomic<int>>(0);
  SolveProgress progress_shown_;
  QTimer progress_poll_;
};

}  // namespace parcyl::project
