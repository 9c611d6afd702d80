/*
 * Reads and writes the workshop's remembered values in a per-user native QSettings store named
 * parcyl/workshop, under the keys below. Each value is checked when read back. An unknown paper
 * name or an unusable thickness leaves the new design's own value in place, a folder that is gone
 * gives the home folder, and empty entries are dropped from the recent list.
 */
#include "workshop_settings.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "parcyl/design/input_ranges.h"

namespace parcyl::workshop {
namespace {

constexpr char kPaperKey[] = "template/paper";
constexpr char kThicknessKey[] = "template/thickness_mm";
constexpr char kFolderKey[] = "files/folder";
constexpr char kRecentKey[] = "files/recent";
constexpr char kGeometryKey[] = "window/geometry";

}  // namespace

WorkshopSettings::WorkshopSettings()
    : settings_(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("parcyl"),
                QStringLiteral("workshop")) {}

project::DesignInputs WorkshopSettings::SeedNewDesign(project::DesignInputs inputs) {
  const QByteArray paper = settings_.value(QLatin1String(kPaperKey)).toString().toUtf8();
  // PaperNamed gives nothing for an unknown or missing name, and the inputs' paper is then kept.
  inputs.rib.paper =
      drawing::PaperNamed(std::string_view(paper.constData(), static_cast<std::size_t>(paper.size())))
          .value_or(inputs.rib.paper);
  // A QSettings number is stored as text in the C form, never the locale's.
  bool ok = false;
  const double thickness = settings_.value(QLatin1String(kThicknessKey)).toDouble(&ok);
  // The thickness must have parsed, be finite and lie between 0 and kMaxApertureMm. For example, a
  // stored "1.5" is taken, while "-1" or "abc" leave the default.
  if (ok && std::isfinite(thickness) && thickness >= 0 && thickness <= design::kMaxApertureMm) {
    inputs.rib.thickness_mm = thickness;
  }
  return inputs;
}

void WorkshopSettings::RememberRib(const project::RibSettings& rib) {
  const std::string_view paper = drawing::NameOfPaper(rib.paper);
  settings_.setValue(QLatin1String(kPaperKey), QLatin1String(paper.data(), static_cast<qsizetype>(paper.size())));
  settings_.setValue(QLatin1String(kThicknessKey), rib.thickness_mm);
}

QString WorkshopSettings::Folder() {
  const QString folder = settings_.value(QLatin1String(kFolderKey)).toString();
  // A remembered folder that is no longer a directory falls back to the home folder.
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

void WorkshopSettings::RememberFolderOf(const QString& path) {
  if (!path.isEmpty()) settings_.setValue(QLatin1String(kFolderKey), QFileInfo(path).absolutePath());
}

QStringList WorkshopSettings::RecentFiles() {
  QStringList recent = settings_.value(QLatin1String(kRecentKey)).toStringList();
  // Empty strings are dropped first, then the list is cut to kRecentFiles, so a longer list edited
  // by hand is clipped on reading.
  recent.removeAll(QString());
  if (recent.size() > kRecentFiles) recent.resize(kRecentFiles);
  return recent;
}

void WorkshopSettings::AddRecentFile(const QString& path) {
  QStringList recent = RecentFiles();
  // Entries are stored as absolute paths, so one file reached by two paths keeps one entry.
  // removeAll before prepend moves a file already listed to the front: opening the third entry
  // makes it first and the list keeps its length.
  const QString absolute = QFileInfo(path).absoluteFilePath();
  recent.removeAll(absolute);
  recent.prepend(absolute);
  if (recent.size() > kRecentFiles) recent.resize(kRecentFiles);
  settings_.setValue(QLatin1String(kRecentKey), recent);
}

void WorkshopSettings::RemoveRecentFile(const QString& path) {
  QStringList recent = RecentFiles();
  // The path is compared as given, with no absolute form made, so it removes an entry only when it
  // matches the stored absolute path.
  recent.removeAll(path);
  settings_.setValue(QLatin1String(kRecentKey), recent);
}

QByteArray WorkshopSettings::WindowGeometry() { return settings_.value(QLatin1String(kGeometryKey)).toByteArray(); }

void WorkshopSettings::RememberWindowGeometry(const QByteArray& geometry) {
  settings_.setValue(QLatin1String(kGeometryKey), geometry);
}

}  // namespace parcyl::workshop
