// The English words for what the reader of measured data refuses
// (design/measured_data.h), naming the line, the cell and the reading:
//   {kUnderflow, line 3, "1e-400", column depth_mm}
//     -> "line 3: 1e-400 (depth_mm) underflows: it is not 0, and smaller than the smallest double, 2.2e-308"
//   {kAmbiguous, line 1, "100 ,5", kComma / kBlanks, {100, 5} / {100, 0.5}}
//     -> "line 1, '100 ,5', reads two ways: 100 and 5 with ',' between cells and '.' as the decimal
//        mark, or 100 and 0.5 with blanks between cells and ',' as the decimal mark"
#pragma once

#include <string>

#include "parcyl/design/measured_data.h"

namespace parcyl::cli {

std::string MeasuredDataText(const design::MeasuredDataError& error);

}  // namespace parcyl::cli
