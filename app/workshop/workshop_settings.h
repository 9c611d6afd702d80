// What the workshop remembers between runs of the program, in QSettings
// (~/.config/parcyl/workshop.conf): the paper and the sheet's thickness
// that new designs start with, the folder of the file dialogs, the recent
// design files and the window's geometry. An opened design's own values
// win over the remembered ones; a remembered value that is no longer
// usable (an unknown paper, a negative thickness) is ignored.
//
//   WorkshopSettings settings;
//   settings.RememberRib({1.5, 30, drawing::Paper::A3});
//   settings.SeedNewDesign(DefaultDesignInputs({}))   // t = 1.5 mm, A3
#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>

#include "parcyl/project/design_inputs.h"

namespace parcyl::workshop {

class WorkshopSettings {
 public:
  static constexpr int kRecentFiles = 8;

  WorkshopSettings();

  // A new design's inputs with the remembered paper and thickness.
  project::DesignInputs SeedNewDesign(project::DesignInputs inputs);
  void RememberRib(const project::RibSettings& rib);

  QString Folder();  // the home folder until a file was chosen
  void RememberFolderOf(const QString& path);

  // Newest first, at most kRecentFiles.
  QStringList RecentFiles();
  void AddRecentFile(const QString& path);
  void RemoveRecentFile(const QString& path);

  QByteArray WindowGeometry();
  void RememberWindowGeometry(const QByteArray& geometry);

 private:
  QSettings settings_;
};

}  // namespace parcyl::workshop
