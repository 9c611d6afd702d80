/*
 * Builds a whole DXF file in memory. An anonymous memory file stands in for the named file that
 * dxflib needs. WriteTables fills the header, tables and blocks, the caller's callback writes the
 * entities, and the finished file is read back into a QByteArray. OnLayer gives entities
 * attributes that leave their colour and line type to their layer.
 */
#include "dxf_in_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace parcyl::drawing::detail {
namespace {

void WriteTables(DL_Dxf& dxf, DL_WriterA& dw, const std::vector<DxfLayer>& layers) {
  dxf.writeHeader(dw);
  // These two header variables go after writeHeader's own output and before the section closes, so
  // that readers take the model's units as millimetres.
  dw.dxfString(9, "$INSUNITS");
  dw.dxfInt(70, 4);  // millimetres
  dw.dxfString(9, "$MEASUREMENT");
  dw.dxfInt(70, 1);  // metric
  dw.sectionEnd();

  dw.sectionTables();
  dxf.writeVPort(dw);
  // Each table is opened with the count of its entries. The layer table counts the caller's layers
  // plus layer 0, which is always written.
  dw.tableLinetypes(3);
  dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
  dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
  dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
  dw.tableEnd();
  dw.tableLayers(static_cast<int>(layers.size()) + 1);
  dxf.writeLayer(dw, DL_LayerData("0", 0), DL_Attributes("", DL_Codes::black, 0, "CONTINUOUS", 1.0));
  for (const DxfLayer& layer : layers) {
    dxf.writeLayer(dw, DL_LayerData(layer.name, 0), DL_Attributes("", layer.colour, 0, "CONTINUOUS", 1.0));
  }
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
  // The model-space and paper-space blocks are written empty; the entities go into the entities
  // section instead.
  for (const char* block : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
    dxf.writeBlock(dw, DL_BlockData(block, 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, block);
  }
  dw.sectionEnd();
}

}  // namespace

DL_Attributes OnLayer(const std::string& layer) { return DL_Attributes(layer, DL_Codes::bylayer, 0, "BYLAYER", 1.0); }

std::variant<QByteArray, RenderFailure> DxfInMemory(const std::vector<DxfLayer>& layers,
                                                    const std::function<void(DL_Dxf&, DL_WriterA&)>& entities) {
  // Reads errno when it is called, so each call must come straight after the system call that
  // failed.
  const auto system_failure = [] { return RenderFailure{QString::fromLocal8Bit(std::strerror(errno))}; };
  // The destructor closes the descriptor on every return path, the early failures included;
  // MFD_CLOEXEC keeps it out of child processes.
  struct MemoryFile {
    int fd = ::memfd_create("drawing.dxf", MFD_CLOEXEC);
    ~MemoryFile() {
      if (fd >= 0) ::close(fd);
    }
  } const file;
  const int memory = file.fd;
  if (memory < 0) return system_failure();
  // dxflib opens by path; this /proc link reopens the same memory file, so whatever dxflib writes
  // lands in `memory`.
  const std::string name = "/proc/self/fd/" + std::to_string(memory);
  {
    DL_Dxf dxf;
    const std::unique_ptr<DL_WriterA> dw(dxf.out(name.c_str(), DL_VERSION_2000));
    if (!dw) return system_failure();
    WriteTables(dxf, *dw, layers);
    dw->sectionEntities();
    entities(dxf, *dw);
    dw->sectionEnd();
    dxf.writeObjects(*dw);
    dxf.writeObjectsEnd(*dw);
    dw->dxfEOF();
    dw->close();
  }
  // The end offset is the file's size. pread reads at explicit offsets, so the descriptor's
  // position does not matter.
  const off_t size = ::lseek(memory, 0, SEEK_END);
  if (size < 0) return system_failure();
  QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t got = ::pread(memory, bytes.data() + done, static_cast<std::size_t>(bytes.size() - done), done);
    // An interrupted read is retried, and nothing is counted for it.
    if (got < 0 && errno == EINTR) continue;
    if (got == 0) errno = EIO;  // the file is shorter than it was a moment ago
    if (got <= 0) return system_failure();
    done += got;
  }
  // dxflib's stream reports nothing: a file cut short lacks its closing EOF.
  if (!bytes.trimmed().endsWith("EOF")) return RenderFailure{QStringLiteral("the DXF writer stopped short")};
  return bytes;
}

}  // namespace parcyl::drawing::detail
