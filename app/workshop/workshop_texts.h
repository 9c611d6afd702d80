// The workshop window's words for what the libraries report as data: a
// problem with an input of the geometry, with the estimates, with the
// measured points, or with a file. One Russian sentence each, with
// the values in the user's locale.
//
//   GeometryProblemText({GeometryInput::Aperture, ProblemKind::TooLarge, 1e200, 100000}, format)
//     -> "Раскрыв D = 1E+200 мм больше наибольшего, 100000 мм."
//   FitErrorText({FitErrorKind::kTooFewPoints, 0}, RowsAre::kTableRows)
//     -> "Нужно не меньше 4 точек."
#pragma once

#include <QString>

#include "parcyl/design/geometry_problem.h"
#include "parcyl/design/illumination.h"
#include "parcyl/design/reflector_fit.h"
#include "parcyl/drawing/template_files.h"
#include "parcyl/files/whole_file.h"
#include "parcyl/project/design_results.h"
#include "workshop_format.h"

namespace parcyl::workshop {

QString GeometryProblemText(const design::GeometryProblem& problem, const WorkshopFormat& format);

QString EstimateProblemText(const design::EstimateProblem& problem, const WorkshopFormat& format);

// A fit error's row is a row of the points table, a line of a CSV file or
// a line of pasted text.
enum class RowsAre { kTableRows, kFileLines, kPastedLines };
QString FitErrorText(const design::FitError& error, RowsAre rows);

// Any part of the document that could not be computed, in words; a fit
// error's row is a row of the points table.
QString ProblemText(const project::Problem& problem, const WorkshopFormat& format);

QString TooManyPagesText(const drawing::TooManyPages& pages);
QString RenderFailureText(const drawing::RenderFailure& failure);
// `path` as the file dialog gave it (the error holds it as bytes).
QString WriteErrorText(const files::WriteError& error, const QString& path);

}  // namespace parcyl::workshop
