// The run the workshop window works from: the figures of the main window's
// last completed calculation, checked by the geometry's own limits.
//
//   a run of 1000, 2000, 1296 -> ReflectorInputs{1000, 2000, 1296, 363.636…, 171.875}
//   no run yet                -> "Расчет еще не выполнен…"
//   a run of 1E200, 2000, 1296 -> "Последний расчет нельзя использовать: Раскрыв D = 1E+200 мм
//                                 больше наибольшего, 100000 мм. …"
#pragma once

#include <QString>
#include <optional>
#include <variant>

#include "parcyl/calc/calculation.h"
#include "parcyl/design/geometry.h"
#include "workshop_format.h"

namespace parcyl::workshop {

// The run's D, W, f and its stored F and H (not fresh ones: the workshop
// builds what the main window shows), or what keeps the workshop from them.
std::variant<design::ReflectorInputs, QString> ReflectorOfRun(const std::optional<CalculationResult>& run,
                                                              const WorkshopFormat& format);

}  // namespace parcyl::workshop
