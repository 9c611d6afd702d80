// A DXF (AutoCAD 2000 format, by dxflib) in millimetres ($INSUNITS 4),
// made whole in memory. dxflib's writer only writes to a named file, so it
// writes into a file in memory (memfd_create), named by /proc/self/fd:
// nothing is created on a disk, and the file ends with the process
// whatever ends it.
//
// dxflib formats its reals with sprintf, which follows LC_NUMERIC, and then
// turns any comma into a point itself (DL_WriterA::strReplace), so the
// numbers come out with a point under every locale.
#pragma once

#include <dxflib/dl_dxf.h>

#include <QByteArray>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "parcyl/drawing/template_files.h"

namespace parcyl::drawing::detail {

struct DxfLayer {
  std::string name;
  int colour;  // DL_Codes::color
};

// Attributes that put an entity on `layer` with the layer's colour and line type.
DL_Attributes OnLayer(const std::string& layer);

// The header, the tables with `layers` (besides layer 0), the blocks, the
// entities `entities` writes, the objects and the end: the file's bytes,
// or the system's reason.
std::variant<QByteArray, RenderFailure> DxfInMemory(const std::vector<DxfLayer>& layers,
                                                    const std::function<void(DL_Dxf&, DL_WriterA&)>& entities);

}  // namespace parcyl::drawing::detail
