#include "help_text.h"

#include <string_view>

#include "output_views.h"
#include "parcyl/calc/result_descriptions.h"

namespace parcyl::cli {
namespace {

constexpr std::string_view kHead = R"(usage: parcyl-calc [--mark C] [--trace] [--] D W f

Computes a parabolic-cylinder antenna exactly as the parcyl window does.

  D   aperture of the reflector, rim to rim, in mm
  W   width of the reflector sheet, in mm
  f   operating frequency, in MHz

Numbers are written with the decimal mark of your locale (or --mark), no
digit-group separators, and E for exponents: 1000, 1000,5, 1e3.

Options (only before the values):
  --mark C   use the character C as decimal mark instead of the locale's
  --trace    print every event on standard output (format below)
  --help     print this text
  --         end of options; needed before a value that begins with '-'

Results, one label per line in the order the window writes them; every
computed figure is rounded down to a whole number:
)";

constexpr std::string_view kStreams = R"(
Without --trace the labels go to standard output; math error boxes
("pow: OVERFLOW error"), the prompt for an empty value and the error
message go to standard error.

With --trace every event goes to standard output, one per line, in order,
fields separated by a tab (a stable format for other tools):
)";

constexpr std::string_view kExitStatus = R"(
Exit status: 0 when the calculation completed (math boxes included), 1 when
it ended with the prompt or an error, 2 for a usage error.
)";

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
  for (std::string_view line : kTraceFormat) {
    text += "  ";
    text += line;
    text += '\n';
  }
  text += kTraceErrorNote;
  text += '\n';
  text += kTraceEscapeNote;
  text += '\n';
  text += kExitStatus;
  return text;
}

}  // namespace parcyl::cli
