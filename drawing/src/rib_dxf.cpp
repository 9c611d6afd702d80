// The DXF by dxflib. Its writer only writes to a named file, so it writes
// into a file in memory (memfd_create), named by /proc/self/fd: nothing is
// created on a disk, and the file ends with the process whatever ends it.
//
// dxflib formats its reals with sprintf, which follows LC_NUMERIC, and then
// turns any comma into a point itself (DL_WriterA::strReplace), so the
// numbers come out with a point under every locale.
#include <dxflib/dl_dxf.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <string>

#include "parcyl/drawing/template_files.h"

namespace parcyl::drawing {
namespace {

const std::string kCutLayer = "CUT";
const std::string kMarksLayer = "MARKS";

DL_Attributes OnLayer(const std::string& layer) { return DL_Attributes(layer, DL_Codes::bylayer, 0, "BYLAYER", 1.0); }

void WriteTables(DL_Dxf& dxf, DL_WriterA& dw) {
  dxf.writeHeader(dw);
  dw.dxfString(9, "$INSUNITS");
  dw.dxfInt(70, 4);  // millimetres
  dw.dxfString(9, "$MEASUREMENT");
  dw.dxfInt(70, 1);  // metric
  dw.sectionEnd();

  dw.sectionTables();
  dxf.writeVPort(dw);
  dw.tableLinetypes(3);
  dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
  dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
  dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
  dw.tableEnd();
  dw.tableLayers(3);
  dxf.writeLayer(dw, DL_LayerData("0", 0), DL_Attributes("", DL_Codes::black, 0, "CONTINUOUS", 1.0));
  dxf.writeLayer(dw, DL_LayerData(kCutLayer, 0), DL_Attributes("", DL_Codes::black, 0, "CONTINUOUS", 1.0));
  dxf.writeLayer(dw, DL_LayerData(kMarksLayer, 0), DL_Attributes("", DL_Codes::blue, 0, "CONTINUOUS", 1.0));
  dw.tableEnd();
  dw.tableStyle(1);
  dxf.writeStyle(dw, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
  dw.tableEnd();
  dxf.writeView(dw);
  dxf.writeUcs(dw);
  dw.tableAppid(1);
  dxf.writeAppid(dw, "ACAD");
  dw.tableEnd();
  dxf.writeDimStyle(dw, 2.5, 1.25, 0.625, 0.625, 2.5);
  dxf.writeBlockRecord(dw);
  dw.tableEnd();
  dw.sectionEnd();

  dw.sectionBlocks();
  for (const char* block : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
    dxf.writeBlock(dw, DL_BlockData(block, 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, block);
  }
  dw.sectionEnd();
}

void WriteEntities(DL_Dxf& dxf, DL_WriterA& dw, const RibDrawing& d) {
  dw.sectionEntities();
  dxf.writePolyline(dw, DL_PolylineData(static_cast<int>(d.cut.size()), 0, 0, 1), OnLayer(kCutLayer));
  for (const ModelPoint& p : d.cut) dxf.writeVertex(dw, DL_VertexData(p.x_mm, p.y_mm, 0.0, 0.0));
  dxf.writePolylineEnd(dw);

  const DL_Attributes marks = OnLayer(kMarksLayer);
  const auto line = [&](ModelPoint a, ModelPoint b) {
    dxf.writeLine(dw, DL_LineData(a.x_mm, a.y_mm, 0.0, b.x_mm, b.y_mm, 0.0), marks);
  };
  line(d.axis.from, d.axis.to);
  line(d.rim_line.from, d.rim_line.to);
  const double h = d.cross_half_mm;
  for (const ModelPoint& c : {d.vertex, d.focus}) {
    line({c.x_mm - h, c.y_mm}, {c.x_mm + h, c.y_mm});
    line({c.x_mm, c.y_mm - h}, {c.x_mm, c.y_mm + h});
  }
  char number[32];
  char* end =
      std::to_chars(number, number + sizeof number, d.inputs.reflector.focal_length_mm, std::chars_format::fixed, 2).ptr;
  const std::string label = "F = " + std::string(number, static_cast<std::size_t>(end - number)) + " mm";
  const ModelPoint at = d.focus_label;
  dxf.writeText(dw, DL_TextData(at.x_mm, at.y_mm, 0.0, at.x_mm, at.y_mm, 0.0, d.label_height_mm, 1.0, 0, 0, 0, label,
                                "Standard", 0.0),
                marks);
  dw.sectionEnd();
}

}  // namespace

std::variant<QByteArray, RenderFailure> RibDxf(const RibDrawing& drawing) {
  const auto system_failure = [] { return RenderFailure{QString::fromLocal8Bit(std::strerror(errno))}; };
  struct MemoryFile {
    int fd = ::memfd_create("rib.dxf", MFD_CLOEXEC);
    ~MemoryFile() {
      if (fd >= 0) ::close(fd);
    }
  } const file;
  const int memory = file.fd;
  if (memory < 0) return system_failure();
  const std::string name = "/proc/self/fd/" + std::to_string(memory);
  {
    DL_Dxf dxf;
    const std::unique_ptr<DL_WriterA> dw(dxf.out(name.c_str(), DL_VERSION_2000));
    if (!dw) return system_failure();
    WriteTables(dxf, *dw);
    WriteEntities(dxf, *dw, drawing);
    dxf.writeObjects(*dw);
    dxf.writeObjectsEnd(*dw);
    dw->dxfEOF();
    dw->close();
  }
  const off_t size = ::lseek(memory, 0, SEEK_END);
  if (size < 0) return system_failure();
  QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t got = ::pread(memory, bytes.data() + done, static_cast<std::size_t>(bytes.size() - done), done);
    if (got < 0 && errno == EINTR) continue;
    if (got == 0) errno = EIO;  // the file is shorter than it was a moment ago
    if (got <= 0) return system_failure();
    done += got;
  }
  // dxflib's stream reports nothing: a file cut short lacks its closing EOF.
  if (!bytes.trimmed().endsWith("EOF")) return RenderFailure{QStringLiteral("the DXF writer stopped short")};
  return bytes;
}

}  // namespace parcyl::drawing
