// The whole exercise as a student walks it, from the title page to the end
// of the fast walkthrough, driving only the controls: clicks, typed cells and
// edit texts, radio selections. At every step exactly one tab is visible, it
// is the displayed page, and no error box has appeared.
#include "uitest.h"
#include "walks.h"

#include "report/labreport.h"
#include "widgets/imagecanvas.h"
#include "widgets/stringgrid.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QValueAxis>

#include <array>

namespace {

using uitest::widget;
using uitest::grid;
using uitest::edit;
using uitest::labelText;
using uitest::numbers;
using uitest::radioGroup;
using uitest::readRow;
using uitest::typeRow;
using uitest::Matrix;
using uitest::Walk;


// Memo2 after each accepted walkthrough step 0..6.
const std::array<QString, 7> kWalkCaptions{
    QStringLiteral("Последовательность {S(n)} после двоично-инверсной перестановки"),
    QStringLiteral("Последовательность после первой итерации"),
    QStringLiteral("Последовательность после второй итерации"),
    QStringLiteral("Последовательность после возведения в квадрат, умножения на число обратное N\n"
                   "и изменения знака степени"),
    QStringLiteral("Последовательность после двоично-инверсной перестановки"),
    QStringLiteral("Последовательность после первой итерации"),
    QStringLiteral("Последовательность после второй итерации"),
};

using uitest::axisMaximum;
using uitest::barHeights;
using uitest::linePoints;

// Exactly one tab is visible, it is the displayed page, and no error box has
// been shown so far.
#define CHECK_ONLY_PAGE(page)                                                                                      \
    do {                                                                                                           \
        QCOMPARE(uitest::visibleTabs(), QStringList{QStringLiteral(page)});                                       \
        QCOMPARE(uitest::currentPage(), QStringLiteral(page));                                                   \
        QCOMPARE(program.boxes, QStringList{});                                                                   \
    } while (false)

} // namespace

// One slot runs once per data row. The stages share the program's state: each page is reached by
// passing the one before it, and the session record checked at the end is built up by the whole
// run. The blocks therefore can't be reordered or run on their own. A failed QCOMPARE or QVERIFY
// returns from the slot, so the rest of that row is skipped.
class FullWalkTest : public QObject {
    Q_OBJECT

private slots:
    // The rows must define a column named "walk" of type Walk, since QFETCH below looks it up by
    // that name.
    void walk_data()
    {
        uitest::addWorkedWalks();
    }

    void walk()
    {
        QFETCH(Walk, walk);
        // CHECK_ONLY_PAGE reads program.boxes, so this variable must keep its name and stay in
        // scope to the end of the slot.
        uitest::Program program;
        // The text of n is typed as it stands on the parameter page; the integer is for counting
        // cells. Rows need at least four elements, because index 3 of the spectrum and of the
        // convolution is used further down.
        const int n = walk.n.toInt();

        // Title page, theory page.
        CHECK_ONLY_PAGE("TabSheet8");
        // The starting state for the later visibility checks: without it, a window that was open
        // from the start would pass for one opened by its step.
        QVERIFY(!ErrorForm->isVisible());
        QVERIFY(!TableForm->isVisible());
        QVERIFY(!GraphForm->isVisible());
        uitest::click("Button13");
        CHECK_ONLY_PAGE("TabSheet7");
        uitest::click("Button12");
        CHECK_ONLY_PAGE("TabSheet1");

        // Test page, first attempt: questions 2 and 5 answered wrongly.
        QList<QPointer<QRadioButton>> oldItems;
        // QPointer turns null when its object is destroyed. Collecting the items before Button1 is
        // pressed is what lets the loop after the failed attempt prove that they were deleted and
        // not merely hidden.
        for (int k = 1; k <= 5; ++k) {
            QRadioButton *right = uitest::rightAnswerItem(k);
            QVERIFY2(right, qPrintable(radioGroup(k)->title()));
            // RightPos counts positions from 1 and is indexed by question number, while indexOf
            // counts from 0. A right answer standing first gives 0 + 1 = 1.
            QCOMPARE(uitest::answerItems(k).indexOf(right) + 1, uitest::session().RightPos[static_cast<std::size_t>(k)]);
            // Questions 2 and 5 take the answer after the right one, wrapping round: right at
            // index 0 picks 1, right at index 2 picks (2 + 1) % 3 = 0. With three answers this
            // can't land on the right one.
            QRadioButton *chosen = right;
            if (k == 2 || k == 5)
                chosen = uitest::answerItems(k).at((uitest::answerItems(k).indexOf(right) + 1) % 3);
            chosen->click();
            for (QRadioButton *item : uitest::answerItems(k))
                oldItems << item;
        }
        uitest::click("Button1");
        CHECK_ONLY_PAGE("TabSheet1");
        QVERIFY(ErrorForm->isVisible());
        // The whole list is compared, so a stray line about question 1, 3 or 4 would fail here
        // too.
        QCOMPARE(ErrorForm->Lines(), (QStringList{QStringLiteral("Неверный ответ на 2-й вопрос"),
                                            QStringLiteral("Неверный ответ на 5-й вопрос")}));
        // A new draw: the old items are gone, five different bank questions
        // stand in the groups, each with its three answers and none chosen.
        for (const QPointer<QRadioButton> &old : oldItems)
            QVERIFY(old.isNull());
        QSet<QString> questions;
        for (int k = 1; k <= 5; ++k) {
            questions << radioGroup(k)->title();
            QCOMPARE(uitest::answerItems(k).size(), 3);
            for (QRadioButton *item : uitest::answerItems(k))
                QVERIFY(!item->isChecked());
        }
        // A title drawn twice would collapse into one set entry and leave fewer than 5.
        QCOMPARE(questions.size(), 5);

        // Second attempt: all right.
        for (int k = 1; k <= 5; ++k) {
            // The right answers are looked up afresh, since the new draw replaced both the
            // questions and their items.
            QRadioButton *right = uitest::rightAnswerItem(k);
            QVERIFY2(right, qPrintable(radioGroup(k)->title()));
            right->click();
        }
        uitest::click("Button1");
        CHECK_ONLY_PAGE("TabSheet2");
        QVERIFY(ErrorForm->isVisible()); // left open by the failure, emptied
        QCOMPARE(ErrorForm->Lines(), QStringList{});

        // Parameter page.
        uitest::pressParameters(walk.a, walk.n, walk.m);
        CHECK_ONLY_PAGE("TabSheet3");
        QCOMPARE(ErrorForm->Lines(), QStringList{});
        QVERIFY(TableForm->isVisible());
        // The matrix page has a grid named StringGrid1 as well, so the lookup names TableForm as
        // the owner.
        const StringGrid *series = uitest::control<StringGrid>(TableForm, "StringGrid1");
        QCOMPARE(series->ColCount(), 1000);
        // The table repeats the period along its whole width: with a period of 4, column 999 must
        // show period[999 % 4], that is period[3].
        for (int k = 0; k < 1000; ++k) {
            QCOMPARE(series->Cells(k, 0), QString::number(k));
            QCOMPARE(series->Cells(k, 1), walk.period[k % walk.period.size()]);
        }

        // Matrix page: prompts, then one wrong cell, then both rows right.
        const QString forwardPrompt =
            QStringLiteral("Введите ") + walk.promptRow + QStringLiteral("-ую строку матрицы ТЧП");
        const QString inversePrompt =
            QStringLiteral("Введите ") + walk.promptRow + QStringLiteral("-ую строку матрицы обратного ТЧП");
        QCOMPARE(labelText("Label5"), forwardPrompt);
        QCOMPARE(labelText("Label6"), inversePrompt);
        // Cells takes the column first, then the row, so this is the row heading to the left of
        // the cells to be filled.
        QCOMPARE(grid("StringGrid2")->Cells(0, 1), walk.promptRow);
        QCOMPARE(grid("StringGrid3")->Cells(0, 1), walk.promptRow);
        // Row 0 holds the column numbers; they start in column 1 because column 0 is taken by the
        // row headings.
        QCOMPARE(readRow(grid("StringGrid2"), 0, 1, n), numbers(0, n));
        for (const char *hidden : {"Button8", "StringGrid1", "StringGrid9", "Label9", "Label11"})
            QVERIFY2(!widget(hidden)->isVisible(), hidden);

        // A value congruent to the right one but different from it is wrong.
        QStringList forward = walk.forwardRow;
        // Index 1 is the second element, and the message expected below calls it number 1, so
        // messages count elements from 0. With modulus 17, for example, a right value of 4 would
        // be typed as 21.
        forward[1] = QString::number(forward[1].toInt() + walk.m.toInt());
        typeRow(grid("StringGrid2"), 1, 1, forward);
        // This row is right from the start and is not typed again for the retry, so passing then
        // also depends on the failed check leaving these cells alone.
        typeRow(grid("StringGrid3"), 1, 1, walk.inverseRow);
        uitest::click("Button3");
        CHECK_ONLY_PAGE("TabSheet3");
        QVERIFY(ErrorForm->isVisible());
        QCOMPARE(ErrorForm->Lines(), QStringList{QStringLiteral("Неверно задан 1-й элемент матрицы прямого ТЧП")});
        // A rejected row must not reveal the finished matrices, which contain the answer.
        for (const char *hidden : {"Button8", "StringGrid1", "StringGrid9", "Label9", "Label11"})
            QVERIFY2(!widget(hidden)->isVisible(), hidden);

        typeRow(grid("StringGrid2"), 1, 1, walk.forwardRow);
        uitest::click("Button3");
        CHECK_ONLY_PAGE("TabSheet3");
        QCOMPARE(ErrorForm->Lines(), QStringList{});
        for (const char *shown : {"Button8", "StringGrid1", "StringGrid9", "Label9", "Label11"})
            QVERIFY2(widget(shown)->isVisible(), shown);
        for (const char *name : {"StringGrid1", "StringGrid9"}) {
            // Wrapping the name in QByteArray compares the text; a bare == on two char pointers
            // would compare addresses.
            const Matrix &expected = QByteArray(name) == "StringGrid1" ? walk.full : walk.negative;
            QCOMPARE(grid(name)->ColCount(), n + 1);
            QCOMPARE(grid(name)->RowCount(), n + 1);
            QCOMPARE(readRow(grid(name), 0, 1, n), numbers(0, n));
            for (int r = 0; r < n; ++r) {
                QCOMPARE(grid(name)->Cells(0, r + 1), QString::number(r));
                // Unlike Cells, readRow takes the row first, then the first column and the number
                // of cells. Matrix row r stands in grid row r + 1, below the column numbers.
                QCOMPARE(readRow(grid(name), r + 1, 1, n), expected[r]);
            }
        }

        // Convolution page: the element asked for is named in the caption.
        uitest::click("Button8");
        CHECK_ONLY_PAGE("TabSheet4");
        const QRegularExpression captionPattern(
            QStringLiteral("^(\\d+)-й элемент ТЧП преобразования для \\{S\\(n\\)\\}$"));
        // The index is read from the caption because it may be 2 or 3. A caption beginning "2-й"
        // gives asked = 2, which must agree with the session's CheckIdx and then selects the
        // spectrum value to type.
        const QRegularExpressionMatch caption = captionPattern.match(labelText("LabeledEdit2Label"));
        QVERIFY2(caption.hasMatch(), qPrintable(labelText("LabeledEdit2Label")));
        const int asked = caption.captured(1).toInt();
        QVERIFY(asked == 2 || asked == 3);
        QCOMPARE(uitest::session().lab.CheckIdx, asked);

        auto *autoBox = uitest::control<QCheckBox>(Form1, "CheckBox1");
        QVERIFY(autoBox->isChecked());
        // The box starts checked, so one click switches to two sequences and brings up the second
        // input row. The other walks leave it alone and type just one sequence.
        if (walk.twoSequences) {
            uitest::click("CheckBox1");
            QVERIFY(!autoBox->isChecked());
            QVERIFY(widget("StringGrid10")->isVisible());
            QVERIFY(widget("Label12")->isVisible());
            typeRow(grid("StringGrid10"), 1, 0, walk.h);
        }
        typeRow(grid("StringGrid4"), 1, 0, walk.s);
        // A single spectrum element is asked for; once it is accepted, StringGrid5 shows the full
        // spectrum, which is compared below.
        edit("LabeledEdit2")->setText(walk.specS[asked]);
        uitest::click("Button4");
        CHECK_ONLY_PAGE("TabSheet4");
        QCOMPARE(ErrorForm->Lines(), QStringList{});
        QCOMPARE(readRow(grid("StringGrid5"), 1, 0, n), walk.specS);
        for (const char *shown : {"Label7", "StringGrid5", "LabeledEdit1", "Button5"})
            QVERIFY2(widget(shown)->isVisible(), shown);
        // Comparing with the flag checks both directions: the second spectrum must appear for two
        // sequences and stay hidden otherwise.
        QCOMPARE(widget("StringGrid11")->isVisible(), walk.twoSequences);
        if (walk.twoSequences)
            QCOMPARE(readRow(grid("StringGrid11"), 1, 0, n), walk.specH);

        edit("LabeledEdit1")->setText(walk.inverse);
        uitest::click("Button5");
        CHECK_ONLY_PAGE("TabSheet4");
        QCOMPARE(ErrorForm->Lines(), QStringList{});
        for (const char *shown : {"StringGrid6", "Memo4", "Button6"})
            QVERIFY2(widget(shown)->isVisible(), shown);

        typeRow(grid("StringGrid6"), 1, 0, walk.product);
        uitest::click("Button6");
        CHECK_ONLY_PAGE("TabSheet4");
        QCOMPARE(ErrorForm->Lines(), QStringList{});
        for (const char *shown : {"StringGrid7", "Label10", "Button7", "Button10"})
            QVERIFY2(widget(shown)->isVisible(), shown);
        QCOMPARE(readRow(grid("StringGrid7"), 0, 0, n), numbers(0, n));
        QCOMPARE(readRow(grid("StringGrid7"), 1, 0, n), walk.convolution);

        // Shows that computing the convolution does not open the graph by itself; Button10 does.
        QVERIFY(!GraphForm->isVisible());
        uitest::click("Button10");
        CHECK_ONLY_PAGE("TabSheet4");
        QVERIFY(GraphForm->isVisible());
        QList<qreal> heights;
        QList<QPointF> points;
        // Bars and line must carry the same values, the line's points having the element index as
        // x. A value of 9 at k = 0 gives a bar of height 9 and the point (0, 9).
        for (int k = 0; k < n; ++k) {
            heights << walk.convolution[k].toDouble();
            points << QPointF(k, walk.convolution[k].toDouble());
        }
        QCOMPARE(barHeights(), heights);
        QCOMPARE(linePoints(), points);
        QCOMPARE(axisMaximum(), walk.axisMax);

        // Fast-transform theory page, then the walkthrough.
        uitest::click("Button7");
        CHECK_ONLY_PAGE("TabSheet6");
        uitest::click("Button11");
        CHECK_ONLY_PAGE("TabSheet5");
        auto *memo2 = uitest::control<QPlainTextEdit>(Form1, "Memo2");
        QCOMPARE(memo2->toPlainText(), uitest::kWalkStart);
        QCOMPARE(readRow(grid("StringGrid8"), 0, 0, 4), numbers(0, 4));
        for (const char *shown : {"Memo1", "Memo2", "StringGrid8", "Image1", "Button9"})
            QVERIFY2(widget(shown)->isVisible(), shown);

        // Eight rows of four cells are typed, whatever n is. FastStep counts accepted rows, so it
        // reads 1 after step 0 and 8 after the last.
        for (int step = 0; step < 8; ++step) {
            typeRow(grid("StringGrid8"), 1, 0, walk.walkRows[static_cast<std::size_t>(step)]);
            uitest::click("Button9");
            CHECK_ONLY_PAGE("TabSheet5");
            QCOMPARE(ErrorForm->Lines(), QStringList{});
            QCOMPARE(uitest::session().lab.FastStep, step + 1);
            // The input row is emptied on acceptance, so the next step can't pass on values left
            // over from this one.
            QCOMPARE(readRow(grid("StringGrid8"), 1, 0, 4), (QStringList{"", "", "", ""}));
            // The last step has no caption and no following row: for step 7, kWalkCaptions[7] and
            // walkRows[8] would both be out of range.
            if (step < 7) {
                QCOMPARE(memo2->toPlainText(), kWalkCaptions[static_cast<std::size_t>(step)]);
                // The working vector now holds the row the next step expects.
                const QStringList next = walk.walkRows[static_cast<std::size_t>(step) + 1];
                for (int i = 0; i < 4; ++i)
                    QCOMPARE(uitest::session().lab.SeqS[static_cast<std::size_t>(i)], next[i].toInt());
            }
        }
        // Accepting the eighth row ends the walkthrough: its caption is cleared and the input
        // controls go away, while Memo1 and the picture stay.
        QCOMPARE(memo2->toPlainText(), QString());
        for (const char *hidden : {"Memo2", "StringGrid8", "Button9"})
            QVERIFY2(!widget(hidden)->isVisible(), hidden);
        for (const char *shown : {"Memo1", "Image1"})
            QVERIFY2(widget(shown)->isVisible(), shown);
        CHECK_ONLY_PAGE("TabSheet5");

        // The record for the report: every step done but the convolution in
        // the other mode; the test and the matrix row each took one wrong
        // attempt, and the convolution of this walk's mode is kept.
        const auto mode = walk.twoSequences ? orvel::ConvMode::TwoSequences : orvel::ConvMode::Automatic;
        QList<int> wrong;
        for (const orvel::ReportStepRow &row : orvel::reportSteps(uitest::session().record, uitest::session().language)) {
            // The product step has a row for each mode, and the one for the mode not walked must
            // remain NotReached. Leaving it out of the counts lets both kinds of walk share one
            // expected list.
            const bool otherMode = row.step == orvel::LabStep::Product && row.mode != mode;
            QCOMPARE(row.status, otherMode ? orvel::StepStatus::NotReached : orvel::StepStatus::Done);
            if (!otherMode)
                wrong << row.wrongBeforePass;
        }
        // The counts follow report order, so adding or moving a report step means changing this
        // list.
        QCOMPARE(wrong, (QList<int>{1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        // Must come before the next line, which dereferences the result: a failure here returns
        // from the slot first.
        QVERIFY(uitest::session().record.run(mode));
        QCOMPARE(uitest::session().record.run(mode)->convY[3], walk.convolution[3].toInt());
    }
};

// QTEST_MAIN supplies main() with the application object the widgets need. The .moc include after
// it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(FullWalkTest)
#include "test_full_walk.moc"
