#include "report/labreport.h"

#include "core/arith.h"
#include "core/convert.h"
#include "core/matrices.h"
#include "core/runerror.h"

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

const std::array<const char *, 6> kStepTitles = {
    "Тест знаний",
    "Выбор параметров ТЧП a, N, M",
    "Строка матрицы прямого и обратного ТЧП",
    "Элемент спектра, вычисленный вручную",
    "Обратное число для N",
    "Последовательность после умножения спектров, свёртка",
};

// What the student types at each step of the fast walkthrough.
const std::array<const char *, 8> kWalkTitles = {
    "последовательность {S(n)}",
    "после двоично-инверсной перестановки",
    "после первой итерации",
    "после второй итерации (спектр)",
    "после возведения в квадрат, умножения на 13 и изменения знака степени",
    "после двоично-инверсной перестановки",
    "после первой итерации",
    "после второй итерации: автосвёртка S*(n)",
};

std::string stepTitle(int s)
{
    if (s < static_cast<int>(kStepTitles.size()))
        return kStepTitles[static_cast<std::size_t>(s)];
    const int w = s - static_cast<int>(LabStep::Walk0);
    return "Быстрое ТЧП, шаг " + std::to_string(w) + ": " + kWalkTitles[static_cast<std::size_t>(w)];
}

std::string statusText(const ReportStepRow &row)
{
    switch (row.status) {
    case StepStatus::Done:
        return "выполнен";
    case StepStatus::Started:
        return "не выполнен (начат)";
    case StepStatus::NotReached:
        return "не выполнен";
    }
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
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

// A table whose first row holds headings; every cell is already HTML.
void table(Html &h, const std::vector<std::vector<std::string>> &rows, bool firstColumnHeading, bool small)
{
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

void para(Html &h, std::string_view html)
{
    h << "<p>" << html << "</p>";
}

void section(Html &h, std::string_view title, bool newPage)
{
    h << "<h2" << (newPage ? " style=\"page-break-before: always;\"" : "") << ">" << esc(title) << "</h2>";
}

std::vector<std::string> indexRow(std::string_view heading, std::int32_t n)
{
    std::vector<std::string> row{esc(heading)};
    for (std::int32_t k = 0; k < n; ++k)
        row.push_back(num(k));
    return row;
}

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

void titleBlock(Html &h, const ReportHeader &header)
{
    h << "<div align=\"center\">";
    for (const std::string &line : header.institution)
        h << "<p align=\"center\" style=\"margin: 0;\">" << esc(cleanLine(line, 200)) << "</p>";
    h << "<p align=\"center\" style=\"margin-top: 24pt;\">" << esc(cleanLine(header.topicIntro, 200)) << "</p>";
    h << "<p align=\"center\" style=\"font-size: 16pt;\"><b><i>" << esc(cleanLine(header.topic, 200))
      << "</i></b></p>";
    h << "<p align=\"center\" style=\"font-size: 14pt; margin-top: 12pt;\"><b>Отчёт о выполнении лабораторной работы</b></p>";
    h << "</div>";

    const std::string student = cleanLine(header.student, kMaxStudentChars);
    const std::string group = cleanLine(header.group, kMaxGroupChars);
    h << "<table cellspacing=\"0\" cellpadding=\"3\" style=\"margin-top: 12pt;\">";
    h << "<tr><td bgcolor=\"#ffffff\">Студент:</td><td bgcolor=\"#ffffff\"><b>" << (student.empty() ? "не указан" : esc(student)) << "</b></td></tr>";
    h << "<tr><td bgcolor=\"#ffffff\">Группа:</td><td bgcolor=\"#ffffff\"><b>" << (group.empty() ? "не указана" : esc(group)) << "</b></td></tr>";
    h << "<tr><td bgcolor=\"#ffffff\">Дата и время:</td><td bgcolor=\"#ffffff\">" << esc(cleanLine(header.dateTime, 60)) << "</td></tr>";
    h << "</table>";
    if (!header.placeYear.empty())
        h << "<p align=\"center\" style=\"margin-top: 12pt;\">" << esc(cleanLine(header.placeYear, 200)) << "</p>";
}

// "автосвёртка: выполнена, неверных попыток 1 из 2" for one mode.
std::string productModeLine(const LabRecord &record, ConvMode mode)
{
    const StepTally &t = record.productTally(mode);
    std::string line = mode == ConvMode::Automatic ? "— автосвёртка: " : "— свёртка двух последовательностей: ";
    if (t.passed())
        return line + "выполнена, неверных попыток " + std::to_string(t.wrongBeforePass()) + ", всего "
               + std::to_string(t.triesToPass);
    if (t.tries > 0)
        return line + "не выполнена, попыток " + std::to_string(t.tries);
    return line + "не выполнялась";
}

// What this document is, and what the student adds to it by hand to make
// the report the manual asks for.
void protocolNote(Html &h)
{
    h << "<p style=\"font-size: 9pt;\">" << "Этот документ — протокол выполнения лабораторной работы: программа записала в него этапы, "
            "попытки и полученные результаты. Отчёт по работе составляется на его основе; вручную к протоколу "
            "добавляются:</p>";
    h << "<ul style=\"font-size: 9pt; margin-top: 0;\">"
      << "<li>цель работы;</li>"
      << "<li>вычисления: обоснование выбора a, N, M, проверка N<sup>-1</sup>, вычисление показателей строки K "
         "матриц, выкладка вручную вычисленного элемента спектра, проверка элемента свёртки по определению;</li>"
      << "<li>ответы на три контрольных вопроса по выбору преподавателя;</li>"
      << "<li>выводы.</li>"
      << "</ul>";
}

void stepsSection(Html &h, const LabRecord &record, const std::vector<ReportStepRow> &steps)
{
    section(h, "Ход работы", false);
    int done = 0;
    for (const ReportStepRow &row : steps)
        done += row.status == StepStatus::Done ? 1 : 0;
    const bool complete = done == static_cast<int>(steps.size());
    para(h, complete ? "Все этапы лабораторной работы выполнены."
                     : "Выполнено этапов: " + std::to_string(done) + " из " + std::to_string(steps.size())
                           + ". Работа не завершена.");

    std::vector<std::vector<std::string>> rows{{"№", "Этап", "Состояние", "Неверных попыток", "Всего попыток"}};
    int no = 1;
    for (const ReportStepRow &row : steps) {
        const bool reached = row.status != StepStatus::NotReached;
        rows.push_back({std::to_string(no++), esc(row.title), esc(statusText(row)),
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
                rows[r][c] += "<br>" + productModeLine(record, ConvMode::Automatic) + "<br>"
                              + productModeLine(record, ConvMode::TwoSequences);
            }
            const char *align = c == 1 || c == 2 ? "left" : "center";
            h << (heading ? "<th bgcolor=\"#e8e8e8\">" : std::string("<td bgcolor=\"#ffffff\" align=\"") + align + "\">") << rows[r][c]
              << (heading ? "</th>" : "</td>");
        }
        h << "</tr>";
    }
    h << "</table>";
    para(h, "<i>Неверной считается попытка, не прошедшая проверку или прерванная ошибкой ввода, до первой верной. "
            "Попытки после первой верной в число неверных не входят.</i>");
}

// A typed parameter text as typed, in quotes, so that an empty one shows.
std::string typedValue(const std::string &text)
{
    return "«" + esc(cleanLine(text, kMaxCellChars)) + "»";
}

// Every press of "Далее" on the parameter page that was not accepted.
void rejectedList(Html &h, const LabRecord &record)
{
    const StepTally &t = record.tally(LabStep::Parameters);
    const int notAccepted = t.passed() ? t.triesToPass - 1 : t.tries;
    if (notAccepted <= 0 && record.rejected().empty())
        return;
    para(h, "Не приняты наборы параметров (попыток: " + std::to_string(notAccepted) + "):");
    h << "<ol>";
    for (const RejectedParameters &r : record.rejected()) {
        h << "<li>";
        if (r.typed)
            h << "a = " << typedValue(r.aText) << ", N = " << typedValue(r.nText) << ", M = " << typedValue(r.mText);
        else
            h << "a = " << num(r.a) << ", N = " << num(r.n) << ", M = " << num(r.m);
        std::string reasons;
        for (const std::string &line : r.reasons)
            reasons += (reasons.empty() ? "" : " ") + cleanLine(line, 200);
        if (r.stopped)
            reasons = "проверка остановлена ошибкой ввода (не целое число или M = 0).";
        h << ": " << esc(reasons) << "</li>";
    }
    h << "</ol>";
    const auto kept = static_cast<int>(record.rejected().size());
    if (notAccepted > kept)
        para(h, "Ещё " + std::to_string(notAccepted - kept) + " попыток не перечислены.");
}

void testAndParameters(Html &h, const LabRecord &record)
{
    section(h, "Тест знаний", true);
    const StepTally &test = record.tally(LabStep::Test);
    if (test.passed()) {
        para(h, "Тест пройден: вытянуто тестов до прохождения — <b>" + std::to_string(test.triesToPass)
                    + "</b> (неверных попыток: " + std::to_string(test.wrongBeforePass()) + ").");
    } else {
        para(h, "Тест не пройден (попыток: " + std::to_string(test.tries) + ").");
    }
    if (!record.testWrongAnswers().empty()) {
        std::string list;
        for (int w : record.testWrongAnswers())
            list += (list.empty() ? "" : ", ") + std::to_string(w);
        para(h, "Неверных ответов в неудачных попытках: " + list + ".");
    }

    section(h, "Параметры ТЧП", false);
    const auto &p = record.parameters();
    if (!p) {
        para(h, "Параметры не приняты: этап не выполнен.");
        rejectedList(h, record);
        return;
    }
    const std::int32_t n = std::clamp<std::int32_t>(p->n, 0, kMaxN);
    h << kTableOpen << ">";
    const std::int32_t period = powerSeriesPeriod(p->a, p->m);
    const std::array<std::pair<const char *, std::string>, 5> items{{
        {"Элемент ТЧП a", num(p->a)},
        {"Длина (размерность) N", num(p->n)},
        {"Модуль M", num(p->m)},
        {"Обратное число N<sup>-1</sup> по модулю M", num(p->invN)},
        {"Период степенного ряда a<sup>k</sup> mod M", period > 0 ? num(period) : std::string("не найден")},
    }};
    for (const auto &[name, value] : items)
        h << "<tr><td bgcolor=\"#ffffff\">" << name << "</td><td bgcolor=\"#ffffff\" align=\"right\"><b>" << value << "</b></td></tr>";
    h << "</table>";
    para(h, "Проверка: N·N<sup>-1</sup> mod M = " + num(p->m != 0 ? orvel::mod(orvel::wrapMul(p->n, p->invN), p->m) : 0)
                + "; период степенного ряда равен N, то есть a имеет порядок N по модулю M.");

    std::vector<std::vector<std::string>> powers{indexRow("k", n + 1)};
    powers.push_back(valueRow("", p->powA, n + 1));
    powers.back()[0] = "a<sup>k</sup> mod M";
    table(h, powers, true, n > 10);

    rejectedList(h, record);

    section(h, "Матрицы ТЧП", false);
    LabState lab;
    lab.ElemA = p->a;
    lab.DimN = n;
    lab.ModM = p->m;
    lab.InvN = p->invN;
    lab.PowA = p->powA;
    const std::int32_t k = promptRow(n);
    const StepTally &rowTally = record.tally(LabStep::MatrixRow);
    if (!rowTally.passed()) {
        para(h, "Задание: ввести " + num(k) + "-ю строку матрицы прямого и обратного ТЧП. Этап не выполнен"
                    + (rowTally.tries > 0 ? " (попыток: " + std::to_string(rowTally.tries) + ")." : "."));
        return;
    }
    para(h, "Введена " + num(k) + "-я строка (неверных попыток: " + std::to_string(rowTally.wrongBeforePass())
                + "):");
    const IntRow fwd = expectedForwardRow(lab);
    const IntRow inv = expectedInverseRow(lab);
    LabArray fwdA{}, invA{};
    for (std::size_t j = 0; j < fwd.size() && j < fwdA.size(); ++j) {
        fwdA[j] = fwd[j];
        invA[j] = inv[j];
    }
    table(h, {indexRow("j", n), valueRow("прямое ТЧП", fwdA, n), valueRow("обратное ТЧП", invA, n)}, true, n > 10);
    // The full matrices are drawn by the renderer as figures (a table of up
    // to 17 x 17 cells is slow to lay out as text).
    h << "<p><img src=\"" << kForwardMatrixUrl << "\"></p>";
    h << "<p><img src=\"" << kNegativeMatrixUrl << "\"></p>";
    h << matrixNote("Элемент строки r, столбца c матрицы прямого ТЧП равен a^(r·c mod N) mod M.");
}

void convolutionRun(Html &h, const ConvolutionRun &run, bool two, const char *graphUrl)
{
    const std::int32_t n = run.n;
    const LabArray &other = two ? run.seqH : run.seqS;
    std::vector<std::vector<std::string>> rows{indexRow("n, k", n), valueRow("S(n)", run.seqS, n)};
    if (two)
        rows.push_back(valueRow("h(n)", run.seqH, n));
    rows.push_back(valueRow("спектр X(k)", run.specS, n));
    if (two)
        rows.push_back(valueRow("спектр H(k)", run.specH, n));
    rows.push_back(valueRow("", run.specP, n));
    // Only characters of the program's serif face, so that no fallback face
    // is embedded.
    rows.back()[0] = two ? "P(k) = X(k)·H(k)·N<sup>-1</sup> mod M" : "P(k) = X(k)<sup>2</sup>·N<sup>-1</sup> mod M";
    rows.push_back(valueRow("свёртка y(n)", run.convY, n));
    // The transform gives the convolution only for fitting parameters (a
    // composite M can pass the page's check); the definition tells.
    bool matches = true;
    if (run.m != 0) {
        rows.push_back(valueRow("по определению", convolutionByDefinition(run.seqS, other, n, run.m), n));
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
        verdict = "Модуль M неизвестен: сравнение с определением не выполнено.";
    else if (matches)
        verdict = "С определением " + definition + " (по вычетам) <b>совпадает</b>.";
    else
        verdict = "С определением " + definition + " (по вычетам) <b>не совпадает с определением</b>: "
                  "параметры a, N, M не задают ТЧП со свойством свёртки (например, модуль M составной).";
    para(h, "Полученная свёртка: <b>" + conv + "</b>. " + verdict);
    h << "<p align=\"center\"><img src=\"" << graphUrl << "\" width=\"560\" height=\"220\"></p>";
}

// The attempts at P(k) in one mode.
std::string productLine(const LabRecord &record, ConvMode mode)
{
    const StepTally &t = record.productTally(mode);
    if (t.passed())
        return "Последовательность P(k) указана верно (неверных попыток: " + std::to_string(t.wrongBeforePass())
               + ").";
    if (t.tries > 0)
        return "Последовательность P(k) не указана верно (попыток: " + std::to_string(t.tries) + ").";
    return "Последовательность P(k) в этом режиме не вводилась.";
}

void convolutionSection(Html &h, const LabRecord &record)
{
    // A page of its own only after the matrices; otherwise the section
    // follows on the page that is mostly empty.
    section(h, "Вычисление свёртки с помощью ТЧП", record.tally(LabStep::MatrixRow).passed());
    if (!record.tally(LabStep::MatrixRow).passed()) {
        para(h, "Этап не выполнен.");
        return;
    }
    const auto idx = record.askedSpectrumIndex();
    const StepTally &element = record.tally(LabStep::SpectrumElement);
    if (idx && record.askedSpectrumValue()) {
        para(h, "Вручную вычислен " + num(*idx) + "-й элемент спектра {S(n)}, X(" + num(*idx) + "): <b>"
                    + num(*record.askedSpectrumValue())
                    + "</b> (неверных попыток: " + std::to_string(element.wrongBeforePass()) + ").");
    } else {
        para(h, "Элемент спектра вручную не вычислен" + std::string(element.tries > 0 ? " (попыток: "
                                                                           + std::to_string(element.tries) + ")."
                                                                     : "."));
    }
    const StepTally &inv = record.tally(LabStep::InverseN);
    if (inv.passed() && record.parameters()) {
        para(h, "Обратное число для N указано верно: <b>" + num(record.parameters()->invN)
                    + "</b> (неверных попыток: " + std::to_string(inv.wrongBeforePass()) + ").");
    } else {
        para(h, "Обратное число для N не указано: этап не выполнен.");
    }

    h << "<h3>Автосвёртка {S(n)}</h3>";
    para(h, productLine(record, ConvMode::Automatic));
    if (const auto &run = record.run(ConvMode::Automatic))
        convolutionRun(h, *run, false, kGraphAutomaticUrl);
    else
        para(h, "В этом режиме свёртка не вычислялась.");
    h << "<h3>Свёртка двух последовательностей {S(n)} и {h(n)}</h3>";
    para(h, productLine(record, ConvMode::TwoSequences));
    if (const auto &run = record.run(ConvMode::TwoSequences))
        convolutionRun(h, *run, true, kGraphTwoSequencesUrl);
    else
        para(h, "В этом режиме свёртка не вычислялась.");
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

// The walk's self-convolution beside the one by definition.
void walkDefinitionCheck(Html &h, const LabRecord &record)
{
    const std::optional<LabArray> input = walkNumbers(record.walkRow(0));
    const std::optional<LabArray> result = walkNumbers(record.walkRow(kFastLastStep));
    if (!input || !result)
        return;
    constexpr std::int32_t n = 4, m = 17;
    const LabArray expected = convolutionByDefinition(*input, *input, n, m);
    std::string values;
    for (std::int32_t k = 0; k < n; ++k) {
        if (k)
            values += ' ';
        values += num(expected[static_cast<std::size_t>(k)]);
    }
    para(h, "По определению S*(j) = Σ S(i)·S((j − i) mod 4) mod 17: " + values + " — "
                + (matchesDefinition(*result, *input, *input, n, m) ? std::string("<b>совпадает</b>.")
                                                                     : std::string("<b>не совпадает с определением</b>.")));
}

void walkSection(Html &h, const LabRecord &record)
{
    const bool anyRun = record.run(ConvMode::Automatic) || record.run(ConvMode::TwoSequences);
    section(h, "Быстрое вычисление автосвёртки (a = 4, N = 4, M = 17)", anyRun);
    h << kTableOpen << " width=\"100%\">"
      << "<tr><th bgcolor=\"#e8e8e8\">Шаг</th><th bgcolor=\"#e8e8e8\">Последовательность</th>"
      << "<th bgcolor=\"#e8e8e8\">0</th><th bgcolor=\"#e8e8e8\">1</th><th bgcolor=\"#e8e8e8\">2</th>"
      << "<th bgcolor=\"#e8e8e8\">3</th><th bgcolor=\"#e8e8e8\">Неверных попыток</th></tr>";
    for (int s = 0; s <= kFastLastStep; ++s) {
        const StepTally &t = record.tally(walkStep(s));
        h << "<tr><td bgcolor=\"#ffffff\" align=\"center\">" << std::to_string(s) << "</td><td bgcolor=\"#ffffff\">"
          << esc(kWalkTitles[static_cast<std::size_t>(s)]) << "</td>";
        const auto &typed = record.walkRow(s);
        if (t.passed() && typed) {
            for (const std::string &cell : *typed)
                h << "<td bgcolor=\"#ffffff\" align=\"center\">" << esc(cleanLine(cell, kMaxCellChars)) << "</td>";
        } else {
            const char *state = t.passed() ? "выполнен" : (t.tries > 0 ? "не выполнен (начат)" : "не выполнен");
            h << "<td bgcolor=\"#ffffff\" colspan=\"4\" align=\"center\">" << state << "</td>";
        }
        h << "<td bgcolor=\"#ffffff\" align=\"center\">" << (t.tries > 0 ? std::to_string(t.wrongBeforePass()) : "—") << "</td></tr>";
    }
    h << "</table>";
    if (record.tally(LabStep::Walk7).passed())
        para(h, "Последняя строка — автосвёртка S*(n) исходной последовательности по модулю 17.");
    walkDefinitionCheck(h, record);
}

} // namespace

std::vector<ReportStepRow> reportSteps(const LabRecord &record)
{
    std::vector<ReportStepRow> rows;
    rows.reserve(kLabStepCount);
    for (int s = 0; s < kLabStepCount; ++s) {
        const auto step = static_cast<LabStep>(s);
        const StepTally &t = record.tally(step);
        ReportStepRow row;
        row.step = step;
        row.title = stepTitle(s);
        row.status = t.passed() ? StepStatus::Done : (t.tries > 0 ? StepStatus::Started : StepStatus::NotReached);
        row.tries = t.passed() ? t.triesToPass : t.tries;
        row.wrongBeforePass = t.wrongBeforePass();
        rows.push_back(std::move(row));
    }
    return rows;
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
    Html h;
    h << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Отчёт по лабораторной работе</title></head>"
         "<body>";
    titleBlock(h, header);
    protocolNote(h);
    stepsSection(h, record, reportSteps(record));
    testAndParameters(h, record);
    convolutionSection(h, record);
    walkSection(h, record);
    h << "</body></html>";
    return h.take();
}

} // namespace orvel
