// The manual window's plain parts: the zoom steps, where a search starts and
// how it wraps, and the file name proposed for a document.
#include "manual/manualprint.h"
#include "manual/manualsearch.h"
#include "manual/manualzoom.h"

#include <QTest>
#include <QTextDocument>

#include <climits>

using namespace orvel::manual;

// Each test slot runs once for every row its _data twin adds, and Qt pairs the two by name, so
// both must be renamed together. The column names are the keys QFETCH looks up.
class ManualPartsTest : public QObject {
    Q_OBJECT

private slots:
    void zoomSteps_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("next");
        QTest::newRow("in from 100") << 100 << +1 << 110;
        QTest::newRow("out from 100") << 100 << -1 << 90;
        QTest::newRow("in at the top") << 300 << +1 << 300;
        QTest::newRow("out at the bottom") << 50 << -1 << 50;
        // 140 is not a step itself; the answer is the nearest step beyond it, 150 upward and 125
        // downward.
        QTest::newRow("in between steps") << 140 << +1 << 150;
        QTest::newRow("out between steps") << 140 << -1 << 125;
        // The value is brought into range before it is stepped: -5 becomes 50, then 67. Stepping
        // from -5 itself would give 50.
        QTest::newRow("in from below the range") << -5 << +1 << 67;
        QTest::newRow("out from above the range") << 100000 << -1 << 250;
        // Direction 0 takes no step and only holds the value between the limits; 133 below stays
        // as it is.
        QTest::newRow("held, huge") << INT_MAX << 0 << kZoomMax;
        QTest::newRow("held, most negative") << INT_MIN << 0 << kZoomMin;
        QTest::newRow("held, in range") << 133 << 0 << 133;
    }

    void zoomSteps()
    {
        QFETCH(int, percent);
        QFETCH(int, direction);
        QFETCH(int, next);
        QCOMPARE(nextZoomStep(percent, direction), next);
    }

    void searchStartsAtTheReadingPlace_data()
    {
        QTest::addColumn<bool>("inView");
        QTest::addColumn<bool>("backward");
        QTest::addColumn<bool>("again");
        QTest::addColumn<int>("start");
        // Match 500-510; view 1000-2000.
        QTest::newRow("match in view, next") << true << false << false << 510;
        // Next starts at the match's end, 510, and previous at its start, 500, so neither finds
        // the same match again.
        QTest::newRow("match in view, previous") << true << true << false << 500;
        // While typing, the search starts again at 500, so a longer word can still match in the
        // same place.
        QTest::newRow("match in view, typing") << true << false << true << 500;
        QTest::newRow("match out of view, next") << false << false << false << 1000;
        QTest::newRow("match out of view, previous") << false << true << false << 2000;
        QTest::newRow("match out of view, typing") << false << false << true << 1000;
    }

    void searchStartsAtTheReadingPlace()
    {
        QFETCH(bool, inView);
        QFETCH(bool, backward);
        QFETCH(bool, again);
        QFETCH(int, start);
        // Members in order: the match's start and end, whether it is in view, then the top and
        // bottom of the view.
        const ReadingPlace place{500, 510, inView, 1000, 2000};
        QCOMPARE(searchStart(place, backward, again), start);
    }

    void findWrapsAtEitherEnd_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("backward");
        QTest::addColumn<int>("found"); // -1: nowhere
        QTest::addColumn<bool>("wrapped");
        // "ab ёж ab Ёж": ab at 0 and 6, ёж at 3 and 9.
        QTest::newRow("forward") << "ab" << 1 << false << 6 << false;
        QTest::newRow("forward past the last") << "ab" << 7 << false << 0 << true;
        // What counts backward is where a match starts: this one covers 6 to 8 and is found from
        // 7. From 0 nothing starts earlier, so the search wraps to 6.
        QTest::newRow("backward") << "ab" << 7 << true << 6 << false;
        QTest::newRow("backward before the first") << "ab" << 0 << true << 6 << true;
        QTest::newRow("е for ё, any case") << "ЕЖ" << 4 << false << 9 << false;
        QTest::newRow("start far beyond the end") << "ab" << INT_MAX << false << 0 << true;
        QTest::newRow("start before the beginning") << "ab" << INT_MIN << true << 6 << true;
        // A search that finds nothing reports no wrap, though the whole text was tried.
        QTest::newRow("nowhere") << "xyz" << 0 << false << -1 << false;
        QTest::newRow("empty text") << "" << 0 << false << -1 << false;
    }

    void findWrapsAtEitherEnd()
    {
        QFETCH(QString, typed);
        QFETCH(int, from);
        QFETCH(bool, backward);
        QFETCH(int, found);
        QFETCH(bool, wrapped);
        QTextDocument doc(QStringLiteral("ab ёж ab Ёж"));
        const FindResult result = findText(&doc, typed, from, backward);
        // A null cursor stands for "nowhere" and is mapped to -1, which no position in a document
        // can be.
        QCOMPARE(result.match.isNull() ? -1 : result.match.selectionStart(), found);
        QCOMPARE(result.wrapped, wrapped);
    }

    void fileNameAnyFileSystemTakes_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Теория" << "Теория.pdf";
        // The name ends at the first colon, so the subtitle is dropped.
        QTest::newRow("subtitle after a colon") << "Памятка: матрицы ТЧП" << "Памятка.pdf";
        QTest::newRow("two words") << "Быстрое ТЧП" << "Быстрое ТЧП.pdf";
        QTest::newRow("forbidden characters") << "a/b\\c*d?e\"f<g>h|i" << "a b c d e f g h i.pdf";
        QTest::newRow("control characters") << QStringLiteral("Те\tор\nия\x01") << "Те ор ия.pdf";
        QTest::newRow("trailing dots and spaces") << "Теория. . " << "Теория.pdf";
        QTest::newRow("nothing left") << " ?*: " << "Документ.pdf";
        QTest::newRow("empty") << "" << "Документ.pdf";
        // Nothing stands before the colon, so the stock name is used, not the text after it.
        QTest::newRow("only a colon first") << ":Памятка" << "Документ.pdf";
        // The title is cut to 80 characters before the extension is added, so ".pdf" survives.
        QTest::newRow("very long") << QString(200, QChar(u'Я')) << QString(80, QChar(u'Я')) + ".pdf";
    }

    void fileNameAnyFileSystemTakes()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QCOMPARE(pdfFileName(title), name);
    }
};

// The class is defined in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(ManualPartsTest)
#include "test_manualparts.moc"
