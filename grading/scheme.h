// The grading scheme: points for each step done, and a deduction for each
// kind of flag, as a share of the full mark. The default:
//
//   steps    test 10, parameters 15, matrix 15, spectrum 10, inverse 10,
//            convolution 15, twosequences 10 (only when the class requires
//            it), walk 25
//   flags    seal 100, inconsistent 100, variant 50, session 100,
//            identical 50, missing 0 (its steps already bring no points),
//            definition 10   (per cent of the full mark)
//
// The mark is the full mark times (points of the required steps done /
// points of all required steps - the deductions of the report's flags,
// each kind counted once), kept within 0 and the full mark.
//
// A class file changes any of them in its [grading] section:
//   [grading]
//   weights = "test:10, parameters:15, walk:40"
//   penalties = "identical:100, definition:0"
#pragma once

#include "grading/classchecks.h"
#include "grading/reportfacts.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace orvel::grading {

struct GradingScheme {
    std::array<double, kGradedStepCount> stepPoints{10, 15, 15, 10, 10, 15, 10, 25};
    std::array<double, kFlagKindCount> flagPercent{100, 100, 50, 100, 50, 0, 10};
};

// The key of a step or a flag in the class file ("walk", "seal", ...).
QString stepKey(GradedStep step);
QString flagKey(FlagKind kind);

// Applies "key:value, key:value" texts over `scheme`. Values are numbers from
// 0 to 1000. Returns the problems, one line each (an unknown key, a value that
// is not a number or out of range); an entry with a problem changes nothing.
QStringList applyWeights(GradingScheme &scheme, const QString &weights, const QString &penalties);

// Applies the [grading] section of a class file's text (INI: "key = value"
// lines, values optionally in double quotes; other sections are left to
// their own reader). Returns the problems as applyWeights does, plus an
// unknown key of the section.
QStringList applyClassFileWeights(GradingScheme &scheme, const QByteArray &classFileText);

// The share of the full mark, 0..1.
double markShare(const ReportFacts &report, const std::vector<Flag> &flags, const GradingScheme &scheme,
                 const ClassRules &rules);

// The feedback for the student: the mark and the flags (the required steps
// not done among them), in the session's language.
QString feedbackText(const ReportFacts &report, const std::vector<Flag> &flags, double mark, double fullMark);

// A mark as the worksheet takes it: at most two decimals, a point, no
// trailing zeros ("85", "72.5").
QString markText(double mark);

} // namespace orvel::grading
