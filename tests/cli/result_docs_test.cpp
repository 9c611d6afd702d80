// The manual page and the window's help page say what the results mean in
// the words of the one table of result descriptions, and the manual page
// gives the trace format that parcyl-calc prints.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "cli/manual_page.h"
#include "output_views.h"
#include "parcyl/calc/result_descriptions.h"

namespace parcyl {
namespace {

using testing::Roff;
std::string ReadFile(const std::string& path) { return testing::ReadTextFile(path); }

// Line breaks and runs of blanks count as one space, as roff fills them.
std::string Filled(const std::string& text) {
  std::string filled;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n';
    if (blank && (filled.empty() || filled.back() == ' ')) continue;
    filled += blank ? ' ' : c;
  }
  return filled;
}


TEST(ResultDocs, ManualPageListsEveryResultFromTheTable) {
  const std::string page = ReadFile(PARCYL_SOURCE_DIR "/packaging/parcyl-calc.1");
  for (const ResultDescription& d : kResultDescriptions) {
    std::string entry = ".TP\n.B " + std::string(LabelName(d.label)) + "\n";
    if (!d.symbol.empty()) entry += std::string(d.symbol) + ": ";
    entry += Roff(DescriptionPhrase(d)) + "\n";
    EXPECT_NE(page.find(entry), std::string::npos) << entry;
  }
}

TEST(ResultDocs, ManualPageGivesTheTraceFormat) {
  const std::string page = ReadFile(PARCYL_SOURCE_DIR "/packaging/parcyl-calc.1");
  std::string block = ".nf\n";
  for (std::string_view line : cli::kTraceFormat) block += std::string(line) + "\n";
  block += ".fi\n";
  EXPECT_NE(page.find(block), std::string::npos) << block;
  for (std::string_view note : {cli::kTraceErrorNote, cli::kTraceEscapeNote, cli::kTerminalEscapeNote}) {
    EXPECT_NE(Filled(page).find(Roff(note)), std::string::npos) << note;
  }
}

TEST(ResultDocs, HelpPageTableHasEveryFigureFromTheTable) {
  const std::string page = ReadFile(PARCYL_SOURCE_DIR "/app/help/parcyl1.hlp/1.html");
  int rows = 0;
  for (const ResultDescription& d : kResultDescriptions) {
    if (d.russian_name.empty()) continue;
    const std::string row = "<tr><td>" + std::string(d.russian_name) + "</td><td>" + std::string(d.russian_formula) +
                            "</td><td>" + std::string(d.russian_unit) + "</td></tr>";
    EXPECT_NE(page.find(row), std::string::npos) << row;
    ++rows;
  }
  EXPECT_EQ(rows, 7);
}

}  // namespace
}  // namespace parcyl
