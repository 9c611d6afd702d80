// The worked example that every suite checks to the character: the events
// of the run 1000 / 2000 / 1296 (comma as mark), as parcyl-calc --trace
// prints them, one per line, in tests/golden/1000_2000_1296.trace.
#pragma once

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace parcyl::testing {

inline std::vector<std::string> GoldenTrace() {
  std::ifstream in(PARCYL_TESTS_DIR "/golden/1000_2000_1296.trace", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// {"Label5", "Фокусное расстояние         F =  363 мм"}, ... in order.
inline std::vector<std::pair<std::string, std::string>> GoldenLabels() {
  std::vector<std::pair<std::string, std::string>> labels;
  for (const std::string& line : GoldenTrace()) {
    const std::size_t name = line.find('\t') + 1;
    const std::size_t text = line.find('\t', name) + 1;
    labels.emplace_back(line.substr(name, text - 1 - name), line.substr(text));
  }
  return labels;
}

}  // namespace parcyl::testing
