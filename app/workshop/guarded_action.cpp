#include "guarded_action.h"

#include <new>

namespace parcyl::workshop {

void ShowActionFailure(QLabel* status, const std::exception* error) noexcept {
  // Showing the words may itself need memory; if even that fails, the
  // window stays as it was.
  try {
    const QString text =
        dynamic_cast<const std::bad_alloc*>(error) != nullptr
            ? QStringLiteral("Не хватило памяти: действие не выполнено.")
            : QStringLiteral("Действие не выполнено: %1.")
                  .arg(error != nullptr ? QString::fromLocal8Bit(error->what()) : QStringLiteral("ошибка"));
    status->setText(text);
    status->setStyleSheet(QStringLiteral("color: #b00000;"));
  } catch (...) {
  }
}

}  // namespace parcyl::workshop
