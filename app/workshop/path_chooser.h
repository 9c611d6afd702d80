// Where the workshop window asks for the paths of the files it saves and
// opens. The program asks the user with a file dialog; a test gives paths
// of its own.
#pragma once

#include <QString>

class QWidget;

namespace parcyl::workshop {

class PathChooser {
 public:
  virtual ~PathChooser() = default;
  // The path to save to, or an empty text when the user cancelled.
  //   caption        "Сохранить шаблон в PDF"
  //   suggested_name "rib-1000mm.pdf"
  //   filter         "PDF (*.pdf)"
  virtual QString ChooseSavePath(QWidget* parent, const QString& caption, const QString& suggested_name,
                                 const QString& filter) = 0;
  // An existing file to read, or an empty text when the user cancelled.
  virtual QString ChooseOpenPath(QWidget* parent, const QString& caption, const QString& filter) = 0;
};

// The file dialogs; they open in the folder of the last file chosen, in
// this run of the program or an earlier one (workshop_settings.h).
class FileDialogPathChooser : public PathChooser {
 public:
  QString ChooseSavePath(QWidget* parent, const QString& caption, const QString& suggested_name,
                         const QString& filter) override;
  QString ChooseOpenPath(QWidget* parent, const QString& caption, const QString& filter) override;
};

}  // namespace parcyl::workshop
