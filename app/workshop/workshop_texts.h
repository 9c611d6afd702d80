// The workshop window's words for what the libraries report as data: a
// problem with an input of the geometry, with the estimates, with the
// measured points, or with a file. One Russian sentence each, with
// the values in the user's locale.
//
//   GeometryProblemText({GeometryInput::Aperture, ProblemKind::TooLarge, 1e200, 100000}, format)
//     -> "Раскрыв D = 1E+200 мм больше наибольшего, 100000 мм."
//   FitErrorText({FitErrorKind::kTooFewPoints, 0})
//     -> "Нужно не меньше 4 точек."
//   MeasuredDataText({kUnderflow, line 3, "1e-400", column depth_mm}, RowsAre::kFileLines, format)
//     -> "Строка 3 файла: «1e-400» в столбце depth_mm слишком мало: не ноль, но меньше наименьшего
//         числа двойной точности."
#pragma once

#include <QString>

#include "parcyl/design/geometry_problem.h"
#include "parcyl/design/illumination.h"
#include "parcyl/design/measured_data.h"
#include "parcyl/design/reflector_fit.h"
#include "parcyl/drawing/template_files.h"
#include "parcyl/files/read_file.h"
#include "parcyl/files/whole_file.h"
#include "parcyl/project/design_file.h"
#include "parcyl/project/design_results.h"
#include "workshop_format.h"

namespace parcyl::workshop {

QString GeometryProblemText(const design::GeometryProblem& problem, const WorkshopFormat& format);

QString EstimateProblemText(const design::EstimateProblem& problem, const WorkshopFormat& format);

// A fit error's row is a row of the points table.
QString FitErrorText(const design::FitError& error);

// The lines of measured data are the rows of the points table (a typed
// cell), or the lines of a file or of pasted text.
enum class RowsAre { kTableRows, kFileLines, kPastedLines };
QString MeasuredDataText(const design::MeasuredDataError& error, RowsAre rows, const WorkshopFormat& format);

// "Не удалось прочитать «/home/u/points»: Is a directory." and the like.
QString ReadFailureText(const QString& path, const files::ReadFailure& failure);

// Why a design file did not open: "Проект «old.parcyl» записан версией 3
// формата, а эта программа читает версии до 2: …".
QString DesignFileProblemText(const QString& path, const project::DesignFileProblem& problem);

// Any part of the document that could not be computed, in words; a fit
// error's row is a row of the points table.
QString ProblemText(const project::Problem& problem, const WorkshopFormat& format);

QString TooManyPagesText(const drawing::TooManyPages& pages);
QString RenderFailureText(const drawing::RenderFailure& failure);
// `path` as the file dialog gave it (the error holds it as bytes).
QString WriteErrorText(const files::WriteError& error, const QString& path);
// A save whose bytes could not be made: "Не хватило памяти, чтобы сохранить «PATH»."
QString NoMemoryToSaveText(const QString& path);

}  // namespace parcyl::workshop
