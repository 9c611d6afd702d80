// The strip tests' comparison of far fields; see strip_comparison.h.
#include "strip_comparison.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace parcyl::design::test {
namespace {

// |F|² at its peak: the largest of `power` (|F|² at `angles`) refined by
// golden section between its neighbours.
double Peak(const std::function<std::complex<double>(double)>& far_field, const std::vector<double>& angles,
            const std::vector<double>& power) {
  // max_element takes the first of equal maxima.
  const auto top = static_cast<std::size_t>(std::max_element(power.begin(), power.end()) - power.begin());
  // The grid is taken as even, so its step comes from the first two angles.
  const double step = angles[1] - angles[0];
  double a = angles[top] - step;
  double b = angles[top] + step;
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  for (int i = 0; i < 80; ++i) {
    const double c = b - ratio * (b - a);
    const double d = a + ratio * (b - a);
    // Keeps the part of the bracket holding the larger |F|², so this maximises.
    if (std::norm(far_field(c)) > std::norm(far_field(d))) {
      b = d;
    } else {
      a = c;
    }
  }
  // The max keeps the peak at or above every sample, so no level exceeds 0 dB.
  return std::max(std::norm(far_field((a + b) / 2)), power[top]);
}

}  // namespace

std::vector<double> FarFieldLevelsDb(const std::function<std::complex<double>(double)>& far_field,
                                     const std::vector<double>& angles) {
  std::vector<double> power;
  for (const double phi : angles) power.push_back(std::norm(far_field(phi)));
  const double peak = Peak(far_field, angles, power);
  std::vector<double> levels;
  for (const double p : power) levels.push_back(10 * std::log10(p / peak));
  return levels;
}

double LargestLevelDifferenceDb(const std::vector<double>& first_db, const std::vector<double>& second_db) {
  double largest = 0;
  for (std::size_t i = 0; i < first_db.size(); ++i) {
    // Only the first field's level decides which angles count. The second may be far lower there
    // and still be compared.
    if (first_db[i] < -30) continue;
    largest = std::max(largest, std::abs(first_db[i] - second_db[i]));
  }
  return largest;
}

}  // namespace parcyl::design::test
