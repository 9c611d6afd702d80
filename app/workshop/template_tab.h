// The "Шаблон" tab: the rib template's pages in a preview, for the chosen
// paper, sheet thickness t (default 0) and rib depth b (default 30 mm);
// printing through a print preview on the printer's own paper, and the PDF,
// SVG and DXF files. A thickness the rib cannot take, or a template of more
// than 400 pages, is said in words and nothing is written.
#pragma once

#include <QByteArray>
#include <QString>
#include <QLocale>
#include <QWidget>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "parcyl/drawing/export_formats.h"
#include "parcyl/project/design_document.h"
#include "whole_file.h"

class QPrinter;
class QPushButton;

namespace Ui {
class TemplateTab;
}

namespace parcyl::workshop {

class PathChooser;

class TemplateTab : public QWidget {
 public:
  explicit TemplateTab(QWidget* parent = nullptr);
  ~TemplateTab() override;

  void SetPathChooser(PathChooser* chooser) { chooser_ = chooser; }
  // Shows the document's template and edits its rib settings.
  void SetDocument(project::DesignDocument& document);

 private:

  drawing::Paper ChosenPaper() const;
  void EditRib();
  void ShowTemplate();
  // The document's drawing, when it has one.
  const drawing::RibDrawing* Drawing() const;
  void PaintPreview(QPrinter* printer);
  void Print();
  // A "Сохранить PDF…" button and the like for each export format
  // (drawing/export_formats.h), so that a new format needs no change here.
  void AddSaveButtons();
  void Save(const drawing::ExportFormatEntry& format);
  // A file's bytes, or why there are none in the window's words; made on
  // a job thread.
  static std::variant<QByteArray, QString> FileBytes(const drawing::ExportFormatEntry& format,
                                                     const drawing::RibDrawing& rib, drawing::Paper paper,
                                                     const QLocale& locale);
  void SetStatus(const QString& text, bool is_error);

  std::unique_ptr<Ui::TemplateTab> ui_;
  PathChooser* chooser_ = nullptr;
  project::DesignDocument* document_ = nullptr;
  std::vector<QPushButton*> save_buttons_;
  project::BackgroundResult<SavedFile> saving_;
};

}  // namespace parcyl::workshop
