// The computations behind the document's background parts, behind one
// seam: the document calls them on pool threads with a stop token, and a
// test can put its own engine in (to count the calls, or to hold a job
// back until it is superseded).
//
// Each returns its value or a Problem, never throws across the seam but
// for std::bad_alloc (BackgroundResult turns it into OutOfMemory), and
// returns early, with any value, once `stop` is requested: a stopped job's
// result is never shown.
#pragma once

#include <stop_token>

#include "parcyl/project/design_inputs.h"
#include "parcyl/project/design_results.h"

namespace parcyl::project {

class DesignEngine {
 public:
  virtual ~DesignEngine() = default;

  virtual Outcome<std::vector<design::ProfileRow>> Profile(const design::ReflectorInputs& reflector,
                                                           double step_mm, std::stop_token stop) const;
  // Every estimate with the design's feed (EstimateWithFeed,
  // feed_estimates.h; a crossed feed's two rows, EstimateCrossed,
  // crossed_feed.h), its patterns and its section (design_results.h).
  virtual Outcome<Estimates> Estimate(const DesignInputs& inputs, std::stop_token stop) const;
  virtual Outcome<TemplateLayout> Template(const drawing::TemplateInputs& inputs, drawing::Paper paper,
                                           std::stop_token stop) const;
  // The fit of the design's measured points, set against its frequency and
  // chosen focal length, with the feed's defocus on the built reflector.
  virtual Outcome<FittedPoints> Fit(const DesignInputs& design, std::stop_token stop) const;
  // `threads` as SolveFullWave takes them; `progress` on the job's thread.
  virtual Outcome<FullWaveFigures> FullWave(const design::TroughFullWaveInputs& inputs, int threads,
                                            std::stop_token stop, const design::FullWaveProgress& progress) const;
};

}  // namespace parcyl::project
