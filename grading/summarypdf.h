// The class summary as a PDF for the teacher: the table of the class (one
// row per report, flags in red), then two bar charts drawn with Qt Charts:
// the mean attempts per step and the share of students who finished each
// step. Dark on white whatever the palette, in the session's language.
#pragma once

#include "grading/classsummary.h"

#include <QByteArray>
#include <QString>

namespace orvel::grading {

// `title` heads the first page (the course and assignment, or empty);
// `madeAt` says when the summary was made. Needs a QApplication (the charts
// are graphics widgets); no window is shown.
QByteArray summaryPdf(const ClassResult &result, const QString &title, const QString &madeAt);

} // namespace orvel::grading
