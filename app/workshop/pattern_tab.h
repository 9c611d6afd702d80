// The "Диаграмма" tab: the radiation patterns across the profile and along
// the width, in dB from −40 to 0 over −90° to 90°, with each plane's −3 dB
// width and first sidelobe, from the document's estimates. Its spin box is
// the document's edge taper (default 10 dB), which the "Характеристики"
// tab follows too.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "parcyl/project/design_document.h"

class QLineSeries;

namespace Ui {
class PatternTab;
}

namespace parcyl::workshop {

class PatternTab : public QWidget {
 public:
  explicit PatternTab(QWidget* parent = nullptr);
  ~PatternTab() override;

  void SetDocument(project::DesignDocument& document);

 private:
  void ShowEstimates();

  std::unique_ptr<Ui::PatternTab> ui_;
  QLineSeries* profile_plane_;
  QLineSeries* width_plane_;
  project::DesignDocument* document_ = nullptr;
};

}  // namespace parcyl::workshop
