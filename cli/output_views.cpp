#include "output_views.h"

#include <cstddef>

namespace parcyl::cli {
namespace {

// The length of the valid UTF-8 sequence at the start of `text`, 0 if the
// first byte does not begin one (a stray continuation byte, an overlong
// form, a surrogate, a code point past U+10FFFF or a cut-off sequence).
std::size_t Utf8SequenceLength(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char low = 0x80;  // the bounds of the second byte
  unsigned char high = 0xBF;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

void AppendHexByte(std::string& out, unsigned char byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0x0F];
}

// C0 controls, DEL, and the C1 controls U+0080..U+009F (0xC2 0x80..0x9F),
// which some terminals act on as they do on ESC sequences.
bool IsControl(std::string_view sequence) {
  const auto lead = static_cast<unsigned char>(sequence[0]);
  if (sequence.size() == 1) return lead < 0x20 || lead == 0x7F;
  return sequence.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(sequence[1]) < 0xA0;
}

// `trace`: whether \\, \t, \n and \r get their names (the trace) or
// stay as they are (a terminal).
std::string Escape(std::string_view text, bool trace) {
  std::string escaped;
  escaped.reserve(text.size());
  while (!text.empty()) {
    const std::size_t length = Utf8SequenceLength(text);
    if (length == 0) {
      AppendHexByte(escaped, static_cast<unsigned char>(text[0]));
      text.remove_prefix(1);
      continue;
    }
    const std::string_view sequence = text.substr(0, length);
    text.remove_prefix(length);
    const char c = sequence[0];
    if (c == '\t' || c == '\n' || c == '\r' || c == '\\') {
      if (!trace) {
        escaped += c;
      } else if (c == '\\') {
        escaped += "\\\\";
      } else {
        escaped += '\\';
        escaped += c == '\t' ? 't' : c == '\n' ? 'n' : 'r';
      }
    } else if (IsControl(sequence)) {
      for (const char b : sequence) AppendHexByte(escaped, static_cast<unsigned char>(b));
    } else {
      escaped += sequence;
    }
  }
  return escaped;
}

void WriteTrace(CheckedStream& stream, std::string_view kind, std::string_view text) {
  std::string line(kind);
  line += '\t';
  line += EscapeTraceField(text);
  stream.WriteLine(line);
}

}  // namespace

std::string EscapeTraceField(std::string_view text) { return Escape(text, true); }

std::string EscapeForTerminal(std::string_view text) { return Escape(text, false); }

void WriteShownLine(CheckedStream& stream, std::string_view text) {
  if (stream.IsTerminal()) {
    stream.WriteLine(EscapeForTerminal(text));
  } else {
    stream.WriteLine(text);
  }
}

void PlainView::SetLabel(ResultLabel, std::string text) { WriteShownLine(out_, text); }
void PlainView::ShowPrompt(std::string_view text) { WriteError(text); }
void PlainView::ShowMathError(std::string_view text) { WriteError(text); }
void PlainView::ShowError(std::string_view text) { WriteError(text); }

void PlainView::WriteError(std::string_view text) {
  out_.Flush();
  WriteShownLine(err_, text);
}

void TraceView::SetLabel(ResultLabel label, std::string text) {
  std::string line = "label\t";
  line += LabelName(label);
  line += '\t';
  line += EscapeTraceField(text);
  out_.WriteLine(line);
}
void TraceView::ShowPrompt(std::string_view text) { WriteTrace(out_, "prompt", text); }
void TraceView::ShowMathError(std::string_view text) { WriteTrace(out_, "box", text); }
void TraceView::ShowError(std::string_view text) { WriteTrace(out_, "error", text); }

}  // namespace parcyl::cli
