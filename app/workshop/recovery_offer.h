// At start, the designs that a crash or the main window's "Выход" left
// with unsaved changes (project/recovery_copy.h) are offered back, newest
// first: "Восстановить" opens one in the workshop window, with the file it
// came from and still unsaved; "Удалить копию" removes it; "Позже" keeps
// it for the next start. One design is restored at a time, as the window
// holds one; the others wait for the next start. The copy is read in the
// background; `next` follows once it is in the window, or at once when
// nothing is restored.
//
//   OfferRecoveredDesigns(&main_window, questions, [&]() -> WorkshopWindow& {
//     main_window.OpenWorkshop();
//     return *main_window.Workshop();
//   }, [] { /* then open the file of the command line */ });
#pragma once

#include <functional>

#include "document_questions.h"

class QWidget;

namespace parcyl::workshop {

class WorkshopWindow;

void OfferRecoveredDesigns(QWidget* parent, DocumentQuestions& questions,
                           const std::function<WorkshopWindow&()>& open_workshop, std::function<void()> next = {});

}  // namespace parcyl::workshop
