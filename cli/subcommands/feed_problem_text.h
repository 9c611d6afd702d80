// The English words for a feed the subcommands refuse (line_feed.h,
// feed_construction.h, nec_deck.h), naming the option and the end it
// crossed:
//   {kOutOfRange, kScreenSpacing, 250, 211.27}
//     -> "the dipoles' spacing --screen-spacing = 250 mm is above the largest, 211.27 mm (lambda)"
//   {kNoConductors}  -> "--feed cos-q is a pattern with no conductors: the NEC deck needs
//                        --feed dipole-screen or corner"
#pragma once

#include <string>

#include "parcyl/design/feed_construction.h"
#include "parcyl/design/line_feed.h"
#include "parcyl/design/nec_deck.h"
#include "parcyl/design/trough_po.h"
#include "parcyl/project/feed_figures.h"

namespace parcyl::cli {

std::string ProblemText(const design::FeedProblem& problem);
std::string ProblemText(const design::FeedBuildProblem& problem);
std::string ProblemText(const design::NecDeckProblem& problem);
//   {kFeedNearReflector, kFocalLength, 40, 105.6}
//     -> "the feed comes within 40 mm of the reflector, closer than lambda/2 = 105.6 mm: raise the focal length"
std::string ProblemText(const design::TroughPoProblem& problem);
// Any of the design's feed figures' problems; `inputs` names the cos-q
// taper's values.
std::string ProblemText(const project::FeedFiguresProblem& problem, const design::EstimateInputs& inputs);

}  // namespace parcyl::cli
