/*
 * Reads the teacher's weights and penalties and turns a report's facts and flags into a mark and
 * its feedback. Settings arrive as "key:value" lists, directly or from a class file's section, and
 * overwrite only the named entries of a scheme that already has values. The mark is first worked
 * out as a share from 0 to 1, separate from the assignment's full mark. The key tables are indexed
 * by enum value, so they must follow the order of the enums.
 */
#include "grading/scheme.h"

#include "grading/gradingtexts.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace orvel::grading {

QString stepKey(GradedStep step)
{
    // One key per GradedStep, in the enum's order. A step added to the enum needs its key at the
    // same position, or later keys shift and the lookup can run past the table.
    static const char *const keys[] = {"test",     "parameters",  "matrix",       "spectrum",
                                       "inverse",  "convolution", "twosequences", "walk"};
    return QString::fromLatin1(keys[static_cast<int>(step)]);
}

QString flagKey(FlagKind kind)
{
    static const char *const keys[] = {"seal",      "inconsistent", "variant",   "session",
                                       "identical", "missing",      "definition"};
    return QString::fromLatin1(keys[static_cast<int>(kind)]);
}

namespace {

// Serves both lists: the enum type and its key function give the names, and N bounds the search.
// Entries are judged one by one, so good ones take effect even if others are reported, and a
// repeated key keeps its last value.
template <typename Kind, std::size_t N>
void applyList(std::array<double, N> &values, const QString &text, QString (*keyOf)(Kind), QStringList &problems)
{
    // A comma separates entries, so a fraction needs a point, as in "test:2.5,walk:10".
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    for (const QString &entry : text.split(separators, Qt::SkipEmptyParts)) {
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        const QString key = entry.left(colon).trimmed().toLower();
        int index = -1;
        for (std::size_t i = 0; i < N; ++i) {
            if (keyOf(static_cast<Kind>(i)) == key)
                index = static_cast<int>(i);
        }
        bool ok = false;
        // An entry without a colon leaves ok false, so a known key alone, such as "walk", is
        // reported as a bad value and its weight stays unchanged.
        const double value = colon < 0 ? 0 : entry.mid(colon + 1).trimmed().toDouble(&ok);
        if (index < 0)
            problems << GradingTr::tr("неизвестный ключ «%1»").arg(entry.left(colon < 0 ? entry.size() : colon));
        else if (!ok || !std::isfinite(value) || value < 0 || value > 1000)
            problems << GradingTr::tr("значение «%1» не число от 0 до 1000").arg(entry);
        else
            values[static_cast<std::size_t>(index)] = value;
    }
}

} // namespace

QStringList applyWeights(GradingScheme &scheme, const QString &weights, const QString &penalties)
{
    QStringList problems;
    applyList<GradedStep>(scheme.stepPoints, weights, &stepKey, problems);
    applyList<FlagKind>(scheme.flagPercent, penalties, &flagKey, problems);
    return problems;
}

QStringList applyClassFileWeights(GradingScheme &scheme, const QByteArray &classFileText)
{
    QString weights, penalties;
    QStringList problems;
    // Only lines under [grading] are read. Any other section header switches reading off again,
    // and keys outside the section are passed over without a report.
    bool inSection = false;
    const QStringList lines = QString::fromUtf8(classFileText).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line == QLatin1String("[grading]");
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = line.left(eq).trimmed();
        QString value = eq < 0 ? QString() : line.mid(eq + 1).trimmed();
        // One pair of enclosing quotes is removed, so weights = "test:10, walk:20" gives the same
        // list as the unquoted form.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        if (key == QLatin1String("weights"))
            weights = value;
        else if (key == QLatin1String("penalties"))
            penalties = value;
        else
            problems << GradingTr::tr("строка %1: неизвестный ключ «%2»").arg(i + 1).arg(key.left(40));
    }
    // The lists are applied after the whole file is read, so a repeated key counts only with its
    // last line. Unknown keys are listed before the problems inside the values.
    return problems + applyWeights(scheme, weights, penalties);
}

double markShare(const ReportFacts &report, const std::vector<Flag> &flags, const GradingScheme &scheme,
                 const ClassRules &rules)
{
    if (report.read != ReadState::Record)
        return 0;
    double total = 0, earned = 0;
    for (GradedStep step : requiredSteps(rules)) {
        const auto i = static_cast<std::size_t>(step);
        total += scheme.stepPoints[i];
        if (report.steps[i].done)
            earned += scheme.stepPoints[i];
    }
    // With no required steps, or none that carries points, there is nothing to lose and the share
    // starts at 1; this also avoids dividing by zero.
    double share = total > 0 ? earned / total : 1;
    bool counted[kFlagKindCount] = {};
    for (const Flag &flag : flags) {
        const auto k = static_cast<std::size_t>(flag.kind);
        // A kind of flag is charged once however often it occurs. With 30 of 40 points and two
        // flags of one kind at 25 percent, the share is 0.75 - 0.25 = 0.5.
        if (!counted[k])
            share -= scheme.flagPercent[k] / 100.0;
        counted[k] = true;
    }
    // Penalties can add up to more than was earned, so the result is held at 0 or above.
    return std::clamp(share, 0.0, 1.0);
}

QString markText(double mark)
{
    const double rounded = std::round(mark * 100) / 100;
    QString text = QString::number(rounded, 'f', 2);
    // The two decimals guarantee a point, which stops the loop before it reaches zeros of the
    // whole part: "7.50" becomes "7.5", and "10.00" becomes "10." and then "10".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString feedbackText(const ReportFacts &report, const std::vector<Flag> &flags, double mark, double fullMark)
{
    // Reports without a readable record return here, before any mark is printed, so the mark
    // passed in doesn't appear in their text.
    if (report.read == ReadState::Unreadable)
        return GradingTr::tr("Отчёт не удалось прочитать: %1. Оценка не выставлена.").arg(report.readProblem);
    if (report.read == ReadState::NoRecord)
        return GradingTr::tr("В PDF нет записи лабораторной работы этой программы: оценка не выставлена.");
    QStringList parts;
    parts << GradingTr::tr("Оценка: %1 из %2.").arg(markText(mark), markText(fullMark));
    // The required steps not done come with their flag.
    if (std::none_of(flags.begin(), flags.end(), [](const Flag &f) { return f.kind == FlagKind::StepMissing; }))
        parts << GradingTr::tr("Все обязательные шаги выполнены.");
    for (const Flag &flag : flags) {
        QString line = flag.detail.isEmpty() ? flagName(flag.kind)
                                             : GradingTr::tr("%1: %2").arg(flagName(flag.kind), flag.detail);
        // Indexing the first character needs a non-empty string.
        if (!line.isEmpty())
            line[0] = line[0].toUpper();
        parts << line + QLatin1Char('.');
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace orvel::grading
