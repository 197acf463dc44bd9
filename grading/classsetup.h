// What grading takes from a class file: the variant table and whether the
// two-sequence convolution is required (the rules), the class key (the
// seals), the course and assignment (the summary's title), and the
// [grading] section's weights (the scheme). Without a class file: no table,
// no key, the default scheme.
#pragma once

#include "core/classsettings.h"
#include "grading/gradecommand.h"

#include <QByteArray>
#include <QStringList>

namespace orvel::grading {

// `settings` as read from the class file whose text is `classFileText`
// (nullptr and empty without one); the problems with its [grading] section
// go to *problems, one line each.
GradeSetup classGradeSetup(const ClassSettings *settings, const QByteArray &classFileText, QStringList *problems);

} // namespace orvel::grading
