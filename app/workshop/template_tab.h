// The "Шаблон" tab: the rib template's pages in a preview, for the chosen
// paper, sheet thickness t (default 0) and rib depth b (default 30 mm);
// printing through a print preview on the printer's own paper, and the PDF,
// SVG and DXF files. A thickness the rib cannot take, or a template of more
// than 400 pages, is said in words and nothing is written.
#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <variant>

#include "parcyl/design/geometry.h"
#include "parcyl/drawing/rib_drawing.h"
#include "parcyl/drawing/template_pages.h"

class QPrinter;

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
  // The run's reflector, already checked (workshop_run.h).
  void ShowReflector(const design::ReflectorInputs& reflector);

 private:
  enum class FileKind { kPdf, kSvg, kDxf };

  drawing::Paper ChosenPaper() const;
  void Rebuild();
  void PaintPreview(QPrinter* printer);
  void Print();
  void Save(FileKind kind);
  // The chosen file's bytes, or why there are none in the window's words.
  std::variant<QByteArray, QString> FileBytes(FileKind kind) const;
  void SetStatus(const QString& text, bool is_error);

  std::unique_ptr<Ui::TemplateTab> ui_;
  PathChooser* chooser_ = nullptr;
  std::optional<design::ReflectorInputs> reflector_;
  std::optional<drawing::RibDrawing> drawing_;
};

}  // namespace parcyl::workshop
