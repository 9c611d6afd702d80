// The one writer (parcyl/files/whole_file.h) for the workshop window: the
// name as the file dialog gave it, in the system's encoding of file names,
// and a failure in the window's words. Every file the window saves goes
// through it.
//
//   if (auto failure = SaveWholeFile("/tmp/profile.csv", bytes)) status->setText(*failure);
//     // "Не удалось записать «/tmp/profile.csv»: No space left on device."
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace parcyl::workshop {

std::optional<QString> SaveWholeFile(const QString& path, const QByteArray& bytes);

// A save done on a job thread (the tabs' saves): where, and why not.
struct SavedFile {
  QString path;
  std::optional<QString> failure;
};
// "Сохранено: PATH", or the failure.
QString SavedFileText(const SavedFile& saved);

}  // namespace parcyl::workshop
