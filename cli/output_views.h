// Where parcyl-calc writes the events of a run.
//
// Plain: the label texts go to standard output, one per line, in the order
// written; the math boxes, the prompt and the error dialog's text go to
// standard error, one per line. Standard output is flushed before anything
// goes to standard error, so that `2>&1` keeps the events in their order.
// A stream that is a terminal gets its texts through EscapeForTerminal.
//
// Trace: every event goes to standard output, one per line, in the format
// of kTraceFormat below: "label\tLabel5\tФокусное расстояние ..."
#pragma once

#include <string>
#include <string_view>

#include "checked_output.h"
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
    "A backslash, tab, line feed or carriage return inside a text is written as \\\\, \\t, \\n or \\r; "
    "any other control character, and each byte that is not part of valid UTF-8, as \\xHH with two "
    "hexadecimal digits in capitals.";
// What a terminal gets, in the plain mode and in the messages.
inline constexpr std::string_view kTerminalEscapeNote =
    "On a terminal, a control character other than tab, line feed and carriage return, and each byte "
    "that is not part of valid UTF-8, is written as \\xHH, so that a typed text cannot act on the "
    "terminal.";

class PlainView : public CalculationView {
 public:
  PlainView(CheckedStream& out, CheckedStream& err) : out_(out), err_(err) {}
  void SetLabel(ResultLabel label, std::string text) override;
  void ShowPrompt(std::string_view text) override;
  void ShowMathError(std::string_view text) override;
  void ShowError(std::string_view text) override;

 private:
  void WriteError(std::string_view text);

  CheckedStream& out_;
  CheckedStream& err_;
};

class TraceView : public CalculationView {
 public:
  explicit TraceView(CheckedStream& out) : out_(out) {}
  void SetLabel(ResultLabel label, std::string text) override;
  void ShowPrompt(std::string_view text) override;
  void ShowMathError(std::string_view text) override;
  void ShowError(std::string_view text) override;

 private:
  CheckedStream& out_;
};

// The escaping of trace fields (kTraceEscapeNote):
//   "a\tb"        -> "a\\tb"
//   "a\x1B[2Jb"   -> "a\\x1B[2Jb"
//   "1\xFF"       -> "1\\xFF"
std::string EscapeTraceField(std::string_view text);

// The escaping for a terminal (kTerminalEscapeNote); tab, line feed,
// carriage return and backslash stay as they are:
//   "'\x1B]0;owned\x07' is not ..." -> "'\\x1B]0;owned\\x07' is not ..."
std::string EscapeForTerminal(std::string_view text);

// A line of text, escaped when the stream is a terminal.
void WriteShownLine(CheckedStream& stream, std::string_view text);

}  // namespace parcyl::cli
