// The help sign stays legible at the smallest size it is shown at: a white
// mark of several pixels' height on a dark disc, whatever the palette.
#include "widgets/contrast.h"
#include "widgets/helpicon.h"

#include <QApplication>
#include <QImage>
#include <QTest>

class HelpIconTest : public QObject {
    Q_OBJECT

private slots:
    void legibleAtEverySize_data()
    {
        QTest::addColumn<int>("size");
        for (const int size : {16, 24, 32})
            QTest::addRow("%d px", size) << size;
    }

    void legibleAtEverySize()
    {
        QFETCH(int, size);
        const QImage image = orvel::ui::helpIcon().pixmap(QSize(size, size), 1.0).toImage().convertToFormat(
            QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(size, size));
        int markTop = size;
        int markBottom = -1;
        int markPixels = 0;
        int discPixels = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() < 200)
                    continue;
                if (orvel::ui::contrastRatio(c, QColor(0x1a, 0x4f, 0x9c)) > 4.5 && qGray(c.rgb()) > 200) {
                    ++markPixels;
                    markTop = std::min(markTop, y);
                    markBottom = std::max(markBottom, y);
                } else {
                    ++discPixels;
                }
            }
        }
        // The mark stands at least half the icon's height and is drawn
        // with strokes, not a hairline.
        QVERIFY2(markBottom - markTop + 1 >= size / 2, qPrintable(QString::number(markBottom - markTop + 1)));
        QVERIFY2(markPixels >= size * size / 16, qPrintable(QString::number(markPixels)));
        QVERIFY(discPixels > markPixels);
    }
};

QTEST_MAIN(HelpIconTest)
#include "test_helpicon.moc"
