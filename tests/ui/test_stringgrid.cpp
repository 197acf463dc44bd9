// The grid measures numbers by adding up their characters' advances instead
// of shaping each one; the widths must be exactly those of shaping, in every
// font on the machine, or a column would be a pixel too narrow or too wide.
#include "textfit.h"
#include "widgets/stringgrid.h"

#include <QFontDatabase>
#include <QStyledItemDelegate>
#include <QRandomGenerator>
#include <QtTest>

class TestStringGrid : public QObject {
    Q_OBJECT

private slots:
    void numberWidthsMatchShaping_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        const QStringList families = QFontDatabase::families();
        QVERIFY(!families.isEmpty());
        for (const QString &family : families) {
            for (const int pixels : {11, 13, 16, 21}) {
                for (const bool bold : {false, true})
                    QTest::addRow("%s %d%s", qPrintable(family), pixels, bold ? " bold" : "") << family << pixels << bold;
            }
        }
    }

    void numberWidthsMatchShaping()
    {
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFont font(family);
        font.setPixelSize(pixels);
        font.setBold(bold);

        StringGrid grid;
        grid.setFont(font);
        grid.setFixedRows(0);
        grid.setFixedCols(0);
        grid.setColCount(1);
        grid.setRowCount(1);
        grid.setDefaultColWidth(1);
        grid.setColWidth(0, 1);
        const QStringList texts = {u"0"_qs, u"1"_qs, u"11"_qs, u"1111111111"_qs, u"-1"_qs, u"-2147483648"_qs,
                                   u"2147483647"_qs, u"65536"_qs, u"+7"_qs, u"7 -7"_qs, u"10 20"_qs,
                                   // Not numbers: shaped as before.
                                   u"a"_qs, u"S(n)"_qs, u"1.5"_qs, u"Ошибка"_qs};
        for (const QString &text : texts) {
            grid.setCells(0, 0, text);
            QCOMPARE(grid.neededColWidth(0), uitest::cellWidthFor(&grid, text));
            QCOMPARE(grid.columnWidth(0), uitest::cellWidthFor(&grid, text));
        }
    }

    // Each single-cell write is fitted against the widest text remembered
    // for its column; whatever the order of writes, clears and row moves,
    // every column must end exactly as wide as measuring it whole gives.
    void incrementalFitMatchesWholeMeasure_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 2u, 3u, 42u, 2024u})
            QTest::addRow("seed %u", seed) << seed;
    }

    void incrementalFitMatchesWholeMeasure()
    {
        QFETCH(quint32, seed);
        QRandomGenerator rng(seed);
        StringGrid grid;
        grid.setFixedRows(1);
        grid.setFixedCols(1);
        grid.setColCount(4);
        grid.setRowCount(12);
        grid.setColWidth(2, 40);
        const QStringList texts = {QString(), u"7"_qs, u"-1"_qs, u"65536"_qs, u"-2147483648"_qs, u"x"_qs,
                                   u"Последовательность"_qs};
        for (int step = 0; step < 400; ++step) {
            const int col = rng.bounded(grid.columnCount());
            const int row = rng.bounded(grid.rowCount());
            switch (rng.bounded(10)) {
            case 0:
                delete grid.takeItem(row, col);
                break;
            case 1:
                grid.insertRow(row);
                break;
            case 2:
                if (grid.rowCount() > 2)
                    grid.removeRow(row);
                break;
            default:
                grid.setCells(col, row, texts.at(rng.bounded(texts.size())));
                break;
            }
            for (int c = 0; c < grid.columnCount(); ++c) {
                const int expected = std::max(grid.designedColWidth(c), grid.neededColWidth(c));
                QVERIFY2(grid.columnWidth(c) == expected,
                         qPrintable(QStringLiteral("step %1, column %2: %3 wide, %4 expected")
                                        .arg(step).arg(c).arg(grid.columnWidth(c)).arg(expected)));
            }
        }
    }

    // Sixteen one-digit values in a 305-pixel grid: at the designed 24
    // pixels the row scrolls; a grid that fits its rows narrows the columns
    // to bring it all into view, and widens them again for wider texts up to
    // the designed width, beyond which the row scrolls with every text whole.
    void rowFitsItsWidth()
    {
        StringGrid grid;
        grid.resize(305, 73);
        grid.setFixedCols(0);
        grid.setColCount(16);
        grid.setRowCount(2);
        grid.setDefaultColWidth(24);
        grid.setFitRowToWidth(true);
        const auto rowWidth = [&grid] {
            int sum = 0;
            for (int c = 0; c < grid.columnCount(); ++c)
                sum += grid.columnWidth(c);
            return sum;
        };
        const int space = grid.contentsRect().width();
        for (int c = 0; c < 16; ++c) {
            grid.setCells(c, 0, QString::number(c % 10));
            grid.setCells(c, 1, QString::number(c % 10));
        }
        QVERIFY(16 * 24 > space);
        QVERIFY(rowWidth() <= space);
        QCOMPARE(uitest::cutCells(&grid), QStringList{});
        grid.setCells(3, 1, u"-2147483648"_qs);
        QCOMPARE(uitest::cutCells(&grid), QStringList{});
        QVERIFY(rowWidth() > space);
        for (int c = 0; c < 16; ++c)
            QVERIFY(grid.columnWidth(c) >= 24);
        grid.setCells(3, 1, u"7"_qs);
        QVERIFY(rowWidth() <= space);
        grid.setFitRowToWidth(false);
        QCOMPARE(rowWidth(), 16 * 24);
    }

    // Each cell that is not fixed reads with its headings: "row, column:
    // text" under a fixed row and column, "column: text" under a fixed row.
    void cellsReadWithTheirHeadings()
    {
        StringGrid grid;
        grid.setColCount(3);
        grid.setRowCount(3);
        grid.setCells(1, 0, u"0"_qs);
        grid.setCells(2, 0, u"1"_qs);
        grid.setCells(0, 2, u"1"_qs);
        grid.setCells(2, 2, u"256"_qs);
        QCOMPARE(grid.item(2, 2)->data(Qt::AccessibleTextRole).toString(), u"1, 1: 256"_qs);
        QCOMPARE(grid.model()->index(2, 2).data(Qt::AccessibleTextRole).toString(), u"1, 1: 256"_qs);
        grid.setFixedCols(0);
        QCOMPARE(grid.item(2, 2)->data(Qt::AccessibleTextRole).toString(), u"1: 256"_qs);
        // A cell typed into without an item reads the same way.
        grid.setItem(1, 1, grid.itemPrototype()->clone());
        grid.item(1, 1)->setText(u"7"_qs);
        QCOMPARE(grid.item(1, 1)->data(Qt::AccessibleTextRole).toString(), u"0: 7"_qs);
    }

    // An editable grid is edited as a spreadsheet: a click or the arrows
    // only select a cell; a typed key replaces its text, and the arrows,
    // Home and End then store it and go on; F2 or a double click edit the
    // text in place, where the keys move the text cursor.
    void editedAsASpreadsheet_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("column");
        QTest::newRow("typed over, Right") << "type Right" << "5" << 3;
        QTest::newRow("typed over, Left") << "type Left" << "5" << 1;
        QTest::newRow("typed over, Home") << "type Home" << "5" << 0;
        QTest::newRow("typed over, End") << "type End" << "5" << 3;
        QTest::newRow("F2, Home, typed") << "F2 Home" << "54096" << 2;
        QTest::newRow("F2, End, typed") << "F2 End" << "40965" << 2;
        QTest::newRow("double click, End, typed") << "double End" << "40965" << 2;
        QTest::newRow("click, Home, typed") << "click Home" << "5" << 0;
    }
    void editedAsASpreadsheet()
    {
        QFETCH(QString, how);
        QFETCH(QString, stored);
        QFETCH(int, column);
        StringGrid grid;
        grid.setFixedRows(1);
        grid.setFixedCols(0);
        grid.setColCount(4);
        grid.setRowCount(2);
        grid.setEditing(true);
        grid.resize(300, 60);
        for (int c = 0; c < 4; ++c)
            grid.setCells(c, 1, u"4096"_qs);
        grid.show();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        const QPoint cell = grid.visualRect(grid.model()->index(1, 2)).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(grid.currentColumn(), 2);
        const QModelIndex clicked = grid.model()->index(1, 2);
        QVERIFY(!grid.indexWidget(clicked)); // a click only selects: no editor
        const auto key = [&grid](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
        const QStringList steps = how.split(' ');
        if (steps[0] == "type") {
            QTest::keyClicks(QApplication::focusWidget(), u"5"_qs);
            QVERIFY(grid.indexWidget(clicked)); // the typed key opened the editor
        } else if (steps[0] == "F2") {
            key(Qt::Key_F2);
        } else if (steps[0] == "double") {
            QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
        }
        const QString second = steps[1];
        key(second == "Right"  ? Qt::Key_Right
            : second == "Left" ? Qt::Key_Left
            : second == "Home" ? Qt::Key_Home
                               : Qt::Key_End);
        if (steps[0] != "type") {
            QTest::keyClicks(QApplication::focusWidget(), u"5"_qs);
            key(Qt::Key_Return);
        }
        QCoreApplication::processEvents();
        const int edited = steps[0] == "click" ? 0 : 2;
        QCOMPARE(grid.Cells(edited, 1), stored);
        QCOMPARE(grid.currentColumn(), column);
        QCOMPARE(grid.currentRow(), 1);
    }

    // Leading and trailing spaces are drawn as marks; the text stays as typed.
    void spacesShown_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("trailing") << "79 " << u"79␣"_qs;
        QTest::newRow("leading") << "  79" << u"␣␣79"_qs;
        QTest::newRow("inside kept") << "7 9" << "7 9";
        QTest::newRow("only spaces") << "  " << u"␣␣"_qs;
        QTest::newRow("none") << "-79" << "-79";
        QTest::newRow("empty") << "" << "";
    }
    void spacesShown()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        StringGrid grid;
        grid.setCells(1, 1, text);
        QCOMPARE(grid.Cells(1, 1), text);
        const QModelIndex index = grid.model()->index(1, 1);
        QStyleOptionViewItem option;
        option.initFrom(&grid);
        auto *delegate = qobject_cast<QStyledItemDelegate *>(grid.itemDelegateForIndex(index));
        QVERIFY(delegate);
        QCOMPARE(delegate->displayText(index.data(), QLocale()), shown);
        QCOMPARE(uitest::cutCells(&grid), QStringList{});
    }

    void fontChangeMeasuresAnew()
    {
        StringGrid grid;
        grid.setFixedRows(0);
        grid.setFixedCols(0);
        grid.setColCount(1);
        grid.setRowCount(1);
        grid.setColWidth(0, 1);
        grid.setCells(0, 0, u"-2147483648"_qs);
        QFont font = grid.font();
        font.setPixelSize(40);
        grid.setFont(font);
        QCOMPARE(grid.columnWidth(0), uitest::cellWidthFor(&grid, u"-2147483648"_qs));
    }
};

QTEST_MAIN(TestStringGrid)
#include "test_stringgrid.moc"
