// The design the project's feed tests share: the 1420 MHz trough of
// 1 m × 2 m (λ = 211.27 mm) at F/D 0.35 with the feed `model`, cos-q's
// taper the default 10 dB.
#pragma once

#include "parcyl/project/design_inputs.h"

namespace parcyl::project::test {

inline constexpr double kLambda1420 = 300000.0 / 1420;

inline DesignInputs Trough1420(FeedModel model) {
  DesignInputs inputs = DefaultDesignInputs({1000, 2000, 1420, 4000.0 / 11, 171.875});
  inputs.focal = {FocalMode::kFocalRatio, 0.35};
  inputs.feed.model = model;
  return inputs;
}

}  // namespace parcyl::project::test
