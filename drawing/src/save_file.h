// Writes a file whole or not at all.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "parcyl/drawing/template_files.h"

namespace parcyl::drawing::detail {

// QSaveFile: a temporary file beside `path`, renamed over it once complete.
std::optional<WriteFailure> SaveBytes(const QString& path, const QByteArray& bytes);

}  // namespace parcyl::drawing::detail
