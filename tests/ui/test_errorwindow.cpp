// The error window and its message list, driven by the test page's check,
// and the guard that turns a core error inside a handler into the error box.
#include "uitest.h"

#include "core/arith.h"
#include "core/convert.h"
#include "app/windowset.h"
#include "widgets/handlerguard.h"
#include "widgets/prompts.h"

#include <QApplication>
#include <QGroupBox>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

using uitest::submitTest;

const QStringList allWrong{"Неверный ответ на 1-й вопрос", "Неверный ответ на 2-й вопрос",
                           "Неверный ответ на 3-й вопрос", "Неверный ответ на 4-й вопрос",
                           "Неверный ответ на 5-й вопрос"};

} // namespace

class ErrorWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initialState()
    {
        uitest::Program program;
        QVERIFY(!ErrorForm->isVisible());
        QCOMPARE(ErrorForm->Lines(), QStringList{"Memo1"});
        auto *memo = uitest::control<QPlainTextEdit>(ErrorForm, "Memo1");
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->font().pixelSize(), 16);
        QCOMPARE(memo->font().family(), QString("Times New Roman"));
        QCOMPARE(memo->palette().color(QPalette::Text), QColor(Qt::red));
        auto *ok = uitest::control<QPushButton>(ErrorForm, "BitBtn1");
        QVERIFY(ok->isDefault());
        QCOMPARE(ok->text(), QString("OK"));
        QVERIFY(!ok->icon().isNull());
    }

    // A check that finds nothing still clears the list: the window left open
    // by the failed check stays open and becomes empty.
    void passingCheckEmptiesAnOpenWindow()
    {
        uitest::Program program;
        uitest::openTestPage();
        submitTest({1, 2, 3, 4, 5});
        QVERIFY(ErrorForm->isVisible());
        QCOMPARE(ErrorForm->Lines(), allWrong);
        submitTest({});
        QCOMPARE(uitest::currentPage(), QString("TabSheet2"));
        QVERIFY(ErrorForm->isVisible());
        QVERIFY(ErrorForm->Lines().isEmpty());
    }

    // OK and the title-bar close button both only hide the window, keeping
    // the list; the next failed check shows it again with its own lines only.
    void hidingKeepsTheListUntilTheNextCheck_data()
    {
        QTest::addColumn<bool>("byTitleBar");
        QTest::newRow("OK button") << false;
        QTest::newRow("title-bar close") << true;
    }
    void hidingKeepsTheListUntilTheNextCheck()
    {
        QFETCH(bool, byTitleBar);
        uitest::Program program;
        uitest::openTestPage();
        submitTest({1, 2, 3, 4, 5});
        QPointer<TErrorForm> window = ErrorForm;
        if (byTitleBar)
            QVERIFY(ErrorForm->close());
        else
            uitest::control<QPushButton>(ErrorForm, "BitBtn1")->click();
        QVERIFY(window);
        QVERIFY(!ErrorForm->isVisible());
        QCOMPARE(ErrorForm->Lines(), allWrong);
        QVERIFY(Form1->isVisible());

        submitTest({4});
        QVERIFY(ErrorForm->isVisible());
        QCOMPARE(ErrorForm->Lines(), QStringList{"Неверный ответ на 4-й вопрос"});
        QVERIFY(program.boxes.isEmpty());
    }

    // Closing the main window ends the program even with the error window
    // open: the error window does not keep the event loop alive.
    void closingMainWindowEndsTheProgram()
    {
        uitest::Program program;
        ErrorForm->ShowWindow();
        QTimer::singleShot(0, Form1, [] { Form1->close(); });
        // Should the loop keep running, end it after a while instead of hanging.
        QTimer fallback;
        fallback.setSingleShot(true);
        connect(&fallback, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        fallback.start(10000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!Form1->isVisible());
    }

    // A conversion or division error inside a handler ends it there: the
    // error box shows the message with a full stop, and what the handler did
    // before stays.
    void guardedErrorKeepsEarlierEffects_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("box");
        QTest::newRow("empty") << "" << "'' is not a valid integer value.";
        QTest::newRow("trailing space") << "5 " << "'5 ' is not a valid integer value.";
        QTest::newRow("letters") << "абв" << "'абв' is not a valid integer value.";
        QTest::newRow("leading space converts") << " 5" << "";
    }
    void guardedErrorKeepsEarlierEffects()
    {
        QFETCH(QString, text);
        QFETCH(QString, box);
        uitest::Program program;
        bool finished = false;
        uitest::windows().prompts().runGuarded([&] {
            ErrorForm->ClearList();
            ErrorForm->AddLine("до");
            ErrorForm->ShowWindow();
            orvel::strToInt(text.toStdString());
            ErrorForm->AddLine("после");
            finished = true;
        });
        QCOMPARE(finished, box.isEmpty());
        QCOMPARE(program.boxes, box.isEmpty() ? QStringList{} : QStringList{box});
        const QStringList kept = box.isEmpty() ? QStringList{"до", "после"} : QStringList{"до"};
        QCOMPARE(ErrorForm->Lines(), kept);
        QVERIFY(ErrorForm->isVisible());
    }

    void guardedDivisionByZero()
    {
        uitest::Program program;
        bool finished = false;
        uitest::windows().prompts().runGuarded([&] {
            ErrorForm->ClearList();
            ErrorForm->AddLine("до");
            orvel::mod(7, 0);
            finished = true;
        });
        QVERIFY(!finished);
        QCOMPARE(program.boxes, QStringList{"Division by zero."});
        QCOMPARE(ErrorForm->Lines(), QStringList{"до"});
        QVERIFY(!ErrorForm->isVisible());
    }

    // A list longer than the memo: the window opens on its first lines, with
    // a scroll bar that reaches the last; a short list has no scroll bar.
    void longListStartsAtItsFirstLine_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("showFirst");
        QTest::newRow("3 lines") << 3 << false;
        QTest::newRow("40 lines, shown after adding") << 40 << false;
        QTest::newRow("40 lines, shown before adding") << 40 << true;
        QTest::newRow("2000 lines") << 2000 << true;
    }
    void longListStartsAtItsFirstLine()
    {
        QFETCH(int, lines);
        QFETCH(bool, showFirst);
        uitest::Program program;
        auto *memo = uitest::control<QPlainTextEdit>(ErrorForm, "Memo1");
        for (int round = 0; round < 2; ++round) {
            ErrorForm->ClearList();
            if (showFirst)
                ErrorForm->ShowWindow();
            for (int i = 1; i <= lines; ++i)
                ErrorForm->AddLine(QString("Неверно задан %1-й элемент").arg(i));
            ErrorForm->ShowWindow();
            QVERIFY(QTest::qWaitForWindowExposed(ErrorForm));
            QCoreApplication::processEvents();

            QScrollBar *bar = memo->verticalScrollBar();
            QCOMPARE(bar->value(), 0);
            QCOMPARE(memo->cursorForPosition(QPoint(memo->viewport()->width() / 2, 2)).blockNumber(), 0);
            QCOMPARE(bar->isVisible(), lines > 3);
            if (lines > 3) {
                QVERIFY(bar->geometry().right() < ErrorForm->width());
                bar->setValue(bar->maximum());
                const QPoint bottom(memo->viewport()->width() / 2, memo->viewport()->height() - 4);
                QCOMPARE(memo->cursorForPosition(bottom).blockNumber(), lines - 1);
            }
            ErrorForm->BitBtn1Click();
        }
    }

    // What the error box shows: short messages exactly, long ones with their
    // middle cut to "…", keeping the beginning and the closing words.
    void errorBoxText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("whole");
        const QString tail = "' is not a valid integer value.";
        QTest::newRow("typical") << "'5 ' is not a valid integer value." << true;
        QTest::newRow("division") << "Division by zero." << true;
        QTest::newRow("line break") << "'5\r\n" + tail << true;
        QTest::newRow("thousands of line breaks") << "'" + QString("5\n").repeated(5000) + tail << false;
        QTest::newRow("carriage returns") << "'" + QString("7\r").repeated(3000) + tail << false;
        QTest::newRow("paragraph separators") << "'" + QString("7\u2029").repeated(300) + tail << false;
        QTest::newRow("ten thousand digits") << "'" + QString(10000, '9') + tail << false;
        QTest::newRow("long words") << "'" + QString("abc ").repeated(200) + tail << false;
        QTest::newRow("smileys") << "'" + QString::fromUcs4(U"\U0001F600").repeated(400) + tail << false;
        QTest::newRow("breaks at the end") << "'1" + QString("\n").repeated(100) + tail << false;
    }
    void errorBoxText()
    {
        QFETCH(QString, message);
        QFETCH(bool, whole);
        const QString shown = orvel::ui::errorBoxText(message);
        if (whole) {
            QCOMPARE(shown, message);
            return;
        }
        QVERIFY(shown.size() <= 240);
        QVERIFY(shown.contains(QChar(0x2026)));
        static const QRegularExpression breaks("[\\n\\r\\x{2028}\\x{2029}]");
        QVERIFY(shown.count(breaks) <= 3);
        for (const QString &line : shown.split(breaks))
            QVERIFY(line.size() <= 140);
        const QString head = shown.left(shown.indexOf(QChar(0x2026)));
        QVERIFY(message.startsWith(head));
        QVERIFY(head.size() >= 2);
        QVERIFY(shown.endsWith(".") && message.endsWith(shown.mid(shown.indexOf(QChar(0x2026)) + 1)));
        for (int i = 0; i < shown.size(); ++i) {
            if (shown[i].isHighSurrogate())
                QVERIFY(i + 1 < shown.size() && shown[i + 1].isLowSurrogate());
            if (shown[i].isLowSurrogate())
                QVERIFY(i > 0 && shown[i - 1].isHighSurrogate());
        }
    }

    // The real box, shown by the guard when a pasted text fails to convert:
    // critical icon, one OK button, the program's name as title, the text as
    // plain text, and never taller or wider than the screen.
    void realErrorBoxHasSaneSize_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("short") << "5 " << "'5 ' is not a valid integer value.";
        QTest::newRow("markup") << "<b>7</b><img src=\"/dev/zero\">" << "'<b>7</b><img src=\"/dev/zero\">' is not a valid integer value.";
        QTest::newRow("thousands of line breaks") << QString("5\n").repeated(5000) << "";
        QTest::newRow("ten thousand digits") << QString(10000, '9') << "";
    }
    void realErrorBoxHasSaneSize()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        uitest::Program program;
        // The program's own modal box, not the test's recorder.
        const orvel::ui::Prompts modal;

        struct Seen {
            bool found = false;
            QMessageBox::Icon icon{};
            QString title, text;
            Qt::TextFormat format{};
            int buttons = 0;
            bool ok = false;
            QRect frame;
            QRect screen;
        } seen;
        QTimer::singleShot(0, [&seen] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            QTest::qWait(20);
            seen.found = true;
            seen.icon = box->icon();
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.format = box->textFormat();
            seen.buttons = static_cast<int>(box->buttons().size());
            seen.ok = box->button(QMessageBox::Ok) != nullptr;
            seen.frame = box->frameGeometry();
            seen.screen = box->screen()->availableGeometry();
            box->button(QMessageBox::Ok)->click();
        });
        // Never hang on a box that the check above did not close.
        QTimer fallback;
        fallback.setSingleShot(true);
        connect(&fallback, &QTimer::timeout, [] {
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
        fallback.start(10000);

        modal.runGuarded([&] { orvel::strToInt(typed.toStdString()); });
        QVERIFY(seen.found);
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.title, QString("OrvelProject"));
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.buttons, 1);
        QVERIFY(seen.ok);
        if (!expected.isEmpty())
            QCOMPARE(seen.text, expected);
        else
            QCOMPARE(seen.text, orvel::ui::errorBoxText("'" + typed + "' is not a valid integer value."));
        QVERIFY(seen.text.endsWith("' is not a valid integer value."));
        QVERIFY2(seen.frame.height() <= seen.screen.height() / 2, qPrintable(QString::number(seen.frame.height())));
        QVERIFY2(seen.frame.width() <= seen.screen.width(), qPrintable(QString::number(seen.frame.width())));
    }
};

QTEST_MAIN(ErrorWindowTest)
#include "test_errorwindow.moc"
