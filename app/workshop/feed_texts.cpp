/*
 * Turns the design layer's problem records (feed, trough physical optics, feed build, NEC deck,
 * measured-pattern file) and the feed model values into Russian sentences for the interface. Each
 * public function switches on the problem's kind, picks a label and unit for the offending input,
 * and formats the value and limit through the WorkshopFormat it is given. Out-of-range cases share
 * Beyond, which chooses between "больше наибольшего" and "меньше наименьшего", and Amount, which
 * attaches the unit. A build or NEC problem that wraps a feed problem hands it to FeedProblemText.
 * A file error puts its line number in front of the wrapped sentence.
 */
#include "feed_texts.h"

#include "parcyl/design/input_ranges.h"
#include "workshop_texts.h"

namespace parcyl::workshop {
namespace {

// A label with its unit. An empty unit marks a count or a dimensionless number, and Amount then
// prints the bare value.
struct Words {
  QString name;  // as the tab labels it: "Расстояние от диполей до полосы s"
  QString unit;
};

// Gives each feed input the label and unit the tab shows. kNone, and any value the switch does not
// list, fall through to a generic "feed size" label with no unit.
Words WordsFor(design::FeedInput input) {
  using design::FeedInput;
  switch (input) {
    case FeedInput::kFrequency:
      return {QStringLiteral("Частота f"), QStringLiteral("МГц")};
    case FeedInput::kExponent:
      return {QStringLiteral("Показатель облучателя q"), {}};
    case FeedInput::kScreenSpacing:
      return {QStringLiteral("Расстояние от диполей до полосы s"), QStringLiteral("мм")};
    case FeedInput::kScreenWidth:
      return {QStringLiteral("Ширина полосы b"), QStringLiteral("мм")};
    case FeedInput::kCornerAngle:
      return {QStringLiteral("Угол между пластинами α"), QStringLiteral("°")};
    case FeedInput::kCornerSide:
      return {QStringLiteral("Сторона пластины L"), QStringLiteral("мм")};
    case FeedInput::kCornerSpacing:
      return {QStringLiteral("Расстояние от диполей до вершины угла s"), QStringLiteral("мм")};
    case FeedInput::kRows:
      return {QStringLiteral("Число строк измеренной диаграммы"), {}};
    case FeedInput::kAngle:
      return {QStringLiteral("Угол"), QStringLiteral("°")};
    case FeedInput::kLevel:
      return {QStringLiteral("Уровень"), QStringLiteral("дБ")};
    case FeedInput::kPhase:
      return {QStringLiteral("Фаза"), QStringLiteral("°")};
    case FeedInput::kPhaseReference:
      return {QStringLiteral("Точка отсчета фазы"), QStringLiteral("мм")};
    case FeedInput::kSlotWidth:
      return {QStringLiteral("Ширина стенки со щелью b"), QStringLiteral("мм")};
    case FeedInput::kSector:
      return {QStringLiteral("Сектор фазового центра"), QStringLiteral("°")};
    case FeedInput::kNone:
      break;
  }
  return {QStringLiteral("Размер облучателя"), {}};
}

// Degrees are written against the number ("30°"), while other units get a space ("12 мм"). An
// empty unit, as for q or a row count, leaves the bare number.
QString Amount(double value, const QString& unit, const WorkshopFormat& format) {
  if (unit.isEmpty()) return format.Value(value);
  return unit == QStringLiteral("°") ? format.Value(value) + unit : format.Value(value) + QStringLiteral(" ") + unit;
}

// The wording depends only on value against limit: value 5 with limit 3 reads "больше наибольшего
// 3". Any value not above the limit, including one equal to it, reads "меньше наименьшего". The
// closing full stop is part of the template, so callers do not add one.
QString Beyond(const Words& words, double value, double limit, const WorkshopFormat& format) {
  return QStringLiteral("%1 = %2 %3, %4.")
      .arg(words.name, Amount(value, words.unit, format),
           value > limit ? QStringLiteral("больше наибольшего") : QStringLiteral("меньше наименьшего"),
           Amount(limit, words.unit, format));
}

}  // namespace

// Title for each model in the selector. A value outside the switch gives an empty string.
QString FeedModelTitle(project::FeedModel model) {
  switch (model) {
    case project::FeedModel::kCosQ:
      return QStringLiteral("cos^q (по спаду к краю)");
    case project::FeedModel::kLine:
      return QStringLiteral("линейка диполей");
    case project::FeedModel::kDipoleScreen:
      return QStringLiteral("диполи перед полосой");
    case project::FeedModel::kCorner:
      return QStringLiteral("уголковый");
    case project::FeedModel::kMeasured:
      return QStringLiteral("измеренная диаграмма");
    case project::FeedModel::kSlot:
      return QStringLiteral("щель в стенке");
  }
  return {};
}

// Angle, level and phase problems belong to one row of the pattern. Their index is zero-based and
// is shown one-based, so index 0 reads "в строке 1 диаграммы".
QString FeedProblemText(const design::FeedProblem& problem, const WorkshopFormat& format) {
  using design::FeedProblemKind;
  const Words words = WordsFor(problem.input);
  const bool row = problem.input == design::FeedInput::kAngle || problem.input == design::FeedInput::kLevel ||
                   problem.input == design::FeedInput::kPhase;
  const QString where = row ? QStringLiteral(" в строке %1 диаграммы").arg(problem.index + 1) : QString();
  switch (problem.kind) {
    case FeedProblemKind::kNotFinite:
      return QStringLiteral("%1%2 — не конечное число.").arg(words.name, where);
    case FeedProblemKind::kOutOfRange:
      // The row phrase is joined onto the name, so the out-of-range sentence also says which row
      // it means.
      return Beyond({words.name + where, words.unit}, problem.value, problem.limit, format);
    // Here problem.value holds the number of rows that were read, formatted like any value. The
    // minimum is the design constant, not problem.limit.
    case FeedProblemKind::kTooFewRows:
      return QStringLiteral("В измеренной диаграмме %1 строк, а нужно не меньше %2.")
          .arg(format.Value(problem.value))
          .arg(design::kMinMeasuredFeedRows);
    case FeedProblemKind::kAnglesNotIncreasing:
      return QStringLiteral("Угол в строке %1 диаграммы не больше угла предыдущей строки: углы должны возрастать.")
          .arg(problem.index + 1);
    case FeedProblemKind::kNoPowerInSector:
      return QStringLiteral(
          "Облучатель не излучает в сторону отражателя (или освещает только одну его половину).");
    case FeedProblemKind::kSolveFailed:
      return QStringLiteral("Расчет диаграммы облучателя полной волной не удался.");
  }
  return QStringLiteral("Облучатель не годится.");
}

// The physical-optics inputs are not in WordsFor and get their labels here. Axial and lateral
// displacement, feed shadow and kNone share one generic label.
QString TroughPoProblemText(const design::TroughPoProblem& problem, const WorkshopFormat& format) {
  using design::TroughPoInput;
  using design::TroughPoProblemKind;
  Words words;
  switch (problem.input) {
    case TroughPoInput::kAperture:
      words = {QStringLiteral("Раскрыв D"), QStringLiteral("мм")};
      break;
    case TroughPoInput::kWidth:
      words = {QStringLiteral("Ширина рефлектора W"), QStringLiteral("мм")};
      break;
    case TroughPoInput::kFocalLength:
      words = {QStringLiteral("Фокусное расстояние F"), QStringLiteral("мм")};
      break;
    case TroughPoInput::kStrutsPerStation:
      words = {QStringLiteral("Число стоек в сечении"), {}};
      break;
    case TroughPoInput::kStrutStations:
      words = {QStringLiteral("Число сечений со стойками"), {}};
      break;
    case TroughPoInput::kStrutWidth:
      words = {QStringLiteral("Ширина стойки"), QStringLiteral("мм")};
      break;
    case TroughPoInput::kAxialDisplacement:
    case TroughPoInput::kLateralDisplacement:
    case TroughPoInput::kFeedShadow:
    case TroughPoInput::kNone:
      words = {QStringLiteral("Размер для физической оптики"), {}};
      break;
  }
  switch (problem.kind) {
    case TroughPoProblemKind::kNotFinite:
      return QStringLiteral("%1 — не конечное число.").arg(words.name);
    case TroughPoProblemKind::kOutOfRange:
      // Without this branch, a width at or below its limit would go to Beyond and read "меньше
      // наименьшего", which would not describe the problem.
      if (problem.input == TroughPoInput::kStrutWidth && problem.value <= problem.limit) {
        // Within each strut's own bound: all of them together block too much.
        return QStringLiteral("Стойки закрывают больше половины раскрыва: меньше стоек или уже стойки.");
      }
      return Beyond(words, problem.value, problem.limit, format);
    // problem.value is the rim angle, printed in degrees. The suggested F/D comes from the design
    // constant, shown with two decimals.
    case TroughPoProblemKind::kRimBehindFeed:
      return QStringLiteral(
                 "Угол раскрыва %1 не меньше 90°: облучатель cos^q ψ туда не излучает. Нужно F/D больше %2 "
                 "или другой облучатель.")
          .arg(format.Degrees(problem.value), format.Fixed(design::kFeedModelLeastFocalRatio, 2));
    case TroughPoProblemKind::kFeedNearReflector:
      return QStringLiteral(
                 "Облучатель подходит к отражателю на %1, ближе %2 (λ/2): физическая оптика здесь не "
                 "годится. Нужно F/D больше или облучатель меньше.")
          .arg(format.Millimetres(problem.value), format.Millimetres(problem.limit));
    case TroughPoProblemKind::kNotComputable:
      return QStringLiteral("Для этих размеров физическая оптика дает не конечные числа.");
  }
  return {};
}

// The reflector and feed kinds use the wrapped problem's own text when the pointer is set, and a
// generic sentence when it is empty.
QString FeedBuildProblemText(const design::FeedBuildProblem& problem, const WorkshopFormat& format) {
  using design::FeedBuildInput;
  using design::FeedBuildProblemKind;
  switch (problem.kind) {
    case FeedBuildProblemKind::kReflector:
      return problem.reflector ? GeometryProblemText(*problem.reflector, format)
                               : QStringLiteral("Отражатель не годится.");
    case FeedBuildProblemKind::kFeed:
      return problem.feed ? FeedProblemText(*problem.feed, format) : QStringLiteral("Облучатель не годится.");
    case FeedBuildProblemKind::kNoConstruction:
      return QStringLiteral("cos^q и измеренная диаграмма — только диаграммы: строить нечего.");
    case FeedBuildProblemKind::kNotFinite:
      return QStringLiteral("Размер облучателя — не конечное число.");
    case FeedBuildProblemKind::kOutOfRange: {
      // The screen width is limited by the aperture D, which problem.limit carries, rather than by
      // a range. It therefore gets its own sentence instead of Beyond's wording.
      if (problem.input == FeedBuildInput::kScreenWidth) {
        return QStringLiteral("Ширина полосы b = %1 больше раскрыва D = %2.")
            .arg(format.Millimetres(problem.value), format.Millimetres(problem.limit));
      }
      // All other build inputs are lengths in millimetres. An input not named here falls back to a
      // generic "feed size" label.
      const QString name = problem.input == FeedBuildInput::kDiameter    ? QStringLiteral("Диаметр проводника диполей")
                           : problem.input == FeedBuildInput::kEndGap    ? QStringLiteral("Зазор между концами диполей")
                           : problem.input == FeedBuildInput::kPhaseCentre ? QStringLiteral("Фазовый центр облучателя")
                                                                           : QStringLiteral("Размер облучателя");
      return Beyond({name, QStringLiteral("мм")}, problem.value, problem.limit, format);
    }
    // problem.value is W and problem.limit is one dipole's length, both in millimetres.
    case FeedBuildProblemKind::kWidthBelowDipole:
      return QStringLiteral("Ширина рефлектора W = %1 короче одного диполя, %2.")
          .arg(format.Millimetres(problem.value), format.Millimetres(problem.limit));
    case FeedBuildProblemKind::kFeedOutsideDish:
      // problem.value is the height above the vertex at which the conductors reach the profile.
      return QStringLiteral(
                 "Облучатель не помещается в желоб: его проводники доходят до профиля (на высоте %1 над "
                 "вершиной). Нужна полоса или пластины поменьше или F побольше.")
          .arg(format.Millimetres(problem.value));
  }
  return QStringLiteral("Облучатель не строится.");
}

// Same pattern as the build text: the kind chooses the sentence, and a wrapped feed problem is
// delegated when it is present.
QString NecDeckProblemText(const design::NecDeckProblem& problem, const WorkshopFormat& format) {
  using design::NecDeckInput;
  using design::NecDeckProblemKind;
  switch (problem.kind) {
    case NecDeckProblemKind::kNoConductors:
      return QStringLiteral("Модель NEC строится для диполей перед полосой или в уголке.");
    case NecDeckProblemKind::kFeed:
      return problem.feed ? FeedProblemText(*problem.feed, format) : QStringLiteral("Облучатель не годится.");
    case NecDeckProblemKind::kTooManySegments:
      // value is the number of segments the deck would need and limit is the most it allows. Both
      // are formatted as plain values.
      return QStringLiteral("Модели NEC понадобилось бы %1 сегментов, больше %2: полоса или уголок слишком велики.")
          .arg(format.Value(problem.value), format.Value(problem.limit));
    // A non-finite input and a non-computable result get the same sentence.
    case NecDeckProblemKind::kNotFinite:
    case NecDeckProblemKind::kNotComputable:
      return QStringLiteral("Размер модели NEC — не конечное число.");
    case NecDeckProblemKind::kOutOfRange: {
      // Only the dipole count has no unit. An unlisted input falls back to a generic "NEC model
      // size" label.
      const Words words = problem.input == NecDeckInput::kDipoleLength ? Words{QStringLiteral("Длина диполя"), QStringLiteral("мм")}
                          : problem.input == NecDeckInput::kWireRadius ? Words{QStringLiteral("Радиус провода"), QStringLiteral("мм")}
                          : problem.input == NecDeckInput::kSpacing    ? Words{QStringLiteral("Шаг диполей"), QStringLiteral("мм")}
                          : problem.input == NecDeckInput::kDipoles    ? Words{QStringLiteral("Число диполей"), {}}
                          : problem.input == NecDeckInput::kFrequency  ? Words{QStringLiteral("Частота f"), QStringLiteral("МГц")}
                                                                       : Words{QStringLiteral("Размер модели NEC"), {}};
      return Beyond(words, problem.value, problem.limit, format);
    }
  }
  return {};
}

// A malformed file is worded by MeasuredDataText, with rows counted as lines of the file.
// Otherwise the wrapped feed problem is used, or a generic sentence when there is none.
QString MeasuredFeedErrorText(const design::MeasuredFeedError& error, const WorkshopFormat& format) {
  if (error.reading) return MeasuredDataText(*error.reading, RowsAre::kFileLines, format);
  QString what = error.feed ? FeedProblemText(*error.feed, format) : QStringLiteral("Диаграмма не годится.");
  // A line of 0 means no file line is attached, so the sentence stands on its own, capital letter
  // included.
  if (error.line == 0) return what;
  // Lowercases the first letter so the sentence can follow the colon, as in "Строка 7 файла: угол
  // …".
  what[0] = what[0].toLower();
  return QStringLiteral("Строка %1 файла: %2").arg(error.line).arg(what);
}

}  // namespace parcyl::workshop
