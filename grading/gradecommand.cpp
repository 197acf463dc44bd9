/*
 * Parses the grading command line and carries the command out. runGrading checks the output paths,
 * reads the worksheet if one was named, collects and reads the submissions, grades them, builds
 * the outputs in memory and only then writes them. That order matters: whatever can stop the run
 * is tested before the first output is written. Messages go to the stream the caller passes in,
 * and a failed write changes the exit status without stopping the other writes.
 */
#include "grading/gradecommand.h"

#include "grading/classsummary.h"
#include "grading/gradingtexts.h"
#include "grading/moodleworksheet.h"
#include "grading/summarypdf.h"
#include "files/safefile.h"

#include <QDateTime>
#include <QDir>
#include <QIODevice>
#include <QLocale>
#include <QTextStream>

#include <unistd.h>

#include <map>

namespace orvel::grading {

// Starts at 1 to pass over the program's name. What follows "--" is a path, so a file called
// "--grade" after it does not turn grading on.
bool wantsGrading(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--"))
            return false;
        if (arguments[i] == QLatin1String("--grade"))
            return true;
    }
    return false;
}

std::optional<GradeOptions> parseGradeArguments(const QStringList &arguments, QString *error)
{
    GradeOptions options;
    bool grade = false, onlyPaths = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString arg = arguments[i];
        // A single dash does not make an option: "-x" is taken as a path.
        if (onlyPaths || !arg.startsWith(QLatin1String("--"))) {
            options.inputs << arg;
            continue;
        }
        if (arg == QLatin1String("--")) {
            onlyPaths = true;
            continue;
        }
        QString value;
        bool inlineValue = false;
        // Only the first equals sign splits: "--out=a=b" becomes the option "--out" with the value
        // "a=b".
        const qsizetype eq = arg.indexOf(QLatin1Char('='));
        if (eq > 0) {
            value = arg.mid(eq + 1);
            arg = arg.left(eq);
            inlineValue = true;
        }
        // Takes the value after the equals sign, even an empty one, or else the next argument
        // whatever it looks like: "--out --force" names a folder "--force". Moving i on keeps the
        // loop from reading the value again as an input.
        const auto takeValue = [&]() -> bool {
            if (inlineValue)
                return true;
            if (i + 1 >= arguments.size()) {
                *error = GradingTr::tr("после %1 нужно значение").arg(arg);
                return false;
            }
            value = arguments[++i];
            return true;
        };
        // These two switches take no value, so "--grade=x" falls through to the unknown option
        // error.
        if (arg == QLatin1String("--grade") && !inlineValue) {
            grade = true;
        } else if (arg == QLatin1String("--force") && !inlineValue) {
            options.force = true;
        } else if (arg == QLatin1String("--worksheet")) {
            if (!takeValue())
                return std::nullopt;
            options.worksheet = value;
        } else if (arg == QLatin1String("--out")) {
            if (!takeValue())
                return std::nullopt;
            options.outDir = value;
        } else if (arg == QLatin1String("--class")) {
            if (!takeValue())
                return std::nullopt;
            options.classFile = value;
        } else if (arg == QLatin1String("--lang")) {
            // The value is taken and dropped; left in place, it would be read as an input path.
            if (!takeValue())
                return std::nullopt;
        } else {
            *error = GradingTr::tr("неизвестный параметр %1").arg(arguments[i]);
            return std::nullopt;
        }
    }
    if (!grade) {
        *error = GradingTr::tr("нет --grade");
        return std::nullopt;
    }
    if (options.inputs.isEmpty()) {
        *error = GradingTr::tr("после --grade нужен хотя бы один отчёт, папка или архив");
        return std::nullopt;
    }
    // "--out=" leaves an empty folder name, which is turned back into the current folder.
    if (options.outDir.isEmpty())
        options.outDir = QStringLiteral(".");
    return options;
}

// Keeps what identifies the submission, so that it still gets a row in the summary and feedback in
// the worksheet. The name is not set, and shownName falls back on the folder's.
ReportFacts unreadableFacts(const Submission &submission, const QString &problem)
{
    ReportFacts facts;
    facts.source = submission.source;
    facts.participantId = submission.participantId;
    facts.folderName = submission.folderName;
    facts.read = ReadState::Unreadable;
    facts.readProblem = problem;
    return facts;
}

namespace {

void line(QTextStream &err, const QString &text)
{
    err << QStringLiteral("OrvelProject: ") << text << Qt::endl;
}

// Reads the reports, with a progress line when there are many.
std::vector<ReportFacts> readReports(const std::vector<Submission> &submissions, const GradeSetup &setup,
                                     QTextStream &err)
{
    std::vector<ReportFacts> facts;
    facts.reserve(submissions.size());
    const int count = static_cast<int>(submissions.size());
    // On a terminal one line is rewritten after each report; elsewhere, as in a log file, a new
    // line appears about every tenth of the way.
    const bool progress = count > setup.progressAbove;
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    // At least 1, because it is used as a divisor: 7 / 10 would give 0. With 45 reports it is 4,
    // so lines come at 4, 8 and so on up to 44, then at 45.
    const int every = std::max(1, count / 10);
    for (int i = 0; i < count; ++i) {
        const Submission &s = submissions[static_cast<std::size_t>(i)];
        // A submission that already has a problem is not handed to the reader. Either way one
        // entry is added, so the facts keep the order of the submissions.
        facts.push_back(s.problem.isEmpty() ? setup.read(s) : unreadableFacts(s, s.problem));
        if (progress && (terminal || (i + 1) % every == 0 || i + 1 == count)) {
            const QString text = GradingTr::tr("прочитано отчётов: %1 из %2").arg(i + 1).arg(count);
            if (terminal)
                err << QStringLiteral("\rOrvelProject: ") << text << (i + 1 == count ? QStringLiteral("\n") : QString())
                    << Qt::flush;
            else
                line(err, text);
        }
    }
    return facts;
}

// The worksheet's entries: per participant the best graded report, with the
// feedback; for a participant whose reports could not be graded, the
// feedback alone.
std::map<QString, MoodleWorksheet::Entry> worksheetEntries(const ClassResult &result, const MoodleWorksheet &sheet)
{
    std::map<QString, double> fullMarks;
    // A row without a maximum counts as out of 100, as does a participant the worksheet does not
    // list.
    for (const MoodleWorksheet::Row &row : sheet.rows())
        fullMarks[row.participantId] = row.maxGrade.value_or(100);
    // The pointers lead into result.reports, so the result must outlive this map and stay
    // unchanged meanwhile.
    std::map<QString, const GradedReport *> best;
    std::map<QString, int> counts;
    for (const GradedReport &r : result.reports) {
        const QString &id = r.facts.participantId;
        if (id.isEmpty())
            continue;
        // Counts reports without a record too, as the feedback mentions how many were handed in.
        ++counts[id];
        const GradedReport *&chosen = best[id];
        // A record ranks from 1 to 2 and anything else 0, so a record with a share of 0 still
        // beats an unreadable file. On a tie the earlier report stays, as only a higher rank
        // replaces it.
        const auto rank = [](const GradedReport *g) { return g->facts.read == ReadState::Record ? 1 + g->share : 0.0; };
        if (!chosen || rank(&r) > rank(chosen))
            chosen = &r;
    }
    std::map<QString, MoodleWorksheet::Entry> entries;
    for (const auto &[id, report] : best) {
        const double full = fullMarks.count(id) ? fullMarks[id] : 100;
        // A share of 0.8 with a full mark of 50 gives 40.
        const double mark = report->share * full;
        MoodleWorksheet::Entry entry;
        // Without a record the grade stays unset, which runGrading later reports as a mark not
        // given.
        if (report->facts.read == ReadState::Record)
            entry.grade = markText(mark);
        entry.feedback = feedbackText(report->facts, report->flags, mark, full);
        if (counts[id] > 1)
            entry.feedback += QLatin1Char(' ') + GradingTr::tr("Отчётов в папке: %1, оценён лучший.").arg(counts[id]);
        entries[id] = entry;
    }
    return entries;
}

} // namespace

int runGrading(const GradeOptions &options, const GradeSetup &setup, QTextStream &err)
{
    // The outputs are checked before anything is read: nothing is replaced
    // without --force, and nothing but a regular file ever.
    if (!QDir().mkpath(options.outDir) || !QFileInfo(options.outDir).isDir()) {
        line(err, GradingTr::tr("папка %1 не создаётся").arg(options.outDir));
        return 1;
    }
    const QDir out(options.outDir);
    // Only the files this run will write are checked, so an old worksheet output does not block a
    // run without a worksheet.
    QStringList names{QString::fromLatin1(kSummaryPdfName), QString::fromLatin1(kSummaryCsvName)};
    if (!options.worksheet.isEmpty())
        names << QString::fromLatin1(kWorksheetName);
    for (const QString &name : names) {
        const QString path = out.filePath(name);
        switch (ui::pathKind(path)) {
        case ui::PathKind::Missing:
            break;
        case ui::PathKind::Other:
            line(err, GradingTr::tr("%1 — не обычный файл (ссылка?); ничего не записано").arg(path));
            return 1;
        case ui::PathKind::Regular:
            if (!options.force) {
                line(err, GradingTr::tr("%1 уже есть; --force заменит его. Ничего не записано").arg(path));
                return 1;
            }
            break;
        }
    }

    std::optional<MoodleWorksheet> sheet;
    if (!options.worksheet.isEmpty()) {
        // The shift by 20 in the message below turns bytes into MiB.
        const std::optional<QByteArray> bytes = ui::readSmallFile(options.worksheet, MoodleWorksheet::kMaxBytes);
        QString why;
        if (bytes)
            sheet = MoodleWorksheet::parse(*bytes, &why);
        else
            why = GradingTr::tr("не обычный файл, не читается или больше %1 МиБ").arg(MoodleWorksheet::kMaxBytes >> 20);
        if (!sheet) {
            line(err, GradingTr::tr("ведомость %1: %2; ничего не записано").arg(options.worksheet, why));
            return 1;
        }
    }

    const Collected collected = collectSubmissions(options.inputs, setup.limits);
    for (const QString &text : collected.lines)
        line(err, text);
    // The problems are listed after all reports are read, so that they do not break into the
    // progress line.
    const ClassResult result = gradeClass(readReports(collected.submissions, setup, err), setup.rules, setup.scheme);
    for (const GradedReport &r : result.reports) {
        if (r.facts.read == ReadState::NoRecord)
            line(err, GradingTr::tr("%1: нет записи лабораторной (%2)").arg(r.facts.source, r.facts.readProblem));
        else if (r.facts.read == ReadState::Unreadable)
            line(err, GradingTr::tr("%1: не читается: %2").arg(r.facts.source, r.facts.readProblem));
    }

    QByteArray worksheetBytes;
    if (sheet) {
        const auto entries = worksheetEntries(result, *sheet);
        worksheetBytes = sheet->filled(entries);
        // The two lists are compared both ways: first rows without an entry or a grade, then
        // entries whose participant has no row.
        std::map<QString, bool> listed;
        for (const MoodleWorksheet::Row &row : sheet->rows()) {
            listed[row.participantId] = true;
            const auto it = entries.find(row.participantId);
            // worksheetEntries skips empty ids, so a row without an id counts as having no report.
            if (row.participantId.isEmpty() || it == entries.end())
                line(err, GradingTr::tr("нет отчёта: %1 (%2)").arg(row.fullName, row.identifier));
            else if (!it->second.grade)
                line(err, GradingTr::tr("оценка не выставлена: %1 (%2)").arg(row.fullName, row.identifier));
        }
        for (const auto &[id, entry] : entries) {
            if (!listed.count(id))
                line(err, GradingTr::tr("участника %1 нет в ведомости").arg(id));
        }
        if (!sheet->hasFeedbackColumn())
            line(err, GradingTr::tr("в ведомости нет столбца «Feedback comments»: отзывы не записаны"));
    }

    const QString madeAt = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    // Both summaries are complete in memory before the first file is written.
    const std::vector<std::pair<QString, QByteArray>> files{
        {QString::fromLatin1(kSummaryCsvName), summaryCsv(result)},
        {QString::fromLatin1(kSummaryPdfName), summaryPdf(result, setup.title, madeAt)},
    };
    int status = 0;
    auto write = [&](const QString &name, const QByteArray &bytes) {
        const QString path = out.filePath(name);
        // A short write counts as a failure: the callback succeeds only if the device took every
        // byte.
        const QString why = ui::saveWhole(path, [&](QIODevice *device) { return device->write(bytes) == bytes.size(); });
        if (!why.isEmpty()) {
            line(err, GradingTr::tr("%1 не записан: %2").arg(path, why));
            status = 1;
        }
    };
    for (const auto &[name, bytes] : files)
        write(name, bytes);
    if (sheet)
        write(QString::fromLatin1(kWorksheetName), worksheetBytes);

    int flagged = 0;
    // Counts each report that has a flag or no record: of one without flags, one flagged and one
    // unreadable, 2 are counted.
    for (const GradedReport &r : result.reports)
        flagged += r.flags.empty() && r.facts.read == ReadState::Record ? 0 : 1;
    line(err, GradingTr::tr("отчётов: %1, с замечаниями или без записи: %2; результаты в %3")
                  .arg(result.reports.size())
                  .arg(flagged)
                  .arg(QDir::toNativeSeparators(out.absolutePath())));
    return status;
}

} // namespace orvel::grading
