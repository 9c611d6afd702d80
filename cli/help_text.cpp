/*
 * Assembles the whole --help text of parcyl-calc from fixed raw-string sections and from tables
 * kept elsewhere: the result descriptions, the output-view notes and trace format, each
 * subcommand's usage and options, and the JSON key tables. HelpText is the only entry point and
 * appends the sections in a fixed order. The helpers in the anonymous namespace fill notes to 76
 * columns or pad columns with blanks. Lines built from tables change with those tables, while the
 * raw-string sections must be edited by hand.
 */
#include "help_text.h"

#include <string_view>

#include "output_views.h"
#include "parcyl/calc/result_descriptions.h"
#include "subcommands/subcommands.h"

namespace parcyl::cli {
namespace {

// The first line repeats kUsage of command_line.h character for character, so a change to the
// arguments means changing both. The section ends on the line that introduces the results, because
// HelpText appends ResultLines directly after it.
constexpr std::string_view kHead = R"(usage: parcyl-calc [--mark C] [--trace] [--] D W f
       parcyl-calc SUBCOMMAND [options] ... (design, profile, pattern, fit,
                   template, project, feed: below)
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

// Starts with a line feed, which leaves a blank line after the last result line. HelpText follows
// this section directly with the filled terminal note.
constexpr std::string_view kStreams = R"(
Without --trace the labels go to standard output; math error boxes
("pow: OVERFLOW error"), the prompt for an empty value and the error
message go to standard error; standard output is flushed first, so that
2>&1 keeps the events in their order.
)";

// Introduces the trace format lines that HelpText then copies from kTraceFormat, each indented by
// two blanks.
constexpr std::string_view kTraceIntro = R"(
With --trace every event goes to standard output, one per line, in order,
fields separated by a tab (a stable format for other tools):
)";

// The statuses listed here must agree with what the program returns. The write-error status and
// message match kWriteErrorStatus and ReportWriteError in checked_output.cpp.
constexpr std::string_view kExitStatus = R"(
Exit status: 0 when the calculation completed (math boxes included), 1 when
it ended with the prompt or an error, or when the output could not be
written ("parcyl-calc: write error: No space left on device"), or when the
memory ran out ("parcyl-calc: out of memory"), 2 for a usage error.
)";

// Follows the exit status. After it come the generated usage and option lines of each subcommand
// under their own heading, and then the JSON key tables that this text calls "below".
constexpr std::string_view kSubcommandsText = R"(
Subcommands take D W f as the calculation does (the locale's mark or --mark)
and use the focal length F and depth H of its run, or with --focal-length MM
or --f-over-d X (design, profile, pattern, template; not both) the chosen F
and the depth H = D^2/16F of the same parabola. Options come before the
values; -- ends them. Option numbers are read like the values. A
subcommand's --help (or -h) prints its usage. Each option's default and
range are in the list of options below.

With --project FILE instead of D W f, design, profile, pattern and template
take D W f, the run's F and H, the focal choice, the feed, the profile
step and the rib template's thickness, rib depth and paper from a design
file (.parcyl, made by project; docs/parcyl-file.md); an option given on
the command line overrides the file's value. A file without a run is refused.
fit --project takes the file's measured points (unless FILE is given), its
frequency and its chosen F. A file that cannot be used is named with what
is wrong (status 1); D W f given with --project is a usage error.

  design     the reflector's figures and estimates, for people or --json:
             wavelength, F, F/D, H, rim angle 2 atan(D/4F), focal line above
             the rim F - H, developed sheet width s(D/2) - s(-D/2), sheet and
             aperture areas; with the feed of --feed (below): taper,
             spillover and phase efficiencies, the blockage loss of the
             feed's shadow and the struts, aperture efficiency, gain
             4 pi D W eta / lambda^2 in dBi (no ohmic or mismatch losses),
             -3 dB widths and first sidelobes of both planes, the largest
             level behind, the best F/D for the feed (0.2 to 1.0), the
             surface RMS deviation allowed for 0.25, 0.5, 1 and 3 dB normal
             to the surface and along the axis (Ruze weighted for a trough)
             and the largest mesh opening (lambda/10, a rule of thumb). The
             estimates (and pattern) need W of at least lambda/2. JSON keys
             below. With --solver full-wave (the reflector's figures and no
             estimates) or both, a full-wave section (below): the segments
             and unknowns,
             gain, aperture efficiency, the beam's direction, the -3 dB
             width and first sidelobe of the profile plane, the largest
             level behind the reflector (|angle| > 90 deg) and the power
             balance; with both also full wave less PO for the gain, width
             and sidelobe; with --convergence the change of the gain and of
             the pattern (within 30 dB of its peak) with twice the segments
             per wavelength.
  profile    CSV y_mm,depth_mm,below_rim_mm,arc_mm at every multiple of
             --step from the centre line and at both rims,
             from -D/2 to D/2: depth x = y^2/4F, H - x, and the distance
             along the surface s(y).
  pattern    CSV angle_deg,level_db from -90 to 90 degrees every --step,
             in dB against the peak: --plane profile (physical optics of
             the trough and its feed; cos-q's aperture field) or width (the
             uniform line along W); --full-circle: the profile plane from
             -180 to 180, the field behind included (physical optics for
             every feed). With --solver full-wave, angle_deg,level_db from
             -180 to 180 degrees, the profile plane only (the width plane
             is the same uniform line in either model); with both,
             angle_deg,po_db,full_wave_db from -180 to 180, po_db empty
             beyond +-90 degrees for cos-q without --full-circle: its
             aperture model has nothing behind the aperture plane.
  fit        reads measured depths from FILE or standard input: one point a
             line, position_mm and depth_mm, with ',' between cells and '.'
             as the decimal mark, or ';', tabs or blanks between cells and ','
             as the mark (a spreadsheet's export in any locale); the header
             position_mm,depth_mm is optional for two columns and needed for
             more; '#' lines are comments. At most 1000000 points and 64 MiB;
             values within +-1000000 mm. It fits d = c0 + c1 u + c2 u^2:
             focal length F = -1/(4 c2), vertex position and depth, RMS and
             largest deviation with its position, and with --frequency MHZ
             the Ruze loss, with a warning where the RMS half-path error
             exceeds lambda/10 and the rule no longer holds; with
             --project, the gain lost with the file's feed left where the
             design puts it (axial defocus, physical optics). --json keys
             below.
  template   writes the 1:1 rib template to --output FILE as pdf (tiled on
             --paper, with an overview page), svg (one sheet in mm) or dxf
             (layers CUT and MARKS, mm), the format from --format or the
             file's extension; --thickness of the sheet, --rib-depth behind
             the deepest point. The file is written whole or not at all: to a
             new file beside it, synced and renamed over it; a device, a
             FIFO or /dev/stdout is written through. --output - writes to
             standard output and needs --format.
  project    writes a design file (.parcyl, JSON; docs/parcyl-file.md) to
             --output FILE, or - for standard output: the run of D W f as
             design computes it, the focal choice, the feed and the
             settings of the options and the measured depths of --points
             FILE (read as fit reads them, - for standard input); whole or
             not at all, as template writes.
  feed       how to build the line feed along the focal line (E along it):
             --feed dipole-screen (the default: dipoles --screen-spacing in
             front of a strip --screen-width wide), corner (dipoles in a
             corner of --corner-angle and --corner-side) or line (bare
             dipoles); its phase centre from its full-wave pattern over the
             rim angle; the dipoles' length (resonant, for a conductor of
             lambda/100), count and spacing along W (below lambda: no
             grating lobe), and the heights above the vertex of the dipoles
             and the strip or corner that put the phase centre on the focal
             line; for people or --json. --nec FILE also writes the NEC-2
             deck of a section of 8 of the dipoles as built, over their
             strip or corner (the whole feed is too many segments), whole or
             not at all. With --project the design file's feed and its
             sizes, which the options override. --polarization across
             turns the dipoles across the focal line: the pattern and
             phase centre are those of the dipoles' E-plane, the heights
             the same, no gap between ends, no NEC deck; the slot has no
             construction here yet.

Feeds (--feed): dipole-screen (the default without
a design file: dipoles --screen-spacing s in front of a strip
--screen-width b wide, lambda/4 and lambda/2 by default), corner (in a
corner of --corner-angle with plates of --corner-side), line (bare dipoles,
uniform in the profile plane), measured (the CSV angle_deg,level_db
[,phase_deg] of --feed-file, read as fit reads its points) and cos-q (the
ideal cos^q psi of --edge-taper: no shadow, nothing behind it, rim angles
below 90 deg only, F/D above 0.25), and slot (a slot along the focal line
in a wall --slot-width b wide facing the reflector, lambda by default, E
always across). Each model's options go with it alone. --polarization is
the feed's (along by default, or the design file's): along, E along the
focal line; across, the dipoles lie across it in the profile plane;
crossed (line, dipole-screen, corner), a row each way sharing their
centre: design sets the two beams side by side and compares them (gain
difference, and the leakage of an unpolarised source into apparent
polarisation), feed, pattern and fit take the row along. project saves it.
Physical optics takes either (TEz across: the currents of the feed's H),
full wave the dipole-screen in either, and each row of a crossed one.
dipole-screen's and corner's patterns are the full-wave solution of the
feed alone; physical optics then radiates the reflector's currents with the
feed's own field and takes away the shadow of its conductors. Struts:
--struts at each of --strut-stations (2 by default), --strut-width wide,
from the rims or the vertex (--struts-from), block the share of the
aperture they cross, a, and cost (1 - a)^2. With cos-q the figures are the
aperture model's as before, but for the tolerances, now weighted for a
trough. Physical optics is within 0.5 dB of full wave from 20 lambda up,
about 1 dB at 10 lambda; below that prefer full wave.

--solver po, the default, is physical optics, the estimates above (no key
solver). The
full-wave model (--solver full-wave or both) solves the trough's profile
plane exactly in 2-D by the method of moments: an integral equation for
the currents on the metal (pulses on a mesh of --segments-per-wavelength),
TMz, that is E along the focal line; perfectly conducting, infinitely thin
metal, uniform and infinitely long along the focal line. Its feed
dipole-screen is a row of in-phase dipoles on the focal line, taken as one
line source, --screen-spacing s in front of a flat strip --screen-width b
wide across the axis (lambda/4 and lambda/2 by default). The solve holds
the feed's blockage and spill past the rims, the rims' diffraction, the
field behind the reflector and the coupling of feed and reflector; it
leaves out the dipoles' length and spacing along the row, their feed lines
and struts, and ohmic loss. The width plane is a uniform line of length W:
the gain is 4 pi D W eta / lambda^2 with the full wave's aperture efficiency
eta, and needs W of at least lambda/2. Full wave solves the dipole-screen
feed only: --solver full-wave needs it, and with both physical optics may
take cos-q beside it. Where the two differ, trust the full wave. Ranges: 8
to 100 segments per
wavelength (at 20, twice the segments moves the gain of a trough of 5
lambda by less than 0.001 dB and its pattern, within 30 dB of the peak, by
0.03 dB), s from lambda/20 to lambda, b from lambda/10 to D, the
strip clear of the reflector by lambda/100, D up to 500 lambda and every
point within 250 lambda of the vertex, at most 6000 segments (about
1.1 D/lambda times the segments per wavelength at F/D 0.36, and the
strip's). The trough and its feed are their own mirror image about the
axis, so are the currents: one unknown for each mirror pair of segments.
The command line takes what the solver takes and solves on every core.
Measured here on two cores, at 3000 MHz with W = 2D: D = 20 lambda (456
segments) 0.08 s, 100 lambda (2174) 0.7 s, 200 lambda (4322) 4 s, 275
lambda (5933, near the limit) 8 s and 160 MB. --convergence solves again
with twice the segments (at most 50 given), up to eight times as long,
and needs the doubled mesh within 6000 segments too. --polarization across
solves the other field, TEz, E
across the focal line: the dipoles lie across it, parallel to the strip,
and the currents flow along the profile (rooftops, zero at the free
edges); the same ranges and mesh, about 1.5 times the time of TMz.

Subcommands exit 0 when done, 1 when a value or the data cannot be used (the
message names it and its limit) or the file cannot be written, 2 for a
usage error; a full-wave option with --solver po, a feed's option with
another feed, a feed other than dipole-screen with --solver full-wave,
--plane width with the full-wave model and --polarization along with the
slot are usage errors.
)";
// A note of the output views, filled to lines of at most 76 characters.
void AppendFilled(std::string& out, std::string_view text) {
  constexpr std::size_t kWidth = 76;
  // The count starts at zero whatever out already holds, so the caller must leave out at the start
  // of a line for the 76-column limit to hold.
  std::size_t line_length = 0;
  while (!text.empty()) {
    // Only a blank separates words. The last word has no blank after it, so find returns npos,
    // substr takes the rest and remove_prefix empties the view. Two blanks in a row give an empty
    // word that still gets its separating blank, so a double blank survives unless a break falls
    // there. A line feed inside the text stays inside a word and does not reset the count.
    const std::size_t end = text.find(' ');
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // A word moves to a new line when it and its separating blank would pass column 76. At 70
    // characters, a 6-character word makes 77 and breaks, while a 5-character word makes 76 and
    // stays. A word longer than 76 still goes on a line of its own, unbroken.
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
  // The output always ends with a line feed, even for an empty text, so the next section starts on
  // a new line.
  out += '\n';
}

// Pads with blanks up to width but never cuts. A longer text is appended whole and shifts every
// column after it, which is why JsonKeyHelpLine adds its own blank.
void AppendPadded(std::string& out, std::string_view text, std::size_t width) {
  out += text;
  if (text.size() < width) out.append(width - text.size(), ' ');
}

}  // namespace

// Builds one option's entry: the name and any placeholder on a line indented by four, then the
// description and its default on lines of their own.
std::string OptionHelpLine(const OptionEntry& option) {
  std::string text = "    ";
  text += option.name;
  if (!option.placeholder.empty()) {
    text += ' ';
    text += option.placeholder;
  }
  text += '\n';
  std::string description(option.description);
  // An empty text from OptionDefaultText adds nothing. Otherwise, for a text of "20", the
  // description ends in " (default 20)".
  if (const std::string fallback = OptionDefaultText(option); !fallback.empty()) {
    description += " (default " + fallback + ")";
  }
  // Filled to lines of at most 76 characters, 8 in.
  constexpr std::size_t kWidth = 76, kIndent = 8;
  std::string_view words = description;
  std::size_t line_length = 0;
  while (!words.empty()) {
    const std::size_t end = words.find(' ');
    const std::string_view word = words.substr(0, end);
    words.remove_prefix(end == std::string_view::npos ? words.size() : end + 1);
    // Unlike in AppendFilled, the first word also takes this branch, because every line, the first
    // included, needs the eight-blank indent. The indent counts toward the 76, which leaves 68
    // characters for words.
    if (line_length == 0 || line_length + 1 + word.size() > kWidth) {
      if (line_length > 0) text += '\n';
      text.append(kIndent, ' ');
      line_length = kIndent;
    } else {
      text += ' ';
      ++line_length;
    }
    text += word;
    line_length += word.size();
  }
  // The name line already ends with a line feed, so an empty description with no default leaves a
  // blank line after the name.
  return text + '\n';
}

// A key's line is two blanks, the key path padded to 28, its unit and, when JsonKeyMissingText
// gives a text, that text after "; ". For a 30-character path nothing is padded, and the blank
// added below keeps it apart from the unit.
std::string JsonKeyHelpLine(const JsonKey& key) {
  std::string line = "  ";
  AppendPadded(line, key.key, 28);
  if (key.key.size() >= 28) line += ' ';  // a long path still stands apart from its unit
  // A key with no unit is listed as "number".
  line += key.unit.empty() ? std::string_view("number") : key.unit;
  if (const std::string missing = JsonKeyMissingText(key); !missing.empty()) {
    line += "; ";
    line += missing;
  }
  return line + '\n';
}

// Writes one line per entry of kResultDescriptions, in table order: two blanks, the label's name
// padded to 10, the symbol padded to 5, then the joined meaning, formula and unit. Only an entry
// whose label equals the one just before it gets a blank first column. Entries of one label must
// therefore stand next to each other in the table to share a column.
std::string ResultLines() {
  std::string lines;
  const ResultDescription* previous = nullptr;
  for (const ResultDescription& d : kResultDescriptions) {
    lines += "  ";
    // A second figure of the same label continues its line's column.
    AppendPadded(lines, previous && previous->label == d.label ? "" : LabelName(d.label), 10);
    // A symbol of five or more characters gets no separating blank before the phrase, since
    // AppendPadded adds nothing beyond the width.
    AppendPadded(lines, d.symbol, 5);
    lines += DescriptionPhrase(d);
    lines += '\n';
    previous = &d;
  }
  return lines;
}

// Order matters: head, result lines, stream notes, trace format and notes, exit status,
// subcommands text, each subcommand's usage and options, and last the JSON key tables.
std::string HelpText() {
  std::string text(kHead);
  text += ResultLines();
  text += kStreams;
  // The notes are filled at this point, so their wording can change without rewrapping by hand.
  AppendFilled(text, kTerminalEscapeNote);
  text += kTraceIntro;
  // Trace format lines are copied as they stand, only indented, so their own layout is kept.
  for (std::string_view line : kTraceFormat) {
    text += "  ";
    text += line;
    text += '\n';
  }
  AppendFilled(text, kTraceErrorNote);
  AppendFilled(text, kTraceEscapeNote);
  text += kExitStatus;
  text += kSubcommandsText;
  text += "\nUsage and options of each subcommand:\n";
  // Each subcommand adds its usage line, indented by two, followed by one OptionHelpLine per
  // option in the order of its options list.
  for (const Subcommand& subcommand : kSubcommands) {
    text += "  ";
    text += UsageLine(subcommand);
    text += '\n';
    for (const OptionEntry* option : subcommand.options) text += OptionHelpLine(*option);
  }
  // Each table gets one heading naming its subcommand, then one line per key in table order.
  for (const JsonKeyTable& table : kJsonKeyTables) {
    text += "\nJSON keys of ";
    text += table.subcommand;
    text += " --json (unit; when missing):\n";
    for (const JsonKey& key : table.keys) text += JsonKeyHelpLine(key);
  }
  return text;
}

}  // namespace parcyl::cli
