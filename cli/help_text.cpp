#include "help_text.h"

#include <string_view>

#include "output_views.h"
#include "parcyl/calc/result_descriptions.h"

namespace parcyl::cli {
namespace {

constexpr std::string_view kHead = R"(usage: parcyl-calc [--mark C] [--trace] [--] D W f
       parcyl-calc -h | --help | --version

Computes a parabolic-cylinder antenna exactly as the parcyl window does.

  D   aperture of the reflector, rim to rim, in mm
  W   width of the reflector sheet, in mm
  f   operating frequency, in MHz

Numbers are written with the decimal mark of your locale (or --mark), no
digit-group separators, and E for exponents: 1000, 1000,5, 1e3. A locale
whose decimal mark is not one ASCII character, such as the Arabic decimal
separator U+066B under ps_AF, fa_IR or ar_EG, gives the point '.' instead.

Options (only before the values):
  --mark C    use the character C as decimal mark instead of the locale's;
              a digit, E, e, +, -, a blank or a control character is refused
  --trace     print every event on standard output (format below)
  -h, --help  print this text
  --version   print the version
  --          end of options; needed before a value that begins with '-'

Results, one label per line in the order the window writes them; every
computed figure is rounded down to a whole number:
)";

constexpr std::string_view kStreams = R"(
Without --trace the labels go to standard output; math error boxes
("pow: OVERFLOW error"), the prompt for an empty value and the error
message go to standard error; standard output is flushed first, so that
2>&1 keeps the events in their order.
)";

constexpr std::string_view kTraceIntro = R"(
With --trace every event goes to standard output, one per line, in order,
fields separated by a tab (a stable format for other tools):
)";

constexpr std::string_view kExitStatus = R"(
Exit status: 0 when the calculation completed (math boxes included), 1 when
it ended with the prompt or an error, or when the output could not be
written ("parcyl-calc: write error: No space left on device"), or when the
memory ran out ("parcyl-calc: out of memory"), 2 for a usage error.
)";

// A note of the output views, filled to lines of at most 76 characters.
void AppendFilled(std::string& out, std::string_view text) {
  constexpr std::size_t kWidth = 76;
  std::size_t line_length = 0;
  while (!text.empty()) {
    const std::size_t end = text.find(' ');
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line_length > 0 && line_length + 1 + word.size() > kWidth) {
      out += '\n';
      line_length = 0;
    } else if (line_length > 0) {
      out += ' ';
      ++line_length;
    }
    out += word;
    line_length += word.size();
  }
  out += '\n';
}

void AppendPadded(std::string& out, std::string_view text, std::size_t width) {
  out += text;
  if (text.size() < width) out.append(width - text.size(), ' ');
}

}  // namespace

std::string ResultLines() {
  std::string lines;
  const ResultDescription* previous = nullptr;
  for (const ResultDescription& d : kResultDescriptions) {
    lines += "  ";
    // A second figure of the same label continues its line's column.
    AppendPadded(lines, previous && previous->label == d.label ? "" : LabelName(d.label), 10);
    AppendPadded(lines, d.symbol, 5);
    lines += DescriptionPhrase(d);
    lines += '\n';
    previous = &d;
  }
  return lines;
}

std::string HelpText() {
  std::string text(kHead);
  text += ResultLines();
  text += kStreams;
  AppendFilled(text, kTerminalEscapeNote);
  text += kTraceIntro;
  for (std::string_view line : kTraceFormat) {
    text += "  ";
    text += line;
    text += '\n';
  }
  AppendFilled(text, kTraceErrorNote);
  AppendFilled(text, kTraceEscapeNote);
  text += kExitStatus;
  return text;
}

}  // namespace parcyl::cli
