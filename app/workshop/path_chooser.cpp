/*
 * Shows the platform file dialogs, starting in the folder WorkshopSettings holds, then passes the
 * chosen path back to the settings, even when it is empty because the user cancelled.
 */
#include "path_chooser.h"

#include <QDir>
#include <QFileDialog>

#include "workshop_settings.h"

namespace parcyl::workshop {

QString FileDialogPathChooser::ChooseSavePath(QWidget* parent, const QString& caption,
                                              const QString& suggested_name, const QString& filter) {
  WorkshopSettings settings;
  // The suggested name is joined to the remembered folder, so the save dialog opens there with the
  // name already filled in.
  const QString path =
      QFileDialog::getSaveFileName(parent, caption, QDir(settings.Folder()).filePath(suggested_name), filter);
  settings.RememberFolderOf(path);
  return path;
}

QString FileDialogPathChooser::ChooseOpenPath(QWidget* parent, const QString& caption, const QString& filter) {
  WorkshopSettings settings;
  const QString path = QFileDialog::getOpenFileName(parent, caption, settings.Folder(), filter);
  settings.RememberFolderOf(path);
  return path;
}

}  // namespace parcyl::workshop
