// The questions the workshop asks about its design: save the changes
// before they go, and take back a copy that a crash or "Выход" left. The
// program asks with message boxes; a test answers with its own.
#pragma once

#include <QString>

class QWidget;

namespace parcyl::workshop {

class DocumentQuestions {
 public:
  virtual ~DocumentQuestions() = default;

  enum class UnsavedAnswer { kSave, kDiscard, kCancel };
  // "Сохранить изменения в проекте «trough.parcyl»?"
  virtual UnsavedAnswer AskUnsaved(QWidget* parent, const QString& design_name) = 0;

  enum class RecoveredAnswer { kRestore, kDiscard, kLater };
  // "Найдена несохраненная копия проекта …: восстановить?"
  virtual RecoveredAnswer AskRecovered(QWidget* parent, const QString& description) = 0;

  // A file that could not be opened or saved, in words.
  virtual void ShowProblem(QWidget* parent, const QString& text) = 0;
};

class MessageBoxQuestions : public DocumentQuestions {
 public:
  UnsavedAnswer AskUnsaved(QWidget* parent, const QString& design_name) override;
  RecoveredAnswer AskRecovered(QWidget* parent, const QString& description) override;
  void ShowProblem(QWidget* parent, const QString& text) override;
};

}  // namespace parcyl::workshop
