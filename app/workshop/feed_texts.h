// The workshop's words for the feed: its models' Russian names, and what
// the feed's libraries refuse (line_feed.h, trough_po.h,
// feed_construction.h, nec_deck.h, measured_feed_table.h), one Russian
// sentence each, naming the setting as the "Облучатель" tab labels it and
// the end it crossed, with the values in the user's locale.
//
//   FeedModelTitle(FeedModel::kDipoleScreen)  -> "диполи перед полосой"
//   FeedProblemText({kOutOfRange, kScreenSpacing, 0, 422.5, 211.3}, format)
//     -> "Расстояние от диполей до полосы s = 422,5 мм больше наибольшего, 211,3 мм."
//   MeasuredFeedErrorText({.feed = {kAnglesNotIncreasing, kAngle, 2}, .line = 3}, format)
//     -> "Строка 3 файла: угол не больше угла предыдущей строки: углы должны возрастать."
#pragma once

#include <QString>

#include "parcyl/design/feed_construction.h"
#include "parcyl/design/line_feed.h"
#include "parcyl/design/measured_feed_table.h"
#include "parcyl/design/nec_deck.h"
#include "parcyl/design/trough_po.h"
#include "parcyl/project/design_inputs.h"
#include "workshop_format.h"

namespace parcyl::workshop {

// The six models in the order of project::kFeedModelNames, as the tab's
// list names them.
QString FeedModelTitle(project::FeedModel model);

QString FeedProblemText(const design::FeedProblem& problem, const WorkshopFormat& format);
QString TroughPoProblemText(const design::TroughPoProblem& problem, const WorkshopFormat& format);
QString FeedBuildProblemText(const design::FeedBuildProblem& problem, const WorkshopFormat& format);
QString NecDeckProblemText(const design::NecDeckProblem& problem, const WorkshopFormat& format);
QString MeasuredFeedErrorText(const design::MeasuredFeedError& error, const WorkshopFormat& format);

}  // namespace parcyl::workshop
