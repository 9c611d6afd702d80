#include "parcyl/project/design_document.h"

#include <utility>

namespace parcyl::project {

DesignDocument::DesignDocument(QObject* parent, std::shared_ptr<const DesignEngine> engine)
    : QObject(parent),
      engine_(std::move(engine)),
      inputs_(DefaultDesignInputs({})),
      profile_job_(this, [this](auto&& r) { Deliver(profile_, Part::kProfile, std::move(r)); }),
      estimates_job_(this, [this](auto&& r) { Deliver(estimates_, Part::kEstimates, std::move(r)); }),
      template_job_(this, [this](auto&& r) { Deliver(template_, Part::kTemplate, std::move(r)); }),
      fit_job_(this, [this](auto&& r) { Deliver(fit_, Part::kFit, std::move(r)); }) {}

DesignDocument::~DesignDocument() = default;

void DesignDocument::SetFollowsRuns(bool follows) { follows_runs_ = follows; }

void DesignDocument::FollowRun(const design::ReflectorInputs& run) {
  if (!follows_runs_) return;
  const bool same = has_run_ && run.aperture_mm == inputs_.run.aperture_mm &&
                    run.width_mm == inputs_.run.width_mm && run.frequency_mhz == inputs_.run.frequency_mhz &&
                    run.focal_length_mm == inputs_.run.focal_length_mm && run.depth_mm == inputs_.run.depth_mm;
  if (same) return;
  inputs_.run = run;
  has_run_ = true;
  Edited(kTouchesAll);
}

void DesignDocument::SetFocal(const FocalChoice& focal) {
  if (focal == inputs_.focal) return;
  inputs_.focal = focal;
  Edited(kTouchesAll);
}

void DesignDocument::SetProfileStep(double step_mm) {
  if (step_mm == inputs_.profile_step_mm) return;
  inputs_.profile_step_mm = step_mm;
  Edited(kTouchesProfile);
}

void DesignDocument::SetRib(const RibSettings& rib) {
  if (rib == inputs_.rib) return;
  inputs_.rib = rib;
  Edited(kTouchesTemplate);
}

void DesignDocument::SetFeed(const FeedSettings& feed) {
  if (feed == inputs_.feed) return;
  inputs_.feed = feed;
  Edited(kTouchesEstimates);
}

void DesignDocument::SetPoints(MeasuredPoints points) {
  if (!points) points = std::make_shared<const std::vector<design::DepthPoint>>();
  if (points == inputs_.points || *points == *inputs_.points) return;
  inputs_.points = std::move(points);
  Edited(kTouchesFit);
}

void DesignDocument::SetModified(bool modified) {
  if (modified == modified_) return;
  modified_ = modified;
  emit ModifiedChanged(modified);
}

bool DesignDocument::PartBusy(Part part) const {
  switch (part) {
    case Part::kReflector:
      return false;
    case Part::kProfile:
      return profile_job_.Busy();
    case Part::kEstimates:
      return estimates_job_.Busy();
    case Part::kTemplate:
      return template_job_.Busy();
    case Part::kFit:
      return fit_job_.Busy();
  }
  return false;
}

void DesignDocument::Edited(unsigned touches) {
  SetModified(true);
  emit InputsChanged();
  if (has_run_) Recompute(touches);
}

template <typename T>
void DesignDocument::Deliver(std::optional<Outcome<T>>& slot, Part part, Outcome<T>&& result) {
  slot = std::move(result);
  emit BusyChanged(part, false);
  emit PartChanged(part);
}

// A part that is not computed: its job stopped, the problem in its place.
template <typename T>
void DesignDocument::Refuse(BackgroundResult<Outcome<T>>& job, std::optional<Outcome<T>>& slot, Part part,
                            const Problem& problem) {
  const bool was_busy = job.Busy();
  job.Cancel();
  slot = problem;
  if (was_busy) emit BusyChanged(part, false);
  emit PartChanged(part);
}

// The reflector first, at once; the other parts it touches start as jobs,
// or take the reflector's problem when it has one.
void DesignDocument::Recompute(unsigned touches) {
  const design::ReflectorInputs chosen = ChosenReflector(inputs_);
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
    if (touches & kTouchesProfile) Refuse(profile_job_, profile_, Part::kProfile, *problem);
    if (touches & kTouchesEstimates) Refuse(estimates_job_, estimates_, Part::kEstimates, *problem);
    if (touches & kTouchesTemplate) Refuse(template_job_, template_, Part::kTemplate, *problem);
    if (touches & kTouchesFit) Refuse(fit_job_, fit_, Part::kFit, *problem);
    return;
  }

  const std::shared_ptr<const DesignEngine> engine = engine_;
  if (touches & kTouchesProfile) {
    profile_job_.Start([engine, chosen, step = inputs_.profile_step_mm](
                           std::stop_token stop) { return engine->Profile(chosen, step, stop); },
                       Problem{OutOfMemory{}});
    emit BusyChanged(Part::kProfile, true);
  }
  if (touches & kTouchesEstimates) {
    const design::EstimateInputs estimate{chosen.aperture_mm, chosen.width_mm, chosen.frequency_mhz,
                                          chosen.focal_length_mm, inputs_.feed.edge_taper_db};
    estimates_job_.Start([engine, estimate](std::stop_token stop) { return engine->Estimate(estimate, stop); },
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
    if (inputs_.points->empty()) {
      Refuse(fit_job_, fit_, Part::kFit, Problem{NoPoints{}});
    } else {
      design::FitOptions options;
      options.frequency_mhz = chosen.frequency_mhz;
      options.design_focal_length_mm = chosen.focal_length_mm;
      fit_job_.Start([engine, points = inputs_.points, options](
                         std::stop_token stop) { return engine->Fit(points, options, stop); },
                     Problem{OutOfMemory{}});
      emit BusyChanged(Part::kFit, true);
    }
  }
}

}  // namespace parcyl::project
