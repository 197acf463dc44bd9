// A class's reports graded: each with its flags and its share of the full
// mark, the table a teacher reads (one row per report) and the figures over
// the class; written as CSV (UTF-8 with a BOM, so that spreadsheet programs
// read Cyrillic right).
#pragma once

#include "grading/classchecks.h"
#include "grading/reportfacts.h"
#include "grading/scheme.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace orvel::grading {

struct GradedReport {
    ReportFacts facts;
    std::vector<Flag> flags;
    double share = 0; // of the full mark, 0..1
};

struct ClassResult {
    std::vector<GradedReport> reports;
    ClassRules rules;
    GradingScheme scheme;
};

// Flags and marks for every report.
ClassResult gradeClass(std::vector<ReportFacts> reports, const ClassRules &rules, const GradingScheme &scheme);

// Over the reports with a record, per step: the mean attempts of those who
// tried it and the share of reports that finished it.
struct StepStatistics {
    double meanAttempts = 0;
    double finishedShare = 0;
};
std::array<StepStatistics, kGradedStepCount> stepStatistics(const ClassResult &result);

// The summary table: its header and one row of cells per report.
QStringList summaryHeader();
QStringList summaryRow(const GradedReport &report);
// The step's cell: "да (2)", "нет (3)", or "—" when never tried.
QString stepCell(const StepFacts &step);
// The name a row shows: the record's, else the download folder's.
QString shownName(const ReportFacts &facts);
// What the flags column shows: the flags' names and details, or the reason a
// report could not be graded.
QString flagsText(const GradedReport &report);

// The table as CSV: BOM, CRLF line ends, cells that a spreadsheet would take
// for a formula prefixed with an apostrophe.
QByteArray summaryCsv(const ClassResult &result);

} // namespace orvel::grading
