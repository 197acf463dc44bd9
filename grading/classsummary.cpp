/*
 * Grades a class and lays the result out as a table. gradeClass joins each report with its flags
 * and share, and the other functions only read that result: stepStatistics for figures over the
 * class, summaryRow for the cells of one report. summaryCsv writes the header and these rows as
 * text, so the header and the row must keep the same columns in the same order.
 */
#include "grading/classsummary.h"

#include "grading/gradingtexts.h"
#include "grading/moodleworksheet.h"

namespace orvel::grading {

ClassResult gradeClass(std::vector<ReportFacts> reports, const ClassRules &rules, const GradingScheme &scheme)
{
    ClassResult result;
    result.rules = rules;
    result.scheme = scheme;
    // The flags need the whole class at once, so they are computed before the loop starts moving
    // reports out.
    const std::vector<std::vector<Flag>> flags = classFlags(reports, rules);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        GradedReport graded;
        graded.flags = flags[i];
        // Must come before the move on the next line, which empties reports[i].
        graded.share = markShare(reports[i], flags[i], scheme, rules);
        graded.facts = std::move(reports[i]);
        result.reports.push_back(std::move(graded));
    }
    return result;
}

std::array<StepStatistics, kGradedStepCount> stepStatistics(const ClassResult &result)
{
    std::array<StepStatistics, kGradedStepCount> stats{};
    std::array<int, kGradedStepCount> tried{}, attempts{}, finished{};
    int withRecord = 0;
    for (const GradedReport &r : result.reports) {
        if (r.facts.read != ReadState::Record)
            continue;
        ++withRecord;
        for (std::size_t s = 0; s < stats.size(); ++s) {
            const StepFacts &step = r.facts.steps[s];
            if (step.attempts > 0) {
                ++tried[s];
                attempts[s] += step.attempts;
            }
            if (step.done)
                ++finished[s];
        }
    }
    for (std::size_t s = 0; s < stats.size(); ++s) {
        // The two figures have different divisors. With three records, of which two tried the step
        // in 1 and 3 attempts and one of them finished, the mean is 4 / 2 = 2 and the share 1 / 3.
        // A zero divisor gives 0.
        stats[s].meanAttempts = tried[s] > 0 ? static_cast<double>(attempts[s]) / tried[s] : 0;
        stats[s].finishedShare = withRecord > 0 ? static_cast<double>(finished[s]) / withRecord : 0;
    }
    return stats;
}

QStringList summaryHeader()
{
    QStringList header{GradingTr::tr("Участник"), GradingTr::tr("Студент"), GradingTr::tr("Группа"), GradingTr::tr("Вариант")};
    for (int s = 0; s < kGradedStepCount; ++s)
        header << stepName(static_cast<GradedStep>(s));
    header << GradingTr::tr("Оценка, %") << GradingTr::tr("Замечания") << GradingTr::tr("Файл");
    return header;
}

QString stepCell(const StepFacts &step)
{
    // Being done is tested first, so a finished step never shows as the dash, even with 0
    // attempts.
    if (step.done)
        return GradingTr::tr("да (%1)").arg(step.attempts);
    if (step.attempts > 0)
        return GradingTr::tr("нет (%1)").arg(step.attempts);
    return QStringLiteral("—");
}

QString shownName(const ReportFacts &facts)
{
    return facts.name.isEmpty() ? facts.folderName : facts.name;
}

QString flagsText(const GradedReport &report)
{
    // Without a record the reason takes the place of the flags.
    switch (report.facts.read) {
    case ReadState::Unreadable:
        return GradingTr::tr("не читается: %1").arg(report.facts.readProblem);
    case ReadState::NoRecord:
        return GradingTr::tr("нет записи");
    case ReadState::Record:
        break;
    }
    QStringList parts;
    for (const Flag &flag : report.flags)
        parts << (flag.detail.isEmpty() ? flagName(flag.kind) : GradingTr::tr("%1: %2").arg(flagName(flag.kind), flag.detail));
    return parts.join(QStringLiteral("; "));
}

QStringList summaryRow(const GradedReport &report)
{
    const ReportFacts &f = report.facts;
    const bool record = f.read == ReadState::Record;
    QStringList row{f.participantId, shownName(f), f.group, f.variant > 0 ? QString::number(f.variant) : QString()};
    // Empty cells stand in for the steps of a report without a record, so that the later columns
    // stay under their headings.
    for (const StepFacts &step : f.steps)
        row << (record ? stepCell(step) : QString());
    row << (record ? markText(report.share * 100) : QString()) << flagsText(report) << f.source;
    return row;
}

namespace {

// The apostrophe is added before csvField, so that it belongs to the field's value: "-5" goes on
// as "'-5".
QByteArray csvCell(QString value)
{
    // A cell starting like a formula is text, not something to run.
    if (!value.isEmpty() && QStringLiteral("=+-@\t\r").contains(value.front()))
        value.prepend(QLatin1Char('\''));
    return csvField(value);
}

void appendLine(QByteArray &out, const QStringList &cells)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += ',';
        out += csvCell(cells[i]);
    }
    out += "\r\n";
}

} // namespace

QByteArray summaryCsv(const ClassResult &result)
{
    QByteArray out("\xEF\xBB\xBF");
    appendLine(out, summaryHeader());
    for (const GradedReport &r : result.reports)
        appendLine(out, summaryRow(r));
    return out;
}

} // namespace orvel::grading
