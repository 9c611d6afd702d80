#include "whole_file.h"

#include <QSaveFile>

namespace parcyl::workshop {

std::optional<drawing::WriteFailure> WriteWholeFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return drawing::WriteFailure{path, file.errorString()};
  if (file.write(bytes) != bytes.size()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    return drawing::WriteFailure{path, reason};
  }
  if (!file.commit()) return drawing::WriteFailure{path, file.errorString()};
  return std::nullopt;
}

}  // namespace parcyl::workshop
