// The main window's own commands, each by its corner button and by its key,
// on every page: the manual (F1) everywhere but on the closed-book test
// page, saving the report (Ctrl+S) once the parameters are accepted, and
// the power series (Ctrl+T) on the pages that read it. Elsewhere the
// command's button is off or hidden and its key does nothing.

#include "uitest.h"

#include "app/windowset.h"
#include "manual/manualwindow.h"
#include "report/reportsaver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {

QAbstractButton *cornerButton(const char *name)
{
    return uitest::control<QAbstractButton>(Form1, name);
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : Form1, key, modifiers);
}

} // namespace

class CommandsTest : public QObject {
    Q_OBJECT

private slots:
    void everyCommandWhereItIsOffered_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<bool>("accepted"); // the parameters, before the page
        QTest::addColumn<bool>("manual");   // opens the manual
        QTest::addColumn<bool>("series");   // brings the power series back
        const struct {
            const char *name;
            const char *page;
            bool accepted, manual, series;
        } pages[] = {
            {"title", "TabSheet8", false, true, false},
            {"theory", "TabSheet7", false, true, false},
            {"test", "TabSheet1", false, false, false},
            {"parameters", "TabSheet2", false, true, false},
            {"matrices", "TabSheet3", true, true, true},
            {"convolution", "TabSheet4", true, true, true},
            {"fast transform theory", "TabSheet6", true, true, false},
            {"walkthrough", "TabSheet5", true, true, false},
        };
        for (const auto &p : pages) {
            for (const bool byKey : {false, true}) {
                QTest::addRow("%s, %s", p.name, byKey ? "key" : "button")
                    << QString::fromLatin1(p.page) << byKey << p.accepted << p.manual << p.series;
            }
        }
    }

    void everyCommandWhereItIsOffered()
    {
        QFETCH(QString, page);
        QFETCH(bool, byKey);
        QFETCH(bool, accepted);
        QFETCH(bool, manual);
        QFETCH(bool, series);

        uitest::Program program;
        int asked = 0;
        orvel::ui::ReportDialogs dialogs;
        dialogs.askStudent = [&asked](QWidget *, QString &, QString &) {
            ++asked;
            return false;
        };
        uitest::windows().reportSaver().setDialogs(dialogs);
        if (accepted) {
            uitest::openParameterPage();
            uitest::pressParameters("4", "4", "17");
            QCOMPARE(uitest::currentPage(), QStringLiteral("TabSheet3"));
        }
        QVERIFY(uitest::showPage(page));
        TableForm->hide();
        QVERIFY(uitest::activate(Form1));

        // The manual.
        QAbstractButton *manualButton = cornerButton("manualButton");
        QVERIFY(manualButton->isVisible());
        if (byKey)
            pressKey(Qt::Key_F1);
        else
            manualButton->click();
        ManualWindow &manualWindow = uitest::windows().manual();
        QCOMPARE(manualWindow.isVisible(), manual);
        if (!manual) {
            auto *notice = Form1->findChild<QLabel *>(QStringLiteral("manualClosedNotice"));
            QVERIFY(notice && notice->isVisible());
        }
        manualWindow.hide();
        QVERIFY(uitest::activate(Form1));

        // The report: asked for the name only once it can be saved.
        QAbstractButton *reportButton = cornerButton("reportButton");
        QVERIFY(reportButton->isVisible());
        QCOMPARE(reportButton->isEnabled(), accepted);
        if (byKey)
            pressKey(Qt::Key_S, Qt::ControlModifier);
        else
            reportButton->click();
        QCOMPARE(asked, accepted ? 1 : 0);
        QVERIFY(uitest::activate(Form1));

        // The power series: shown where it is offered, and put away again
        // by a second press.
        QAbstractButton *seriesButton = cornerButton("powerSeriesButton");
        QCOMPARE(seriesButton->isVisible(), series);
        const auto pressSeries = [&] {
            if (byKey)
                pressKey(Qt::Key_T, Qt::ControlModifier);
            else if (seriesButton->isVisible())
                seriesButton->click();
        };
        pressSeries();
        QCOMPARE(TableForm->isVisible(), series);
        QVERIFY(Form1->isActiveWindow() || !series);
        if (series) {
            QCoreApplication::processEvents();
            pressSeries();
            QVERIFY(!TableForm->isVisible());
        }
        QCOMPARE(uitest::currentPage(), page);
        QCOMPARE(program.boxes, QStringList{});
    }
};

QTEST_MAIN(CommandsTest)
#include "test_commands.moc"
