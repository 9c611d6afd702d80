/*
 * Turns the problems that the workshop's calculations, files and drawings report into Russian
 * sentences for the window. Each function switches over one kind of problem and fills its sentence
 * from the problem's fields, with numbers written through a WorkshopFormat so they follow the
 * user's locale. ProblemText sends a project::Problem variant to the matching function through
 * std::visit. The helpers in the anonymous namespaces supply the names, units and separator
 * readings that several sentences share. Each switch ends in an empty string, reached only by a
 * value outside its enumeration.
 */
#include "workshop_texts.h"

#include <QDir>

#include "parcyl/design/estimates.h"
#include "parcyl/design/input_ranges.h"
#include "feed_texts.h"

namespace parcyl::workshop {
namespace {

using design::GeometryInput;
using design::ProblemKind;

// The unit follows both the value and the limit in the sentences that quote them.
struct InputWords {
  QString name;  // as a builder reads it beside its value: "Раскрыв D"
  QString unit;
};

// Every enumerator returns; the empty words after the switch are reached only by a value outside
// GeometryInput.
InputWords WordsFor(GeometryInput input) {
  switch (input) {
    case GeometryInput::Aperture:
      return {QStringLiteral("Раскрыв D"), QStringLiteral("мм")};
    case GeometryInput::Width:
      return {QStringLiteral("Ширина рефлектора W"), QStringLiteral("мм")};
    case GeometryInput::Frequency:
      return {QStringLiteral("Частота f"), QStringLiteral("МГц")};
    case GeometryInput::FocalLength:
      return {QStringLiteral("Фокусное расстояние F"), QStringLiteral("мм")};
    case GeometryInput::Depth:
      return {QStringLiteral("Глубина рефлектора H"), QStringLiteral("мм")};
    case GeometryInput::Step:
      return {QStringLiteral("Шаг таблицы"), QStringLiteral("мм")};
    case GeometryInput::Thickness:
      return {QStringLiteral("Толщина листа t"), QStringLiteral("мм")};
    case GeometryInput::RibDepth:
      return {QStringLiteral("Глубина ребра b"), QStringLiteral("мм")};
  }
  return {};
}

// Only names, no units: the estimate sentences name an input without quoting its value.
QString EstimateInputName(design::ReflectorInput input) {
  switch (input) {
    case design::ReflectorInput::kAperture:
      return QStringLiteral("Раскрыв D");
    case design::ReflectorInput::kWidth:
      return QStringLiteral("Ширина рефлектора W");
    case design::ReflectorInput::kFrequency:
      return QStringLiteral("Частота f");
    case design::ReflectorInput::kFocalLength:
      return QStringLiteral("Фокусное расстояние F");
    case design::ReflectorInput::kEdgeTaper:
      return QStringLiteral("Спад облучения к краю");
  }
  return {};
}

}  // namespace

// value and limit are formatted before the switch, including for kinds whose sentence uses
// neither.
QString GeometryProblemText(const design::GeometryProblem& problem, const WorkshopFormat& format) {
  const InputWords words = WordsFor(problem.input);
  const QString value = format.Value(problem.value);
  const QString limit = format.Value(problem.limit);
  switch (problem.kind) {
    case ProblemKind::NotFinite:
      // The value itself is not quoted for a non-finite input.
      return QStringLiteral("%1 — не конечное число.").arg(words.name);
    case ProblemKind::NotPositive:
      return QStringLiteral("%1 = %2 %3: нужно число больше нуля.").arg(words.name, value, words.unit);
    case ProblemKind::Negative:
      return QStringLiteral("%1 = %2 %3: не может быть меньше нуля.").arg(words.name, value, words.unit);
    case ProblemKind::TooSmall:
      // The unit marker %3 appears twice, and the multi-argument arg fills both. For example, an
      // aperture of 5 with a limit of 10 gives "Раскрыв D = 5 мм меньше наименьшего, 10 мм."
      return QStringLiteral("%1 = %2 %3 меньше наименьшего, %4 %3.")
          .arg(words.name, value, words.unit, limit);
    case ProblemKind::TooLarge:
      // For the thickness the limit is the 2F value the problem carries, so the sentence names it
      // as the curvature radius at the vertex rather than as a largest allowed value.
      if (problem.input == GeometryInput::Thickness) {
        return QStringLiteral(
                   "Толщина листа t = %1 мм не меньше радиуса кривизны профиля у вершины, 2F = %2 мм: "
                   "ребро с такой кромкой не построить.")
            .arg(value, limit);
      }
      return QStringLiteral("%1 = %2 %3 больше наибольшего, %4 %3.")
          .arg(words.name, value, words.unit, limit);
    case ProblemKind::TooManyRows:
      // Here value is a row count and limit the most rows allowed, so no input's name or unit is
      // used.
      return QStringLiteral("С таким шагом в таблице было бы %1 строк, а можно не больше %2: увеличьте шаг.")
          .arg(format.Value(problem.value), format.Value(problem.limit));
  }
  return {};
}

QString EstimateProblemText(const design::EstimateProblem& problem, const WorkshopFormat& format) {
  switch (problem.kind) {
    case design::EstimateProblemKind::kInputNotPositive:
      return QStringLiteral("%1: нужно конечное число больше нуля.")
          .arg(problem.input ? EstimateInputName(*problem.input) : QStringLiteral("Исходное значение"));
    case design::EstimateProblemKind::kRimBehindFeed:
      return QStringLiteral(
                 "Угол раскрыва %1 не меньше 90°: края отражателя лежат сбоку от облучателя или за "
                 "ним, и оценки не имеют смысла. Модель облучателя (cos^q ψ) берет углы раскрыва меньше "
                 "90°, то есть F/D больше %2.")
          .arg(format.Degrees(problem.rim_angle_deg.value_or(0)), format.Fixed(design::kFeedModelLeastFocalRatio, 2));
    case design::EstimateProblemKind::kTaperWithinSpaceTaper:
      return QStringLiteral(
                 "Спад облучения к краю должен быть больше %1: столько дает одно расхождение "
                 "цилиндрической волны, без облучателя.")
          .arg(format.Decibels(problem.space_taper_db.value_or(0)));
    case design::EstimateProblemKind::kTooManyWavelengths:
      return QStringLiteral("%1 больше %2 длин волн: диаграммы и оценки для такой антенны не считаются.")
          .arg(problem.input ? EstimateInputName(*problem.input) : QStringLiteral("Размер антенны"),
               format.Value(design::kLargestSizeInWavelengths));
    case design::EstimateProblemKind::kOutOfRange:
      // kOutOfRange carries the edge taper's limit in dB; for every other input the limit is read
      // as the half-wavelength width in mm.
      if (problem.input == design::ReflectorInput::kEdgeTaper) {
        return QStringLiteral(
                   "Спад облучения к краю больше %1: такого облучателя не бывает, и оценки для него не "
                   "считаются.")
            .arg(format.Decibels(problem.limit.value_or(0)));
      }
      return QStringLiteral(
                 "Ширина рефлектора W меньше половины длины волны, %1: модель излучения вдоль ширины для "
                 "нее не годится, и оценки не считаются.")
          .arg(format.Millimetres(problem.limit.value_or(0)));
    case design::EstimateProblemKind::kNotComputable:
      return QStringLiteral(
          "Для этих D, W, f, F и спада облучения оценки не вычисляются: получаются не конечные числа.");
    case design::EstimateProblemKind::kStopped:
      return QStringLiteral("Расчет оценок прерван.");
  }
  return {};
}

QString FitErrorText(const design::FitError& error) {
  switch (error.kind) {
    case design::FitErrorKind::kTooFewPoints:
      return QStringLiteral("Нужно не меньше 4 точек.");
    case design::FitErrorKind::kAllAtOnePosition:
      return QStringLiteral("Все точки стоят в одном положении: нужны замеры в разных местах по линейке.");
    case design::FitErrorKind::kTwoPositionsOnly:
      return QStringLiteral("Точки стоят только в двух разных положениях: для параболы нужно не меньше трех.");
    case design::FitErrorKind::kPositionsTooClose:
      return QStringLiteral(
          "Положения точек слишком близки друг к другу по сравнению с их размахом: параболу по ним не "
          "определить. Сделайте замеры по всей ширине рефлектора.");
    case design::FitErrorKind::kNotConcave:
      return QStringLiteral(
          "Кривая по замерам не вогнута: глубина должна быть наибольшей посередине, а у "
          "краев меньше. Проверьте, что глубина отложена от линейки вниз.");
    case design::FitErrorKind::kNonFiniteValue:
      // error.row is quoted as the fit reports it.
      return QStringLiteral("Строка %1: значение не конечное.").arg(error.row);
    case design::FitErrorKind::kOutOfRange:
      return QStringLiteral("Строка %1: значение больше километра по модулю.").arg(error.row);
    case design::FitErrorKind::kNotComputable:
      return QStringLiteral(
          "Фокусное расстояние по этим точкам не вычисляется: положения различаются слишком мало.");
  }
  return {};
}

namespace {

// Only the comma separator goes with a decimal point; the other three separators go with a decimal
// comma.
QString ReadingText(design::CellSeparator separator) {
  switch (separator) {
    case design::CellSeparator::kComma:
      return QStringLiteral("запятая между значениями и точка в дробях");
    case design::CellSeparator::kSemicolon:
      return QStringLiteral("точка с запятой между значениями и запятая в дробях");
    case design::CellSeparator::kTab:
      return QStringLiteral("табуляция между значениями и запятая в дробях");
    case design::CellSeparator::kBlanks:
      return QStringLiteral("пробелы между значениями и запятая в дробях");
  }
  return {};
}

// The values are joined with " и ". For example, {1.5, 2} under Russian settings gives "1,5 и 2".
QString ValuesText(const std::vector<double>& values, const WorkshopFormat& format) {
  QStringList texts;
  for (const double value : values) texts << format.Value(value);
  return texts.join(QStringLiteral(" и "));
}

}  // namespace

QString MeasuredDataText(const design::MeasuredDataError& error, RowsAre rows, const WorkshopFormat& format) {
  using Kind = design::MeasuredDataErrorKind;
  const QString where = rows == RowsAre::kTableRows   ? QStringLiteral("Строка %1").arg(error.line)
                        : rows == RowsAre::kFileLines ? QStringLiteral("Строка %1 файла").arg(error.line)
                                                      : QStringLiteral("Строка %1 вставленного текста").arg(error.line);
  // cell and column are UTF-8 byte views, converted by their size.
  const QString cell = QString::fromUtf8(error.cell.data(), static_cast<qsizetype>(error.cell.size()));
  const QString column = QString::fromUtf8(error.column.data(), static_cast<qsizetype>(error.column.size()));
  switch (error.kind) {
    case Kind::kNoData:
      // Only pasted lines get a sentence of their own; file lines and table rows share the other.
      return rows == RowsAre::kPastedLines ? QStringLiteral("Во вставленном тексте нет замеров.")
                                           : QStringLiteral("В файле нет замеров.");
    case Kind::kTooLarge:
      return QStringLiteral("Текст больше %1 МиБ: столько замеров не читается.")
          .arg(design::kMaxMeasuredBytes >> 20);
    case Kind::kTooManyRows:
      // The point limit goes through Value, so it prints in full digits.
      return QStringLiteral("%1: замеров больше %2, столько не читается.")
          .arg(where, format.Value(static_cast<double>(design::kMaxMeasuredPoints)));
    case Kind::kControlCharacter:
      return QStringLiteral("%1: управляющий символ %2 — это не текст, а двоичные данные.").arg(where, cell);
    case Kind::kWrongCellCount:
      // found and expected are whole counts, each filled by its own arg in order.
      return QStringLiteral("%1: значений %2, а нужно %3 (%4).")
          .arg(where)
          .arg(error.found)
          .arg(error.expected)
          .arg(ReadingText(error.separator));
    case Kind::kHeaderNeeded:
      return QStringLiteral(
                 "%1: столбцов %2 и нет заголовка. Если столбцов больше двух, первая строка должна их "
                 "назвать: position_mm и depth_mm.")
          .arg(where)
          .arg(error.found);
    case Kind::kMissingColumn:
      return QStringLiteral("%1: в заголовке нет столбца %2.").arg(where, column);
    case Kind::kEmptyCell:
      return QStringLiteral("%1: пустое значение в столбце %2.").arg(where, column);
    case Kind::kNotANumber:
      return QStringLiteral("%1: «%2» в столбце %3 — не число (%4).")
          .arg(where, cell, column, ReadingText(error.separator));
    case Kind::kNotFinite:
      return QStringLiteral("%1: «%2» в столбце %3 — не конечное число.").arg(where, cell, column);
    case Kind::kOverflow:
      return QStringLiteral("%1: «%2» в столбце %3 слишком велико: больше любого числа двойной точности.")
          .arg(where, cell, column);
    case Kind::kUnderflow:
      return QStringLiteral(
                 "%1: «%2» в столбце %3 слишком мало: не ноль, но меньше наименьшего числа двойной "
                 "точности.")
          .arg(where, cell, column);
    case Kind::kOutOfRange:
      return QStringLiteral("%1: «%2» в столбце %3 больше километра по модулю.").arg(where, cell, column);
    case Kind::kAmbiguous:
      // An ambiguous cell is quoted with both readings, each with its values and the separator
      // that gives them.
      return QStringLiteral(
                 "%1, «%2», читается двояко: %3, если %4, или %5, если %6. Запишите замеры так, чтобы "
                 "разделитель не путался с дробной частью.")
          .arg(where, cell, ValuesText(error.values, format), ReadingText(error.separator),
               ValuesText(error.other_values, format), ReadingText(error.other_separator));
  }
  return {};
}

QString ReadFailureText(const QString& path, const files::ReadFailure& failure) {
  // Size is checked first; a file that is too large gets that sentence whatever its reason field
  // says.
  if (failure.too_large) {
    return QStringLiteral("Файл «%1» больше %2 МиБ: столько замеров не читается.")
        .arg(QDir::toNativeSeparators(path))
        .arg(design::kMaxMeasuredBytes >> 20);
  }
  return QStringLiteral("Не удалось прочитать «%1»: %2.")
      .arg(QDir::toNativeSeparators(path), QString::fromStdString(failure.reason));
}

QString NoMemoryToSaveText(const QString& path) {
  // The path is quoted as given, without native separators.
  return QStringLiteral("Не хватило памяти, чтобы сохранить «%1».").arg(path);
}

QString DesignFileProblemText(const QString& path, const project::DesignFileProblem& problem) {
  using Kind = project::DesignFileProblem::Kind;
  const QString name = QDir::toNativeSeparators(path);
  switch (problem.kind) {
    case Kind::kCannotRead:
      return QStringLiteral("Не удалось прочитать «%1»: %2.").arg(name, QString::fromStdString(problem.detail));
    case Kind::kTooLarge:
      // kMaxDesignFileBytes is shown in whole mebibytes, rounded down by the shift.
      return QStringLiteral("Файл «%1» больше %2 МиБ: это не проект.")
          .arg(name)
          .arg(project::kMaxDesignFileBytes >> 20);
    case Kind::kNotJson:
      // offset is the byte position the problem reports, followed by the parser's detail.
      return QStringLiteral("Файл «%1» поврежден или обрезан (байт %2: %3). Проект не открыт.")
          .arg(name)
          .arg(problem.offset)
          .arg(QString::fromStdString(problem.detail));
    case Kind::kNotADesign:
      return QStringLiteral("Файл «%1» — не проект антенны (.parcyl).").arg(name);
    case Kind::kNoVersion:
      return QStringLiteral("В файле «%1» нет номера версии формата. Проект не открыт.").arg(name);
    case Kind::kNewerVersion:
      // Quotes both the file's format number and the newest format this program reads.
      return QStringLiteral(
                 "Проект «%1» записан более новой версией программы (формат %2), а эта читает форматы "
                 "до %3. Обновите программу, чтобы открыть его.")
          .arg(name)
          .arg(problem.version)
          .arg(project::kDesignFileVersion);
    case Kind::kBadValue:
      // key names the value that failed, as the file problem reports it.
      return QStringLiteral("В проекте «%1» значение %2 неверно или вне допустимых пределов. Проект не открыт.")
          .arg(name, QString::fromStdString(problem.key));
  }
  return {};
}

QString TooManyPagesText(const drawing::TooManyPages& pages) {
  // For example, pages 512 with limit 400 give "Шаблон занял бы 512 страниц, а печатается не
  // больше 400…".
  return QStringLiteral(
             "Шаблон занял бы %1 страниц, а печатается не больше %2: выберите бумагу побольше "
             "или сохраните шаблон в SVG или DXF.")
      .arg(pages.pages)
      .arg(pages.limit);
}

// The window solves its own trough with its own feed, so most of the
// solver's refusals name what the builder set: D, F, f; the rest are the
// solver's own limits, said as such.
QString FullWaveProblemText(const design::FullWaveProblem& problem, const WorkshopFormat& format) {
  using Kind = design::FullWaveProblemKind;
  // Several kinds share one sentence by falling through to the same return.
  switch (problem.kind) {
    case Kind::kStopped:
      return QStringLiteral("Расчет полной волны прерван.");
    case Kind::kTooManyUnknowns:
      // The unknowns and their limit go through Value, so counts below 10⁹ print in full.
      return QStringLiteral("Полной волне понадобилось бы %1 неизвестных, а решается не больше %2.")
          .arg(format.Value(problem.value), format.Value(problem.limit));
    case Kind::kSourceOnConductor:
    case Kind::kFeedCrossesReflector:
      return QStringLiteral(
          "Облучатель (диполи и их экран) задевает отражатель: для такого глубокого профиля полная волна "
          "не считается.");
    case Kind::kNoLapack:
      return QStringLiteral(
          "Для полной волны нужна библиотека LAPACKE на OpenBLAS (пакеты liblapacke и libopenblas0), "
          "а она не открылась. Физическая оптика считается и без нее.");
    case Kind::kSingularMatrix:
    case Kind::kNotComputable:
      return QStringLiteral("Для этих D, W, f и F полная волна не вычисляется: система уравнений вырождена.");
    case Kind::kNotFinite:
    case Kind::kOutOfRange:
    case Kind::kNoSource:
    case Kind::kMixedSources:
    case Kind::kDegenerateConductor:
      return QStringLiteral("Для этих D, W, f и F полная волна не считается: размеры вне ее пределов.");
    case Kind::kSourceOfOtherPolarization:
      return QStringLiteral("Этот облучатель не возбуждает выбранную поляризацию полной волны.");
  }
  return {};
}

QString ProblemText(const project::Problem& problem, const WorkshopFormat& format) {
  // Words holds the format by reference for the length of one visit. std::visit does not compile
  // unless it has an operator() for each alternative of project::Problem.
  struct Words {
    const WorkshopFormat& format;
    QString operator()(const design::GeometryProblem& p) const { return GeometryProblemText(p, format); }
    QString operator()(const design::EstimateProblem& p) const { return EstimateProblemText(p, format); }
    QString operator()(const design::FitError& p) const { return FitErrorText(p); }
    QString operator()(const project::OutOfMemory&) const {
      return QStringLiteral("Не хватило памяти для этого расчета.");
    }
    QString operator()(const project::NoPoints&) const {
      return QStringLiteral("Введите замеры: не меньше 4 точек.");
    }
    QString operator()(const design::FullWaveProblem& p) const { return FullWaveProblemText(p, format); }
    QString operator()(const design::FeedProblem& p) const { return FeedProblemText(p, format); }
    QString operator()(const design::TroughPoProblem& p) const { return TroughPoProblemText(p, format); }
    QString operator()(const design::FeedBuildProblem& p) const { return FeedBuildProblemText(p, format); }
    QString operator()(const project::BeyondFullWave& p) const {
      return QStringLiteral(
                 "D = %1 λ: полная волна считается в окне до %2 λ (дальше — parcyl-calc design --solver "
                 "full-wave). Здесь только физическая оптика: с облучателем по умолчанию она завышает "
                 "усиление примерно на 0,7 дБ и занижает боковые лепестки (при 50–100 λ).")
          .arg(format.Fixed(p.size_in_wavelengths, 0), format.Fixed(p.limit_in_wavelengths, 0));
    }
    QString operator()(const project::FullWaveStopped&) const {
      return QStringLiteral("Расчет полной волны остановлен.");
    }
  };
  return std::visit(Words{format}, problem);
}

QString RenderFailureText(const drawing::RenderFailure& failure) {
  return QStringLiteral("Не удалось построить файл: %1.").arg(failure.reason);
}

QString WriteErrorText(const files::WriteError& error, const QString& path) {
  // The reason is decoded from the local 8-bit encoding.
  const QString reason = QString::fromLocal8Bit(error.reason);
  // When replaced is set, the sentence reports the file as written but the folder's write to disk
  // as unconfirmed, rather than as a failed write.
  if (error.replaced) {
    return QStringLiteral("Файл «%1» записан, но запись его папки на диск не подтверждена: %2.")
        .arg(QDir::toNativeSeparators(path), reason);
  }
  // Paths are shown with the platform's native separators.
  return QStringLiteral("Не удалось записать «%1»: %2.").arg(QDir::toNativeSeparators(path), reason);
}

}  // namespace parcyl::workshop
