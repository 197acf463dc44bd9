#include "report/labreport.h"

#include "core/arith.h"
#include "core/convert.h"
#include "core/matrices.h"
#include "core/params.h"
#include "core/runerror.h"
#include "report/reportstrings.h"
#include "report/valuetable.h"

#include <algorithm>
#include <array>
#include <optional>

namespace orvel {

namespace {

std::string esc(std::string_view text)
{
    return htmlEscape(text);
}

std::string num(std::int32_t v)
{
    return intToStr(v);
}

// ---------------------------------------------------------------- steps

using S = ReportString;

// The row of the table of steps for each step, in the order of LabStep.
constexpr std::array<S, 6> kStepTitles = {S::StepTest,            S::StepParameters, S::StepMatrixRow,
                                          S::StepSpectrumElement, S::StepInverseN,   S::StepProduct};

// What the student types at each step of the fast walkthrough.
constexpr std::array<S, 8> kWalkTitles = {S::Walk0, S::Walk1, S::Walk2, S::Walk3,
                                          S::Walk4, S::Walk5, S::Walk6, S::Walk7};

// The texts of one report: the words of its language.
class Words {
public:
    explicit Words(Language lang) : lang_(lang) {}
    std::string operator()(S s) const { return std::string(reportString(s, lang_)); }
    std::string operator()(S s, std::initializer_list<std::string_view> args) const
    {
        return reportString(s, lang_, args);
    }
    Language language() const { return lang_; }

private:
    Language lang_;
};

std::string walkTitle(const Words &w, int step)
{
    return w(kWalkTitles[static_cast<std::size_t>(step)]);
}

std::string stepTitle(const Words &w, LabStep step, ConvMode mode)
{
    if (step == LabStep::Product && mode == ConvMode::TwoSequences)
        return w(S::StepProductTwoSequences);
    const int s = static_cast<int>(step);
    if (s < static_cast<int>(kStepTitles.size()))
        return w(kStepTitles[static_cast<std::size_t>(s)]);
    const int walk = s - static_cast<int>(LabStep::Walk0);
    return w(S::WalkStepTitle, {std::to_string(walk), walkTitle(w, walk)});
}

std::string statusText(const Words &w, StepStatus status, DefinitionCheck definition = DefinitionCheck::NoResult)
{
    switch (status) {
    case StepStatus::Done:
        if (definition == DefinitionCheck::Differs)
            return w(S::StatusDoneDiffers);
        if (definition == DefinitionCheck::Unchecked)
            return w(S::StatusDoneUnchecked);
        return w(S::StatusDone);
    case StepStatus::Started:
        return w(S::StatusStarted);
    case StepStatus::NotReached:
        return w(S::StatusNotReached);
    }
    return {};
}

// The typed row as numbers; nothing when a cell is not an integer.
std::optional<LabArray> walkNumbers(const std::optional<FastRow> &row)
{
    if (!row)
        return std::nullopt;
    LabArray values{};
    std::size_t k = 0;
    for (const std::string &cell : *row) {
        if (k >= values.size())
            break;
        try {
            values[k++] = strToInt(cell);
        } catch (const RunError &) {
            return std::nullopt;
        }
    }
    return values;
}

// The walk's fixed parameters.
constexpr std::int32_t kWalkN = 4, kWalkM = 17;

// Whether the walk's typed self-convolution matches the one by definition
// of its typed input; nothing while either row is missing.
std::optional<bool> walkMatches(const LabRecord &record)
{
    const std::optional<LabArray> input = walkNumbers(record.walkRow(0));
    const std::optional<LabArray> result = walkNumbers(record.walkRow(kFastLastStep));
    if (!input || !result)
        return std::nullopt;
    return matchesDefinition(*result, *input, *input, kWalkN, kWalkM);
}

// A convolution run against the convolution by its definition, as residues.
// The transform gives the convolution only for fitting parameters (a
// composite M can pass the page's check); the definition tells.
DefinitionCheck runCheck(const ConvolutionRun &run, ConvMode mode)
{
    if (run.m == 0)
        return DefinitionCheck::Unchecked;
    const LabArray &other = mode == ConvMode::TwoSequences ? run.seqH : run.seqS;
    return matchesDefinition(run.convY, run.seqS, other, run.n, run.m) ? DefinitionCheck::Matches
                                                                         : DefinitionCheck::Differs;
}

// ---------------------------------------------------------------- HTML pieces

class Html {
public:
    Html &operator<<(std::string_view s)
    {
        out_ += s;
        return *this;
    }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

void para(Html &h, std::string_view html)
{
    h << "<p>" << html << "</p>";
}

void section(Html &h, std::string_view title, bool newPage, bool close = false)
{
    h << "<h2" << (newPage ? " style=\"page-break-before: always;\"" : close ? " style=\"margin-top: 0; margin-bottom: 4pt;\"" : "")
      << ">" << esc(title) << "</h2>";
}

std::string matrixNote(std::string_view note)
{
    return "<p><i>" + esc(note) + "</i></p>";
}

// ---------------------------------------------------------------- sections

// A row of the title block's table: its label and its value (HTML).
void titleRow(Html &h, std::string_view label, std::string_view value)
{
    h << "<tr><td bgcolor=\"#ffffff\">" << label << "</td><td bgcolor=\"#ffffff\">" << value << "</td></tr>";
}

// The accepted parameters in one line, or that there are none.
std::string parametersLine(const LabRecord &record, const Words &w)
{
    const auto &p = record.parameters();
    if (!p)
        return w(S::SummaryParametersMissing);
    return "<b>" + w(S::SummaryParameters, {num(p->a), num(p->n), num(p->m), num(p->invN)}) + "</b>";
}

std::string testLine(const LabRecord &record, const Words &w)
{
    const StepTally &test = record.tally(LabStep::Test);
    if (test.passed())
        return w(S::SummaryTestPassed, {std::to_string(test.triesToPass), std::to_string(test.wrongBeforePass())});
    return w(S::SummaryTestNotPassed, {std::to_string(test.tries)});
}

void titleBlock(Html &h, const LabRecord &record, const ReportHeader &header, const Words &w)
{
    h << "<div align=\"center\">";
    for (const std::string &line : header.institution)
        h << "<p align=\"center\" style=\"margin: 0;\">" << esc(cleanLine(line, 200)) << "</p>";
    h << "<p align=\"center\" style=\"margin-top: 12pt;\">" << esc(cleanLine(header.topicIntro, 200)) << "</p>";
    h << "<p align=\"center\" style=\"font-size: 15pt; margin-top: 4pt;\"><b><i>" << esc(cleanLine(header.topic, 200))
      << "</i></b></p>";
    h << "<p align=\"center\" style=\"font-size: 13pt; margin-top: 4pt;\"><b>" << w(S::ReportHeading) << "</b></p>";
    h << "</div>";

    const std::string student = cleanLine(header.student, kMaxStudentChars);
    const std::string group = cleanLine(header.group, kMaxGroupChars);
    if (!header.placeYear.empty())
        h << "<p align=\"center\" style=\"margin: 0;\">" << esc(cleanLine(header.placeYear, 200)) << "</p>";
    h << "<table cellspacing=\"0\" cellpadding=\"1\" style=\"margin-top: 6pt;\">";
    titleRow(h, w(S::StudentLabel), "<b>" + (student.empty() ? w(S::StudentMissing) : esc(student)) + "</b>");
    titleRow(h, w(S::GroupLabel), "<b>" + (group.empty() ? w(S::GroupMissing) : esc(group)) + "</b>");
    titleRow(h, w(S::DateTimeLabel), esc(cleanLine(header.dateTime, 60)));
    titleRow(h, w(S::SummaryParametersLabel), parametersLine(record, w));
    titleRow(h, w(S::SummaryTestLabel), testLine(record, w));
    h << "</table>";
    // Class mode's variant and course, and how often this session saved.
    for (const std::string &line : header.sessionLines)
        h << "<p style=\"margin: 0;\">" << esc(cleanLine(line, 400)) << "</p>";
    // Space before the next heading: the layout keeps no margin after a table.
    h << "<p style=\"margin: 0; font-size: 6pt;\">&nbsp;</p>";
}

// The name of the convolution a row's step gives, for its flag.
std::string resultName(const ReportStepRow &row, const Words &w)
{
    if (row.step == LabStep::Product)
        return w(row.mode == ConvMode::Automatic ? S::AutomaticHeading : S::TwoSequencesHeading);
    return w(S::WalkFlagName);
}

// What this document is, and what the student adds to it by hand to make
// the report the manual asks for.
void protocolNote(Html &h, const Words &w)
{
    // One paragraph in a small face: it closes the first page.
    h << "<p style=\"font-size: 8pt;\">" << w(S::ProtocolIntro) << " " << w(S::ProtocolAim) << " "
      << w(S::ProtocolWorking) << " " << w(S::ProtocolQuestions) << " " << w(S::ProtocolConclusions) << "</p>";
}

// The verdict, every convolution that does not match its definition, and
// the table of steps with their attempts: what a teacher grades from.
void stepsSection(Html &h, const std::vector<ReportStepRow> &steps, const Words &w)
{
    section(h, w(S::ProgressSection), false, true);
    int done = 0;
    for (const ReportStepRow &row : steps)
        done += row.status == StepStatus::Done ? 1 : 0;
    std::string verdict;
    if (workComplete(steps))
        verdict = w(S::AllStepsDone);
    else if (done == static_cast<int>(steps.size()))
        verdict = w(S::AllStepsPassedButDiffers);
    else
        verdict = w(S::StepsDone, {std::to_string(done), std::to_string(steps.size())});
    para(h, "<b>" + verdict + "</b>");
    for (const ReportStepRow &row : steps) {
        if (row.definition == DefinitionCheck::Differs)
            para(h, w(S::FlagDiffers, {esc(resultName(row, w))}));
        else if (row.definition == DefinitionCheck::Unchecked)
            para(h, w(S::FlagUnchecked, {esc(resultName(row, w))}));
    }

    // A smaller face and set widths, so that most steps take one line and
    // the table with the note below it stays on the first page.
    h << "<table border=\"0\" cellspacing=\"3\" cellpadding=\"2\" bgcolor=\"#909090\" width=\"100%\" "
         "style=\"font-size: 9pt;\"><tr>";
    constexpr std::array<std::pair<S, int>, 5> columns{{{S::ColumnNumber, 4},
                                                        {S::ColumnStep, 54},
                                                        {S::ColumnState, 18},
                                                        {S::ColumnWrong, 12},
                                                        {S::ColumnTries, 12}}};
    for (const auto &[column, percent] : columns)
        h << "<th bgcolor=\"#e8e8e8\" width=\"" << std::to_string(percent) << "%\">" << w(column) << "</th>";
    h << "</tr>";
    int no = 1;
    for (const ReportStepRow &row : steps) {
        const bool reached = row.status != StepStatus::NotReached;
        h << "<tr><td bgcolor=\"#ffffff\" align=\"center\">" << std::to_string(no++)
          << "</td><td bgcolor=\"#ffffff\">" << esc(row.title) << "</td><td bgcolor=\"#ffffff\">"
          << statusText(w, row.status, row.definition) << "</td><td bgcolor=\"#ffffff\" align=\"center\">"
          << (reached ? std::to_string(row.wrongBeforePass) : "—") << "</td><td bgcolor=\"#ffffff\" align=\"center\">"
          << (reached ? std::to_string(row.tries) : "—") << "</td></tr>";
    }
    h << "</table>";
    h << "<p style=\"font-size: 8pt;\"><i>" << w(S::WrongAttemptNote) << "</i></p>";
}

// A typed parameter text as typed, in quotes, so that an empty one shows,
// with its spaces and other invisible characters marked.
std::string typedValue(const std::string &text, const Words &w, bool &marked)
{
    bool here = false;
    const std::string shown = typedAsTyped(text, kMaxCellChars, &here);
    marked = marked || here;
    return w(S::TypedValue, {esc(shown)});
}

// Every press of "Далее" on the parameter page that was not accepted.
void rejectedList(Html &h, const LabRecord &record, const Words &w)
{
    const StepTally &t = record.tally(LabStep::Parameters);
    const int notAccepted = t.passed() ? t.triesToPass - 1 : t.tries;
    if (notAccepted <= 0 && record.rejected().empty())
        return;
    para(h, w(S::RejectedIntro, {std::to_string(notAccepted)}));
    bool marked = false;
    h << "<ol>";
    for (const RejectedParameters &r : record.rejected()) {
        h << "<li>";
        if (r.typed)
            h << "a = " << typedValue(r.aText, w, marked) << ", N = " << typedValue(r.nText, w, marked) << ", M = "
              << typedValue(r.mText, w, marked);
        else
            h << "a = " << num(r.a) << ", N = " << num(r.n) << ", M = " << num(r.m);
        std::string reasons;
        for (const std::string &line : r.reasons)
            reasons += (reasons.empty() ? "" : " ") + cleanLine(line, 200);
        if (r.stopped)
            reasons = w(S::RejectedStopped);
        h << ": " << esc(reasons) << "</li>";
    }
    h << "</ol>";
    const auto kept = static_cast<int>(record.rejected().size());
    if (notAccepted > kept)
        para(h, w(S::RejectedMore, {std::to_string(notAccepted - kept)}));
    if (marked)
        h << "<p style=\"font-size: 9pt;\"><i>" << w(S::TypedMarksNote) << "</i></p>";
}

void testAndParameters(Html &h, const LabRecord &record, const Words &w)
{
    section(h, w(S::TestSection), true);
    const StepTally &test = record.tally(LabStep::Test);
    if (test.passed()) {
        para(h, w(S::TestPassed, {std::to_string(test.triesToPass), std::to_string(test.wrongBeforePass())}));
    } else {
        para(h, w(S::TestNotPassed, {std::to_string(test.tries)}));
    }
    if (!record.testWrongAnswers().empty()) {
        std::string list;
        for (int wrong : record.testWrongAnswers())
            list += (list.empty() ? "" : ", ") + std::to_string(wrong);
        para(h, w(S::TestWrongAnswers, {list}));
    }

    section(h, w(S::ParametersSection), false);
    const auto &p = record.parameters();
    if (!p) {
        para(h, w(S::ParametersNotAccepted));
        rejectedList(h, record, w);
        return;
    }
    const std::int32_t n = std::clamp<std::int32_t>(p->n, 0, kMaxN);
    h << kTableOpen << ">";
    const std::int32_t period = powerSeriesPeriod(p->a, p->m);
    const std::array<std::pair<std::string, std::string>, 5> items{{
        {w(S::ParamA), num(p->a)},
        {w(S::ParamN), num(p->n)},
        {w(S::ParamM), num(p->m)},
        {w(S::ParamInvN), num(p->invN)},
        {w(S::ParamPeriod), period > 0 ? num(period) : w(S::PeriodNotFound)},
    }};
    for (const auto &[name, value] : items)
        h << "<tr><td bgcolor=\"#ffffff\">" << name << "</td><td bgcolor=\"#ffffff\" align=\"right\"><b>" << value << "</b></td></tr>";
    h << "</table>";
    para(h, w(S::ParametersCheck, {num(p->m != 0 ? orvel::mulMod(p->n, p->invN, p->m) : 0)}));

    h << valueTable({indexRow("k", n + 1), valueRow("a<sup>k</sup> mod M", p->powA, n + 1)});

    rejectedList(h, record, w);

    section(h, w(S::MatricesSection), false);
    LabState lab;
    lab.ElemA = p->a;
    lab.DimN = n;
    lab.ModM = p->m;
    lab.InvN = p->invN;
    lab.PowA = p->powA;
    const std::int32_t k = promptRow(n);
    const StepTally &rowTally = record.tally(LabStep::MatrixRow);
    if (!rowTally.passed()) {
        para(h, w(S::MatrixTask, {num(k)})
                    + (rowTally.tries > 0 ? w(S::AttemptsEnd, {std::to_string(rowTally.tries)}) : std::string(".")));
        return;
    }
    para(h, w(S::MatrixRowTyped, {num(k), std::to_string(rowTally.wrongBeforePass())}));
    const IntRow fwd = expectedForwardRow(lab);
    const IntRow inv = expectedInverseRow(lab);
    LabArray fwdA{}, invA{};
    for (std::size_t j = 0; j < fwd.size() && j < fwdA.size(); ++j) {
        fwdA[j] = fwd[j];
        invA[j] = inv[j];
    }
    h << valueTable({indexRow("j", n), valueRow(esc(w(S::ForwardNtt)), fwdA, n), valueRow(esc(w(S::InverseNtt)), invA, n)});
    // The full matrices are drawn by the renderer as figures (a table of up
    // to 17 x 17 cells is slow to lay out as text).
    h << "<p><img src=\"" << kForwardMatrixUrl << "\"></p>";
    h << "<p><img src=\"" << kNegativeMatrixUrl << "\"></p>";
    h << matrixNote(w(S::MatrixNote));
}

void convolutionRun(Html &h, const ConvolutionRun &run, bool two, const char *graphUrl,
                    const std::optional<TransformObstacle> &obstacle, const Words &w)
{
    const std::int32_t n = run.n;
    const LabArray &other = two ? run.seqH : run.seqS;
    std::vector<ValueRow> rows{indexRow("n, k", n), valueRow("S(n)", run.seqS, n)};
    if (two)
        rows.push_back(valueRow("h(n)", run.seqH, n));
    rows.push_back(valueRow(esc(w(S::SpectrumX)), run.specS, n));
    if (two)
        rows.push_back(valueRow(esc(w(S::SpectrumH)), run.specH, n));
    // Only characters of the program's serif face, so that no fallback face
    // is embedded.
    rows.push_back(valueRow(two ? "P(k) = X(k)·H(k)·N<sup>-1</sup> mod M" : "P(k) = X(k)<sup>2</sup>·N<sup>-1</sup> mod M",
                            run.specP, n));
    rows.push_back(valueRow(esc(w(S::ConvolutionY)), run.convY, n));
    const DefinitionCheck check = runCheck(run, two ? ConvMode::TwoSequences : ConvMode::Automatic);
    if (run.m != 0)
        rows.push_back(valueRow(esc(w(S::ByDefinition)), convolutionByDefinition(run.seqS, other, n, run.m), n));
    h << valueTable(rows);

    std::string conv;
    for (std::int32_t k = 0; k < n; ++k) {
        // Appended piece by piece: GCC 12 at -O3 warns wrongly (restrict) on
        // a literal plus a temporary string here.
        if (k)
            conv += ' ';
        conv += num(run.convY[static_cast<std::size_t>(k)]);
    }
    // Compared as residues: the program keeps negative remainders, and -2
    // stands for the same residue as 15 modulo 17.
    const std::string definition = std::string("y(j) = Σ S(i)·") + (two ? "h" : "S") + "((j − i) mod N) mod M";
    std::string verdict;
    if (run.m == 0)
        verdict = w(S::ModulusUnknown);
    else if (check == DefinitionCheck::Matches)
        verdict = w(S::DefinitionMatches, {definition});
    else if (obstacle)
        verdict = w(S::DefinitionDiffersCause, {definition, num(obstacle->k), std::to_string(obstacle->gcd)});
    else
        verdict = w(S::DefinitionDiffers, {definition});
    para(h, w(S::ConvolutionObtained, {conv, verdict}));
    h << "<p align=\"center\"><img src=\"" << graphUrl << "\" width=\"560\" height=\"220\"></p>";
}

// The attempts at P(k) in one mode.
std::string productLine(const LabRecord &record, ConvMode mode, const Words &w)
{
    const StepTally &t = record.productTally(mode);
    if (t.passed())
        return w(S::ProductRight, {std::to_string(t.wrongBeforePass())});
    if (t.tries > 0)
        return w(S::ProductWrong, {std::to_string(t.tries)});
    return w(S::ProductNotTyped);
}

void convolutionSection(Html &h, const LabRecord &record, const Words &w)
{
    // A page of its own only after the matrices; otherwise the section
    // follows on the page that is mostly empty.
    section(h, w(S::ConvolutionSection), record.tally(LabStep::MatrixRow).passed());
    if (!record.tally(LabStep::MatrixRow).passed()) {
        para(h, w(S::StepNotDone));
        return;
    }
    const auto idx = record.askedSpectrumIndex();
    const StepTally &element = record.tally(LabStep::SpectrumElement);
    if (idx && record.askedSpectrumValue()) {
        para(h, w(S::SpectrumComputed,
                  {num(*idx), num(*record.askedSpectrumValue()), std::to_string(element.wrongBeforePass())}));
    } else {
        para(h, w(S::SpectrumNotComputed)
                    + (element.tries > 0 ? w(S::AttemptsEnd, {std::to_string(element.tries)}) : std::string(".")));
    }
    const StepTally &inv = record.tally(LabStep::InverseN);
    if (inv.passed() && record.parameters()) {
        para(h, w(S::InverseRight, {num(record.parameters()->invN), std::to_string(inv.wrongBeforePass())}));
    } else {
        para(h, w(S::InverseNotGiven));
    }

    // What keeps a, N, M from giving the convolution, named when a run
    // does not match its definition.
    const auto &p = record.parameters();
    const std::optional<TransformObstacle> obstacle = p ? transformObstacle(p->a, p->n, p->m) : std::nullopt;
    h << "<h3>" << w(S::AutomaticHeading) << "</h3>";
    para(h, productLine(record, ConvMode::Automatic, w));
    if (const auto &run = record.run(ConvMode::Automatic))
        convolutionRun(h, *run, false, kGraphAutomaticUrl, obstacle, w);
    else
        para(h, w(S::NoConvolutionInMode));
    h << "<h3>" << w(S::TwoSequencesHeading) << "</h3>";
    para(h, productLine(record, ConvMode::TwoSequences, w));
    if (const auto &run = record.run(ConvMode::TwoSequences))
        convolutionRun(h, *run, true, kGraphTwoSequencesUrl, obstacle, w);
    else
        para(h, w(S::NoConvolutionInMode));
}

// The walk's self-convolution beside the one by definition.
void walkDefinitionCheck(Html &h, const LabRecord &record, const Words &w)
{
    const std::optional<LabArray> input = walkNumbers(record.walkRow(0));
    const std::optional<bool> matches = walkMatches(record);
    if (!input || !matches)
        return;
    const LabArray expected = convolutionByDefinition(*input, *input, kWalkN, kWalkM);
    std::string values;
    for (std::int32_t k = 0; k < kWalkN; ++k) {
        if (k)
            values += ' ';
        values += num(expected[static_cast<std::size_t>(k)]);
    }
    para(h, w(S::WalkDefinition, {values, w(*matches ? S::Matches : S::DiffersFromDefinition)}));
}

void walkSection(Html &h, const LabRecord &record, const Words &w)
{
    const bool anyRun = record.run(ConvMode::Automatic) || record.run(ConvMode::TwoSequences);
    section(h, w(S::WalkSection), anyRun);
    h << kTableOpen << " width=\"100%\">"
      << "<tr><th bgcolor=\"#e8e8e8\">" << w(S::ColumnWalkStep) << "</th><th bgcolor=\"#e8e8e8\">"
      << w(S::ColumnSequence) << "</th>"
      << "<th bgcolor=\"#e8e8e8\">0</th><th bgcolor=\"#e8e8e8\">1</th><th bgcolor=\"#e8e8e8\">2</th>"
      << "<th bgcolor=\"#e8e8e8\">3</th><th bgcolor=\"#e8e8e8\">" << w(S::ColumnWrong) << "</th></tr>";
    for (int s = 0; s <= kFastLastStep; ++s) {
        const StepTally &t = record.tally(walkStep(s));
        h << "<tr><td bgcolor=\"#ffffff\" align=\"center\">" << std::to_string(s) << "</td><td bgcolor=\"#ffffff\">"
          << esc(walkTitle(w, s)) << "</td>";
        const auto &typed = record.walkRow(s);
        if (t.passed() && typed) {
            for (const std::string &cell : *typed)
                h << "<td bgcolor=\"#ffffff\" align=\"center\">" << esc(cleanLine(cell, kMaxCellChars)) << "</td>";
        } else {
            const std::string state = statusText(
                w, t.passed() ? StepStatus::Done : (t.tries > 0 ? StepStatus::Started : StepStatus::NotReached));
            h << "<td bgcolor=\"#ffffff\" colspan=\"4\" align=\"center\">" << state << "</td>";
        }
        h << "<td bgcolor=\"#ffffff\" align=\"center\">" << (t.tries > 0 ? std::to_string(t.wrongBeforePass()) : "—") << "</td></tr>";
    }
    h << "</table>";
    if (record.tally(LabStep::Walk7).passed())
        para(h, w(S::WalkLastRow));
    walkDefinitionCheck(h, record, w);
}

} // namespace

std::vector<ReportStepRow> reportSteps(const LabRecord &record, Language lang)
{
    const Words w(lang);
    std::vector<ReportStepRow> rows;
    rows.reserve(kReportStepCount);
    const auto add = [&](LabStep step, ConvMode mode, const StepTally &t, DefinitionCheck definition) {
        ReportStepRow row;
        row.step = step;
        row.mode = mode;
        row.title = stepTitle(w, step, mode);
        row.status = t.passed() ? StepStatus::Done : (t.tries > 0 ? StepStatus::Started : StepStatus::NotReached);
        row.tries = t.passed() ? t.triesToPass : t.tries;
        row.wrongBeforePass = t.wrongBeforePass();
        row.definition = definition;
        rows.push_back(std::move(row));
    };
    for (int s = 0; s < kLabStepCount; ++s) {
        const auto step = static_cast<LabStep>(s);
        if (step == LabStep::Product) {
            // Each mode is a step of its own, with its own presses: a
            // self-convolution done says nothing of the two sequences.
            for (ConvMode mode : {ConvMode::Automatic, ConvMode::TwoSequences}) {
                const auto &run = record.run(mode);
                add(step, mode, record.productTally(mode), run ? runCheck(*run, mode) : DefinitionCheck::NoResult);
            }
            continue;
        }
        DefinitionCheck definition = DefinitionCheck::NoResult;
        if (step == LabStep::Walk7 && record.tally(step).passed()) {
            if (const std::optional<bool> matches = walkMatches(record))
                definition = *matches ? DefinitionCheck::Matches : DefinitionCheck::Differs;
        }
        add(step, ConvMode::Automatic, record.tally(step), definition);
    }
    return rows;
}

bool workComplete(const std::vector<ReportStepRow> &steps)
{
    return std::all_of(steps.begin(), steps.end(), [](const ReportStepRow &row) {
        return row.status == StepStatus::Done && row.definition != DefinitionCheck::Differs
               && row.definition != DefinitionCheck::Unchecked;
    });
}

IntMatrix reportMatrix(const LabRecord &record, bool negativeResidues)
{
    const auto &p = record.parameters();
    if (!p || !record.tally(LabStep::MatrixRow).passed())
        return {};
    LabState lab;
    lab.ElemA = p->a;
    lab.DimN = std::clamp<std::int32_t>(p->n, 0, kMaxN);
    lab.ModM = p->m;
    lab.InvN = p->invN;
    lab.PowA = p->powA;
    return negativeResidues ? negativeResidueMatrix(lab) : forwardMatrix(lab);
}

std::string reportHtml(const LabRecord &record, const ReportHeader &header)
{
    const Words w(header.language);
    Html h;
    h << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" << w(S::DocumentTitle) << "</title></head>"
         "<body>";
    titleBlock(h, record, header, w);
    stepsSection(h, reportSteps(record, header.language), w);
    protocolNote(h, w);
    testAndParameters(h, record, w);
    convolutionSection(h, record, w);
    walkSection(h, record, w);
    h << "</body></html>";
    return h.take();
}

} // namespace orvel
