// The matrix page: its set-up at acceptance (grids of this page and of the
// convolution page), the row check with its lines and reveals, and the move
// on to the convolution page with the draw of CheckIdx.
#include "uitest.h"

#include "textfit.h"
#include "widgets/stringgrid.h"

#include "core/arith.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <algorithm>

namespace {

using uitest::grid;

const QStringList kRevealed{"Button8", "StringGrid1", "StringGrid9", "Label9", "Label11"};

// Reaches the parameter page directly and accepts the given parameters.
void accept(const QString &a, const QString &n, const QString &m)
{
    uitest::openParameterPage();
    uitest::pressParameters(a, n, m);
    if (uitest::currentPage() != QLatin1String("TabSheet3"))
        qFatal("parameters not accepted");
}

QStringList revealed()
{
    QStringList out;
    for (const QString &name : kRevealed) {
        if (uitest::control(Form1, name.toLatin1().constData())->isVisibleTo(Form1))
            out << name;
    }
    return out;
}

// Every grid that acceptance fills, on this page and the next.
const char *const kFilledGrids[] = {"StringGrid1", "StringGrid9", "StringGrid2", "StringGrid3", "StringGrid4",
                                    "StringGrid5", "StringGrid6", "StringGrid7", "StringGrid10", "StringGrid11"};

const QString kCaptionTail = QStringLiteral("-й элемент ТЧП преобразования для {S(n)}");

// Draws the element index again with fresh seeds until it is `wanted`.
void drawCheckIdx(std::int32_t wanted)
{
    for (quint32 seed = 0; seed < 1000; ++seed) {
        uitest::session().rng.seed(seed);
        Form1->Button8Click();
        if (uitest::session().lab.CheckIdx == wanted)
            return;
    }
    qFatal("element index %d never drawn", wanted);
}

} // namespace

class MatricesPageTest : public QObject {
    Q_OBJECT

private slots:
    void setUpForFour()
    {
        uitest::Program program;
        accept("2", "4", "5");

        for (const char *name : {"StringGrid1", "StringGrid9"}) {
            QCOMPARE(grid(name)->ColCount(), 5);
            QCOMPARE(grid(name)->RowCount(), 5);
        }
        const QList<QStringList> full{{"1", "1", "1", "1"}, {"1", "2", "4", "3"}, {"1", "4", "1", "4"},
                                      {"1", "3", "4", "2"}};
        const QList<QStringList> negative{{"1", "1", "1", "1"}, {"1", "2", "-1", "-2"}, {"1", "-1", "1", "-1"},
                                          {"1", "-2", "-1", "2"}};
        for (int r = 0; r < 4; ++r) {
            QCOMPARE(grid("StringGrid1")->Cells(0, r + 1), QString::number(r));
            QCOMPARE(grid("StringGrid9")->Cells(0, r + 1), QString::number(r));
            QCOMPARE(uitest::readRow(grid("StringGrid1"), r + 1, 1, 4), full[r]);
            QCOMPARE(uitest::readRow(grid("StringGrid9"), r + 1, 1, 4), negative[r]);
        }
        QCOMPARE(grid("StringGrid2")->Cells(0, 1), QString("3"));
        QCOMPARE(grid("StringGrid3")->Cells(0, 1), QString("3"));

        auto *label5 = uitest::control<QLabel>(Form1, "Label5");
        auto *label6 = uitest::control<QLabel>(Form1, "Label6");
        QCOMPARE(label5->text(), QString("Введите 3-ую строку матрицы ТЧП"));
        QCOMPARE(label6->text(), QString("Введите 3-ую строку матрицы обратного ТЧП"));
        // The designed labels are 42 pixels wide; the prompts must fit.
        QVERIFY(label5->width() >= label5->sizeHint().width());
        QVERIFY(label6->width() >= label6->sizeHint().width());

        QCOMPARE(revealed(), QStringList{});
        QVERIFY(!ErrorForm->isVisible());
    }

    // Sizes and headings of both pages, for every kind of N.
    void gridsAndHeadings_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("m");
        QTest::addColumn<int>("dimN");
        QTest::addColumn<QString>("k");
        QTest::newRow("N=1") << "4" << "1" << "3" << 1 << "1";
        QTest::newRow("N=2") << "4" << "2" << "5" << 2 << "2";
        QTest::newRow("N=5") << "2" << "5" << "31" << 5 << "3";
        QTest::newRow("N=16") << "2" << "16" << "257" << 16 << "9";
        QTest::newRow("N=20 lowered") << "2" << "20" << "257" << 16 << "9";
    }
    void gridsAndHeadings()
    {
        QFETCH(QString, a);
        QFETCH(QString, n);
        QFETCH(QString, m);
        QFETCH(int, dimN);
        QFETCH(QString, k);
        uitest::Program program;
        accept(a, n, m);

        for (const char *name : {"StringGrid1", "StringGrid9"}) {
            QCOMPARE(grid(name)->ColCount(), dimN + 1);
            QCOMPARE(grid(name)->RowCount(), dimN + 1);
            QCOMPARE(uitest::readRow(grid(name), 0, 1, dimN), uitest::numbers(0, dimN));
            for (int r = 0; r < dimN; ++r)
                QCOMPARE(grid(name)->Cells(0, r + 1), QString::number(r));
        }
        for (const char *name : {"StringGrid2", "StringGrid3"}) {
            QCOMPARE(grid(name)->ColCount(), dimN + 1);
            QCOMPARE(grid(name)->RowCount(), 2);
            QCOMPARE(uitest::readRow(grid(name), 0, 1, dimN), uitest::numbers(0, dimN));
            QCOMPARE(grid(name)->Cells(0, 1), k);
        }
        for (const char *name : {"StringGrid4", "StringGrid5", "StringGrid6", "StringGrid10", "StringGrid11"}) {
            QCOMPARE(grid(name)->ColCount(), dimN);
            QCOMPARE(grid(name)->RowCount(), 2);
            QCOMPARE(uitest::readRow(grid(name), 0, 0, dimN), uitest::numbers(0, dimN));
        }
        QCOMPARE(grid("StringGrid7")->ColCount(), dimN);
        QCOMPARE(uitest::readRow(grid("StringGrid7"), 0, 0, dimN), QStringList(dimN, QString()));

        QCOMPARE(uitest::control<QLabel>(Form1, "Label5")->text(), "Введите " + k + "-ую строку матрицы ТЧП");
        QCOMPARE(uitest::control<QLabel>(Form1, "Label6")->text(),
                 "Введите " + k + "-ую строку матрицы обратного ТЧП");
    }

    void rowCheck_data()
    {
        QTest::addColumn<QStringList>("forward");
        QTest::addColumn<QStringList>("inverse");
        QTest::addColumn<QStringList>("lines");
        const QStringList fwd{"1", "3", "4", "2"};
        const QStringList inv{"1", "2", "4", "3"};
        QTest::newRow("all right") << fwd << inv << QStringList{};
        QTest::newRow("other accepted forms") << QStringList{" 1", "+3", "$4", "0x2"} << inv << QStringList{};
        QTest::newRow("one forward wrong")
            << QStringList{"1", "3", "4", "4"} << inv << QStringList{"Неверно задан 3-й элемент матрицы прямого ТЧП"};
        QTest::newRow("congruent is wrong")
            << fwd << QStringList{"1", "2", "-1", "3"}
            << QStringList{"Неверно задан 2-й элемент матрицы обратного ТЧП"};
        QTest::newRow("all eight wrong")
            << QStringList{"0", "0", "0", "0"} << QStringList{"9", "9", "9", "9"}
            << QStringList{"Неверно задан 0-й элемент матрицы прямого ТЧП", "Неверно задан 1-й элемент матрицы прямого ТЧП",
                           "Неверно задан 2-й элемент матрицы прямого ТЧП", "Неверно задан 3-й элемент матрицы прямого ТЧП",
                           "Неверно задан 0-й элемент матрицы обратного ТЧП",
                           "Неверно задан 1-й элемент матрицы обратного ТЧП",
                           "Неверно задан 2-й элемент матрицы обратного ТЧП",
                           "Неверно задан 3-й элемент матрицы обратного ТЧП"};
    }
    void rowCheck()
    {
        QFETCH(QStringList, forward);
        QFETCH(QStringList, inverse);
        QFETCH(QStringList, lines);
        uitest::Program program;
        accept("2", "4", "5");
        uitest::typeRow(grid("StringGrid2"), 1, 1, forward);
        uitest::typeRow(grid("StringGrid3"), 1, 1, inverse);
        uitest::click("Button3");

        QVERIFY(program.boxes.isEmpty());
        QCOMPARE(ErrorForm->Lines(), lines);
        QCOMPARE(ErrorForm->isVisible(), !lines.isEmpty());
        QCOMPARE(revealed(), lines.isEmpty() ? kRevealed : QStringList{});
    }

    // N = 1 and N = 2: the row K lies beyond the matrix and every expected
    // element is 1.
    void rowBeyondTheMatrix_data()
    {
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("m");
        QTest::newRow("N=1") << "1" << "3";
        QTest::newRow("N=2") << "2" << "5";
    }
    void rowBeyondTheMatrix()
    {
        QFETCH(QString, n);
        QFETCH(QString, m);
        uitest::Program program;
        accept("4", n, m);
        const QStringList ones(n.toInt(), "1");
        uitest::typeRow(grid("StringGrid2"), 1, 1, ones);
        uitest::typeRow(grid("StringGrid3"), 1, 1, ones);
        uitest::click("Button3");
        QVERIFY(ErrorForm->Lines().isEmpty());
        QCOMPARE(revealed(), kRevealed);
    }

    // A cell that holds no integer ends the check there: the line of an
    // earlier wrong cell stays, nothing is revealed.
    void conversionErrorKeepsEarlierLines()
    {
        uitest::Program program;
        accept("2", "4", "5");
        uitest::typeRow(grid("StringGrid2"), 1, 1, {"9", "3", "", "2"});
        uitest::typeRow(grid("StringGrid3"), 1, 1, {"1", "2", "4", "3"});
        uitest::click("Button3");
        QCOMPARE(program.boxes, QStringList{"'' is not a valid integer value."});
        QCOMPARE(ErrorForm->Lines(), QStringList{"Неверно задан 0-й элемент матрицы прямого ТЧП"});
        QVERIFY(ErrorForm->isVisible());
        QCOMPARE(revealed(), QStringList{});
    }

    // Once revealed, the matrices and "Далее" stay, also after a failing
    // check; a passing check clears the list of the failing one.
    void revealedStaysAfterFailingCheck()
    {
        uitest::Program program;
        accept("4", "4", "17");
        uitest::typeRow(grid("StringGrid2"), 1, 1, {"1", "13", "16", "4"});
        uitest::typeRow(grid("StringGrid3"), 1, 1, {"1", "4", "16", "13"});
        uitest::click("Button3");
        QCOMPARE(revealed(), kRevealed);

        grid("StringGrid3")->setCells(2, 1, "-1");
        uitest::click("Button3");
        QCOMPARE(ErrorForm->Lines(), QStringList{"Неверно задан 1-й элемент матрицы обратного ТЧП"});
        QVERIFY(ErrorForm->isVisible());
        QCOMPARE(revealed(), kRevealed);

        grid("StringGrid3")->setCells(2, 1, "4");
        uitest::click("Button3");
        QVERIFY(ErrorForm->Lines().isEmpty());
        QVERIFY(ErrorForm->isVisible());
    }

    // "Далее" opens the convolution page and names the element to compute;
    // it never touches the error window.
    void moveOn()
    {
        uitest::Program program;
        accept("2", "17", "257"); // the lowering lines stay in the window
        uitest::typeRow(grid("StringGrid2"), 1, 1, {"1", "255", "4", "249", "16", "225", "64", "129", "256", "2", "253", "8", "241", "32",
                                "193", "128"});
        QStringList inverse;
        for (int j = 0; j < 16; ++j)
            inverse << QString::number(uitest::session().lab.PowA[static_cast<std::size_t>(16 - (9 * j) % 16)]);
        uitest::typeRow(grid("StringGrid3"), 1, 1, inverse);
        uitest::click("Button3");
        QCOMPARE(revealed(), kRevealed);
        QCOMPARE(ErrorForm->Lines(), QStringList{});

        ErrorForm->AddLine("left alone");
        uitest::click("Button8");
        QCOMPARE(uitest::visibleTabs(), QStringList{"TabSheet4"});
        QCOMPARE(uitest::currentPage(), QString("TabSheet4"));
        QCOMPARE(ErrorForm->Lines(), QStringList{"left alone"});
        QVERIFY(uitest::session().lab.CheckIdx >= 2 && uitest::session().lab.CheckIdx <= 15);
        auto *caption = uitest::control<QLabel>(Form1, "LabeledEdit2Label");
        QCOMPARE(caption->buddy(), uitest::control(Form1, "LabeledEdit2"));
        QCOMPARE(caption->text(),
                 QString::number(uitest::session().lab.CheckIdx) + "-й элемент ТЧП преобразования для {S(n)}");
        QVERIFY(program.boxes.isEmpty());
    }

    // a = 4, N = 16, M = 65537: powers up to 65536 and negative residues
    // down to -65536 stand in the matrix grids whole, each column at least
    // as wide as designed and no wider than its texts need; so do the row
    // prompts for K = 9.
    void matrixGridsShowWholeNumbers()
    {
        uitest::Program program;
        accept("4", "16", "65537");
        QCOMPARE(grid("StringGrid1")->Cells(9, 2), QString("65536")); // 4^(1*8)
        QCOMPARE(grid("StringGrid9")->Cells(9, 2), QString("-1"));
        for (const char *name : kFilledGrids) {
            QCOMPARE(uitest::cutCells(grid(name)), QStringList{});
            QCOMPARE(uitest::needlesslyWidened(grid(name)), QStringList{});
        }
        for (const char *name : {"Label5", "Label6"}) {
            auto *label = uitest::control<QLabel>(Form1, name);
            QVERIFY(label->text().contains("9-ую"));
            QVERIFY2(uitest::labelShowsWholeText(label), name);
        }
    }

    // N = 16: each grid of the matrix page shows its whole row, the row
    // heading and column 0 included, without scrolling sideways, wherever
    // its texts can stand side by side in it (the rows' grids at a smaller
    // font step where they must); the columns then narrow below their
    // designed widths as far as needed, never below their texts. Where the
    // texts are too wide for that (three digits in the 260-pixel matrix
    // grids, ten digits and a sign anywhere), every number stays whole and
    // the grid scrolls.
    void wholeRowsAtSixteen_data()
    {
        QTest::addColumn<qint32>("a");
        QTest::addColumn<qint32>("m");
        QTest::addColumn<QString>("typed");        // typed into each cell of the rows
        QTest::addColumn<QStringList>("inView");   // grids whose rows must fit
        QTest::addColumn<QStringList>("scrolled"); // grids whose rows cannot
        const QStringList matrices{"StringGrid1", "StringGrid9"};
        const QStringList rows{"StringGrid2", "StringGrid3"};
        QTest::newRow("a=2 M=257, rows typed with two digits") << 2 << 257 << "16" << rows << matrices;
        // The forward row's grid takes the free width beside it; the inverse
        // row's grid, with its check button beside it, steps its font down.
        QTest::newRow("a=2 M=257, rows typed with three digits") << 2 << 257 << "256" << rows << matrices;
        // Five digits need the whole width of the page, which the inverse
        // row's grid does not have beside its button.
        QTest::newRow("a=4 M=65537, five digits") << 4 << 65537 << "65536" << QStringList{"StringGrid2"}
                                                   << matrices + QStringList{"StringGrid3"};
        QTest::newRow("M=2^31-1, ten digits and a sign")
            << -16807 << 2147483647 << "-2147483646" << QStringList{} << matrices + rows;
    }
    void wholeRowsAtSixteen()
    {
        QFETCH(qint32, a);
        QFETCH(qint32, m);
        QFETCH(QString, typed);
        QFETCH(QStringList, inView);
        QFETCH(QStringList, scrolled);
        uitest::Program program;
        if (m == 2147483647) {
            // No such transform is accepted; the lab state is set as the
            // page would hold it.
            orvel::LabState &lab = uitest::session().lab;
            lab.ElemA = a;
            lab.DimN = 16;
            lab.ModM = m;
            lab.PowA[0] = 1;
            for (std::size_t k = 1; k < lab.PowA.size(); ++k)
                lab.PowA[k] = orvel::mulMod(lab.PowA[k - 1], a, lab.ModM);
            QVERIFY(uitest::showPage("TabSheet3"));
            Form1->MatrixPageSetup();
        } else {
            accept(QString::number(a), "16", QString::number(m));
        }
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        for (const QString &name : kRevealed)
            uitest::control(Form1, name.toLatin1().constData())->show();
        for (const char *name : {"StringGrid2", "StringGrid3"})
            uitest::typeRow(grid(name), 1, 1, QStringList(16, typed));
        QCoreApplication::processEvents();

        for (const QString &name : inView + scrolled) {
            StringGrid *g = grid(qPrintable(name));
            QCOMPARE(g->ColCount(), 17);
            QCOMPARE(uitest::cutCells(g), QStringList{});
            QCOMPARE(uitest::needlesslyWidened(g), QStringList{});
            int row = 0;
            int texts = 0;
            for (int c = 0; c < g->ColCount(); ++c) {
                row += g->columnWidth(c);
                texts += g->neededColWidth(c);
            }
            const QString widths = QString("%1: %2 in %3").arg(name).arg(row).arg(g->viewport()->width());
            if (inView.contains(name)) {
                QVERIFY2(row <= g->viewport()->width(), qPrintable(widths));
                QCOMPARE(g->horizontalScrollBar()->maximum(), 0);
            } else {
                // Not even the texts alone fit side by side.
                QVERIFY2(texts > g->viewport()->width(), qPrintable(widths));
                QVERIFY(g->horizontalScrollBar()->maximum() > 0);
            }
        }
    }

    // The widest numbers 32 bits allow: the matrices of a lab state with
    // M = 2^31 - 1 and large powers, positive and negative.
    void matrixGridsWithTheWidestModulus_data()
    {
        QTest::addColumn<qint32>("a");
        QTest::newRow("a=16807") << 16807;
        QTest::newRow("a=-16807") << -16807;
    }
    void matrixGridsWithTheWidestModulus()
    {
        QFETCH(qint32, a);
        uitest::Program program;
        orvel::LabState &lab = uitest::session().lab;
        lab.ElemA = a;
        lab.DimN = 16;
        lab.ModM = 2147483647;
        lab.PowA[0] = 1;
        for (std::size_t k = 1; k < lab.PowA.size(); ++k)
            lab.PowA[k] = orvel::mulMod(lab.PowA[k - 1], a, lab.ModM);
        Form1->MatrixPageSetup();
        int widest = 0;
        for (const char *name : {"StringGrid1", "StringGrid9"}) {
            for (int c = 1; c <= 16; ++c) {
                for (int r = 1; r <= 16; ++r)
                    widest = std::max(widest, int(grid(name)->Cells(c, r).size()));
            }
            QCOMPARE(uitest::cutCells(grid(name)), QStringList{});
            QCOMPARE(uitest::needlesslyWidened(grid(name)), QStringList{});
        }
        QVERIFY(widest >= 10);
    }

    // The caption of LabeledEdit2 names the element index, up to 15 for
    // N = 16: it shows its whole text, right-aligned next to its edit box,
    // growing to the left beyond its designed 305 pixels when it must and
    // back again for a one-digit index.
    void elementCaptionShowsWholeIndex()
    {
        uitest::Program program;
        accept("4", "16", "65537");
        auto *caption = uitest::control<QLabel>(Form1, "LabeledEdit2Label");
        auto *edit = uitest::control(Form1, "LabeledEdit2");
        const int right = caption->geometry().right();
        QVERIFY(right < edit->x());
        for (const std::int32_t index : {15, 10, 2, 11}) {
            drawCheckIdx(index);
            QCOMPARE(caption->text(), QString::number(index) + kCaptionTail);
            QVERIFY2(uitest::labelShowsWholeText(caption), qPrintable(caption->text()));
            QCOMPARE(caption->geometry().right(), right);
            QVERIFY(caption->width() >= 305);
            QVERIFY(caption->alignment() & Qt::AlignRight);
        }
    }

    // CheckIdx over many draws: 2..3 for N = 4 (both occur), always 2 for
    // N = 1 and N = 2.
    void checkIdxRange_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("m");
        QTest::addColumn<QList<qint32>>("values");
        QTest::newRow("N=4") << "2" << "4" << "5" << QList<qint32>{2, 3};
        QTest::newRow("N=2") << "4" << "2" << "5" << QList<qint32>{2};
        QTest::newRow("N=1") << "4" << "1" << "3" << QList<qint32>{2};
    }
    void checkIdxRange()
    {
        QFETCH(QString, a);
        QFETCH(QString, n);
        QFETCH(QString, m);
        QFETCH(QList<qint32>, values);
        uitest::Program program;
        accept(a, n, m);
        auto *caption = uitest::control<QLabel>(Form1, "LabeledEdit2Label");
        QSet<qint32> seen;
        for (quint32 seed = 0; seed < 60; ++seed) {
            uitest::session().rng.seed(seed);
            Form1->Button8Click();
            seen.insert(uitest::session().lab.CheckIdx);
            QCOMPARE(caption->text(),
                     QString::number(uitest::session().lab.CheckIdx) + "-й элемент ТЧП преобразования для {S(n)}");
        }
        QList<qint32> sorted = seen.values();
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, values);
    }
};

QTEST_MAIN(MatricesPageTest)
#include "test_matrices_page.moc"
