// The table of export formats: each row's writer makes that format's
// bytes, and its names are unique lower-case words that find their row.
#include "parcyl/drawing/export_formats.h"

#include <set>
#include <string>

#include "drawing_fixture.h"

namespace parcyl::drawing::test {
namespace {

class ExportFormats : public DrawingTest {};

// A text each format's files hold and the others' do not.
std::string Signature(std::string_view name) {
  if (name == "pdf") return "%PDF-";
  if (name == "svg") return "<svg";
  if (name == "dxf") return "\nENTITIES";
  return "(a format without a known signature)";
}

TEST_F(ExportFormats, EachRowMakesItsFormatAndFindsItself) {
  const RibDrawing rib = Rib(1000);
  std::set<std::string_view> names, extensions;
  for (const ExportFormatEntry& entry : kExportFormats) {
    SCOPED_TRACE(std::string(entry.name));
    EXPECT_TRUE(names.insert(entry.name).second);
    EXPECT_TRUE(extensions.insert(entry.extension).second);
    for (const char c : entry.extension) EXPECT_FALSE(c >= 'A' && c <= 'Z');
    EXPECT_FALSE(entry.description.empty());
    EXPECT_EQ(FindExportFormat(entry.name), &entry);
    const ExportBytes bytes = entry.make(rib, Paper::A4, QLocale::c());
    ASSERT_TRUE(std::holds_alternative<QByteArray>(bytes));
    const QByteArray& file = std::get<QByteArray>(bytes);
    EXPECT_TRUE(file.contains(QByteArray::fromStdString(Signature(entry.name)))) << file.left(40).toStdString();
  }
  EXPECT_EQ(FindExportFormat("png"), nullptr);
  EXPECT_EQ(FindExportFormat("PDF"), nullptr);
}

// Only the tiled format reads the paper: a rib too large for A4's page
// limit is refused as pages by it, and drawn whole by the others.
TEST_F(ExportFormats, OnlyTheTiledFormatCountsPages) {
  const RibDrawing rib = Rib(100000, 0, 30);
  for (const ExportFormatEntry& entry : kExportFormats) {
    SCOPED_TRACE(std::string(entry.name));
    const ExportBytes bytes = entry.make(rib, Paper::A4, QLocale::c());
    EXPECT_EQ(std::holds_alternative<TooManyPages>(bytes), entry.tiled_on_paper);
  }
}

}  // namespace
}  // namespace parcyl::drawing::test
