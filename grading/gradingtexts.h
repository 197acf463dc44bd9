// The grading command's words, in Russian and translated like every other
// text of the program (context "Grading").
#pragma once

#include "grading/reportfacts.h"

#include <QCoreApplication>
#include <QString>

namespace orvel::grading {

// The texts written in place: GradingTr::tr("...").
class GradingTr {
    Q_DECLARE_TR_FUNCTIONS(Grading)
};

// A text marked elsewhere with QT_TRANSLATE_NOOP("Grading", ...).
QString gradingText(const char *source);
// Short name of a step, for the summary's column and the feedback.
QString stepName(GradedStep step);
// The command's usage line, after a command line it cannot read.
QString usageLine();
// The note when no class file is found: the seals go unchecked.
QString noClassFileNote();

} // namespace orvel::grading
