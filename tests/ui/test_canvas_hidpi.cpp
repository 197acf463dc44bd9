// The program on a screen at 200 % (QT_SCALE_FACTOR=2, set before the
// application starts): the walkthrough diagram is shown at twice the pixels,
// drawn afresh at that ratio, while its logical picture and the designed
// logical geometry stay as at 100 %; the window icon has its double-size
// picture.
#include "widgets/imagecanvas.h"
#include "widgets/stringgrid.h"
#include "uitest.h"

#include <QApplication>
#include <QTest>

namespace {

using uitest::canvas;

} // namespace

class CanvasHiDpiTest : public QObject {
    Q_OBJECT

private slots:
    void diagramShownAtScreenRatio()
    {
        uitest::Program program;
        QCOMPARE(canvas()->devicePixelRatioF(), qreal(2));
        QVERIFY(uitest::openWalkthroughPage());
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        uitest::walkthroughStep({"1", "2", "3", "4"});
        uitest::walkthroughStep({"1", "3", "2", "4"});

        // Designed logical geometry; the logical picture as at 100 %.
        QCOMPARE(canvas()->geometry(), QRect(16, 216, 520, 200));
        QCOMPARE(canvas()->image().size(), QSize(520, 200));
        QCOMPARE(canvas()->image(), canvas()->render(1));

        // What the widget paints: the drawing rendered at ratio 2, kept up to
        // date step by step exactly as a fresh rendering.
        const QImage shown = canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(1040, 400));
        QCOMPARE(shown.devicePixelRatio(), qreal(2));
        QCOMPARE(shown, canvas()->render(2));
        QCOMPARE(canvas()->shown(), canvas()->render(2));
    }

    void iconHasDoubleSizePicture()
    {
        uitest::Program program;
        for (QWidget *window : {static_cast<QWidget *>(Form1), static_cast<QWidget *>(ErrorForm)}) {
            const QPixmap pm = window->windowIcon().pixmap(QSize(32, 32), qreal(2));
            QCOMPARE(pm.size(), QSize(64, 64));
            // Drawn at 64 px, not the 32 px picture blown up: some 2 x 2
            // block differs within.
            const QImage img = pm.toImage();
            bool finer = false;
            for (int y = 0; y < 64 && !finer; y += 2)
                for (int x = 0; x < 64 && !finer; x += 2)
                    finer = img.pixel(x, y) != img.pixel(x + 1, y) || img.pixel(x, y) != img.pixel(x, y + 1);
            QVERIFY(finer);
        }
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    CanvasHiDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_canvas_hidpi.moc"
