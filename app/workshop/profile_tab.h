// The "Профиль" tab: the profile table at a chosen step (default 10 mm),
// a plot of the curve with its focus, and the table's copy and CSV file.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "parcyl/project/design_document.h"
#include "whole_file.h"

namespace Ui {
class ProfileTab;
}

namespace parcyl::workshop {

class ProfileTableModel;
class PathChooser;

class ProfileTab : public QWidget {
 public:
  explicit ProfileTab(QWidget* parent = nullptr);
  ~ProfileTab() override;

  void SetPathChooser(PathChooser* chooser) { chooser_ = chooser; }
  // Shows the document's profile table and curve, and sets its step.
  void SetDocument(project::DesignDocument& document);

  // The table as it stands, for the copy and the tests.
  const ProfileTableModel& Model() const { return *model_; }

 private:
  void ShowRows();
  void PlotProfile();
  void CopyTable();
  void SaveCsv();
  void SetStatus(const QString& text, bool is_error);

  std::unique_ptr<Ui::ProfileTab> ui_;
  ProfileTableModel* model_;
  PathChooser* chooser_ = nullptr;
  project::DesignDocument* document_ = nullptr;
  project::BackgroundResult<SavedFile> saving_;
};

}  // namespace parcyl::workshop
