// The error window and its message list, driven by the test page's check,
// and the guard that turns a core error inside a handler into the error box.
#include "uitest.h"

#include "arith.h"
#include "convert.h"
#include "handlerguard.h"

#include <QApplication>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

QRadioButton *item(int k, int index)
{
    const QByteArray name = "RadioGroup" + QByteArray::number(k);
    auto *group = uitest::control<QGroupBox>(Form1, name.constData());
    return group->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly).at(index);
}

// Answers the test on the page, wrongly in the given groups, and presses
// "Далее".
void submitTest(const QList<int> &wrong)
{
    for (int k = 1; k <= 5; ++k) {
        const int pos = Form1->RightPos[static_cast<std::size_t>(k)];
        item(k, wrong.contains(k) ? pos % 3 : pos - 1)->click();
    }
    uitest::click("Button1");
}

void toTestPage()
{
    uitest::click("Button13");
    uitest::click("Button12");
}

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
        toTestPage();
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
        toTestPage();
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
        orvel::ui::runGuarded([&] {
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
        orvel::ui::runGuarded([&] {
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
};

QTEST_MAIN(ErrorWindowTest)
#include "test_errorwindow.moc"
