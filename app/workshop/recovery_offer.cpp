/*
 * Asks about each orphaned recovery copy in turn, in the order OrphanCopies lists them. The first
 * kRestore hands the shared copies, that copy's index and `next` to the workshop window, and stops
 * asking. kDiscard drops the copy and kLater keeps it. If nothing is restored, `next` runs here
 * after the last question.
 */
#include "recovery_offer.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <memory>

#include "parcyl/project/recovery_copy.h"
#include "workshop_window.h"

namespace parcyl::workshop {
namespace {

QString Description(const project::RecoveredDesign& design) {
  // A design never saved to a file is named as a new project.
  const QString name = design.origin.isEmpty() ? QStringLiteral("Новый проект")
                                               : QDir::toNativeSeparators(design.origin);
  return QStringLiteral(
             "Найдена несохраненная копия проекта «%1» от %2: программа закрылась, не сохранив его "
             "изменений. Восстановить проект?")
      .arg(name, QLocale().toString(design.saved_at, QLocale::ShortFormat));
}

}  // namespace

void OfferRecoveredDesigns(QWidget* parent, DocumentQuestions& questions,
                           const std::function<WorkshopWindow&()>& open_workshop, std::function<void()> next) {
  // Shared so that the window can keep the copies alive while it reads the chosen one in the
  // background.
  auto orphans = std::make_shared<project::OrphanCopies>();
  for (std::size_t i = 0; i < orphans->Designs().size(); ++i) {
    switch (questions.AskRecovered(parent, Description(orphans->Designs()[i]))) {
      case DocumentQuestions::RecoveredAnswer::kRestore:
        // `next` moves into the window, which calls it once the design is in; returning here keeps
        // it from also running below.
        open_workshop().RestoreRecovered(orphans, i, std::move(next));
        return;
      case DocumentQuestions::RecoveredAnswer::kDiscard:
        orphans->Drop(i);
        break;
      case DocumentQuestions::RecoveredAnswer::kLater:
        break;
    }
  }
  if (next) next();
}

}  // namespace parcyl::workshop
