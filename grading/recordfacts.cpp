/*
 * Turns a submitted PDF into the plain facts that grading works on. The record is read first; if
 * that succeeds, its contents are copied into the facts, checked for agreement with the lab's own
 * computations, and only then is the seal judged. The checks append readable lines to one shared
 * list instead of stopping at the first difference, and an exception from the core counts as a
 * finding about the record, not as a failure of the program.
 */
#include "grading/recordfacts.h"

#include "core/convolution.h"
#include "core/params.h"
#include "core/runerror.h"
#include "core/transform.h"
#include "core/walkthrough.h"
#include "grading/gradecommand.h"
#include "grading/gradingtexts.h"
#include "record/recordread.h"

#include <algorithm>
#include <exception>
#include <string>

namespace orvel::grading {

namespace {

QString numbers(const LabArray &values, std::int32_t n)
{
    // The count is clamped to 0..kMaxN because n comes from the record; a negative n gives an
    // empty text. There are no spaces, so equal sequences always give equal texts, such as
    // "1,2,3,4".
    QStringList parts;
    for (std::int32_t i = 0; i < std::clamp<std::int32_t>(n, 0, kMaxN); ++i)
        parts << QString::number(values[static_cast<std::size_t>(i)]);
    return parts.join(QLatin1Char(','));
}

StepFacts stepFacts(const StepTally &tally, bool done)
{
    // Presses after the first pass don't count: a step passed on the third press and pressed five
    // times in all gives 3, while one never passed gives all its presses.
    return {done, done ? tally.triesToPass : tally.tries};
}

// A walkthrough that shows nothing: only whether a row was taken matters.
class SilentWalk : public FastWalkView {
public:
    // The one callback that matters: the flag it raises is how checkWalk learns that a row was
    // refused. It is never lowered here, so the caller resets it before each step.
    void wrongColumn(int, const std::string &) override { wrong = true; }
    void showErrors() override {}
    void redrawDiagram() override {}
    void nodeText(int, int, const std::string &, const std::string &) override {}
    void setCaption(const std::vector<std::string> &) override {}
    void endWalk() override {}
    void clearInputRow() override {}
    bool wrong = false;
};

// The literals are only marked for translation here and come back in Russian; callers pass them
// through gradingText to get the translated name.
const char *modeName(int mode)
{
    return mode == 0 ? QT_TRANSLATE_NOOP("Grading", "автосвёртка")
                     : QT_TRANSLATE_NOOP("Grading", "свёртка двух последовательностей");
}

// Replays the entry of a, N and M as text through the same two calls that decide on typed input,
// on a fresh lab state, then compares the derived inverse of N and the powers of a with the
// recorded ones. Several lines can result, because a refusal doesn't end the comparison.
void checkParameters(const AcceptedParameters &p, QStringList &problems)
{
    const QString refused = GradingTr::tr("параметры a = %1, N = %2, M = %3 проверка не принимает").arg(p.a).arg(p.n).arg(p.m);
    LabState lab;
    try {
        enterParameters(lab, std::to_string(p.a), std::to_string(p.n), std::to_string(p.m), orvel::Language::Russian);
        const ParamDecision decision = decideParameters(lab, orvel::Language::Russian);
        if (!decision.accepted || lab.DimN != p.n)
            problems << refused;
        if (lab.InvN != p.invN)
            problems << GradingTr::tr("обратный N: в записи %1, пересчёт даёт %2").arg(p.invN).arg(lab.InvN);
        if (lab.PowA != p.powA)
            problems << GradingTr::tr("степени a не совпадают с пересчитанными");
    } catch (const std::exception &) {
        problems << refused;
    }
}

// Recomputes one convolution stage by stage from the typed sequences. The caller must have checked
// that the run for this mode exists, since it is dereferenced at once.
void checkRun(const LabRecordContents &rec, int mode, QStringList &problems)
{
    const ConvolutionRun &run = *rec.runs[static_cast<std::size_t>(mode)];
    const QString name = gradingText(modeName(mode));
    // The run has its own N and M but takes a and the inverse of N from the accepted parameters.
    // If the two sets differ, the recomputation would mix them, so this is reported alone.
    if (!rec.parameters || rec.parameters->n != run.n || rec.parameters->m != run.m) {
        problems << GradingTr::tr("%1: N и M не те, что приняты").arg(name);
        return;
    }
    try {
        LabState lab;
        lab.ElemA = rec.parameters->a;
        lab.DimN = run.n;
        lab.ModM = run.m;
        lab.InvN = rec.parameters->invN;
        fillPowerTable(lab);
        lab.SeqS = run.seqS;
        lab.SeqH = run.seqH;
        const ConvMode convMode = mode == 0 ? ConvMode::Automatic : ConvMode::TwoSequences;
        computeSpectra(lab, convMode);
        // The second spectrum is compared only in mode 1, the one that works on two sequences.
        if (lab.SpecS != run.specS || (mode == 1 && lab.SpecH != run.specH))
            problems << GradingTr::tr("%1: спектр не совпадает с пересчитанным").arg(name);
        if (productSequence(lab, convMode) != run.specP)
            problems << GradingTr::tr("%1: произведение спектров не совпадает с пересчитанным").arg(name);
        // The recorded product is fed in, not the recomputed one, so a wrong product isn't
        // reported again as a wrong convolution when the last stage was done correctly from it.
        computeConvolution(lab, run.specP);
        if (lab.ConvY != run.convY)
            problems << GradingTr::tr("%1: свёртка не совпадает с пересчитанной").arg(name);
    } catch (const std::exception &) {
        problems << GradingTr::tr("%1: не пересчитывается").arg(name);
    }
}

// Replays the typed rows in order from step 0. The counter and the working sequence carry over
// from row to row, so each row is judged against the state left by the accepted ones before it.
void checkWalk(const LabRecordContents &rec, QStringList &problems)
{
    std::int32_t step = 0;
    LabArray seq{};
    SilentWalk view;
    for (int s = 0; s <= kFastLastStep; ++s) {
        const auto &row = rec.walkRows[static_cast<std::size_t>(s)];
        const bool passed = rec.tallies[static_cast<std::size_t>(walkStep(s))].passed();
        if (!row) {
            // The first gap ends the replay, as there is no state to judge later rows by. A
            // walkthrough simply left unfinished is no problem: a line appears only if the tally
            // calls this step passed or a later row exists, and just the first such row is named.
            if (passed)
                problems << GradingTr::tr("быстрое ТЧП: шаг %1 пройден, но строки нет").arg(s + 1);
            // Rows after a missing one cannot have been typed.
            for (int later = s + 1; later <= kFastLastStep; ++later) {
                if (rec.walkRows[static_cast<std::size_t>(later)]) {
                    problems << GradingTr::tr("быстрое ТЧП: строка шага %1 без строки шага %2").arg(later + 1).arg(s + 1);
                    break;
                }
            }
            return;
        }
        try {
            view.wrong = false;
            fastWalkStep(step, seq, *row, view, orvel::Language::Russian);
        } catch (const std::exception &) {
            view.wrong = true;
        }
        // An accepted row must move the counter on by exactly one, so after the row with index 2
        // it has to be 3. Checking stops at the first bad row, because those after it build on its
        // sequence.
        if (view.wrong || step != s + 1) {
            problems << GradingTr::tr("быстрое ТЧП: строка шага %1 не верна").arg(s + 1);
            return;
        }
    }
}

// Compares the counters with the data that should exist if they are true; nothing is recomputed
// here.
void checkTallies(const LabRecordContents &rec, QStringList &problems)
{
    for (int s = 0; s < kLabStepCount; ++s) {
        const StepTally &t = rec.tallies[static_cast<std::size_t>(s)];
        if (t.triesToPass > t.tries || t.triesToPass < 0)
            problems << GradingTr::tr("попыток до успеха больше, чем всех попыток (шаг %1)")
                            .arg(QString::fromLatin1(record::stepKey(static_cast<LabStep>(s))));
    }
    const auto passed = [&](LabStep s) { return rec.tallies[static_cast<std::size_t>(s)].passed(); };
    // Tested as an equality, so both directions are caught: a pass without parameters, and
    // parameters without a pass. The convolutions below are held to the same rule with their own
    // tallies.
    if (passed(LabStep::Parameters) != rec.parameters.has_value())
        problems << GradingTr::tr("шаг параметров и принятые параметры не согласуются");
    if (passed(LabStep::MatrixRow) && !passed(LabStep::Parameters))
        problems << GradingTr::tr("строка матриц пройдена без принятых параметров");
    for (int mode = 0; mode < 2; ++mode) {
        if (rec.runs[static_cast<std::size_t>(mode)].has_value() != rec.productTallies[static_cast<std::size_t>(mode)].passed())
            problems << GradingTr::tr("%1: свёртка и её попытки не согласуются").arg(gradingText(modeName(mode)));
    }
    // Each wrong test answer takes a try. The count is raised to at least 0 before the cast, since
    // a negative one would become a huge unsigned number and let the check pass.
    if (rec.testWrongAnswers.size() > static_cast<std::size_t>(std::max(0, rec.tallies[0].tries)))
        problems << GradingTr::tr("неудачных тестов больше, чем попыток");
}

} // namespace

// The lines come in a fixed order: tallies, parameters, convolutions, walkthrough. Absent
// parameters or runs are skipped here, not reported, since an unfinished lab is allowed; the tally
// check catches an absence that contradicts the counters.
QStringList recomputationProblems(const LabRecordContents &lab)
{
    QStringList problems;
    checkTallies(lab, problems);
    if (lab.parameters)
        checkParameters(*lab.parameters, problems);
    for (int mode = 0; mode < 2; ++mode) {
        if (lab.runs[static_cast<std::size_t>(mode)])
            checkRun(lab, mode, problems);
    }
    checkWalk(lab, problems);
    return problems;
}

// Looks only at the typed sequences and the final result, ignoring spectra and the product, so it
// is independent of the staged recomputation. Mode 0 convolves S with itself. A run that makes the
// check throw counts as a mismatch, and a record without runs gives false.
bool offDefinition(const LabRecordContents &lab)
{
    for (int mode = 0; mode < 2; ++mode) {
        const auto &run = lab.runs[static_cast<std::size_t>(mode)];
        if (!run)
            continue;
        try {
            if (!matchesDefinition(run->convY, run->seqS, mode == 0 ? run->seqS : run->seqH, run->n, run->m))
                return true;
        } catch (const std::exception &) {
            return true;
        }
    }
    return false;
}

ReportFacts factsOfRecord(const record::RecordDocument &doc)
{
    ReportFacts f;
    const LabRecordContents &lab = doc.lab;
    const SessionFacts &session = doc.facts;
    // The identity stored with the session wins over the name printed in the document; without
    // one, the document's name and group are used and the variant is 0.
    f.name = QString::fromStdString(session.identity ? session.identity->student : doc.student);
    f.group = QString::fromStdString(session.identity ? session.identity->group : doc.group);
    f.variant = session.identity ? session.identity->variant.number : 0;
    f.sessionId = QString::fromStdString(session.sessionId);
    if (lab.parameters) {
        f.hasParameters = true;
        f.a = lab.parameters->a;
        f.n = lab.parameters->n;
        f.m = lab.parameters->m;
    }
    const auto tally = [&](LabStep s) { return lab.tallies[static_cast<std::size_t>(s)]; };
    const auto set = [&](GradedStep g, StepFacts facts) { f.steps[static_cast<std::size_t>(g)] = facts; };
    for (const auto &[graded, step] : {std::pair{GradedStep::Test, LabStep::Test},
                                       std::pair{GradedStep::Parameters, LabStep::Parameters},
                                       std::pair{GradedStep::MatrixRow, LabStep::MatrixRow},
                                       std::pair{GradedStep::SpectrumElement, LabStep::SpectrumElement},
                                       std::pair{GradedStep::InverseN, LabStep::InverseN}})
        set(graded, stepFacts(tally(step), tally(step).passed()));
    set(GradedStep::ConvolutionAutomatic, stepFacts(lab.productTallies[0], lab.runs[0].has_value()));
    set(GradedStep::ConvolutionTwoSequences, stepFacts(lab.productTallies[1], lab.runs[1].has_value()));
    // The walkthrough is done when its last step is passed, but the attempts of all its steps are
    // added up. Two steps passed on presses 1 and 2 and a third tried 3 times without success give
    // 6.
    StepFacts walk{tally(LabStep::Walk7).passed(), 0};
    for (int s = 0; s <= kFastLastStep; ++s) {
        const StepTally t = tally(walkStep(s));
        walk.attempts += t.passed() ? t.triesToPass : t.tries;
    }
    set(GradedStep::FastWalk, walk);

    for (int mode = 0; mode < 2; ++mode) {
        const auto &run = lab.runs[static_cast<std::size_t>(mode)];
        if (!run)
            continue;
        // The label keeps the modes apart: the same S typed in both gives "S:1,2,3" and
        // "S2:1,2,3", which do not compare as equal.
        f.typedSequences << (mode == 0 ? QStringLiteral("S:") : QStringLiteral("S2:")) + numbers(run->seqS, run->n);
        if (mode == 1)
            f.typedSequences << QStringLiteral("h:") + numbers(run->seqH, run->n);
    }
    // The walkthrough's later rows follow from its input: only the input is
    // the student's choice.
    if (const auto &row = lab.walkRows[0]) {
        QStringList cells;
        for (const std::string &cell : *row)
            cells << QString::fromStdString(cell).trimmed();
        f.typedSequences << QStringLiteral("walk0:") + cells.join(QLatin1Char(','));
    }
    for (int s = 0; s < kLabStepCount; ++s) {
        // A time of 0 or less is left out, so the list can be shorter than the number of steps and
        // a position in it doesn't identify a step.
        const std::int64_t passed = lab.times[static_cast<std::size_t>(s)].passed;
        if (passed > 0)
            f.stepTimes.push_back(passed - session.started);
    }
    f.saves = static_cast<int>(session.saves.size());
    // This assigns the list, so the lines added below must come after it or they would be lost.
    f.inconsistencies = recomputationProblems(lab);
    if (session.identity && lab.parameters
        && (session.identity->variant.n != lab.parameters->n || session.identity->variant.m != lab.parameters->m)) {
        // The record's own variant and its accepted parameters disagree: the
        // program never accepts such a set in class mode.
        f.inconsistencies << GradingTr::tr("параметры не те, что у варианта %1 в самой записи").arg(session.identity->variant.number);
    }
    if (session.identity && doc.student != session.identity->student)
        f.inconsistencies << GradingTr::tr("имя в отчёте не то, что в записи");
    f.definitionMismatch = offDefinition(lab);
    return f;
}

// Reads the PDF, then fills in what the record cannot know: where the file came from and the state
// of its seal. Each failed status returns early with its reason for the teacher.
ReportFacts readReportFacts(const Submission &submission, const QByteArray &key)
{
    const record::ReportRecord read = record::readReportRecord(submission.pdf);
    switch (read.status) {
    case record::ReportStatus::NotPdf:
        return unreadableFacts(submission, GradingTr::tr("повреждён или не PDF"));
    case record::ReportStatus::Encrypted:
        return unreadableFacts(submission, GradingTr::tr("зашифрован"));
    case record::ReportStatus::TooLarge:
        return unreadableFacts(submission, GradingTr::tr("слишком большой"));
    case record::ReportStatus::NoRecord: {
        ReportFacts facts = unreadableFacts(
            submission, GradingTr::tr("PDF без записи: сделан не этой программой или её прежней версией"));
        // The file did open as a PDF, so the state is set to NoRecord; a damaged record is treated
        // the same way below.
        facts.read = ReadState::NoRecord;
        return facts;
    }
    case record::ReportStatus::BadRecord: {
        ReportFacts facts = unreadableFacts(submission, GradingTr::tr("запись повреждена (%1)").arg(read.error));
        facts.read = ReadState::NoRecord;
        return facts;
    }
    case record::ReportStatus::Ok:
        break;
    }
    ReportFacts facts = factsOfRecord(read.record);
    facts.source = submission.source;
    facts.participantId = submission.participantId;
    facts.folderName = submission.folderName;
    // A record without a seal is reported as missing one even when there is no key; NotChecked is
    // kept for sealed records that no key is at hand to test.
    if (!read.record.sealed) {
        facts.seal = SealState::Missing;
    } else if (key.isEmpty()) {
        facts.seal = SealState::NotChecked;
    } else {
        switch (record::checkSeal(submission.pdf, read, key)) {
        case record::SealStatus::Holds:
            facts.seal = SealState::Valid;
            break;
        case record::SealStatus::Broken:
            facts.seal = SealState::Broken;
            break;
        case record::SealStatus::Unsealed:
            facts.seal = SealState::Missing;
            break;
        }
    }
    return facts;
}

} // namespace orvel::grading
