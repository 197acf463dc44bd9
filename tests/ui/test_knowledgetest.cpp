// The test page: the draw shown in the five radio groups, grading, and the
// way to the parameter page.
#include "uitest.h"

#include "core/questions.h"
#include "core/random.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>

namespace {

using uitest::answer;
using uitest::answerItems;
using uitest::radioGroup;

QStringList itemTexts(int k)
{
    QStringList texts;
    for (QRadioButton *item : answerItems(k))
        texts << item->text();
    return texts;
}

int checkedCount(int k)
{
    int n = 0;
    for (QRadioButton *item : answerItems(k))
        n += item->isChecked() ? 1 : 0;
    return n;
}

// The groups show a well-formed test of the bank held by Form1, agreeing
// with QuestionUsed and RightPos, with nothing selected.
void verifyShownTest()
{
    QSet<int> numbers;
    for (int k = 1; k <= 5; ++k) {
        int number = 0;
        for (int n = 1; n <= 10; ++n) {
            if (QString::fromStdString(uitest::session().Questions[static_cast<std::size_t>(n)].Text) == radioGroup(k)->title())
                number = n;
        }
        QVERIFY2(number != 0, qPrintable(radioGroup(k)->title()));
        numbers << number;
        const orvel::Question &q = uitest::session().Questions[static_cast<std::size_t>(number)];

        QStringList own;
        for (const std::string &a : q.Answers)
            own << QString::fromStdString(a);
        QStringList shown = itemTexts(k);
        QCOMPARE(shown.size(), 3);
        const int pos = uitest::session().RightPos[static_cast<std::size_t>(k)];
        QVERIFY(pos >= 1 && pos <= 3);
        QCOMPARE(shown.at(pos - 1), own.at(0));
        shown.sort();
        own.sort();
        QCOMPARE(shown, own);
        QCOMPARE(checkedCount(k), 0);
    }
    QCOMPARE(numbers.size(), 5);
    QVERIFY(uitest::session().QuestionUsed[0]);
    for (int n = 1; n <= 10; ++n)
        QCOMPARE(uitest::session().QuestionUsed[static_cast<std::size_t>(n)], numbers.contains(n));
}

// The groups show exactly the core's draw for this seed.
void verifyShowsDrawForSeed(std::uint32_t seed)
{
    orvel::Random rng([seed] { return seed; });
    const orvel::TestDraw draw = orvel::drawTest(uitest::session().Questions, rng);
    for (int k = 1; k <= 5; ++k) {
        const orvel::DrawnGroup &g = draw.groups[static_cast<std::size_t>(k - 1)];
        QCOMPARE(radioGroup(k)->title(), QString::fromStdString(g.caption));
        QCOMPARE(itemTexts(k), (QStringList{QString::fromStdString(g.items[0]), QString::fromStdString(g.items[1]),
                                            QString::fromStdString(g.items[2])}));
    }
    QVERIFY(uitest::session().RightPos == draw.RightPos);
    QVERIFY(uitest::session().QuestionUsed == draw.QuestionUsed);
}

} // namespace

class KnowledgeTestPageTest : public QObject {
    Q_OBJECT

private slots:
    // The bank is stored at start and the first test is drawn while the
    // title page is still showing.
    void firstTestDrawnAtStart()
    {
        uitest::Program program;
        QCOMPARE(uitest::currentPage(), QString("TabSheet8"));
        for (int n = 1; n <= 10; ++n) {
            const orvel::Question &stored = uitest::session().Questions[static_cast<std::size_t>(n)];
            const orvel::Question &row = orvel::standardQuestion(n, orvel::Language::Russian);
            QCOMPARE(stored.Text, row.Text);
            QVERIFY(stored.Answers == row.Answers);
        }
        verifyShownTest();
    }

    // Each new test reseeds the generator once and shows the core's draw
    // for that seed, replacing the previous items.
    void newTestReseedsAndShowsTheDraw()
    {
        uitest::Program program;
        std::uint32_t nextSeed = 500;
        int reseeds = 0;
        uitest::session().rng.setSeedSource([&] {
            ++reseeds;
            return nextSeed++;
        });
        Form1->NewTest();
        QCOMPARE(reseeds, 1);
        verifyShowsDrawForSeed(500);
        answerItems(1).at(0)->click();
        Form1->NewTest();
        QCOMPARE(reseeds, 2);
        verifyShowsDrawForSeed(501);
        verifyShownTest();
    }

    // Out-of-range bank numbers are ignored rather than written past the bank.
    void setQuestionIgnoresNumbersOutsideTheBank()
    {
        uitest::Program program;
        const orvel::QuestionBank before = uitest::session().Questions;
        Form1->SetQuestion(0, "x", "a", "b", "c");
        Form1->SetQuestion(11, "x", "a", "b", "c");
        for (std::size_t n = 0; n <= 10; ++n)
            QCOMPARE(uitest::session().Questions[n].Text, before[n].Text);
        Form1->SetQuestion(3, "Текст", "1", "2", "3");
        QCOMPARE(uitest::session().Questions[3].Text, std::string("Текст"));
        QVERIFY((uitest::session().Questions[3].Answers == orvel::SArray{"1", "2", "3"}));
    }

    // One choice per group; a choice in one group leaves the others alone.
    void choiceIsExclusiveWithinAGroup()
    {
        uitest::Program program;
        uitest::openTestPage();
        answerItems(1).at(0)->click();
        answerItems(2).at(1)->click();
        answerItems(1).at(2)->click();
        QVERIFY(!answerItems(1).at(0)->isChecked());
        QVERIFY(answerItems(1).at(2)->isChecked());
        QCOMPARE(checkedCount(1), 1);
        QVERIFY(answerItems(2).at(1)->isChecked());
        QCOMPARE(checkedCount(2), 1);
        QCOMPARE(checkedCount(3), 0);
    }

    void failedTest_data()
    {
        QTest::addColumn<QList<int>>("wrong");      // groups answered wrongly
        QTest::addColumn<QList<int>>("unanswered"); // groups left without a choice
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("nothing selected")
            << QList<int>{} << QList<int>{1, 2, 3, 4, 5}
            << QStringList{"Неверный ответ на 1-й вопрос", "Неверный ответ на 2-й вопрос",
                           "Неверный ответ на 3-й вопрос", "Неверный ответ на 4-й вопрос",
                           "Неверный ответ на 5-й вопрос"};
        QTest::newRow("groups 2 and 5 wrong")
            << QList<int>{5, 2} << QList<int>{}
            << QStringList{"Неверный ответ на 2-й вопрос", "Неверный ответ на 5-й вопрос"};
        QTest::newRow("group 4 unanswered, 1 wrong")
            << QList<int>{1} << QList<int>{4}
            << QStringList{"Неверный ответ на 1-й вопрос", "Неверный ответ на 4-й вопрос"};
    }
    // A failed test lists the wrong groups by their place on the page, shows
    // the error window and draws a completely new test on the same page.
    void failedTest()
    {
        QFETCH(QList<int>, wrong);
        QFETCH(QList<int>, unanswered);
        QFETCH(QStringList, lines);

        uitest::Program program;
        uitest::openTestPage();
        int reseeds = 0;
        uitest::session().rng.setSeedSource([&] {
            ++reseeds;
            return 900u;
        });
        for (int k = 1; k <= 5; ++k) {
            if (!unanswered.contains(k))
                answer(k, !wrong.contains(k));
        }
        uitest::click("Button1");

        QCOMPARE(ErrorForm->Lines(), lines);
        QVERIFY(ErrorForm->isVisible());
        QCOMPARE(uitest::visibleTabs(), QStringList{"TabSheet1"});
        QCOMPARE(uitest::currentPage(), QString("TabSheet1"));
        QCOMPARE(reseeds, 1);
        verifyShowsDrawForSeed(900);
        verifyShownTest();
        QVERIFY(program.boxes.isEmpty());
    }

    // All five right: the parameter page replaces the test page and the
    // error window stays hidden.
    void passedTest()
    {
        uitest::Program program;
        uitest::openTestPage();
        for (int k = 1; k <= 5; ++k)
            answer(k, true);
        uitest::click("Button1");
        QCOMPARE(uitest::visibleTabs(), QStringList{"TabSheet2"});
        QCOMPARE(uitest::currentPage(), QString("TabSheet2"));
        QVERIFY(!ErrorForm->isVisible());
        QVERIFY(ErrorForm->Lines().isEmpty());
        QVERIFY(program.boxes.isEmpty());
    }

    // A test failed once and then passed on the new draw.
    void passedOnSecondAttempt()
    {
        uitest::Program program;
        uitest::openTestPage();
        for (int k = 1; k <= 5; ++k)
            answer(k, k != 3);
        uitest::click("Button1");
        QCOMPARE(ErrorForm->Lines(), QStringList{"Неверный ответ на 3-й вопрос"});
        QCOMPARE(uitest::currentPage(), QString("TabSheet1"));
        for (int k = 1; k <= 5; ++k)
            answer(k, true);
        uitest::click("Button1");
        QCOMPARE(uitest::visibleTabs(), QStringList{"TabSheet2"});
        QCOMPARE(uitest::currentPage(), QString("TabSheet2"));
    }

    // Caption and three items fit the designed 625 x 73 group at the window
    // font: the items stand below the caption, top to bottom, inside the
    // group, at least one text line high, with their whole text visible.
    void groupsAreLegible()
    {
        uitest::Program program;
        uitest::openTestPage();
        std::uint32_t seed = 1;
        uitest::session().rng.setSeedSource([&seed] { return seed; });
        QSet<QString> captionsSeen;
        for (; seed <= 200 && captionsSeen.size() < 10; ++seed) {
            Form1->NewTest();
            QCoreApplication::processEvents();
            for (int k = 1; k <= 5; ++k) {
                QGroupBox *g = radioGroup(k);
                QCOMPARE(g->size(), QSize(625, 73));
                captionsSeen << g->title();

                QStyleOptionGroupBox opt;
                opt.initFrom(g);
                opt.text = g->title();
                opt.lineWidth = 1;
                opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
                const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
                QVERIFY(QFontMetrics(g->font()).horizontalAdvance(g->title()) <= g->width() - 16);

                const int lineHeight = QFontMetrics(g->font()).height();
                int previousBottom = label.bottom();
                for (QRadioButton *item : answerItems(k)) {
                    const QRect r = item->geometry();
                    QVERIFY2(r.top() > previousBottom, qPrintable(item->text()));
                    QVERIFY2(r.height() >= lineHeight, qPrintable(item->text()));
                    QVERIFY2(r.bottom() < g->height(), qPrintable(item->text()));
                    QVERIFY2(item->sizeHint().width() <= r.width(), qPrintable(item->text()));
                    previousBottom = r.bottom();
                }
            }
        }
        QCOMPARE(captionsSeen.size(), 10);
    }

    // The student answers questions 1 to 3 by keyboard and presses Tab, then
    // Space: that answers question 4, it does not hand in the test with two
    // blanks (a wrong attempt and a new draw). Tab reaches "Далее" only from
    // the fifth question.
    void tabAfterThirdAnswerLeadsToTheFourthQuestion()
    {
        uitest::Program program;
        uitest::openTestPage();
        QVERIFY(uitest::activate(Form1));
        const auto focusGroup = [] {
            QWidget *w = QApplication::focusWidget();
            return w && w->parentWidget() ? w->parentWidget()->objectName() : QString();
        };
        QCOMPARE(QApplication::focusWidget(), answerItems(1).first());
        for (int k = 1; k <= 5; ++k) {
            QCOMPARE(focusGroup(), QString("RadioGroup%1").arg(k));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QVERIFY(answerItems(k).first()->isChecked());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Button1"));
        QCOMPARE(uitest::currentPage(), QString("TabSheet1"));
        QVERIFY(!ErrorForm->isVisible());
        QVERIFY(uitest::session().record.testWrongAnswers().empty());
    }

    // Tab and Shift+Tab, pressed on whatever has the focus, visit the page in
    // order: the answers of groups 1 to 5, then "Далее", which Tab reaches
    // only after the last question. The answers are created by each draw,
    // and a new draw keeps the order.
    void tabOrder_data()
    {
        QTest::addColumn<int>("draws");
        QTest::newRow("first test") << 0;
        QTest::newRow("after a failed test") << 1;
        QTest::newRow("after two failed tests") << 2;
    }
    void tabOrder()
    {
        QFETCH(int, draws);
        uitest::Program program;
        uitest::openTestPage();
        for (int i = 0; i < draws; ++i)
            uitest::click("Button1");
        QCOMPARE(uitest::currentPage(), QString("TabSheet1"));
        ErrorForm->hide(); // the failed tests brought it to the front
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));

        // Owner of the focus: the group of an answer, or the control itself.
        const auto visit = [](Qt::Key key, QWidget *start) {
            start->setFocus();
            QStringList owners;
            for (int i = 0; i < 40; ++i) {
                QWidget *w = QApplication::focusWidget();
                const QString owner = qobject_cast<QRadioButton *>(w) ? w->parentWidget()->objectName()
                                                                       : w->objectName();
                if (owners.isEmpty() || owners.last() != owner)
                    owners << owner;
                QTest::keyClick(w, key);
            }
            return owners;
        };
        const QStringList forward{"RadioGroup1", "RadioGroup2", "RadioGroup3",
                                  "RadioGroup4", "RadioGroup5", "Button1"};
        QCOMPARE(visit(Qt::Key_Tab, answerItems(1).first()).mid(0, 6), forward);
        QStringList backward(forward.rbegin(), forward.rend());
        QCOMPARE(visit(Qt::Key_Backtab, Form1->findChild<QWidget *>("Button1")).mid(0, 6), backward);
        QCOMPARE(uitest::currentPage(), QString("TabSheet1"));
    }
};

QTEST_MAIN(KnowledgeTestPageTest)
#include "test_knowledgetest.moc"
