// The session's presses: each takes the texts as typed and gives back the
// lines, whether the check passed and what comes next, with the lab state
// and the record updated together. The rules behind them have tests of their
// own; these check what a press adds: the record written in the same call,
// the lines found before an entry error kept, the session's language.
#include "core/convolution.h"
#include "core/params.h"
#include "core/runerror.h"
#include "core/session.h"
#include "workedwalk.h"

#include <QStringList>
#include <QTest>

#include <string>
#include <vector>

using orvel::Language;
using orvel::LabSession;
using orvel::LabStep;

// Needed for the language columns of the tables below, which pass the enum through QVariant.
Q_DECLARE_METATYPE(orvel::Language)

namespace {

using Texts = std::vector<std::string>;

// A QStringList lets QCOMPARE name the first differing line when a check fails.
QStringList toQt(const orvel::Lines &lines)
{
    QStringList out;
    for (const std::string &line : lines)
        out << QString::fromStdString(line);
    return out;
}

Texts split(const QString &row)
{
    Texts texts;
    // Empty parts are dropped, so a row such as "8 8 1 9" gives four texts, but an empty cell
    // cannot be written this way; a test that needs one has to pass the text itself.
    for (const QString &t : row.split(u' ', Qt::SkipEmptyParts))
        texts.push_back(t.toStdString());
    return texts;
}

// What the press ended with: "" when it ran to its end, else the error's
// message ("'x' is not a valid integer value", "Division by zero").
QString stopMessage(const orvel::PressResult &r)
{
    // The press keeps its error in the result instead of throwing it. Rethrowing returns normally
    // when there was none, and the null string given back then compares equal to the "" of the
    // tables. An exception of another type is not caught here.
    try {
        r.rethrowStop();
    } catch (const orvel::RunError &e) {
        return QString::fromStdString(e.message());
    }
    return {};
}

// A session with a = 4, N = 4, M = 17 accepted; asks for spectrum element 2.
void accept(LabSession &s)
{
    const orvel::ParametersResult r = s.submitParameters("4", "4", "17");
    // On failure QVERIFY leaves this helper, not the test that called it. The failure is still
    // recorded, but the caller goes on with a lab whose index was not set.
    QVERIFY(r.passed);
    // Fixed by hand because openConvolution may pick 2 or 3, and the expected values of the tests
    // belong to element 2.
    s.lab.CheckIdx = 2;
}

// The same, with S = 1 2 3 4 taken, element 2 right, and the inverse of N.
void throughInverse(LabSession &s)
{
    // The presses follow the order of the pages, each building on the lab state left by the one
    // before.
    accept(s);
    const Texts seq{"1", "2", "3", "4"};
    // The second sequence is left empty, since this mode convolves S with itself.
    QVERIFY(s.submitSequences(orvel::ConvMode::Automatic, seq, {}, "15").passed);
    // 4·13 = 52 = 3·17 + 1, so 13 is the inverse of N = 4.
    QVERIFY(s.submitInverseN("13").passed);
}

// The literals are UTF-8, and the library's own line constants are passed through here as well, so
// both sides of a comparison are decoded alike.
QString ru(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// Every slot makes its own LabSession, so no lab state, record or seed carries over from one test
// to another and the slots may run in any order.
class SessionTest : public QObject {
    Q_OBJECT

private slots:
    // The bank is filled when the session is made, in its language.
    void bank_data()
    {
        QTest::addColumn<Language>("language");
        QTest::newRow("Russian") << Language::Russian;
        QTest::newRow("English") << Language::English;
    }
    void bank()
    {
        QFETCH(Language, language);
        const LabSession s(language);
        // Questions are numbered from 1, and entry 0 stays an empty placeholder, so numbers index
        // the bank without a shift.
        QVERIFY(s.Questions[0].Text.empty());
        for (int n = 1; n <= 10; ++n) {
            const orvel::Question &q = s.Questions[static_cast<std::size_t>(n)];
            QCOMPARE(q.Text, orvel::standardQuestion(n, language).Text);
            QVERIFY(q.Answers == orvel::standardQuestion(n, language).Answers);
        }
        // The loop compares the bank with the function that supplies the standard questions; this
        // literal shows that the wording really is in the session's language.
        QCOMPARE(s.Questions[1].Text, language == Language::English ? std::string("A ring is:")
                                                                    : std::string("Кольцо это:"));
    }

    // A new test is drawn from the session's own bank with a reseeded
    // generator, and the session keeps where the right answers are.
    void newTest()
    {
        LabSession s(Language::Russian);
        // The session's copy is changed so that it differs from the standard bank. If question 3
        // is drawn, its caption must then be the changed text.
        s.Questions[3].Text = "changed";
        // With a constant seed two draws agree when the generator is seeded anew for each; a
        // generator that simply ran on would continue its sequence in the second draw.
        s.rng.setSeedSource([] { return 7u; });
        const orvel::TestDraw first = s.newTest();
        QVERIFY(s.RightPos == first.RightPos);
        QVERIFY(s.QuestionUsed == first.QuestionUsed);
        const orvel::TestDraw again = s.newTest();
        QVERIFY(again.RightPos == first.RightPos);
        for (const orvel::DrawnGroup &g : first.groups)
            QCOMPARE(g.caption, s.Questions[static_cast<std::size_t>(g.number)].Text);
    }

    // Grading: every answer right, some wrong, none chosen.
    void answerTest_data()
    {
        QTest::addColumn<Language>("language");
        // Groups are counted from 1 here, as in RightPos and in the lines shown to the student.
        QTest::addColumn<QList<int>>("wrongGroups"); // 1..5; chosen wrong
        QTest::addColumn<QList<int>>("emptyGroups"); // 1..5; nothing chosen
        QTest::addColumn<QStringList>("lines");

        QTest::newRow("all right") << Language::Russian << QList<int>{} << QList<int>{} << QStringList{};
        QTest::newRow("second wrong") << Language::Russian << QList<int>{2} << QList<int>{}
                                      << QStringList{ru("Неверный ответ на 2-й вопрос")};
        // A group with nothing chosen is graded as wrong, so all five questions get a line, in the
        // order of the questions.
        QTest::newRow("none chosen, first wrong")
            << Language::Russian << QList<int>{1} << QList<int>{2, 3, 4, 5}
            << QStringList{ru("Неверный ответ на 1-й вопрос"), ru("Неверный ответ на 2-й вопрос"),
                           ru("Неверный ответ на 3-й вопрос"), ru("Неверный ответ на 4-й вопрос"),
                           ru("Неверный ответ на 5-й вопрос")};
        QTest::newRow("English") << Language::English << QList<int>{5} << QList<int>{}
                                 << QStringList{"Wrong answer to question 5"};
    }
    void answerTest()
    {
        QFETCH(Language, language);
        QFETCH(QList<int>, wrongGroups);
        QFETCH(QList<int>, emptyGroups);
        QFETCH(QStringList, lines);

        LabSession s(language);
        int seed = 11;
        // The source counts how often it is asked, which lets the test tell a redraw from a test
        // left standing. The variable is captured by reference and must outlive the presses.
        s.rng.setSeedSource([&seed] { return static_cast<std::uint32_t>(seed++); });
        s.newTest();
        std::array<std::int32_t, orvel::kTestSize> selected{};
        for (int k = 1; k <= orvel::kTestSize; ++k) {
            // RightPos counts answers from 1 and has its first group at index 1, while the
            // selection counts both from 0, hence the two shifts.
            const std::int32_t right = s.RightPos[static_cast<std::size_t>(k)] - 1;
            std::int32_t &choice = selected[static_cast<std::size_t>(k - 1)];
            choice = right;
            if (wrongGroups.contains(k))
                choice = (right + 1) % 3;
            if (emptyGroups.contains(k))
                choice = -1;
        }
        // Copied before grading, because a failed test replaces the positions in the session.
        const auto before = s.RightPos;

        const orvel::TestResult r = s.answerTest(selected);
        QCOMPARE(toQt(r.lines), lines);
        QCOMPARE(r.passed, lines.isEmpty());
        QCOMPARE(s.record.tally(LabStep::Test).tries, 1);
        QCOMPARE(s.record.tally(LabStep::Test).passed(), r.passed);
        if (r.passed) {
            QCOMPARE(r.next, orvel::Page::Parameters);
            QVERIFY(!r.redraw);
            QVERIFY(s.RightPos == before);
            QVERIFY(s.record.testWrongAnswers().empty());
        } else {
            // A failed test is drawn anew, from the next seed.
            QVERIFY(r.redraw);
            QVERIFY(s.RightPos == r.redraw->RightPos);
            // Seed 11 went to the first draw and 12 to the redraw, so the counter stands at 13. A
            // higher value would mean an extra draw.
            QCOMPARE(seed, 13);
            // The number of wrong answers is kept in the record, and with one failed try the list
            // holds one entry.
            QCOMPARE(s.record.testWrongAnswers(), std::vector<int>{static_cast<int>(lines.size())});
        }
    }

    // The parameter page's press: lines in the order the page lists them,
    // lowering lines kept when the check then stops, and the record.
    void submitParameters_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("m");
        QTest::addColumn<bool>("passed");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("stop");

        // Expected lines are taken from the library by id, so this table checks which lines appear
        // and in what order, not how they are worded.
        const auto line = [](orvel::ParamsLine l, Language lang) {
            return QString::fromUtf8(orvel::paramsLine(l, lang));
        };
        using L = orvel::ParamsLine;
        const Language R = Language::Russian;
        QTest::newRow("accepted") << R << "4" << "4" << "17" << true << QStringList{} << "";
        QTest::newRow("N lowered, then not the order")
            << R << "4" << "20" << "17" << false
            << QStringList{line(L::NTooLarge, R), line(L::NLowered, R), line(L::WrongOrder, R)} << "";
        // 2 and 8 share the factor 2, so there is no inverse. The powers of 2 modulo 8 run 2, 4, 0
        // and stay at 0, so none of them is 1 and 4 cannot be the order.
        QTest::newRow("no inverse, not the order")
            << R << "2" << "4" << "8" << false << QStringList{line(L::NoInverse, R), line(L::NotTheOrder, R)} << "";
        QTest::newRow("a not an integer") << R << "x" << "4" << "17" << false << QStringList{}
                                          << "'x' is not a valid integer value";
        // The lowering of N is reported before the division by M = 0 stops the check, so the
        // result carries both the lines and the error.
        QTest::newRow("N lowered, then M = 0")
            << R << "4" << "17" << "0" << false << QStringList{line(L::NTooLarge, R), line(L::NLowered, R)}
            << "Division by zero";
        const Language E = Language::English;
        QTest::newRow("English") << E << "4" << "99" << "17" << false
                                 << QStringList{line(L::NTooLarge, E), line(L::NLowered, E), line(L::WrongOrder, E)}
                                 << "";
    }
    void submitParameters()
    {
        QFETCH(Language, language);
        QFETCH(QString, a);
        QFETCH(QString, n);
        QFETCH(QString, m);
        QFETCH(bool, passed);
        QFETCH(QStringList, lines);
        QFETCH(QString, stop);

        LabSession s(language);
        const orvel::ParametersResult r = s.submitParameters(a.toStdString(), n.toStdString(), m.toStdString());
        QCOMPARE(r.passed, passed);
        QCOMPARE(toQt(r.lines), lines);
        // The error list is shown when there are lines, not when the check stopped: the row with
        // "x" has an entry error but no lines, so this is false there.
        QCOMPARE(r.showErrors, !lines.isEmpty());
        QCOMPARE(stopMessage(r), stop);

        // A press counts as a try however it ends, also when a text could not be read.
        QCOMPARE(s.record.tally(LabStep::Parameters).tries, 1);
        QCOMPARE(s.record.parameters().has_value(), passed);
        if (passed) {
            QCOMPARE(r.next, orvel::Page::Matrices);
            QVERIFY(s.record.rejected().empty());
            // The record must hold the inverse found by this press, the same one the later steps
            // take from the lab.
            QCOMPARE(s.record.parameters()->invN, s.lab.InvN);
            // The checks that follow look at the rejected entry, which an accepted press does not
            // leave.
            return;
        }
        // A rejected press is kept as typed, with its reasons, or as stopped.
        QCOMPARE(s.record.rejected().size(), std::size_t{1});
        const orvel::RejectedParameters &kept = s.record.rejected().front();
        QCOMPARE(QString::fromStdString(kept.aText), a);
        QCOMPARE(kept.stopped, !stop.isEmpty());
        // The record may keep fewer reasons than the page showed, so they are compared with the
        // end of the list: one reason kept out of three lines is checked against the third. A
        // stopped press is left out, as it has no verdict to explain.
        if (stop.isEmpty())
            QCOMPARE(toQt(kept.reasons), lines.mid(lines.size() - static_cast<int>(kept.reasons.size())));
    }

    // In class mode another N or M than the variant's is refused with its line.
    void submitParametersVariant()
    {
        LabSession s(Language::Russian);
        // The identity has to be in place before the press. The set 4, 4, 17 is accepted without
        // it, so the refusal can come from the variant alone. The 17 at the front is the variant's
        // number and has nothing to do with the typed modulus.
        s.facts.identity = orvel::ClassIdentity{"Student", "G", orvel::Variant{17, 3, 16, 257}};
        const orvel::ParametersResult r = s.submitParameters("4", "4", "17");
        QVERIFY(!r.passed);
        QCOMPARE(toQt(r.lines), QStringList{ru("Параметры не совпадают с вариантом 17: N = 16, M = 257.")});
        QCOMPARE(s.record.rejected().size(), std::size_t{1});
        QVERIFY(!s.record.parameters());
    }

    // The matrix page for a = 4, N = 4, M = 17: row K = 3 to type.
    void matrixPage()
    {
        LabSession s(Language::English);
        accept(s);
        const orvel::MatrixPage page = s.matrixPage();
        QCOMPARE(page.n, 4);
        QCOMPARE(page.row, 3);
        QCOMPARE(page.forward.size(), std::size_t{4});
        // Row 1 holds the powers of 4 modulo 17: 1, 4, 16 and 64 - 51 = 13.
        QVERIFY(page.forward[1] == (orvel::IntRow{1, 4, 16, 13}));
        // The same row with its large residues written as negatives: 16 - 17 = -1 and 13 - 17 =
        // -4.
        QVERIFY(page.negative[1] == (orvel::IntRow{1, 4, -1, -4}));
        QCOMPARE(page.forwardPrompt, std::string("Enter row 3 of the NTT matrix"));
        QCOMPARE(page.inversePrompt, std::string("Enter row 3 of the inverse NTT matrix"));
    }

    // Row K = 3 of the forward matrix is 1 13 16 4, of the inverse 1 4 16 13.
    void submitMatrixRows_data()
    {
        QTest::addColumn<QString>("forward");
        QTest::addColumn<QString>("inverse");
        QTest::addColumn<bool>("passed");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("stop");

        // Row 3 steps by 4^3 = 13: 13·13 = 169 leaves 16, and 16·13 = 208 leaves 4. The inverse
        // row steps by the inverse of 13, which is 4, as 13·4 = 52 = 1.
        QTest::newRow("right") << "1 13 16 4" << "1 4 16 13" << true << QStringList{} << "";
        // Elements are counted from 0 in the lines, and those of the forward matrix come before
        // those of the inverse.
        QTest::newRow("one wrong in each")
            << "1 13 16 5" << "0 4 16 13" << false
            << QStringList{ru("Неверно задан 3-й элемент матрицы прямого ТЧП"),
                           ru("Неверно задан 0-й элемент матрицы обратного ТЧП")}
            << "";
        // The wrong element before the bad cell stays listed.
        QTest::newRow("wrong, then not an integer")
            << "2 13 1x 4" << "1 4 16 13" << false << QStringList{ru("Неверно задан 0-й элемент матрицы прямого ТЧП")}
            << "'1x' is not a valid integer value";
    }
    void submitMatrixRows()
    {
        QFETCH(QString, forward);
        QFETCH(QString, inverse);
        QFETCH(bool, passed);
        QFETCH(QStringList, lines);
        QFETCH(QString, stop);

        LabSession s(Language::Russian);
        accept(s);
        // The rows go in as texts, so converting them is part of the press. A cell that cannot be
        // read ends it, but the wrong elements found before that cell stay in the result.
        const orvel::PressResult r = s.submitMatrixRows(split(forward), split(inverse));
        QCOMPARE(r.passed, passed);
        QCOMPARE(toQt(r.lines), lines);
        QCOMPARE(r.showErrors, !lines.isEmpty());
        QCOMPARE(stopMessage(r), stop);
        QCOMPARE(s.record.tally(LabStep::MatrixRow).tries, 1);
        QCOMPARE(s.record.tally(LabStep::MatrixRow).passed(), passed);
    }

    // On to the convolution page: an element 2..N-1 is asked for by name.
    void openConvolution()
    {
        LabSession s(Language::Russian);
        accept(s);
        // The index may differ from one opening to the next, so the page is opened repeatedly to
        // make a value outside 2..3 likely to show up.
        for (int i = 0; i < 20; ++i) {
            const orvel::ConvolutionOpening o = s.openConvolution();
            QCOMPARE(o.next, orvel::Page::Convolution);
            QVERIFY(s.lab.CheckIdx == 2 || s.lab.CheckIdx == 3);
            // The caption is built from the index now in the lab, so the element asked for and the
            // one checked later are the same.
            QCOMPARE(o.caption, std::to_string(s.lab.CheckIdx) + "-й элемент ТЧП преобразования для {S(n)}");
        }
    }

    // S = 1 2 3 4 has the spectrum 10 7 15 6; element 2 is asked.
    void submitSequences_data()
    {
        QTest::addColumn<QString>("seq");
        QTest::addColumn<QString>("element");
        // Tells whether the press got as far as the spectra, which is a separate matter from
        // passing: a wrong or unreadable element still leaves them computed.
        QTest::addColumn<bool>("spectra");
        QTest::addColumn<bool>("passed");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("stop");

        // Element 1, for example, is 1·1 + 2·4 + 3·16 + 4·13 = 109 = 6·17 + 7, so 7.
        QTest::newRow("right") << "1 2 3 4" << "15" << true << true << QStringList{} << "";
        QTest::newRow("wrong element") << "1 2 3 4" << "14" << true << false
                                       << QStringList{ru("Неверно указан 2-й элемент спектральной последовательности")}
                                       << "";
        // The sequence is converted and transformed before the typed element is read, so an empty
        // element stops the press with the spectra already in the lab.
        QTest::newRow("element not an integer")
            << "1 2 3 4" << "" << true << false << QStringList{} << "'' is not a valid integer value";
        // Here the stop comes while the sequence is read, so no spectra are made, even though the
        // typed element is right.
        QTest::newRow("sequence not an integer")
            << "1 2 z 4" << "15" << false << false << QStringList{} << "'z' is not a valid integer value";
    }
    void submitSequences()
    {
        QFETCH(QString, seq);
        QFETCH(QString, element);
        QFETCH(bool, spectra);
        QFETCH(bool, passed);
        QFETCH(QStringList, lines);
        QFETCH(QString, stop);

        LabSession s(Language::Russian);
        accept(s);
        const orvel::SpectrumResult r =
            s.submitSequences(orvel::ConvMode::Automatic, split(seq), {}, element.toStdString());
        QCOMPARE(r.spectraReady, spectra);
        QCOMPARE(r.passed, passed);
        QCOMPARE(toQt(r.lines), lines);
        QCOMPARE(stopMessage(r), stop);
        // The values are compared where the spectra were computed. The outer parentheses keep the
        // commas inside the braces from splitting the macro's arguments.
        if (spectra)
            QCOMPARE((QList<qint32>{s.lab.SpecS[0], s.lab.SpecS[1], s.lab.SpecS[2], s.lab.SpecS[3]}),
                     (QList<qint32>{10, 7, 15, 6}));
        QCOMPARE(s.record.tally(LabStep::SpectrumElement).tries, 1);
        // The element goes into the record on a pass; a wrong or stopped press adds to the tries
        // but leaves no index.
        QCOMPARE(s.record.askedSpectrumIndex().has_value(), passed);
        if (passed)
            QCOMPARE(*s.record.askedSpectrumValue(), 15);
    }

    // The inverse of 4 modulo 17 is 13.
    void submitInverseN_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("stop");

        QTest::newRow("right") << Language::Russian << "13" << QStringList{} << "";
        // 4·4 = 16, not 1, so N itself is a wrong answer here.
        QTest::newRow("wrong") << Language::Russian << "4" << QStringList{ru(orvel::kLineWrongInverseN)} << "";
        QTest::newRow("wrong, English") << Language::English << "4"
                                        << QStringList{QString::fromUtf8(orvel::convolutionLine(
                                               orvel::ConvolutionLine::WrongInverseN, Language::English))}
                                        << "";
        // The text reaches the press whole, not through split, so the inner space stays and the
        // entry is no integer.
        QTest::newRow("not an integer") << Language::Russian << "1 3" << QStringList{}
                                        << "'1 3' is not a valid integer value";
    }
    void submitInverseN()
    {
        QFETCH(Language, language);
        QFETCH(QString, typed);
        QFETCH(QStringList, lines);
        QFETCH(QString, stop);

        LabSession s(language);
        // Accepted parameters are enough for this step: the inverse depends on N and M, so no
        // sequence has been entered yet.
        accept(s);
        const orvel::PressResult r = s.submitInverseN(typed.toStdString());
        QCOMPARE(toQt(r.lines), lines);
        QCOMPARE(stopMessage(r), stop);
        // The table has no column for passing, since a press passes exactly when it gives neither
        // a line nor an error.
        const bool passed = lines.isEmpty() && stop.isEmpty();
        QCOMPARE(r.passed, passed);
        QCOMPARE(s.record.tally(LabStep::InverseN).tries, 1);
        QCOMPARE(s.record.tally(LabStep::InverseN).passed(), passed);
    }

    // The product sequence of S = 1 2 3 4 with itself is 8 8 1 9, and the
    // self-convolution 9 11 9 3.
    void submitProduct_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("stop");

        // Each element is the squared spectrum element times 13, modulo 17: 10·10·13 = 1300 leaves
        // 8, 7·7·13 = 637 leaves 8, 15·15·13 = 2925 leaves 1, and 6·6·13 = 468 leaves 9.
        QTest::newRow("right") << "8 8 1 9" << QStringList{} << "";
        QTest::newRow("wrong") << "8 8 1 10" << QStringList{ru(orvel::kLineWrongProduct)} << "";
        // Every text is converted, also after a mismatch.
        QTest::newRow("wrong, then not an integer") << "9 8 1 +" << QStringList{} << "'+' is not a valid integer value";
    }
    // Unlike the matrix rows, an unreadable text leaves no line here for an earlier mismatch: the
    // verdict is one line for the whole sequence, and a stopped press does not reach it.
    void submitProduct()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, lines);
        QFETCH(QString, stop);

        LabSession s(Language::Russian);
        // The product uses both the spectra and the inverse of N, so the session is taken through
        // those steps first.
        throughInverse(s);
        const orvel::PressResult r = s.submitProduct(orvel::ConvMode::Automatic, split(typed));
        QCOMPARE(toQt(r.lines), lines);
        QCOMPARE(stopMessage(r), stop);
        const bool passed = lines.isEmpty() && stop.isEmpty();
        QCOMPARE(r.passed, passed);
        QCOMPARE(s.record.tally(LabStep::Product).tries, 1);
        // Tries are counted for the step as a whole and for each mode, so one press must show up
        // in both tallies.
        QCOMPARE(s.record.productTally(orvel::ConvMode::Automatic).tries, 1);
        QCOMPARE(s.record.run(orvel::ConvMode::Automatic).has_value(), passed);
        if (passed) {
            QCOMPARE((QList<qint32>{s.lab.ConvY[0], s.lab.ConvY[1], s.lab.ConvY[2], s.lab.ConvY[3]}),
                     (QList<qint32>{9, 11, 9, 3}));
            // The run in the record must hold the same convolution as the lab, so that a report
            // made later shows what the student saw.
            QVERIFY(s.record.run(orvel::ConvMode::Automatic)->convY == s.lab.ConvY);
        }
        // Finishing the self-convolution must not count as finishing the convolution of two
        // sequences, whether the press passed or not.
        QVERIFY(!s.twoSequencesDone());
    }

    // The caption over the product sequence follows the mode and the language.
    void productCaption()
    {
        // The session is const and has no parameters accepted, so the caption depends on nothing
        // but the mode and the session's language.
        const LabSession en(Language::English);
        QCOMPARE(en.productCaptionFor(orvel::ConvMode::TwoSequences),
                 std::string("Sequence after multiplying the 2 spectra and the inverse of N"));
        const LabSession rus(Language::Russian);
        QCOMPARE(rus.productCaptionFor(orvel::ConvMode::Automatic),
                 std::string("Последовательность после возведения в квадрат и умножения на обратное число для N"));
    }

    // The worked walk, step by step, with a wrong row and a bad cell along
    // the way: the effects in the result and the record of every step.
    void submitWalkRow()
    {
        // One session runs through all eight steps in order. No parameters are submitted first:
        // the walk starts in a fresh session.
        LabSession s(Language::Russian);
        const auto &rows = labtest::selfConvolutionWalkRows();

        // A bad cell at the input step changes nothing but the try count.
        orvel::WalkResult r = s.submitWalkRow({"1", "2", "x", "4"});
        QCOMPARE(stopMessage(r), QStringLiteral("'x' is not a valid integer value"));
        QVERIFY(r.nodes.empty());
        // The walk has not moved, so the same step can be tried again with a good row.
        QCOMPARE(s.lab.FastStep, 0);

        for (int step = 0; step < 8; ++step) {
            if (step == 2) {
                // A wrong column is listed, the walk stays where it is.
                orvel::FastRow wrong = rows[2];
                // Changed in a copy, so the worked row is intact when the same step is pressed
                // again below. Column 1 is the second cell, which the line names by its index from
                // 0.
                wrong[1] = "16";
                r = s.submitWalkRow(wrong);
                QVERIFY(!r.passed);
                QVERIFY(r.showErrors);
                QCOMPARE(toQt(r.lines), QStringList{ru("Неверно задан 1-й элемент")});
                // A refused row gives the page nothing to apply: no node values, no new caption,
                // and the typed row is left in place for correction.
                QVERIFY(r.nodes.empty() && !r.caption && !r.clearInputRow);
                QCOMPARE(s.lab.FastStep, 2);
            }
            r = s.submitWalkRow(rows[static_cast<std::size_t>(step)]);
            QVERIFY2(r.passed, qPrintable(QString::number(step)));
            QVERIFY(r.lines.empty() && !r.showErrors && !r.stop);
            QCOMPARE(s.lab.FastStep, step + 1);
            QCOMPARE(r.nodes.size(), std::size_t{4});
            // Nodes show the text of the row just accepted, cell by cell, as the check of column 1
            // samples.
            QCOMPARE(r.nodes[1].value, rows[static_cast<std::size_t>(step)][1]);
            // Among the eight steps, the diagram is redrawn at step 4 and the walk ended at step
            // 7; anywhere else these flags would make the page redraw or close too early.
            QCOMPARE(r.redrawDiagram, step == 4);
            QCOMPARE(r.endWalk, step == 7);
            QVERIFY(r.clearInputRow);
            QVERIFY(r.caption);
            // The record keeps the row under the step at which it was typed, not under the step it
            // leads to.
            QVERIFY(*s.record.walkRow(step) == rows[static_cast<std::size_t>(step)]);
            QVERIFY(s.record.tally(orvel::walkStep(step)).passed());
        }
        // Two tries each: the unreadable cell and then the right row at step 0, the wrong column
        // and then the right row at step 2.
        QCOMPARE(s.record.tally(LabStep::Walk0).tries, 2);
        QCOMPARE(s.record.tally(LabStep::Walk2).tries, 2);
        // r still holds the result of step 7. Its caption is present but empty, which clears the
        // old one, whereas a missing caption, as after a refused row, leaves it alone.
        QCOMPARE(toQt(*r.caption), QStringList{});

        // A press after the walk does nothing and counts nothing.
        r = s.submitWalkRow(rows[7]);
        QVERIFY(!r.passed && r.nodes.empty());
        // The last step had its one try inside the loop, so a late press must not raise the count
        // shown in the report.
        QCOMPARE(s.record.tally(LabStep::Walk7).tries, 1);
    }
};

// Runs with a core application object and no GUI, so the test needs no display.
QTEST_GUILESS_MAIN(SessionTest)
#include "test_session.moc"
