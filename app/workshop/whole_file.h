// Writes a file completely or not at all: the bytes go to a temporary file
// beside it, which replaces the file only once everything is written
// (QSaveFile). The profile CSV is saved this way; the template files are
// written by the drawing library, which does the same.
//
//   if (auto failure = WriteWholeFile("/tmp/profile.csv", bytes)) … failure->reason
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "parcyl/drawing/template_files.h"

namespace parcyl::workshop {

std::optional<drawing::WriteFailure> WriteWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace parcyl::workshop
