/*
 * Turns the main window's last calculation into the reflector the workshop builds, or into the
 * sentence saying why it cannot. That happens when there is no completed run, or when the geometry
 * check refuses the run's figures.
 */
#include "workshop_run.h"

#include "workshop_texts.h"

namespace parcyl::workshop {

std::variant<design::ReflectorInputs, QString> ReflectorOfRun(const std::optional<CalculationResult>& run,
                                                              const WorkshopFormat& format) {
  // A run that exists but did not complete counts as no run.
  if (!run || run->outcome != RunOutcome::kCompleted) {
    return QStringLiteral(
        "Расчет еще не выполнен. Введите в главном окне раскрыв, ширину рефлектора и рабочую частоту и "
        "нажмите «Выполнить расчет»: здесь появятся профиль, размеры полотна, шаблон ребра и оценки "
        "антенны.");
  }
  // The fields are D, W, f, F and H in that order, taken as the run stored them.
  const design::ReflectorInputs reflector{run->aperture, run->width, run->frequency, run->focal_length,
                                          run->depth};
  // Any problem CheckReflector finds is quoted inside the refusal, worded by GeometryProblemText
  // with this format.
  if (const auto problem = design::CheckReflector(reflector)) {
    return QStringLiteral(
               "Последний расчет нельзя использовать для изготовления. %1 Исправьте значения в главном "
               "окне и выполните расчет снова.")
        .arg(GeometryProblemText(*problem, format));
  }
  return reflector;
}

}  // namespace parcyl::workshop
