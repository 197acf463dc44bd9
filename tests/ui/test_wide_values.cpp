// Wide values at N = 16 in every grid that takes typed values: the row, its
// heading row and its row heading stand whole, without scrolling either way,
// in the room beside the grid that nothing shown takes, at a smaller font
// step where even that room is too narrow. Where the page gives a grid no
// such room (a grid beside its shown neighbour, the inverse row beside its
// check button), every value stays whole and only the row scrolls sideways,
// its heading kept in view.
#include "uitest.h"

#include "textfit.h"
#include "widgets/stringgrid.h"

#include <QCheckBox>
#include <QScrollBar>
#include <QTest>

namespace {

using uitest::grid;

// Reaches the parameter page and accepts a = 4, N = 16, M = 65537: every
// grid of the matrix and convolution pages has sixteen value columns.
void acceptSixteen()
{
    uitest::openParameterPage();
    uitest::pressParameters(QStringLiteral("4"), QStringLiteral("16"), QStringLiteral("65537"));
    if (uitest::currentPage() != QLatin1String("TabSheet3"))
        qFatal("parameters not accepted");
}

// Controls shown on the page that lie under the room the grid took beyond
// its designed place (where the designed place itself touches a control,
// that one is not counted).
QStringList covered(const StringGrid *g, const QRect &designed)
{
    QStringList names;
    if (g->width() <= designed.width())
        return names;
    const QRect grown(designed.right() + 1, g->y(), g->width() - designed.width(), g->height());
    for (const QWidget *other : g->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (other != g && !other->isHidden() && other->geometry().intersects(grown)
            && !other->geometry().intersects(designed))
            names << other->objectName();
    }
    return names;
}

} // namespace

class TestWideValues : public QObject {
    Q_OBJECT

private slots:
    void rowsStandWhole_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("designed"); // the grid's designed place
        QTest::addColumn<int>("firstCol"); // the first value column
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("twoSequences");
        QTest::addColumn<bool>("fits"); // false: the page has no room for it
        const QRect forward(8, 24, 433, 57), inverse(8, 184, 433, 57), s(8, 32, 305, 73), product(8, 336, 305, 73),
            h(320, 32, 305, 73), walkRow(264, 152, 105, 57);
        const QStringList five{"-99999", "99999"};
        const QStringList three{"999", "256"};
        for (const auto &[label, values] : {std::pair{"five digits", five}, std::pair{"three digits", three}}) {
            const bool wide = values == five;
            QTest::addRow("forward row, %s", label)
                << "TabSheet3" << "StringGrid2" << forward << 1 << values << false << true;
            QTest::addRow("inverse row, %s", label)
                << "TabSheet3" << "StringGrid3" << inverse << 1 << values << false << !wide;
            QTest::addRow("S(n), %s", label) << "TabSheet4" << "StringGrid4" << s << 0 << values << false << true;
            QTest::addRow("product, %s", label)
                << "TabSheet4" << "StringGrid6" << product << 0 << values << false << true;
            QTest::addRow("S(n) beside h(n), %s", label)
                << "TabSheet4" << "StringGrid4" << s << 0 << values << true << false;
            QTest::addRow("h(n), %s", label) << "TabSheet4" << "StringGrid10" << h << 0 << values << true << false;
            QTest::addRow("walkthrough row, %s", label)
                << "TabSheet5" << "StringGrid8" << walkRow << 0 << values << false << true;
        }
    }
    void rowsStandWhole()
    {
        QFETCH(QString, page);
        QFETCH(QString, name);
        QFETCH(QRect, designed);
        QFETCH(int, firstCol);
        QFETCH(QStringList, values);
        QFETCH(bool, twoSequences);
        QFETCH(bool, fits);
        uitest::Program program;
        acceptSixteen();
        QVERIFY(uitest::showPage(page));
        if (twoSequences)
            uitest::control<QCheckBox>(Form1, "CheckBox1")->click();
        StringGrid *g = grid(qPrintable(name));
        g->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QCOMPARE(g->pos(), designed.topLeft());
        QStringList typed;
        for (int c = firstCol; c < g->ColCount(); ++c)
            typed << values[c % values.size()];
        uitest::typeRow(g, 1, firstCol, typed);
        QCoreApplication::processEvents();

        if (page != QLatin1String("TabSheet5"))
            QCOMPARE(g->ColCount() - firstCol, 16);
        QCOMPARE(uitest::cutCells(g), QStringList{});
        QCOMPARE(g->verticalScrollBar()->maximum(), 0);
        // The heading row and the data row whole, top to bottom.
        QCOMPARE(g->rowViewportPosition(0), 0);
        QVERIFY(g->rowViewportPosition(1) + g->rowHeight(1) <= g->viewport()->height());
        // Nothing shown on the page lies under the grid, which stays on it.
        QCOMPARE(covered(g, designed), QStringList{});
        QVERIFY(g->parentWidget()->rect().contains(g->geometry()));
        // The font steps down only as far as a readable size.
        QVERIFY(g->font().pixelSize() >= 10);
        if (fits) {
            QCOMPARE(g->horizontalScrollBar()->maximum(), 0);
            int row = 0;
            for (int c = 0; c < g->ColCount(); ++c)
                row += g->columnWidth(c);
            QVERIFY2(row <= g->viewport()->width(), qPrintable(QString("%1 in %2").arg(row).arg(g->viewport()->width())));
        } else {
            // Scrolled to its end, the row heading stays in view.
            g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
            QVERIFY(g->horizontalScrollBar()->maximum() > 0);
            QVERIFY(g->font().pixelSize() == g->designedFontPixels());
            // The row heading stays at the left edge, over the scrolled cells.
            if (g->FixedCols() > 0) {
                QVERIFY(g->horizontalScrollBar()->value() > 0);
                QVERIFY(g->columnViewportPosition(1) < g->columnWidth(0));
            }
        }
    }

    // Values narrow again give the font back; a neighbour shown beside the
    // grid takes its place back.
    void narrowValuesGiveTheRoomBack()
    {
        uitest::Program program;
        acceptSixteen();
        QVERIFY(uitest::showPage(QStringLiteral("TabSheet4")));
        StringGrid *g = grid("StringGrid4");
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        const QRect designed(8, 32, 305, 73);
        const int designedPixels = g->designedFontPixels();
        uitest::typeRow(g, 1, 0, QStringList(16, QStringLiteral("-99999")));
        QVERIFY(g->width() > designed.width());
        QVERIFY(g->font().pixelSize() < designedPixels);
        auto *automatic = uitest::control<QCheckBox>(Form1, "CheckBox1");
        automatic->click();
        QCOMPARE(g->geometry(), designed);
        QCOMPARE(covered(g, designed), QStringList{});
        QCOMPARE(uitest::cutCells(g), QStringList{});
        automatic->click();
        QVERIFY(g->width() > designed.width());
        uitest::typeRow(g, 1, 0, QStringList(16, QStringLiteral("7")));
        QCOMPARE(g->font().pixelSize(), designedPixels);
        QCOMPARE(g->horizontalScrollBar()->maximum(), 0);
        for (int c = 0; c < g->ColCount(); ++c)
            QVERIFY(g->columnWidth(c) >= g->designedColWidth(c));
    }
};

QTEST_MAIN(TestWideValues)
#include "test_wide_values.moc"
