// What the tests that hold parcyl-calc(1) equal to the program's tables
// share: the page's text, and text written as roff writes it.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace parcyl::testing {

inline std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// roff: a backslash is \e, a minus sign \-, a caret \(ha; a bar becomes
// `bar` (the synopsis sets it between bold words).
inline void AppendRoff(std::string& out, std::string_view text, std::string_view bar = "|") {
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else if (c == '^') {
      out += "\\(ha";
    } else if (c == '|') {
      out += bar;
    } else {
      out += c;
    }
  }
}

inline std::string Roff(std::string_view text) {
  std::string out;
  AppendRoff(out, text);
  return out;
}

}  // namespace parcyl::testing
