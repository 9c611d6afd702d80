/*
 * Gives Qt's accessibility layer a factory that reports PictureBox widgets as graphics, and
 * FormWindow widgets or plain top-level QWidgets as windows. InstallAccessibleRoles registers it
 * once per process through a function-local static, so repeated calls from constructors add no
 * second factory.
 */
#include "accessible_roles.h"

#include <QAccessibleWidget>
#include <QWidget>

#include "form_window.h"
#include "picture_box.h"

namespace parcyl {
namespace {

// Qt asks with each class name of the object's chain, most derived first.
QAccessibleInterface* RoleOf(const QString& class_name, QObject* object) {
  if (!object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (class_name == QLatin1String(PictureBox::staticMetaObject.className())) {
    return new QAccessibleWidget(widget, QAccessible::Graphic);
  }
  if (class_name == QLatin1String(FormWindow::staticMetaObject.className()) ||
      (class_name == QLatin1String("QWidget") && widget->isWindow())) {
    return new QAccessibleWidget(widget, QAccessible::Window);
  }
  // Null for any other name lets Qt go on to the next class name and its own interfaces.
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
  static const bool installed = [] {
    QAccessible::installFactory(&RoleOf);
    return true;
  }();
  (void)installed;
}

}  // namespace parcyl
