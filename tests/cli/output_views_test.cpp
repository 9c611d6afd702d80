// The escaping of texts for the trace and for a terminal, byte by byte.
#include "output_views.h"

#include <gtest/gtest.h>

namespace parcyl::cli {
namespace {

TEST(OutputEscaping, TraceAndTerminal) {
  const struct {
    std::string text;
    const char* trace;
    const char* terminal;
  } cases[] = {
      {"Фокусное расстояние F =  363 мм", "Фокусное расстояние F =  363 мм", "Фокусное расстояние F =  363 мм"},
      {"a\\b\tc\nd\re", "a\\\\b\\tc\\nd\\re", "a\\b\tc\nd\re"},
      {std::string("\0\x01\x1B\x1F\x7F", 5), "\\x00\\x01\\x1B\\x1F\\x7F", "\\x00\\x01\\x1B\\x1F\\x7F"},
      {"\xC2\x80\xC2\x9F\xC2\xA0", "\\xC2\\x80\\xC2\\x9F\xC2\xA0", "\\xC2\\x80\\xC2\\x9F\xC2\xA0"},  // C1 controls, NBSP kept
      {"\xFF\xFE", "\\xFF\\xFE", "\\xFF\\xFE"},                                             // never UTF-8
      {"\x80x", "\\x80x", "\\x80x"},                                                        // stray continuation
      {"\xC0\xAF", "\\xC0\\xAF", "\\xC0\\xAF"},                                             // overlong '/'
      {"\xE0\x9F\xBF", "\\xE0\\x9F\\xBF", "\\xE0\\x9F\\xBF"},                               // overlong 3 bytes
      {"\xED\xA0\x80", "\\xED\\xA0\\x80", "\\xED\\xA0\\x80"},                               // a surrogate
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80", "\\xF4\\x90\\x80\\x80"},                 // past U+10FFFF
      {"\xD0", "\\xD0", "\\xD0"},                                                           // cut off at the end
      {"\xD0x", "\\xD0x", "\\xD0x"},                                                        // cut off inside
      {"\xE2\x88\x92\xF0\x9F\x93\xA1", "\xE2\x88\x92\xF0\x9F\x93\xA1", "\xE2\x88\x92\xF0\x9F\x93\xA1"},
      {"\xD9\xAB", "\xD9\xAB", "\xD9\xAB"},  // U+066B, the Arabic decimal separator
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EscapeTraceField(c.text), c.trace) << c.text;
    EXPECT_EQ(EscapeForTerminal(c.text), c.terminal) << c.text;
  }
}

}  // namespace
}  // namespace parcyl::cli
