/*
 * Writes the bytes through QSaveFile, so `path` ends up with all of them or stays as it was; each
 * step that fails returns the path with Qt's own reason.
 */
#include "save_file.h"

#include <QSaveFile>

namespace parcyl::drawing::detail {

std::optional<WriteFailure> SaveBytes(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return WriteFailure{path, file.errorString()};
  if (file.write(bytes) != bytes.size()) {
    // The reason is read before cancelWriting, which could replace the error string with one of
    // its own.
    const QString reason = file.errorString();
    file.cancelWriting();
    return WriteFailure{path, reason};
  }
  if (!file.commit()) return WriteFailure{path, file.errorString()};
  return std::nullopt;
}

}  // namespace parcyl::drawing::detail
