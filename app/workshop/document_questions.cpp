/*
 * Asks the workshop's questions in Qt message boxes titled "Изготовление антенны": whether to save
 * unsaved changes to a design, what to do with a recovered copy, and a plain warning for a
 * problem. Each box runs modally and maps the clicked button to an answer.
 */
#include "document_questions.h"

#include <QMessageBox>
#include <QPushButton>

namespace parcyl::workshop {

DocumentQuestions::UnsavedAnswer MessageBoxQuestions::AskUnsaved(QWidget* parent, const QString& design_name) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Изготовление антенны"),
                  QStringLiteral("Сохранить изменения в проекте «%1»?").arg(design_name),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
  box.setInformativeText(QStringLiteral("Если не сохранить, изменения будут потеряны."));
  box.button(QMessageBox::Save)->setText(QStringLiteral("Сохранить"));
  box.button(QMessageBox::Discard)->setText(QStringLiteral("Не сохранять"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
  box.setDefaultButton(QMessageBox::Save);
  // Any result other than Save or Discard, Cancel and Escape included, answers kCancel.
  switch (box.exec()) {
    case QMessageBox::Save:
      return UnsavedAnswer::kSave;
    case QMessageBox::Discard:
      return UnsavedAnswer::kDiscard;
    default:
      return UnsavedAnswer::kCancel;
  }
}

DocumentQuestions::RecoveredAnswer MessageBoxQuestions::AskRecovered(QWidget* parent, const QString& description) {
  // The buttons are custom, so the answer is read from clickedButton(), not from the value exec()
  // returns.
  QMessageBox box(QMessageBox::Question, QStringLiteral("Изготовление антенны"), description, QMessageBox::NoButton,
                  parent);
  QPushButton* restore = box.addButton(QStringLiteral("Восстановить"), QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(QStringLiteral("Удалить копию"), QMessageBox::DestructiveRole);
  box.addButton(QStringLiteral("Позже"), QMessageBox::RejectRole);
  // Restoring is the default, so Enter restores.
  box.setDefaultButton(restore);
  box.exec();
  if (box.clickedButton() == restore) return RecoveredAnswer::kRestore;
  if (box.clickedButton() == discard) return RecoveredAnswer::kDiscard;
  // Escape picks the reject-role "Позже" button, and closing the box without a known button also
  // lands here, so both answer kLater.
  return RecoveredAnswer::kLater;
}

void MessageBoxQuestions::ShowProblem(QWidget* parent, const QString& text) {
  QMessageBox::warning(parent, QStringLiteral("Изготовление антенны"), text);
}

}  // namespace parcyl::workshop
