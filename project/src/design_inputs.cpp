#include "parcyl/project/design_inputs.h"

#include "parcyl/design/input_ranges.h"

namespace parcyl::project {

DesignInputs DefaultDesignInputs(const design::ReflectorInputs& run) {
  DesignInputs inputs;
  inputs.run = run;
  inputs.profile_step_mm = design::kDefaultProfileStepMm;
  inputs.rib = {design::kDefaultThicknessMm, design::kDefaultRibDepthMm, drawing::Paper::A4};
  // The feed most builders make: dipoles before a strip, its sizes unset
  // so that they follow λ (s = λ/4, b = λ/2). The taper stays for cos-q.
  inputs.feed.model = FeedModel::kDipoleScreen;
  inputs.feed.edge_taper_db = design::kDefaultEdgeTaperDb;
  inputs.points = std::make_shared<const std::vector<design::DepthPoint>>();
  return inputs;
}

design::ReflectorInputs ChosenReflector(const DesignInputs& inputs) {
  design::ReflectorInputs reflector = inputs.run;
  if (inputs.focal.mode == FocalMode::kFollowRun) return reflector;
  reflector.focal_length_mm = inputs.focal.mode == FocalMode::kFocalLength
                                  ? inputs.focal.value
                                  : inputs.focal.value * reflector.aperture_mm;
  // The depth of the same parabola y² = 4Fx at the rim y = D/2.
  reflector.depth_mm = reflector.aperture_mm * reflector.aperture_mm / (16 * reflector.focal_length_mm);
  return reflector;
}

}  // namespace parcyl::project
