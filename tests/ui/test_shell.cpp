// Start-up and the page sequence of the non-exercise pages.
#include "uitest.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

namespace {

// Finds the caption through the current index, so it gives the text of the selected tab, not its
// object name. It reads Form1, so callers construct a uitest::Program first.
QString visibleTabCaption()
{
    auto *pages = uitest::control<QTabWidget>(Form1, "PageControl1");
    return pages->tabText(pages->currentIndex());
}

} // namespace

// Each test that touches the forms constructs its own uitest::Program, so none relies on a page
// that another test opened.
class ShellTest : public QObject {
    Q_OBJECT

private slots:
    void startsOnTitlePageWithSecondaryWindowsHidden()
    {
        uitest::Program program;
        // The whole list is compared, so a second visible tab fails the check even when the right
        // page is current.
        QCOMPARE(uitest::visibleTabs(), QStringList{"TabSheet8"});
        QCOMPARE(uitest::currentPage(), QString("TabSheet8"));
        QVERIFY(Form1->isVisible());
        QVERIFY(!ErrorForm->isVisible());
        QVERIFY(!TableForm->isVisible());
        QVERIFY(!GraphForm->isVisible());
        QCOMPARE(Form1->windowTitle(), QString("Теоретико-числовые преобразования"));
        QCOMPARE(ErrorForm->windowTitle(), QString("Ошибка"));
        QCOMPARE(TableForm->windowTitle(), QString("Степенной ряд элемента а по модулю М"));
        QCOMPARE(GraphForm->windowTitle(), QString("График"));
        QCOMPARE(uitest::session().lab.FastStep, 0);
        QCOMPARE(visibleTabCaption(), QString("Титульный лист"));
        // QFont::family() returns the family that was asked for, not the one the system matched,
        // so this holds even where the font is not installed.
        QCOMPARE(Form1->font().family(), QString("Times New Roman"));
        // pixelSize() is -1 for a font sized in points, so this also requires the size to be set
        // in pixels.
        QCOMPARE(Form1->font().pixelSize(), 16);
    }

    // The error window's OK button carries the style's tick.
    void errorWindowOkCarriesTheTick()
    {
        uitest::Program program;
        auto *ok = uitest::control<QPushButton>(ErrorForm, "BitBtn1");
        // QIcon has no equality operator, so both icons are drawn at the same 16x16 size and
        // compared as images. The expected one comes from the button's own style, whichever style
        // is running.
        const QImage drawn = ok->icon().pixmap(QSize(16, 16)).toImage();
        const QImage tick = ok->style()->standardIcon(QStyle::SP_DialogOkButton).pixmap(QSize(16, 16)).toImage();
        QCOMPARE(drawn, tick);
    }

    void titleAndTheoryLeadToTheTest()
    {
        uitest::Program program;
        uitest::click("Button13");
        QCOMPARE(uitest::visibleTabs(), QStringList{"TabSheet7"});
        QCOMPARE(uitest::currentPage(), QString("TabSheet7"));
        QCOMPARE(visibleTabCaption(), QString("Теория"));
        uitest::click("Button12");
        // The theory tab must be gone again: each press replaces the visible page instead of
        // adding one.
        QCOMPARE(uitest::visibleTabs(), QStringList{"TabSheet1"});
        QCOMPARE(uitest::currentPage(), QString("TabSheet1"));
        QCOMPARE(visibleTabCaption(), QString("Тест"));
        QVERIFY(program.boxes.isEmpty());
        QVERIFY(!ErrorForm->isVisible());
    }

    void titlePageFonts_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("Label13") << "Label13" << 13 << false << false;
        QTest::newRow("Label14") << "Label14" << 16 << true << false;
        QTest::newRow("Label15") << "Label15" << 16 << true << false;
        QTest::newRow("Label16") << "Label16" << 16 << false << false;
        QTest::newRow("Label17") << "Label17" << 16 << false << false;
        QTest::newRow("Label18") << "Label18" << 21 << true << true;
        QTest::newRow("Label19") << "Label19" << 16 << false << false;
    }
    void titlePageFonts()
    {
        QFETCH(QString, label);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        uitest::Program program;
        auto *l = Form1->findChild<QLabel *>(label);
        // QVERIFY leaves the test function on failure, so a missing label is never dereferenced
        // below.
        QVERIFY(l);
        QCOMPARE(l->font().family(), QString("Times New Roman"));
        QCOMPARE(l->font().pixelSize(), pixels);
        QCOMPARE(l->font().bold(), bold);
        QCOMPARE(l->font().italic(), italic);
        // The text is shown whole: no inked pixel falls outside the label.
        QVERIFY(!l->text().isEmpty());
        // The rectangle is relative to the pen's starting point, so left() goes negative when a
        // glyph overhangs to the left. right() is the last inked column: in a label 200 wide it
        // may be at most 199.
        const QRect ink = QFontMetrics(l->font()).tightBoundingRect(l->text());
        QVERIFY2(ink.left() >= 0 && ink.right() < l->width(), qPrintable(QString::number(ink.right())));
    }

    void fixedTitlePageTexts()
    {
        uitest::Program program;
        QCOMPARE(uitest::control<QLabel>(Form1, "Label17")->text(), QString("Лабораторная работа по теме:"));
        QCOMPARE(uitest::control<QLabel>(Form1, "Label18")->text(), QString("ТЕОРЕТИКО-ЧИСЛОВЫЕ ПРЕОБРАЗОВАНИЯ"));
    }

    // The documents are looked for in the current directory of the process
    // at start, whichever it is.
    void documentsComeFromTheCurrentDirectory()
    {
        // The current directory belongs to the whole process, so it is put back at the end for the
        // tests that follow.
        const QString previous = QDir::currentPath();
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        for (const QString &dir : {previous, elsewhere.path()}) {
            QVERIFY(QDir::setCurrent(dir));
            // Constructed after setCurrent(), because the paths are settled at start, and
            // destroyed at the end of each pass, so the second directory gets a fresh start.
            uitest::Program program;
            // Read back instead of using dir, since the system may report the same directory under
            // another spelling, for instance with a symbolic link resolved.
            const QString cwd = QDir::currentPath();
            QCOMPARE(uitest::control<QTextBrowser>(Form1, "WebBrowser1")->source(),
                     QUrl::fromLocalFile(cwd + "/HTMLText1.html"));
            QCOMPARE(uitest::control<QTextBrowser>(Form1, "WebBrowser2")->source(),
                     QUrl::fromLocalFile(cwd + "/Теория.doc"));
            QCOMPARE(uitest::control<QTextBrowser>(Form1, "WebBrowser3")->source(),
                     QUrl::fromLocalFile(cwd + "/Быстрое ТЧП.doc"));
        }
        // Runs before elsewhere is destroyed, so the temporary directory is no longer the current
        // one when it is removed.
        QVERIFY(QDir::setCurrent(previous));
    }
};

QTEST_MAIN(ShellTest)
#include "test_shell.moc"
