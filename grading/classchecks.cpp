/*
 * Turns a class's reports into lists of flags, one list per report at the same index. classFlags
 * first checks each report alone against the class rules, then groups the reports by session, by
 * typed sequences and by step times, and flags the groups in which different names meet. The
 * reports are only read; the passes share nothing but the flag lists, and a later pass looks at
 * what an earlier one has put there. A final stable sort brings each list into the order of
 * FlagKind.
 */
#include "grading/classchecks.h"

#include "grading/gradingtexts.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <functional>

namespace orvel::grading {

namespace {

// The gate for both kinds of check: a report in another read state gets no flags of its own and
// cannot cause one on a classmate's report.
bool readable(const ReportFacts &r)
{
    return r.read == ReadState::Record;
}

// The names of the other reports in `group` whose student is not `self`'s.
QStringList otherNames(const std::vector<ReportFacts> &reports, const std::vector<std::size_t> &group,
                       std::size_t self)
{
    QStringList names;
    const QString own = comparableName(reports[self].name);
    for (std::size_t j : group) {
        // Another report under the same name is passed over too, so a student who handed in twice
        // is not listed as their own double.
        if (j == self || comparableName(reports[j].name) == own)
            continue;
        const QString shown = reports[j].name.simplified();
        if (!names.contains(shown))
            names << shown;
    }
    return names;
}

// Groups of reports sharing one key, each group holding at least two
// different names.
template <typename KeyOf>
std::vector<std::vector<std::size_t>> sharedBetweenNames(const std::vector<ReportFacts> &reports, KeyOf keyOf)
{
    // The ordered map yields the groups in key order, with the indexes rising inside each group,
    // so the same input gives the same flags.
    std::map<QString, std::vector<std::size_t>> byKey;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        if (!readable(reports[i]))
            continue;
        const QString key = keyOf(reports[i]);
        // An empty key means there is nothing to compare. Without this test, the reports lacking a
        // key would all fall into one group and be flagged against each other.
        if (!key.isEmpty())
            byKey[key].push_back(i);
    }
    std::vector<std::vector<std::size_t>> groups;
    for (auto &[key, members] : byKey) {
        QSet<QString> names;
        for (std::size_t i : members)
            names.insert(comparableName(reports[i].name));
        // Names decide, not the number of reports: "Anna" and "anna" with one key make no group,
        // but add "Boris" and all three are returned.
        if (names.size() > 1)
            groups.push_back(members);
    }
    return groups;
}

// "label:1,2,3,4": values in a plain progression (1 2 3 4, 0 0 0 0, 8 6 4
// 2) are what many students type of their own accord.
bool plainProgression(const QString &sequence)
{
    // Without a colon indexOf gives -1, so mid starts at 0 and the whole text is taken as values.
    const QStringList values = sequence.mid(sequence.indexOf(QLatin1Char(':')) + 1).split(QLatin1Char(','));
    std::vector<qint64> numbers;
    for (const QString &v : values) {
        bool ok = false;
        numbers.push_back(v.trimmed().toLongLong(&ok));
        // A value that is empty or not an integer makes the sequence count as distinctive:
        // "1.5,2,2.5" is no plain progression here.
        if (!ok)
            return false;
    }
    // Each step is held against the first one: 8,6,4 passes with -2 twice, 1,2,4 fails with 2
    // against 1. One or two numbers pass without entering the loop.
    for (std::size_t i = 2; i < numbers.size(); ++i) {
        if (numbers[i] - numbers[i - 1] != numbers[1] - numbers[0])
            return false;
    }
    return true;
}

void addOnce(std::vector<Flag> &flags, Flag flag)
{
    // Equality covers the kind and the detail, so two flags of one kind with different details are
    // both kept.
    if (std::find(flags.begin(), flags.end(), flag) == flags.end())
        flags.push_back(std::move(flag));
}

// Each of the five checks adds at most one flag. The caller has already made sure that the report
// holds a record.
void ownFlags(const ReportFacts &r, const ClassRules &rules, std::vector<Flag> &flags)
{
    if (r.seal == SealState::Broken)
        flags.push_back({FlagKind::SealBroken, GradingTr::tr("запись изменена после печати")});
    else if (r.seal == SealState::Missing && rules.sealExpected)
        flags.push_back({FlagKind::SealBroken, GradingTr::tr("отчёт без печати")});

    if (!r.inconsistencies.isEmpty())
        flags.push_back({FlagKind::Inconsistent, r.inconsistencies.join(QStringLiteral("; "))});

    if (!rules.variants.empty()) {
        const auto it = rules.variants.find(r.variant);
        // Variant 0 stands for none given and is tested before the lookup result, or it would be
        // reported as a number absent from the table.
        if (r.variant == 0) {
            flags.push_back({FlagKind::WrongVariant, GradingTr::tr("вариант не указан")});
        } else if (it == rules.variants.end()) {
            flags.push_back({FlagKind::WrongVariant, GradingTr::tr("варианта %1 нет в таблице").arg(r.variant)});
        } else if (r.hasParameters && (it->second.first != r.n || it->second.second != r.m)) {
            // One differing number is enough: with (8, 4) in the table, a report with N = 8 and M
            // = 5 is flagged. A report without parameters passes once its variant is listed.
            flags.push_back({FlagKind::WrongVariant, GradingTr::tr("вариант %1: N = %2, M = %3, в отчёте N = %4, M = %5")
                                                         .arg(r.variant)
                                                         .arg(it->second.first)
                                                         .arg(it->second.second)
                                                         .arg(r.n)
                                                         .arg(r.m)});
        }
    }

    QStringList missing;
    for (GradedStep step : requiredSteps(rules)) {
        // The enumerator's number is the index, so the steps array must keep the order of
        // GradedStep.
        if (!r.steps[static_cast<std::size_t>(step)].done)
            missing << stepName(step);
    }
    if (!missing.isEmpty())
        flags.push_back({FlagKind::StepMissing, missing.join(QStringLiteral(", "))});

    // The detail stays empty; flagsText then shows the flag's name alone.
    if (r.definitionMismatch)
        flags.push_back({FlagKind::DefinitionMismatch, QString()});
}

} // namespace

QString flagName(FlagKind kind)
{
    switch (kind) {
    case FlagKind::SealBroken:
        return QCoreApplication::translate("Grading", "печать нарушена");
    case FlagKind::Inconsistent:
        return QCoreApplication::translate("Grading", "запись противоречит себе");
    case FlagKind::WrongVariant:
        return QCoreApplication::translate("Grading", "не тот вариант");
    case FlagKind::SharedSession:
        return QCoreApplication::translate("Grading", "один сеанс под разными именами");
    case FlagKind::IdenticalWork:
        return QCoreApplication::translate("Grading", "совпадает с работой другого студента");
    case FlagKind::StepMissing:
        return QCoreApplication::translate("Grading", "обязательный шаг не выполнен");
    case FlagKind::DefinitionMismatch:
        return QCoreApplication::translate("Grading", "свёртка не совпадает с определением");
    }
    // Reached only by a value outside the enumeration, as each enumerator returns above.
    return {};
}

QString comparableName(const QString &name)
{
    // Two empty names compare equal, so reports without a name count as one student in the
    // cross-checks.
    return name.simplified().toCaseFolded();
}

std::vector<GradedStep> requiredSteps(const ClassRules &rules)
{
    std::vector<GradedStep> steps;
    // Walks the enumeration by number, so its values must run from 0 without gaps. Only the
    // two-sequence convolution can be left out.
    for (int i = 0; i < kGradedStepCount; ++i) {
        const auto step = static_cast<GradedStep>(i);
        if (step == GradedStep::ConvolutionTwoSequences && !rules.twoSequencesRequired)
            continue;
        steps.push_back(step);
    }
    return steps;
}

std::vector<std::vector<Flag>> classFlags(const std::vector<ReportFacts> &reports, const ClassRules &rules)
{
    std::vector<std::vector<Flag>> flags(reports.size());
    for (std::size_t i = 0; i < reports.size(); ++i) {
        if (readable(reports[i]))
            ownFlags(reports[i], rules, flags[i]);
    }

    // One session saved under several names: the same lab handed in twice.
    for (const auto &group : sharedBetweenNames(reports, [](const ReportFacts &r) { return r.sessionId; })) {
        // The detail is built anew for each member, since each is told about the others: Anna's
        // flag names Boris, and Boris's names Anna.
        for (std::size_t i : group) {
            addOnce(flags[i], {FlagKind::SharedSession,
                               GradingTr::tr("тот же сеанс, что у: %1").arg(otherNames(reports, group, i).join(QStringLiteral(", ")))});
        }
    }

    // Identical work from different sessions: what was typed, or when each
    // step was passed. Reports of one session are the case above.
    const auto differentSessions = [&](const std::vector<std::size_t> &group, std::size_t i) {
        // With Anna and Boris in session 1 and Vera in session 2, Anna is compared with Vera only,
        // while Vera is compared with both.
        std::vector<std::size_t> others;
        for (std::size_t j : group) {
            if (j != i && reports[j].sessionId != reports[i].sessionId)
                others.push_back(j);
        }
        return others;
    };
    // What was typed is a fingerprint only when something in it is not a
    // plain progression.
    const auto typedKey = [](const ReportFacts &r) {
        // True for an empty list as well, so a report with nothing typed has no key. One
        // distinctive sequence is enough to keep the key, which then holds all sequences in order,
        // the plain ones included.
        if (std::all_of(r.typedSequences.begin(), r.typedSequences.end(), plainProgression))
            return QString();
        return r.typedSequences.join(QLatin1Char('\n'));
    };
    const auto timelineKey = [](const ReportFacts &r) {
        // A timeline of a step or two is no fingerprint.
        if (r.stepTimes.size() < 3)
            return QString();
        QStringList parts;
        for (std::int64_t t : r.stepTimes)
            parts << QString::number(t);
        return parts.join(QLatin1Char(','));
    };
    // Typed sequences go first, so their wording wins when the step times match as well.
    // std::function gives the two lambdas, which have different types, one common type to loop
    // over.
    for (const auto &keyOf : {std::function<QString(const ReportFacts &)>(typedKey),
                              std::function<QString(const ReportFacts &)>(timelineKey)}) {
        for (const auto &group : sharedBetweenNames(reports, keyOf)) {
            for (std::size_t i : group) {
                const std::vector<std::size_t> others = differentSessions(group, i);
                const QStringList names = otherNames(reports, others, i);
                // Happens when the rest of the group shares this report's session or its student's
                // name.
                if (names.isEmpty())
                    continue;
                // The wording follows the evidence, not the pass: typed sequences are named if at
                // least one of the others has the same non-empty key.
                const bool typed = !typedKey(reports[i]).isEmpty() && std::any_of(others.begin(), others.end(), [&](std::size_t j) {
                    return typedKey(reports[j]) == typedKey(reports[i]);
                });
                Flag flag{FlagKind::IdenticalWork,
                          (typed ? GradingTr::tr("те же введённые последовательности, что у: %1")
                                 : GradingTr::tr("те же времена шагов, что у: %1"))
                              .arg(names.join(QStringLiteral(", ")))};
                // Compares the kind alone, unlike addOnce, because the details of the two passes
                // differ and a report should carry one such flag.
                const bool already = std::any_of(flags[i].begin(), flags[i].end(),
                                                 [](const Flag &f) { return f.kind == FlagKind::IdenticalWork; });
                if (!already)
                    flags[i].push_back(std::move(flag));
            }
        }
    }

    for (auto &list : flags) {
        // Needed because the cross-checks append after the report's own flags: SharedSession is
        // added after StepMissing but listed before it.
        std::stable_sort(list.begin(), list.end(),
                         [](const Flag &x, const Flag &y) { return static_cast<int>(x.kind) < static_cast<int>(y.kind); });
    }
    return flags;
}

} // namespace orvel::grading
