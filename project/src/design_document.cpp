/*
 * Holds one design's inputs, its undo stack and the result of each of its parts. Every edit
 * becomes an EditCommand on the undo stack. Its redo and undo both go through Apply, which
 * compares the old and new inputs, works out which parts the change touches, and either recomputes
 * them or forgets all results when there is no run. Recompute computes the reflector at once on
 * this thread and starts the other touched parts as background jobs, each handing its Outcome back
 * through Deliver. The full-wave solve reports progress through an atomic counter that a timer
 * polls.
 */
#include "parcyl/project/design_document.h"

#include <QElapsedTimer>
#include <QThread>
#include <QUndoCommand>
#include <algorithm>
#include <utility>

#include "parcyl/design/illumination.h"
#include "parcyl/design/input_ranges.h"
#include "parcyl/project/feed_choice.h"

namespace parcyl::project {

// One step of the undo stack: the state before and after an edit. Steps
// of the same setting within kMergeWindowMs of each other become one;
// a step that then changes nothing leaves the stack.
class DesignDocument::EditCommand : public QUndoCommand {
 public:
  // The timer starts with the step itself, so the merge window counts from the latest edit folded
  // into it.
  EditCommand(DesignDocument& document, State before, State after, const QString& text, Setting setting)
      : QUndoCommand(text),
        document_(document),
        before_(std::move(before)),
        after_(std::move(after)),
        setting_(setting) {
    since_last_.start();
  }

  void redo() override { document_.Apply(after_); }
  void undo() override { document_.Apply(before_); }
  // QUndoStack offers a new command to mergeWith only when its id equals that of the command on
  // top, so only edits of the same setting are candidates.
  int id() const override { return static_cast<int>(setting_); }

  bool mergeWith(const QUndoCommand* other) override {
    // Only EditCommands are pushed onto undo_ here, and the ids match, so the downcast holds.
    const auto* next = static_cast<const EditCommand*>(other);
    // Past the window the stack keeps the new edit as a separate step.
    if (since_last_.elapsed() > kMergeWindowMs) return false;
    // before_ stays that of the first edit, so undoing the merged step goes back past all of them.
    after_ = next->after_;
    since_last_.start();
    // An obsolete command is removed by the stack; for example, a focal length changed and changed
    // back within the window leaves no step behind.
    setObsolete(after_.has_run == before_.has_run && after_.inputs == before_.inputs);
    return true;
  }

 private:
  DesignDocument& document_;
  State before_;
  State after_;
  Setting setting_;
  QElapsedTimer since_last_;
};

DesignDocument::DesignDocument(QObject* parent, std::shared_ptr<const DesignEngine> engine)
    : QObject(parent),
      engine_(std::move(engine)),
      inputs_(DefaultDesignInputs({})),
      profile_job_(this, [this](auto&& r) { Deliver(profile_, Part::kProfile, std::move(r)); }),
      estimates_job_(this, [this](auto&& r) { Deliver(estimates_, Part::kEstimates, std::move(r)); }),
      template_job_(this, [this](auto&& r) { Deliver(template_, Part::kTemplate, std::move(r)); }),
      fit_job_(this, [this](auto&& r) { Deliver(fit_, Part::kFit, std::move(r)); }),
      full_wave_job_(
          this,
          [this](auto&& r) {
            progress_poll_.stop();
            Deliver(full_wave_, Part::kFullWave, std::move(r));
          },
          FullWavePool()) {
  // The stack's clean state is the inverse of "modified".
  connect(&undo_, &QUndoStack::cleanChanged, this, [this](bool clean) { emit ModifiedChanged(!clean); });
  progress_poll_.setInterval(kProgressPollMs);
  connect(&progress_poll_, &QTimer::timeout, this, &DesignDocument::PollProgress);
}

// The undo stack's clearing on its way out says nothing to the views.
DesignDocument::~DesignDocument() { disconnect(&undo_, nullptr, this, nullptr); }

void DesignDocument::SetFollowsRuns(bool follows) { follows_runs_ = follows; }

void DesignDocument::FollowRun(const design::ReflectorInputs& run) {
  // A first run is always taken; later runs only when they differ from the current one.
  if (!follows_runs_ || (has_run_ && run == inputs_.run)) return;
  DesignInputs inputs = inputs_;
  inputs.run = run;
  // A new design starts from the first run it takes: no step to undo, and
  // nothing yet to save.
  if (!has_run_ && undo_.count() == 0 && undo_.isClean()) return Apply({inputs, true});
  // Otherwise taking the run is an undoable step that also sets has_run.
  Edit(inputs, true, tr("Расчет главного окна"));
}

void DesignDocument::SetFocal(const FocalChoice& focal) {
  DesignInputs inputs = inputs_;
  inputs.focal = focal;
  // has_run_ is passed on unchanged: a settings edit neither gives nor takes away a run.
  Edit(inputs, has_run_, tr("Фокусное расстояние"), Setting::kFocal);
}

void DesignDocument::SetProfileStep(double step_mm) {
  DesignInputs inputs = inputs_;
  inputs.profile_step_mm = step_mm;
  Edit(inputs, has_run_, tr("Шаг таблицы профиля"), Setting::kProfileStep);
}

void DesignDocument::SetRib(const RibSettings& rib) {
  DesignInputs inputs = inputs_;
  inputs.rib = rib;
  Edit(inputs, has_run_, tr("Шаблон ребра"), Setting::kRib);
}

void DesignDocument::SetFeed(const FeedSettings& feed) {
  DesignInputs inputs = inputs_;
  inputs.feed = feed;
  Edit(inputs, has_run_, tr("Облучатель"), Setting::kFeed);
}

void DesignDocument::SetPoints(MeasuredPoints points) {
  // A null list becomes an empty one, so Apply and Recompute can always dereference the points.
  if (!points) points = std::make_shared<const std::vector<design::DepthPoint>>();
  DesignInputs inputs = inputs_;
  inputs.points = std::move(points);
  Edit(inputs, has_run_, tr("Замеры"));
}

void DesignDocument::Load(const DesignFile& file, bool modified) {
  // Clearing first keeps the loaded state from becoming an undoable step; SetModified then marks
  // the state as the argument says.
  undo_.clear();
  Apply({file.inputs, file.has_run});
  SetModified(modified);
}

void DesignDocument::SetModified(bool modified) {
  if (modified) {
    // resetClean leaves no clean state on the stack, so the document reads as modified until it is
    // saved, even after undoing every step.
    undo_.resetClean();
  } else {
    undo_.setClean();
  }
}

void DesignDocument::Edit(const DesignInputs& inputs, bool has_run, const QString& text, Setting setting) {
  // An edit that changes nothing pushes no step.
  if (has_run == has_run_ && inputs == inputs_) return;
  // push() runs the command's redo() at once, so the new state is applied through Apply.
  undo_.push(new EditCommand(*this, {inputs_, has_run_}, {inputs, has_run}, text, setting));
}

// The state of one step, and the parts that what changed touches.
void DesignDocument::Apply(const State& state) {
  const DesignInputs& a = inputs_;
  const DesignInputs& b = state.inputs;
  unsigned touches = 0;
  // A change of run, focal choice or run presence touches every part; the flags below are then
  // only OR-ed in.
  if (state.has_run != has_run_ || !(a.run == b.run) || !(a.focal == b.focal)) touches = kTouchesAll;
  if (a.profile_step_mm != b.profile_step_mm) touches |= kTouchesProfile;
  if (!(a.rib == b.rib)) touches |= kTouchesTemplate;
  // The fit depends on the feed too, through the defocus loss that Fit computes.
  if (!(a.feed == b.feed)) touches |= kTouchesEstimates | kTouchesFit;
  // The new frequency is used for both sides, because a change of frequency already touched
  // everything above.
  const double lambda = design::WavelengthMm(b.run.frequency_mhz);
  // The full-wave solve is redone only when the feed it is given differs, not for every feed
  // setting.
  if (!(FullWaveFeedFor(a.feed, lambda) == FullWaveFeedFor(b.feed, lambda))) touches |= kTouchesFullWave;
  // Equal pointers skip the deep comparison, and different lists with the same contents touch
  // nothing; both pointers are dereferenced, so neither may be null.
  if (a.points != b.points && *a.points != *b.points) touches |= kTouchesFit;
  inputs_ = state.inputs;
  has_run_ = state.has_run;
  emit InputsChanged();
  // With a run, only the touched parts are recomputed, and none when touches is 0. Without a run,
  // any change drops all results, while an unchanged state keeps them.
  if (has_run_) {
    Recompute(touches);
  } else if (touches != 0) {
    Forget();
  }
}

// No run: no part has a result, and no job runs for one.
void DesignDocument::Forget() {
  // Every job is cancelled before the results go, so no late delivery refills a slot.
  profile_job_.Cancel();
  estimates_job_.Cancel();
  template_job_.Cancel();
  fit_job_.Cancel();
  full_wave_job_.Cancel();
  progress_poll_.stop();
  reflector_.reset();
  profile_.reset();
  estimates_.reset();
  template_.reset();
  fit_.reset();
  full_wave_.reset();
  // No PartChanged: there is no part to show, and the views show a part
  // only once there is one.
  for (Part part : {Part::kProfile, Part::kEstimates, Part::kTemplate, Part::kFit, Part::kFullWave}) {
    // BusyChanged goes to every part, including those whose jobs were idle.
    emit BusyChanged(part, false);
  }
}

bool DesignDocument::PartBusy(Part part) const {
  switch (part) {
    case Part::kReflector:
      // The reflector is computed synchronously in Recompute, so it is never busy.
      return false;
    case Part::kProfile:
      return profile_job_.Busy();
    case Part::kEstimates:
      return estimates_job_.Busy();
    case Part::kTemplate:
      return template_job_.Busy();
    case Part::kFit:
      return fit_job_.Busy();
    case Part::kFullWave:
      return full_wave_job_.Busy();
  }
  // Reached only for a value outside the enumeration.
  return false;
}

template <typename T>
void DesignDocument::Deliver(std::optional<Outcome<T>>& slot, Part part, Outcome<T>&& result) {
  // The result replaces the slot before the signals, so a view reacting to PartChanged reads the
  // new outcome.
  slot = std::move(result);
  emit BusyChanged(part, false);
  emit PartChanged(part);
}

// A part that is not computed: its job stopped, the problem in its place.
template <typename T>
void DesignDocument::Refuse(BackgroundResult<Outcome<T>>& job, std::optional<Outcome<T>>& slot, Part part,
                            const Problem& problem) {
  // Read before Cancel, so BusyChanged is sent only for a job that was running.
  const bool was_busy = job.Busy();
  job.Cancel();
  // The problem replaces any earlier result of the part.
  slot = problem;
  if (was_busy) emit BusyChanged(part, false);
  emit PartChanged(part);
}

// The reflector first, at once; the other parts it touches start as jobs,
// or take the reflector's problem when it has one.
void DesignDocument::Recompute(unsigned touches) {
  // Computed once, so every job started below works on the same reflector.
  const design::ReflectorInputs chosen = ChosenReflector(inputs_);
  // An untouched reflector keeps its earlier value; whenever has_run_ turns true every part is
  // touched, so reflector_ holds a value when it is dereferenced below.
  if (touches & kTouchesReflector) {
    auto figures = design::ComputeFigures(chosen);
    if (auto* problem = std::get_if<design::GeometryProblem>(&figures)) {
      reflector_ = Problem{*problem};
    } else {
      reflector_ = Reflector{chosen, std::get<design::ReflectorFigures>(figures)};
    }
    emit PartChanged(Part::kReflector);
  }
  if (const auto* problem = std::get_if<Problem>(&*reflector_)) {
    // Every touched part takes the reflector's problem instead of starting a job.
    if (touches & kTouchesProfile) Refuse(profile_job_, profile_, Part::kProfile, *problem);
    if (touches & kTouchesEstimates) Refuse(estimates_job_, estimates_, Part::kEstimates, *problem);
    if (touches & kTouchesTemplate) Refuse(template_job_, template_, Part::kTemplate, *problem);
    if (touches & kTouchesFit) Refuse(fit_job_, fit_, Part::kFit, *problem);
    if (touches & kTouchesFullWave) {
      progress_poll_.stop();
      Refuse(full_wave_job_, full_wave_, Part::kFullWave, *problem);
    }
    return;
  }

  // Each job captures its own copy of the pointer, so the engine outlives any running job.
  const std::shared_ptr<const DesignEngine> engine = engine_;
  if (touches & kTouchesProfile) {
    // The job gets everything by value and never touches the document from its thread.
    profile_job_.Start([engine, chosen, step = inputs_.profile_step_mm](
                           std::stop_token stop) { return engine->Profile(chosen, step, stop); },
                       Problem{OutOfMemory{}});
    emit BusyChanged(Part::kProfile, true);
  }
  if (touches & kTouchesEstimates) {
    estimates_job_.Start([engine, inputs = inputs_](std::stop_token stop) { return engine->Estimate(inputs, stop); },
                         Problem{OutOfMemory{}});
    emit BusyChanged(Part::kEstimates, true);
  }
  if (touches & kTouchesTemplate) {
    const drawing::TemplateInputs rib{chosen, inputs_.rib.thickness_mm, inputs_.rib.rib_depth_mm};
    template_job_.Start([engine, rib, paper = inputs_.rib.paper](
                            std::stop_token stop) { return engine->Template(rib, paper, stop); },
                        Problem{OutOfMemory{}});
    emit BusyChanged(Part::kTemplate, true);
  }
  if (touches & kTouchesFit) {
    // With no measured points, no job is started and the fit is refused with NoPoints.
    if (inputs_.points->empty()) {
      Refuse(fit_job_, fit_, Part::kFit, Problem{NoPoints{}});
    } else {
      fit_job_.Start([engine, design = inputs_](std::stop_token stop) { return engine->Fit(design, stop); },
                     Problem{OutOfMemory{}});
      emit BusyChanged(Part::kFit, true);
    }
  }
  if (touches & kTouchesFullWave) StartFullWave(chosen);
}

void DesignDocument::StartFullWave(const design::ReflectorInputs& chosen) {
  const double wavelength = design::WavelengthMm(chosen.frequency_mhz);
  // The aperture in wavelengths; for example, 1000 mm at 1420 MHz (λ ≈ 211.1 mm) gives about 4.74.
  const double size = chosen.aperture_mm / wavelength;
  if (size > design::kLargestWindowFullWaveInWavelengths) {
    progress_poll_.stop();
    Refuse(full_wave_job_, full_wave_, Part::kFullWave,
           Problem{BeyondFullWave{size, design::kLargestWindowFullWaveInWavelengths}});
    return;
  }
  const design::TroughFullWaveInputs inputs{chosen.aperture_mm, chosen.width_mm, chosen.frequency_mhz,
                                            chosen.focal_length_mm, FullWaveFeedFor(inputs_.feed, wavelength)};
  // A fresh counter for each solve: a stopped one still running writes to
  // its own.
  progress_ = std::make_shared<std::atomic<int>>(0);
  // Reset so that the first poll of the new solve always emits.
  progress_shown_ = {};
  const auto report = [progress = progress_](design::FullWaveStage stage, double done) {
    // The stages' shares of the whole: about their shares of the time at
    // 100 λ (the LU's N³ outgrows the fill's N² above some 50 λ).
    constexpr int kStart[] = {0, 45, 95};
    constexpr int kShare[] = {45, 50, 5};
    const int s = static_cast<int>(stage);
    progress->store(s * 1000 + kStart[s] + static_cast<int>(kShare[s] * done), std::memory_order_relaxed);
  };
  // At least one thread, and never more than the solver's limit.
  const int threads = std::clamp(QThread::idealThreadCount(), 1, design::kMaxFullWaveThreads);
  const std::shared_ptr<const DesignEngine> engine = engine_;
  full_wave_job_.Start([engine, inputs, threads, report](
                           std::stop_token stop) { return engine->FullWave(inputs, threads, stop, report); },
                       Problem{OutOfMemory{}});
  // The timer runs only while a solve runs; delivery, a refusal and StopFullWave stop it.
  progress_poll_.start();
  emit BusyChanged(Part::kFullWave, true);
  // Emitted at once, so the views show the solve as started before the first poll.
  emit FullWaveProgressed();
}

void DesignDocument::PollProgress() {
  // Decodes the packed value written by the report lambda in StartFullWave.
  const int value = progress_->load(std::memory_order_relaxed);
  const SolveProgress now{static_cast<design::FullWaveStage>(value / 1000), value % 1000};
  // Views are told only when the stage or percentage changes.
  if (now.stage == progress_shown_.stage && now.percent == progress_shown_.percent) return;
  progress_shown_ = now;
  emit FullWaveProgressed();
}

void DesignDocument::StopFullWave() {
  // With no solve running, an existing result is kept.
  if (!full_wave_job_.Busy()) return;
  progress_poll_.stop();
  Refuse(full_wave_job_, full_wave_, Part::kFullWave, Problem{FullWaveStopped{}});
}

void DesignDocument::SolveFullWaveAgain() {
  // Needs a run, and never restarts over a solve still running.
  if (!has_run_ || full_wave_job_.Busy()) return;
  Recompute(kTouchesFullWave);
}

}  // namespace parcyl::project
