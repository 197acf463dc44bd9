// The grid measures numbers by adding up their characters' advances instead
// of shaping each one; the widths must be exactly those of shaping, in every
// font on the machine, or a column would be a pixel too narrow or too wide.
#include "stringgrid.h"
#include "textfit.h"

#include <QFontDatabase>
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
