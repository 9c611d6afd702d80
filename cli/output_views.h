// Where parcyl-calc writes the events of a run.
//
// Plain: the label texts go to standard output, one per line, in the order
// written; the math boxes, the prompt and the error dialog's text go to
// standard error, one per line.
//
// Trace: every event goes to standard output, one per line, in the format
// of kTraceFormat below: "label\tLabel5\tФокусное расстояние ..."
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "parcyl/calc/calculation.h"

namespace parcyl::cli {

// The trace format, as --help and the manual page give it: a stable
// format that other tools read.
inline constexpr std::string_view kTraceFormat[] = {
    "prompt<TAB>text",
    "box<TAB>text",
    "label<TAB>LabelN<TAB>text",
    "error<TAB>text",
};
inline constexpr std::string_view kTraceErrorNote =
    "The error text carries the full stop that the window's error dialog adds.";
inline constexpr std::string_view kTraceEscapeNote =
    "A backslash, tab, line feed or carriage return inside a text is written as \\\\, \\t, \\n or \\r.";

class PlainView : public CalculationView {
 public:
  PlainView(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}
  void SetLabel(ResultLabel label, std::string text) override;
  void ShowPrompt(std::string_view text) override;
  void ShowMathError(std::string_view text) override;
  void ShowError(std::string_view text) override;

 private:
  std::FILE* out_;
  std::FILE* err_;
};

class TraceView : public CalculationView {
 public:
  explicit TraceView(std::FILE* out) : out_(out) {}
  void SetLabel(ResultLabel label, std::string text) override;
  void ShowPrompt(std::string_view text) override;
  void ShowMathError(std::string_view text) override;
  void ShowError(std::string_view text) override;

 private:
  std::FILE* out_;
};

// The escaping of trace fields: "a\tb" -> "a\\tb".
std::string EscapeTraceField(std::string_view text);

}  // namespace parcyl::cli
