/*
 * Writes whole files for the workshop window and words the outcome. SaveWholeFile passes the path
 * in the system's file-name encoding to the files library's writer and turns its error into text.
 * SavedFileText gives the status line for a finished save.
 */
#include "whole_file.h"

#include <QFile>

#include "parcyl/files/whole_file.h"
#include "workshop_texts.h"

namespace parcyl::workshop {

std::optional<QString> SaveWholeFile(const QString& path, const QByteArray& bytes) {
  const QByteArray name = QFile::encodeName(path);
  const auto error = files::WriteWholeFile(std::string(name.constData(), static_cast<std::size_t>(name.size())),
                                           {bytes.constData(), static_cast<std::size_t>(bytes.size())});
  if (error) return WriteErrorText(*error, path);
  return std::nullopt;
}

QString SavedFileText(const SavedFile& saved) {
  // A failure's text replaces the "Сохранено" line.
  return saved.failure.value_or(QStringLiteral("Сохранено: %1").arg(saved.path));
}

}  // namespace parcyl::workshop
