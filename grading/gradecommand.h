// The teacher's grading command:
//
//   OrvelProject --grade PATH... [--worksheet WORKSHEET.csv] [--out DIR]
//                [--force] [--class FILE]
//
// reads the reports (PDFs, folders, a learning system's submissions zip),
// grades them and writes class-summary.pdf, class-summary.csv and, with a
// worksheet, grading-worksheet.csv into DIR (default: the current folder).
// Nothing is written elsewhere; an existing output is replaced only with
// --force, and never through a link. Lines about what could not be read,
// the participants without a report and the progress go to standard error.
#pragma once

#include "grading/classchecks.h"
#include "grading/reportfacts.h"
#include "grading/scheme.h"
#include "grading/submissions.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QTextStream;

namespace orvel::grading {

struct GradeOptions {
    QStringList inputs;
    QString worksheet;
    QString outDir = QStringLiteral(".");
    bool force = false;
    QString classFile;
};

// Whether the command line asks for grading ("--grade" anywhere).
bool wantsGrading(const QStringList &arguments);

// The options of a command line (the program first, as
// QCoreApplication::arguments() gives it); nothing, with the reason in
// *error, for a line that does not parse. "--lang" is left to the caller.
std::optional<GradeOptions> parseGradeArguments(const QStringList &arguments, QString *error);

// The names of the three outputs.
inline constexpr const char *kSummaryPdfName = "class-summary.pdf";
inline constexpr const char *kSummaryCsvName = "class-summary.csv";
inline constexpr const char *kWorksheetName = "grading-worksheet.csv";

// What grading needs besides the options: the class's rules and scheme, the
// title for the summary, and the reader that turns a submitted PDF into the
// facts of its report (the record, the seal checked, the numbers recomputed).
struct GradeSetup {
    ClassRules rules;
    GradingScheme scheme;
    QString title;
    std::function<ReportFacts(const Submission &)> read;
    CollectLimits limits;
    // Show progress when more than this many reports are read.
    int progressAbove = 5;
};

// Runs the command; returns the exit status (0: the outputs were written).
int runGrading(const GradeOptions &options, const GradeSetup &setup, QTextStream &err);

// The facts of a submission that could not be taken or read at all.
ReportFacts unreadableFacts(const Submission &submission, const QString &problem);

} // namespace orvel::grading
