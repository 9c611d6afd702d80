// The one table of the rib template's file formats: each format's name, its
// file name's extension, a line that says what it is, whether it is tiled
// on a paper, and the function that makes its bytes (template_files.h).
// parcyl-calc's `template --format` and the window's template tab both
// read it, so a new format is one row here and its writer.
//
//   const ExportFormatEntry* svg = FindExportFormat("svg");
//   svg->extension                                    // "svg"
//   svg->make(rib, Paper::A4, QLocale::system())      // the SVG's bytes
//   FindExportFormat("png")                            // none
#pragma once

#include <QByteArray>
#include <QLocale>
#include <array>
#include <string_view>
#include <variant>

#include "parcyl/drawing/rib_drawing.h"
#include "parcyl/drawing/template_files.h"
#include "parcyl/drawing/template_pages.h"

namespace parcyl::drawing {

// A format's bytes, or why there are none. TooManyPages only from a tiled
// format; `paper` is read only by one.
using ExportBytes = std::variant<QByteArray, TooManyPages, RenderFailure>;
using MakeExportBytes = ExportBytes (*)(const RibDrawing& drawing, Paper paper, const QLocale& locale);

struct ExportFormatEntry {
  std::string_view name;         // lower case: "pdf"
  std::string_view extension;    // without the dot, lower case: "pdf"
  std::string_view description;  // English, one line
  bool tiled_on_paper;           // printed on pages of a paper
  MakeExportBytes make;
};

extern const std::array<ExportFormatEntry, 3> kExportFormats;

// The entry named `name` (lower case), or none.
const ExportFormatEntry* FindExportFormat(std::string_view name);

}  // namespace parcyl::drawing
