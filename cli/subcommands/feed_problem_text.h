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

namespace parcyl::cli {

std::string ProblemText(const design::FeedProblem& problem);
std::string ProblemText(const design::FeedBuildProblem& problem);
std::string ProblemText(const design::NecDeckProblem& problem);

}  // namespace parcyl::cli
