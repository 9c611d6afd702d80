#include "path_chooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace parcyl::workshop {

QString FileDialogPathChooser::Folder() const { return folder_.isEmpty() ? QDir::homePath() : folder_; }

void FileDialogPathChooser::Remember(const QString& path) {
  if (!path.isEmpty()) folder_ = QFileInfo(path).absolutePath();
}

QString FileDialogPathChooser::ChooseSavePath(QWidget* parent, const QString& caption,
                                              const QString& suggested_name, const QString& filter) {
  const QString path =
      QFileDialog::getSaveFileName(parent, caption, QDir(Folder()).filePath(suggested_name), filter);
  Remember(path);
  return path;
}

QString FileDialogPathChooser::ChooseOpenPath(QWidget* parent, const QString& caption,
                                              const QString& filter) {
  const QString path = QFileDialog::getOpenFileName(parent, caption, Folder(), filter);
  Remember(path);
  return path;
}

}  // namespace parcyl::workshop
