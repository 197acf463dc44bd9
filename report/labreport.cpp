/*
 * Builds the lab report as one HTML string from a LabRecord and a header. reportHtml passes a
 * single Html buffer through the section writers in page order, and a Words object gives them the
 * texts in the header's language. Most numbers come straight from the record, while the matrix
 * rows, the period and the convolutions by definition are computed here to stand beside them.
 * Figures appear only as image URLs, which the renderer has to resolve; reportMatrix gives the
 * matrix values under the same conditions as the HTML refers to them.
 */
#include "report/labreport.h"

#include "core/arith.h"
#include "core/convert.h"
#include "core/matrices.h"
#include "core/runerror.h"
#include "report/reportstrings.h"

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

// Needs a step from 0 to 7, the range of kWalkTitles.
std::string walkTitle(const Words &w, int step)
{
    return w(kWalkTitles[static_cast<std::size_t>(step)]);
}

std::string stepTitle(const Words &w, int s)
{
    // The first six steps have titles of their own. Later ones are walkthrough steps, numbered
    // from Walk0, so Walk0 itself gives walk 0; s must not go past the last walk step.
    if (s < static_cast<int>(kStepTitles.size()))
        return w(kStepTitles[static_cast<std::size_t>(s)]);
    const int walk = s - static_cast<int>(LabStep::Walk0);
    return w(S::WalkStepTitle, {std::to_string(walk), walkTitle(w, walk)});
}

std::string statusText(const Words &w, StepStatus status)
{
    switch (status) {
    case StepStatus::Done:
        return w(S::StatusDone);
    case StepStatus::Started:
        return w(S::StatusStarted);
    case StepStatus::NotReached:
        return w(S::StatusNotReached);
    }
    // Reached only by a value that is none of the enumerators; the cell then stays empty.
    return {};
}

// ---------------------------------------------------------------- HTML pieces

// Tables are drawn with their grid lines as the gaps between white cells on
// a grey table: as clear as collapsed borders and much quicker to lay out.
constexpr const char *kTableOpen = "<table border=\"0\" cellspacing=\"3\" cellpadding=\"3\" bgcolor=\"#909090\"";

class Html {
public:
    Html &operator<<(std::string_view s)
    {
        out_ += s;
        return *this;
    }
    // Moves the text out, so it is called once, after the last piece has been appended.
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

// A table whose first row holds headings; every cell is already HTML.
void table(Html &h, const std::vector<std::vector<std::string>> &rows, bool firstColumnHeading, bool small)
{
    // kTableOpen ends without its closing bracket so that each user can add attributes first;
    // whoever writes it must also write the ">".
    h << kTableOpen << (small ? " style=\"font-size: 8pt;\"" : "") << ">";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        h << "<tr>";
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const bool heading = r == 0 || (firstColumnHeading && c == 0);
            h << (heading ? "<th bgcolor=\"#e8e8e8\">" : "<td bgcolor=\"#ffffff\" align=\"right\">") << rows[r][c]
              << (heading ? "</th>" : "</td>");
        }
        h << "</tr>";
    }
    h << "</table>";
}

// Takes finished HTML and writes it as it is, unlike section, which escapes its title. Plain text
// must go through esc before it gets here.
void para(Html &h, std::string_view html)
{
    h << "<p>" << html << "</p>";
}

void section(Html &h, std::string_view title, bool newPage)
{
    h << "<h2" << (newPage ? " style=\"page-break-before: always;\"" : "") << ">" << esc(title) << "</h2>";
}

// Gives n + 1 cells: for the heading "j" and n = 3 the row is j, 0, 1, 2. The count must agree
// with the valueRow calls of the same table, or the columns no longer line up.
std::vector<std::string> indexRow(std::string_view heading, std::int32_t n)
{
    std::vector<std::string> row{esc(heading)};
    for (std::int32_t k = 0; k < n; ++k)
        row.push_back(num(k));
    return row;
}

// Reads values[0] to values[n - 1], so n must not exceed the size of LabArray. The heading is
// escaped, so one with tags has to be put in afterwards.
std::vector<std::string> valueRow(std::string_view heading, const LabArray &values, std::int32_t n)
{
    std::vector<std::string> row{esc(heading)};
    for (std::int32_t k = 0; k < n; ++k)
        row.push_back(num(values[static_cast<std::size_t>(k)]));
    return row;
}

std::string matrixNote(std::string_view note)
{
    return "<p><i>" + esc(note) + "</i></p>";
}

// ---------------------------------------------------------------- sections

void titleBlock(Html &h, const ReportHeader &header, const Words &w)
{
    // Header texts are cleaned first and escaped second, so that the length limit applies to the
    // text itself and not to its HTML entities.
    h << "<div align=\"center\">";
    for (const std::string &line : header.institution)
        h << "<p align=\"center\" style=\"margin: 0;\">" << esc(cleanLine(line, 200)) << "</p>";
    h << "<p align=\"center\" style=\"margin-top: 24pt;\">" << esc(cleanLine(header.topicIntro, 200)) << "</p>";
    h << "<p align=\"center\" style=\"font-size: 16pt;\"><b><i>" << esc(cleanLine(header.topic, 200))
      << "</i></b></p>";
    h << "<p align=\"center\" style=\"font-size: 14pt; margin-top: 12pt;\"><b>" << w(S::ReportHeading) << "</b></p>";
    h << "</div>";

    // Cleaned before the test for empty below, so that a name of which cleaning leaves nothing
    // also shows the "missing" wording.
    const std::string student = cleanLine(header.student, kMaxStudentChars);
    const std::string group = cleanLine(header.group, kMaxGroupChars);
    h << "<table cellspacing=\"0\" cellpadding=\"3\" style=\"margin-top: 12pt;\">";
    h << "<tr><td bgcolor=\"#ffffff\">" << w(S::StudentLabel) << "</td><td bgcolor=\"#ffffff\"><b>"
      << (student.empty() ? w(S::StudentMissing) : esc(student)) << "</b></td></tr>";
    h << "<tr><td bgcolor=\"#ffffff\">" << w(S::GroupLabel) << "</td><td bgcolor=\"#ffffff\"><b>"
      << (group.empty() ? w(S::GroupMissing) : esc(group)) << "</b></td></tr>";
    h << "<tr><td bgcolor=\"#ffffff\">" << w(S::DateTimeLabel) << "</td><td bgcolor=\"#ffffff\">"
      << esc(cleanLine(header.dateTime, 60)) << "</td></tr>";
    h << "</table>";
    for (const std::string &line : header.sessionLines)
        h << "<p style=\"margin: 0;\">" << esc(cleanLine(line, 400)) << "</p>";
    if (!header.placeYear.empty())
        h << "<p align=\"center\" style=\"margin-top: 12pt;\">" << esc(cleanLine(header.placeYear, 200)) << "</p>";
}

// "автосвёртка: выполнена, неверных попыток 1 из 2" for one mode.
std::string productModeLine(const LabRecord &record, ConvMode mode, const Words &w)
{
    const StepTally &t = record.productTally(mode);
    const std::string line = w(mode == ConvMode::Automatic ? S::ModeAutomatic : S::ModeTwoSequences);
    // The pass is tested before the tries: a passed mode reports its wrong attempts and the tries
    // up to the pass, while one still open reports only how many tries there were.
    if (t.passed())
        return line + w(S::ModeDone, {std::to_string(t.wrongBeforePass()), std::to_string(t.triesToPass)});
    if (t.tries > 0)
        return line + w(S::ModeTried, {std::to_string(t.tries)});
    return line + w(S::ModeNotTried);
}

// What this document is, and what the student adds to it by hand to make
// the report the manual asks for.
void protocolNote(Html &h, const Words &w)
{
    h << "<p style=\"font-size: 9pt;\">" << w(S::ProtocolIntro) << "</p>";
    h << "<ul style=\"font-size: 9pt; margin-top: 0;\">"
      << "<li>" << w(S::ProtocolAim) << "</li>"
      << "<li>" << w(S::ProtocolWorking) << "</li>"
      << "<li>" << w(S::ProtocolQuestions) << "</li>"
      << "<li>" << w(S::ProtocolConclusions) << "</li>"
      << "</ul>";
}

void stepsSection(Html &h, const LabRecord &record, const std::vector<ReportStepRow> &steps, const Words &w)
{
    section(h, w(S::ProgressSection), false);
    int done = 0;
    for (const ReportStepRow &row : steps)
        done += row.status == StepStatus::Done ? 1 : 0;
    // An empty list would count as complete (0 of 0). reportSteps gives kLabStepCount rows, so
    // that does not arise here.
    const bool complete = done == static_cast<int>(steps.size());
    para(h, complete ? w(S::AllStepsDone) : w(S::StepsDone, {std::to_string(done), std::to_string(steps.size())}));

    std::vector<std::vector<std::string>> rows{
        {w(S::ColumnNumber), w(S::ColumnStep), w(S::ColumnState), w(S::ColumnWrong), w(S::ColumnTries)}};
    int no = 1;
    for (const ReportStepRow &row : steps) {
        // A step not reached shows dashes, which keeps it apart from a step with zero wrong
        // attempts.
        const bool reached = row.status != StepStatus::NotReached;
        rows.push_back({std::to_string(no++), esc(row.title), esc(statusText(w, row.status)),
                        reached ? std::to_string(row.wrongBeforePass) : "—",
                        reached ? std::to_string(row.tries) : "—"});
    }
    h << kTableOpen << " width=\"100%\" style=\"font-size: 10pt;\">";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        h << "<tr>";
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const bool heading = r == 0;
            // Each mode of the convolution has its own attempts.
            if (r > 0 && steps[r - 1].step == LabStep::Product && c == 1) {
                // Row 0 holds the headings, so rows[r] belongs to steps[r - 1]. The two mode lines
                // are added after the title was escaped, so that their line breaks remain tags.
                rows[r][c] += "<br>" + productModeLine(record, ConvMode::Automatic, w) + "<br>"
                              + productModeLine(record, ConvMode::TwoSequences, w);
            }
            // Columns 1 and 2 hold words, the title and the state, and are set left; the number
            // and the counts are centred.
            const char *align = c == 1 || c == 2 ? "left" : "center";
            h << (heading ? "<th bgcolor=\"#e8e8e8\">" : std::string("<td bgcolor=\"#ffffff\" align=\"") + align + "\">") << rows[r][c]
              << (heading ? "</th>" : "</td>");
        }
        h << "</tr>";
    }
    h << "</table>";
    para(h, "<i>" + w(S::WrongAttemptNote) + "</i>");
}

// A typed parameter text as typed, in quotes, so that an empty one shows.
std::string typedValue(const std::string &text, const Words &w)
{
    return w(S::TypedValue, {esc(cleanLine(text, kMaxCellChars))});
}

// Every press of "Далее" on the parameter page that was not accepted.
void rejectedList(Html &h, const LabRecord &record, const Words &w)
{
    const StepTally &t = record.tally(LabStep::Parameters);
    // triesToPass includes the accepted press, so a pass on the third try means 2 refusals.
    // Without a pass every try was a refusal, and 3 tries count as 3.
    const int notAccepted = t.passed() ? t.triesToPass - 1 : t.tries;
    if (notAccepted <= 0 && record.rejected().empty())
        return;
    para(h, w(S::RejectedIntro, {std::to_string(notAccepted)}));
    h << "<ol>";
    for (const RejectedParameters &r : record.rejected()) {
        h << "<li>";
        // A set is shown either as the texts the student typed or as numbers; typed tells which of
        // the two the entry holds.
        if (r.typed)
            h << "a = " << typedValue(r.aText, w) << ", N = " << typedValue(r.nText, w) << ", M = "
              << typedValue(r.mText, w);
        else
            h << "a = " << num(r.a) << ", N = " << num(r.n) << ", M = " << num(r.m);
        std::string reasons;
        for (const std::string &line : r.reasons)
            reasons += (reasons.empty() ? "" : " ") + cleanLine(line, 200);
        // Replaces the reasons collected above instead of adding to them.
        if (r.stopped)
            reasons = w(S::RejectedStopped);
        // The reasons are joined as plain text and escaped once here; escaping the single lines as
        // well would show entities in the report.
        h << ": " << esc(reasons) << "</li>";
    }
    h << "</ol>";
    // The record can list fewer sets than were refused. With 5 refusals and 3 listed, the closing
    // line reports 2 more.
    const auto kept = static_cast<int>(record.rejected().size());
    if (notAccepted > kept)
        para(h, w(S::RejectedMore, {std::to_string(notAccepted - kept)}));
}

// Writes the test, the parameters and the matrices, and stops where the student stopped: without
// accepted parameters there is nothing to tabulate, and without the typed row no matrix is shown.
// The list of refused sets is written on both paths, whether or not a set was accepted in the end.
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
    // This n bounds the loops over fixed arrays below, so it is held within 0 to kMaxN. The
    // parameter table still prints N as recorded.
    const std::int32_t n = std::clamp<std::int32_t>(p->n, 0, kMaxN);
    h << kTableOpen << ">";
    // Zero or less means that no period was found, and the table then says so in words.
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
    // Shows that the inverse fits: for N = 4, M = 17 and inverse 13 the product is 52, and 52 mod
    // 17 = 1. A zero modulus prints 0, since no remainder can be taken by it.
    para(h, w(S::ParametersCheck, {num(p->m != 0 ? orvel::mod(orvel::wrapMul(p->n, p->invN), p->m) : 0)}));

    // One column more than N, because k runs from 0 to N inclusive. The last cell is where a
    // fitting a returns to 1: with a = 4, M = 17, N = 4 it is 256 mod 17 = 1.
    std::vector<std::vector<std::string>> powers{indexRow("k", n + 1)};
    powers.push_back(valueRow("", p->powA, n + 1));
    // Set after the row is built, because valueRow would escape the tags.
    powers.back()[0] = "a<sup>k</sup> mod M";
    table(h, powers, true, n > 10);

    rejectedList(h, record, w);

    section(h, w(S::MatricesSection), false);
    // The matrix functions take a LabState, so one is filled from the accepted parameters, with
    // the clamped n in place of the recorded one.
    LabState lab;
    lab.ElemA = p->a;
    lab.DimN = n;
    lab.ModM = p->m;
    lab.InvN = p->invN;
    lab.PowA = p->powA;
    const std::int32_t k = promptRow(n);
    const StepTally &rowTally = record.tally(LabStep::MatrixRow);
    // Until the row is passed, only the task and the number of attempts are written. reportMatrix
    // tests the same tally, so the figures and the references to them appear together.
    if (!rowTally.passed()) {
        para(h, w(S::MatrixTask, {num(k)})
                    + (rowTally.tries > 0 ? w(S::AttemptsEnd, {std::to_string(rowTally.tries)}) : std::string(".")));
        return;
    }
    para(h, w(S::MatrixRowTyped, {num(k), std::to_string(rowTally.wrongBeforePass())}));
    const IntRow fwd = expectedForwardRow(lab);
    const IntRow inv = expectedInverseRow(lab);
    LabArray fwdA{}, invA{};
    // IntRow is copied into the fixed LabArray that valueRow reads. inv is read with fwd's index
    // and must be as long as fwd; cells past the end of fwd stay 0.
    for (std::size_t j = 0; j < fwd.size() && j < fwdA.size(); ++j) {
        fwdA[j] = fwd[j];
        invA[j] = inv[j];
    }
    table(h, {indexRow("j", n), valueRow(w(S::ForwardNtt), fwdA, n), valueRow(w(S::InverseNtt), invA, n)}, true,
          n > 10);
    // The full matrices are drawn by the renderer as figures (a table of up
    // to 17 x 17 cells is slow to lay out as text).
    h << "<p><img src=\"" << kForwardMatrixUrl << "\"></p>";
    h << "<p><img src=\"" << kNegativeMatrixUrl << "\"></p>";
    h << matrixNote(w(S::MatrixNote));
}

// Writes one finished convolution: the table of sequences and spectra, the result as a line with a
// verdict, and the graph. two selects the mode, and with it the extra rows for h and the wording
// of the formulas.
void convolutionRun(Html &h, const ConvolutionRun &run, bool two, const char *graphUrl, const Words &w)
{
    const std::int32_t n = run.n;
    // The automatic mode convolves S with itself, so S also takes the place of the second sequence
    // in the check by definition.
    const LabArray &other = two ? run.seqH : run.seqS;
    std::vector<std::vector<std::string>> rows{indexRow("n, k", n), valueRow("S(n)", run.seqS, n)};
    if (two)
        rows.push_back(valueRow("h(n)", run.seqH, n));
    rows.push_back(valueRow(w(S::SpectrumX), run.specS, n));
    if (two)
        rows.push_back(valueRow(w(S::SpectrumH), run.specH, n));
    rows.push_back(valueRow("", run.specP, n));
    // Only characters of the program's serif face, so that no fallback face
    // is embedded.
    rows.back()[0] = two ? "P(k) = X(k)·H(k)·N<sup>-1</sup> mod M" : "P(k) = X(k)<sup>2</sup>·N<sup>-1</sup> mod M";
    rows.push_back(valueRow(w(S::ConvolutionY), run.convY, n));
    // The transform gives the convolution only for fitting parameters (a
    // composite M can pass the page's check); the definition tells.
    bool matches = true;
    // With a zero modulus there are no residues to compare: the row by definition is left out, and
    // matches keeps its initial value, which the verdict below then does not use.
    if (run.m != 0) {
        rows.push_back(valueRow(w(S::ByDefinition), convolutionByDefinition(run.seqS, other, n, run.m), n));
        matches = matchesDefinition(run.convY, run.seqS, other, n, run.m);
    }
    table(h, rows, true, n > 10);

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
    else
        verdict = w(matches ? S::DefinitionMatches : S::DefinitionDiffers, {definition});
    para(h, w(S::ConvolutionObtained, {conv, verdict}));
    // The URL differs for each mode, so that one document can hold both graphs.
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
    // Nothing of the convolution is written before the matrix row is passed, even if the record
    // holds tallies or runs of later steps.
    if (!record.tally(LabStep::MatrixRow).passed()) {
        para(h, w(S::StepNotDone));
        return;
    }
    const auto idx = record.askedSpectrumIndex();
    const StepTally &element = record.tally(LabStep::SpectrumElement);
    // Whether the index and the value are present decides here, not the tally. Both are optionals,
    // so element 0 or a value of 0 still counts as present.
    if (idx && record.askedSpectrumValue()) {
        para(h, w(S::SpectrumComputed,
                  {num(*idx), num(*record.askedSpectrumValue()), std::to_string(element.wrongBeforePass())}));
    } else {
        para(h, w(S::SpectrumNotComputed)
                    + (element.tries > 0 ? w(S::AttemptsEnd, {std::to_string(element.tries)}) : std::string(".")));
    }
    const StepTally &inv = record.tally(LabStep::InverseN);
    // The inverse is printed from the accepted parameters, so these must exist as well as the
    // pass.
    if (inv.passed() && record.parameters()) {
        para(h, w(S::InverseRight, {num(record.parameters()->invN), std::to_string(inv.wrongBeforePass())}));
    } else {
        para(h, w(S::InverseNotGiven));
    }

    h << "<h3>" << w(S::AutomaticHeading) << "</h3>";
    para(h, productLine(record, ConvMode::Automatic, w));
    // The run and the attempts at P(k) are recorded apart, so the line above is written even when
    // no convolution was obtained in this mode.
    if (const auto &run = record.run(ConvMode::Automatic))
        convolutionRun(h, *run, false, kGraphAutomaticUrl, w);
    else
        para(h, w(S::NoConvolutionInMode));
    h << "<h3>" << w(S::TwoSequencesHeading) << "</h3>";
    para(h, productLine(record, ConvMode::TwoSequences, w));
    if (const auto &run = record.run(ConvMode::TwoSequences))
        convolutionRun(h, *run, true, kGraphTwoSequencesUrl, w);
    else
        para(h, w(S::NoConvolutionInMode));
}

// The typed row as numbers; nothing when a cell is not an integer.
std::optional<LabArray> walkNumbers(const std::optional<FastRow> &row)
{
    if (!row)
        return std::nullopt;
    // Starts as zeros, so a row with fewer cells than the array leaves the rest at 0; surplus
    // cells are ignored by the check in the loop.
    LabArray values{};
    std::size_t k = 0;
    for (const std::string &cell : *row) {
        if (k >= values.size())
            break;
        try {
            // strToInt reports a bad cell by throwing RunError. The whole row is then dropped,
            // because a half-read one would give a false comparison.
            values[k++] = strToInt(cell);
        } catch (const RunError &) {
            return std::nullopt;
        }
    }
    return values;
}

// The walk's self-convolution beside the one by definition.
void walkDefinitionCheck(Html &h, const LabRecord &record, const Words &w)
{
    // Step 0 holds the input sequence and the last step its self-convolution; the rows between are
    // not checked here.
    const std::optional<LabArray> input = walkNumbers(record.walkRow(0));
    const std::optional<LabArray> result = walkNumbers(record.walkRow(kFastLastStep));
    // Without both rows as integers no line is written, since a verdict would have nothing to rest
    // on.
    if (!input || !result)
        return;
    // The walkthrough has its own fixed size and modulus, independent of the accepted parameters.
    // The input 1 2 0 0, for example, gives 1 4 4 0 by definition.
    constexpr std::int32_t n = 4, m = 17;
    const LabArray expected = convolutionByDefinition(*input, *input, n, m);
    std::string values;
    for (std::int32_t k = 0; k < n; ++k) {
        if (k)
            values += ' ';
        values += num(expected[static_cast<std::size_t>(k)]);
    }
    // The result is compared modulo 17, so a typed -13 agrees with an expected 4.
    para(h, w(S::WalkDefinition,
              {values, w(matchesDefinition(*result, *input, *input, n, m) ? S::Matches : S::DiffersFromDefinition)}));
}

void walkSection(Html &h, const LabRecord &record, const Words &w)
{
    // Starts a new page only if a convolution was run in at least one mode.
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
        // Typed cells are shown only for a passed step whose row was recorded. Otherwise one cell
        // with the state spans the four number columns, so the row keeps its width; a passed step
        // without a row shows as done.
        if (t.passed() && typed) {
            for (const std::string &cell : *typed)
                h << "<td bgcolor=\"#ffffff\" align=\"center\">" << esc(cleanLine(cell, kMaxCellChars)) << "</td>";
        } else {
            const std::string state = statusText(
                w, t.passed() ? StepStatus::Done : (t.tries > 0 ? StepStatus::Started : StepStatus::NotReached));
            h << "<td bgcolor=\"#ffffff\" colspan=\"4\" align=\"center\">" << state << "</td>";
        }
        // Without any try a dash is written, as in the table of steps, so that 0 means tried
        // without a mistake.
        h << "<td bgcolor=\"#ffffff\" align=\"center\">" << (t.tries > 0 ? std::to_string(t.wrongBeforePass()) : "—") << "</td></tr>";
    }
    h << "</table>";
    if (record.tally(LabStep::Walk7).passed())
        para(h, w(S::WalkLastRow));
    walkDefinitionCheck(h, record, w);
}

} // namespace

// Gives one row for each LabStep value in order, so a row's index is the step's number.
// stepsSection relies on the step field to find the convolution row.
std::vector<ReportStepRow> reportSteps(const LabRecord &record, Language lang)
{
    const Words w(lang);
    std::vector<ReportStepRow> rows;
    rows.reserve(kLabStepCount);
    for (int s = 0; s < kLabStepCount; ++s) {
        const auto step = static_cast<LabStep>(s);
        const StepTally &t = record.tally(step);
        ReportStepRow row;
        row.step = step;
        row.title = stepTitle(w, s);
        row.status = t.passed() ? StepStatus::Done : (t.tries > 0 ? StepStatus::Started : StepStatus::NotReached);
        // After a pass the count is that up to the pass, so later tries do not raise it; before a
        // pass it is all tries so far.
        row.tries = t.passed() ? t.triesToPass : t.tries;
        row.wrongBeforePass = t.wrongBeforePass();
        rows.push_back(std::move(row));
    }
    return rows;
}

// Gives the values for the two matrix figures, and an empty matrix when the HTML has no such
// figures: without accepted parameters or before the matrix row is passed. Both conditions must
// stay the same as in testAndParameters.
IntMatrix reportMatrix(const LabRecord &record, bool negativeResidues)
{
    const auto &p = record.parameters();
    if (!p || !record.tally(LabStep::MatrixRow).passed())
        return {};
    LabState lab;
    lab.ElemA = p->a;
    // The same clamp as in testAndParameters, so that the figure and the typed row in the text
    // have one size.
    lab.DimN = std::clamp<std::int32_t>(p->n, 0, kMaxN);
    lab.ModM = p->m;
    lab.InvN = p->invN;
    lab.PowA = p->powA;
    return negativeResidues ? negativeResidueMatrix(lab) : forwardMatrix(lab);
}

// The sections are appended in reading order and share one buffer. The same language goes to Words
// and to reportSteps, so that step titles and the text around them agree.
std::string reportHtml(const LabRecord &record, const ReportHeader &header)
{
    const Words w(header.language);
    Html h;
    h << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" << w(S::DocumentTitle) << "</title></head>"
         "<body>";
    titleBlock(h, header, w);
    protocolNote(h, w);
    stepsSection(h, record, reportSteps(record, header.language), w);
    testAndParameters(h, record, w);
    convolutionSection(h, record, w);
    walkSection(h, record, w);
    h << "</body></html>";
    return h.take();
}

} // namespace orvel
