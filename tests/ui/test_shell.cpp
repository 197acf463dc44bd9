// Start-up and the page sequence of the non-exercise pages.
#include "uitest.h"

#include <QTest>

class ShellTest : public QObject {
    Q_OBJECT

private slots:
    void startsOnTitlePageWithSecondaryWindowsHidden()
    {
        uitest::Program program;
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
        QCOMPARE(Form1->lab.FastStep, 0);
    }

    void titleAndTheoryLeadToTheTest()
    {
        uitest::Program program;
        uitest::click("Button13");
        QCOMPARE(uitest::visibleTabs(), QStringList{"TabSheet7"});
        QCOMPARE(uitest::currentPage(), QString("TabSheet7"));
        uitest::click("Button12");
        QCOMPARE(uitest::visibleTabs(), QStringList{"TabSheet1"});
        QCOMPARE(uitest::currentPage(), QString("TabSheet1"));
        QVERIFY(program.boxes.isEmpty());
    }
};

QTEST_MAIN(ShellTest)
#include "test_shell.moc"
