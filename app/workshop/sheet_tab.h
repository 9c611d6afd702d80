// The "Полотно и ребра" tab: the developed width of the bent sheet, the flat
// sheet's size and area against the aperture's, the rim angle and the focal
// line's height above the rims.
#pragma once

#include <QWidget>
#include <memory>

#include "parcyl/project/design_document.h"

namespace Ui {
class SheetTab;
}

namespace parcyl::workshop {

class SheetTab : public QWidget {
 public:
  explicit SheetTab(QWidget* parent = nullptr);
  ~SheetTab() override;

  // Shows the document's reflector, now and whenever it changes.
  void SetDocument(const project::DesignDocument& document);

 private:
  void ShowReflector();

  std::unique_ptr<Ui::SheetTab> ui_;
  const project::DesignDocument* document_ = nullptr;
};

}  // namespace parcyl::workshop
