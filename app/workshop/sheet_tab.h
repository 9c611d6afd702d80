// The "Полотно и ребра" tab: the developed width of the bent sheet, the flat
// sheet's size and area against the aperture's, the rim angle and the focal
// line's height above the rims.
#pragma once

#include <QWidget>
#include <memory>

#include "parcyl/design/geometry.h"

namespace Ui {
class SheetTab;
}

namespace parcyl::workshop {

class SheetTab : public QWidget {
 public:
  explicit SheetTab(QWidget* parent = nullptr);
  ~SheetTab() override;

  // The run's reflector, already checked (workshop_run.h).
  void ShowReflector(const design::ReflectorInputs& reflector);

 private:
  std::unique_ptr<Ui::SheetTab> ui_;
};

}  // namespace parcyl::workshop
