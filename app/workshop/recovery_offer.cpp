#include "recovery_offer.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include "parcyl/project/recovery_copy.h"
#include "workshop_texts.h"
#include "workshop_window.h"

namespace parcyl::workshop {
namespace {

QString Description(const project::RecoveredDesign& design) {
  const QString name = design.origin.isEmpty() ? QStringLiteral("Новый проект")
                                               : QDir::toNativeSeparators(design.origin);
  return QStringLiteral(
             "Найдена несохраненная копия проекта «%1» от %2: программа закрылась, не сохранив его "
             "изменений. Восстановить проект?")
      .arg(name, QLocale().toString(design.saved_at, QLocale::ShortFormat));
}

}  // namespace

void OfferRecoveredDesigns(QWidget* parent, DocumentQuestions& questions,
                           const std::function<WorkshopWindow&()>& open_workshop) {
  project::OrphanCopies orphans;
  for (std::size_t i = 0; i < orphans.Designs().size(); ++i) {
    const project::RecoveredDesign& design = orphans.Designs()[i];
    switch (questions.AskRecovered(parent, Description(design))) {
      case DocumentQuestions::RecoveredAnswer::kRestore: {
        const project::DesignFileRead read = orphans.Read(i);
        if (const auto* problem = std::get_if<project::DesignFileProblem>(&read)) {
          // Said, and kept: a copy that a newer program wrote opens there.
          questions.ShowProblem(parent, DesignFileProblemText(design.copy_path, *problem));
          continue;
        }
        WorkshopWindow& workshop = open_workshop();
        workshop.RestoreRecovered(std::get<project::DesignFile>(read), design.origin);
        orphans.Drop(i);  // the window's own copy holds it now
        return;
      }
      case DocumentQuestions::RecoveredAnswer::kDiscard:
        orphans.Drop(i);
        break;
      case DocumentQuestions::RecoveredAnswer::kLater:
        break;
    }
  }
}

}  // namespace parcyl::workshop
