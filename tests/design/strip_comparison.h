// How the strip tests (fullwave_strip_test.cpp for E along z,
// fullwave_strip_te_test.cpp for E across it) compare two far fields: each
// in dB against its own peak, where the first is within 30 dB of its peak.
#pragma once

#include <complex>
#include <functional>
#include <vector>

namespace parcyl::design::test {

// 10·lg(|F|²/|F|²_peak) of `far_field` (φ in radians) at `angles` (an even
// grid in radians), the peak the largest of the grid refined by golden
// section between its neighbours.
std::vector<double> FarFieldLevelsDb(const std::function<std::complex<double>(double)>& far_field,
                                     const std::vector<double>& angles);

// The largest difference between two far fields on one grid, each in dB
// against its own peak, where the first is within 30 dB of its peak.
double LargestLevelDifferenceDb(const std::vector<double>& first_db, const std::vector<double>& second_db);

}  // namespace parcyl::design::test
