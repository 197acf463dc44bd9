// The lab by keyboard alone: Tab, Shift+Tab, arrows, Space, Enter, Esc and
// typing, sent to whatever has the focus, from the title page to the end of
// the walkthrough. Each page that appears has the focus on its first control;
// each page's Tab chain runs in its designed order, run-time controls
// included; the grids for typing edit on a key and store on Enter, and Tab
// leaves them after their last cell; Enter presses a focused button and
// nothing else; the error, power series and graph windows close by Esc and
// hand the keyboard back; the error window alerts screen readers to its lines.
#include "uitest.h"
#include "walks.h"

#include "core/matrices.h"
#include "core/questions.h"
#include "forms/accessibility.h"
#include "app/windowset.h"
#include "report/reportsaver.h"
#include "widgets/windowkeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QChart>
#include <QChartView>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <array>

namespace {

using uitest::activate;

using uitest::widget;

using uitest::Walk;

// The designed control that `w` belongs to: the nearest widget, `w` or an
// ancestor, with a name of the designer's (answers, cell editors and a combo
// box's text field belong to their group, grid and combo box).
QString owner(const QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        const QString name = w->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            return name;
    }
    return {};
}

QWidget *focused()
{
    return QApplication::focusWidget();
}

// Keys go to whatever has the focus, as they do for the student.
bool press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *w = focused() ? focused() : QApplication::activeWindow();
    if (!w)
        return false;
    QTest::keyClick(w, key, modifiers);
    return true;
}

// Each key goes where the focus is when it is pressed: the first key typed
// on a grid cell opens its editor, and the rest go into the editor.
bool type(const QString &text)
{
    for (const QChar c : text) {
        QWidget *w = focused();
        if (!w)
            return false;
        QTest::keyClicks(w, QString(c));
    }
    return true;
}

bool tab(bool forward = true)
{
    return forward ? press(Qt::Key_Tab) : press(Qt::Key_Backtab, Qt::ShiftModifier);
}

// Presses Tab (or Shift+Tab) until the focus is on `name`; false if it does
// not get there within a hundred presses.
bool tabTo(const QString &name, bool forward = true)
{
    for (int i = 0; i < 100 && owner(focused()) != name; ++i) {
        if (!tab(forward))
            return false;
    }
    return owner(focused()) == name;
}

// Types one value per cell of a grid entered by Tab, with Tab after each:
// the last Tab leaves the grid.
bool typeCells(const QString &grid, const QStringList &values)
{
    for (const QString &v : values) {
        if (owner(focused()) != grid || !type(v) || !tab())
            return false;
    }
    return owner(focused()) != grid;
}

QWidget *page(const QString &name)
{
    return widget(qPrintable(name));
}

// Every announcement, with the description of its source at that moment.
// (Qt sends accessibility events only while a screen reader listens; the
// program's announcer lets its owner see them regardless.)
struct Heard {
    QWidget *source;
    QString description;
};
QList<Heard> heard;
void hear(QWidget *source)
{
    heard.append({source, source->accessibleDescription()});
}
const QList<Heard> &alerts()
{
    return heard;
}

} // namespace

// Exactly one tab is visible, it is the displayed page, the focus is on the
// page's first control and no error box has appeared.
#define CHECK_PAGE(name, first)                                                                                    \
    do {                                                                                                           \
        QCOMPARE(uitest::visibleTabs(), QStringList{QStringLiteral(name)});                                       \
        QCOMPARE(uitest::currentPage(), QStringLiteral(name));                                                   \
        QCOMPARE(owner(Form1->focusWidget()), QStringLiteral(first));                                             \
        QCOMPARE(program.boxes, QStringList{});                                                                   \
    } while (false)

// Answers the five questions on the test page with arrows and Space, starting
// with the focus on the first answer of the first question; `wrong` lists the
// questions to answer wrongly. The Tab after the fifth answer reaches
// "Далее".
#define ANSWER_TEST(wrong)                                                                                         \
    do {                                                                                                           \
        for (int k = 1; k <= 5; ++k) {                                                                             \
            QCOMPARE(focused(), uitest::answerItems(k).front());                                                                 \
            const int right = uitest::answerItems(k).indexOf(uitest::rightAnswerItem(k));                                                                       \
            QVERIFY2(right >= 0, qPrintable(uitest::radioGroup(k)->title()));                                              \
            const int chosen = (wrong).contains(k) ? (right + 1) % 3 : right;                                      \
            for (int i = 0; i < chosen; ++i)                                                                       \
                QVERIFY(press(Qt::Key_Down));                                                                      \
            QCOMPARE(focused(), uitest::answerItems(k).at(chosen));                                                              \
            QVERIFY(press(Qt::Key_Space));                                                                         \
            QVERIFY(uitest::answerItems(k).at(chosen)->isChecked());                                                             \
            QVERIFY(tab());                                                                                        \
        }                                                                                                          \
        QCOMPARE(owner(focused()), QStringLiteral("Button1"));                                                   \
    } while (false)

class KeyboardWalkTest : public QObject {
    Q_OBJECT

private slots:
    void walk_data()
    {
        QTest::addColumn<Walk>("walk");
        QTest::addColumn<bool>("english");
        for (const bool english : {false, true}) {
            const char *language = english ? "English" : "Russian";
            QTest::addRow("%s, a=4 N=4 M=17, self-convolution", language) << uitest::selfConvolutionWalk() << english;
            QTest::addRow("%s, a=2 N=4 M=5, two sequences", language) << uitest::twoSequenceWalk() << english;
        }
    }

    // The whole lab without the mouse, in either language.
    void walk()
    {
        QFETCH(Walk, walk);
        QFETCH(bool, english);
        const orvel::Language lang = english ? orvel::Language::English : orvel::Language::Russian;
        const uitest::SpeakingFor speaking(lang);
        uitest::Program program(lang);
        QVERIFY(activate(Form1));
        const int n = walk.n.toInt();

        // Title page and theory: Enter on "Далее"; Tab walks the document's
        // links and goes on to the theory page's "Далее".
        CHECK_PAGE("TabSheet8", "Button13");
        QVERIFY(press(Qt::Key_Return));
        CHECK_PAGE("TabSheet7", "WebBrowser2");
        QVERIFY(tabTo("Button12"));
        QVERIFY(press(Qt::Key_Return));
        CHECK_PAGE("TabSheet1", "RadioGroup1");

        // Test: two wrong answers, the error window closed by Esc, then the
        // new draw answered rightly.
        ANSWER_TEST(QList<int>({2, 5}));
        QVERIFY(press(Qt::Key_Return));
        QVERIFY(QTest::qWaitForWindowActive(ErrorForm));
        QCOMPARE(ErrorForm->Lines(), (QStringList{QString::fromStdString(orvel::wrongAnswerLine(2, lang)),
                                                  QString::fromStdString(orvel::wrongAnswerLine(5, lang))}));
        QVERIFY(press(Qt::Key_Escape));
        QVERIFY(!ErrorForm->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QCOMPARE(owner(focused()), QStringLiteral("Button1"));
        QVERIFY(tabTo("RadioGroup1"));
        ANSWER_TEST(QList<int>());
        QVERIFY(press(Qt::Key_Return));
        CHECK_PAGE("TabSheet2", "ComboBox1");

        // Parameters: N, a, M typed over the proposed values.
        QVERIFY(type(walk.n));
        QVERIFY(tab());
        QCOMPARE(owner(focused()), QStringLiteral("ComboBox2"));
        QVERIFY(type(walk.a));
        QVERIFY(tab());
        QCOMPARE(owner(focused()), QStringLiteral("Edit1"));
        QVERIFY(type(walk.m));
        QVERIFY(tab());
        QCOMPARE(owner(focused()), QStringLiteral("Button2"));
        QCOMPARE(uitest::combo("ComboBox1")->currentText(), walk.n);
        QCOMPARE(uitest::combo("ComboBox2")->currentText(), walk.a);
        QVERIFY(press(Qt::Key_Return));
        CHECK_PAGE("TabSheet3", "StringGrid2");

        // The power series window has come up beside the main window, which
        // keeps the keyboard on the matrix page; Ctrl+T puts it away and
        // brings it back.
        QVERIFY(TableForm->isVisible());
        QCoreApplication::processEvents();
        QVERIFY(Form1->isActiveWindow());
        QCOMPARE(owner(focused()), QStringLiteral("StringGrid2"));
        QCOMPARE(uitest::control<StringGrid>(TableForm, "StringGrid1")->Cells(1, 1), walk.a);
        QVERIFY(press(Qt::Key_T, Qt::ControlModifier));
        QVERIFY(!TableForm->isVisible());
        QVERIFY(press(Qt::Key_T, Qt::ControlModifier));
        QVERIFY(TableForm->isVisible());
        QCoreApplication::processEvents();
        QVERIFY(Form1->isActiveWindow());
        QCOMPARE(owner(focused()), QStringLiteral("StringGrid2"));

        // Matrices: the forward row with one value congruent but not equal,
        // then the inverse row; "Проверить" stands between the two grids.
        QStringList forward = walk.forwardRow;
        forward[1] = QString::number(forward[1].toInt() + walk.m.toInt());
        QVERIFY(typeCells("StringGrid2", forward));
        QCOMPARE(owner(focused()), QStringLiteral("Button3"));
        QVERIFY(tab());
        QVERIFY(typeCells("StringGrid3", walk.inverseRow));
        QVERIFY(tabTo("Button3", false));
        QVERIFY(press(Qt::Key_Return));
        QVERIFY(QTest::qWaitForWindowActive(ErrorForm));
        QCOMPARE(ErrorForm->Lines(), QStringList{QString::fromStdString(orvel::wrongForwardLine(1, lang))});
        QVERIFY(press(Qt::Key_Escape));
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QCOMPARE(owner(focused()), QStringLiteral("Button3"));
        // Back into the row from its end, to the wrong cell: typing replaces
        // it and Enter stores it.
        for (int i = 0; i < 3; ++i)
            QVERIFY(tab(false));
        QCOMPARE(uitest::grid("StringGrid2")->currentColumn(), 2);
        QVERIFY(type(walk.forwardRow[1]));
        QVERIFY(press(Qt::Key_Return));
        QTRY_COMPARE(uitest::grid("StringGrid2")->Cells(2, 1), walk.forwardRow[1]);
        QVERIFY(tabTo("Button3"));
        QVERIFY(press(Qt::Key_Return));
        QCOMPARE(ErrorForm->Lines(), QStringList{});
        QCOMPARE(uitest::readRow(uitest::grid("StringGrid2"), 1, 1, n), walk.forwardRow);
        QCOMPARE(uitest::readRow(uitest::grid("StringGrid3"), 1, 1, n), walk.inverseRow);
        QVERIFY(widget("Button8")->isVisible());
        QVERIFY(tabTo("Button8"));
        QVERIFY(press(Qt::Key_Return));
        CHECK_PAGE("TabSheet4", "StringGrid4");

        // Convolution.
        const int asked = uitest::session().lab.CheckIdx;
        QCOMPARE(uitest::control<QLabel>(Form1, "LabeledEdit2Label")->text(),
                 QString::fromStdString(orvel::checkIdxCaption(asked, lang)));
        QVERIFY(typeCells("StringGrid4", walk.s));
        QCOMPARE(owner(focused()), QStringLiteral("Button4"));
        QVERIFY(tab());
        QCOMPARE(owner(focused()), QStringLiteral("LabeledEdit2"));
        QVERIFY(type(walk.specS[asked]));
        if (walk.twoSequences) {
            QVERIFY(tab());
            QCOMPARE(owner(focused()), QStringLiteral("CheckBox1"));
            QVERIFY(press(Qt::Key_Space));
            QVERIFY(!uitest::control<QCheckBox>(Form1, "CheckBox1")->isChecked());
            QVERIFY(widget("StringGrid10")->isVisible());
            QVERIFY(tab());
            QVERIFY(typeCells("StringGrid10", walk.h));
        }
        QVERIFY(tabTo("Button4", false));
        QVERIFY(press(Qt::Key_Return));
        QCOMPARE(ErrorForm->Lines(), QStringList{});
        QCOMPARE(uitest::readRow(uitest::grid("StringGrid5"), 1, 0, n), walk.specS);

        QVERIFY(tabTo("LabeledEdit1"));
        QVERIFY(type(walk.inverse));
        QVERIFY(tab());
        QCOMPARE(owner(focused()), QStringLiteral("Button5"));
        QVERIFY(press(Qt::Key_Return));
        QCOMPARE(ErrorForm->Lines(), QStringList{});

        QVERIFY(tab());
        QVERIFY(typeCells("StringGrid6", walk.product));
        QVERIFY(tabTo("Button6"));
        QVERIFY(press(Qt::Key_Return));
        QCOMPARE(ErrorForm->Lines(), QStringList{});
        QCOMPARE(uitest::readRow(uitest::grid("StringGrid7"), 1, 0, n), walk.convolution);

        // The graph, read and put away.
        QVERIFY(tabTo("Button10"));
        QVERIFY(press(Qt::Key_Return));
        QVERIFY(QTest::qWaitForWindowActive(GraphForm));
        QList<QPointF> points;
        for (int k = 0; k < n; ++k)
            points << QPointF(k, walk.convolution[k].toDouble());
        QCOMPARE(uitest::control<QChartView>(GraphForm, "Chart1")->chart()->findChild<QLineSeries *>()->points(),
                 points);
        QVERIFY(press(Qt::Key_Escape));
        QVERIFY(!GraphForm->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QCOMPARE(owner(focused()), QStringLiteral("Button10"));
        QVERIFY(tabTo("Button7", false));
        QVERIFY(press(Qt::Key_Return));
        CHECK_PAGE("TabSheet6", "Button11");
        QVERIFY(press(Qt::Key_Return));
        CHECK_PAGE("TabSheet5", "Memo1");

        // The walkthrough: each row typed into the entry grid, then "Далее".
        for (int step = 0; step < 8; ++step) {
            QVERIFY(tabTo("StringGrid8"));
            QVERIFY(typeCells("StringGrid8", walk.walkRows[static_cast<std::size_t>(step)]));
            QCOMPARE(owner(focused()), QStringLiteral("Button9"));
            QVERIFY(press(Qt::Key_Return));
            QCOMPARE(ErrorForm->Lines(), QStringList{});
            QCOMPARE(uitest::session().lab.FastStep, step + 1);
        }
        QVERIFY(!widget("Button9")->isVisible());
        QCOMPARE(uitest::control<QPlainTextEdit>(Form1, "Memo2")->toPlainText(), QString());
        QCOMPARE(uitest::visibleTabs(), QStringList{"TabSheet5"});
        QCOMPARE(program.boxes, QStringList{});

        // The finished lab saved as a report by the keyboard too: Ctrl+S,
        // the name and the group typed into the program's dialog, Enter.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        QStringList saved;
        orvel::ui::ReportDialogs dialogs;
        dialogs.askPath = [path](QWidget *, const QString &) { return path; };
        dialogs.showSaved = [&saved](QWidget *, const QString &message) { saved << message; };
        uitest::windows().reportSaver().setDialogs(dialogs);
        bool typed = false;
        QTimer::singleShot(0, [&typed] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || dialog->objectName() != QStringLiteral("reportStudentDialog"))
                return;
            // The dialog opens with the keyboard in the name field.
            typed = activate(dialog) && QTest::qWaitFor([dialog] { return dialog->isAncestorOf(focused()); })
                    && owner(focused()) == QStringLiteral("reportStudentName")
                    && type(QStringLiteral("Petrov Pyotr")) && tab()
                    && owner(focused()) == QStringLiteral("reportStudentGroup") && type(QStringLiteral("NT-1"))
                    && press(Qt::Key_Return);
            if (dialog->isVisible()) {
                typed = false;
                dialog->reject();
            }
        });
        QVERIFY(press(Qt::Key_S, Qt::ControlModifier));
        QVERIFY(typed);
        QCOMPARE(saved.size(), 1);
        QVERIFY2(saved[0].contains(QFileInfo(path).fileName()), qPrintable(saved[0]));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        QVERIFY(!uitest::windows().reportSaver().unsaved());
        QCOMPARE(program.boxes, QStringList{});
    }

    // Tab and Shift+Tab run through each page's controls in the designed
    // order, with the controls a page reveals later shown as well as with
    // those shown when it opens; the page opens with the focus on the first.
    void tabChain_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("revealAll");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("title") << "TabSheet8" << false << QStringList{"Button13"};
        QTest::newRow("theory") << "TabSheet7" << false << QStringList{"WebBrowser2", "Button12"};
        QTest::newRow("test, answers made at run time")
            << "TabSheet1" << false
            << QStringList{"RadioGroup1", "RadioGroup2", "RadioGroup3", "RadioGroup4", "RadioGroup5", "Button1"};
        QTest::newRow("parameters") << "TabSheet2" << false
                                    << QStringList{"ComboBox1", "ComboBox2", "Edit1", "Button2"};
        QTest::newRow("matrices on opening")
            << "TabSheet3" << false << QStringList{"StringGrid2", "Button3", "StringGrid3", "WebBrowser1"};
        QTest::newRow("matrices, all shown")
            << "TabSheet3" << true
            << QStringList{"StringGrid1", "StringGrid2", "Button3", "StringGrid3", "Button8", "StringGrid9",
                           "WebBrowser1"};
        QTest::newRow("convolution on opening")
            << "TabSheet4" << false << QStringList{"StringGrid4", "Button4", "LabeledEdit2", "CheckBox1"};
        QTest::newRow("convolution, all shown")
            << "TabSheet4" << true
            << QStringList{"StringGrid4", "Button4",    "StringGrid5",  "LabeledEdit1", "Button5",
                           "StringGrid6", "LabeledEdit2", "Button6",    "StringGrid7",  "Button7",
                           "CheckBox1",   "StringGrid10", "StringGrid11", "Memo4",      "Button10"};
        QTest::newRow("fast transform theory") << "TabSheet6" << false << QStringList{"Button11", "WebBrowser3"};
        QTest::newRow("walkthrough") << "TabSheet5" << false
                                     << QStringList{"Memo1", "Memo2", "StringGrid8", "Button9"};
    }
    void tabChain()
    {
        QFETCH(QString, sheet);
        QFETCH(bool, revealAll);
        QFETCH(QStringList, order);
        uitest::Program program;
        QVERIFY(activate(Form1));
        // Opened the way the page sequence opens a page.
        QVERIFY(uitest::showPage(sheet));
        QCOMPARE(uitest::currentPage(), sheet);
        if (!revealAll)
            QCOMPARE(owner(focused()), order.front());
        if (revealAll) {
            for (const QString &name : order)
                page(name)->show();
            orvel::ui::focusFirstControl(page(sheet));
            QCOMPARE(owner(focused()), order.front());
        }

        for (const bool forward : {true, false}) {
            QStringList visited{order.front()};
            for (int i = 0; i < 300; ++i) {
                QVERIFY(tab(forward));
                QWidget *w = focused();
                QVERIFY(w);
                if (!page(sheet)->isAncestorOf(w))
                    continue; // the tab bar of the page control
                const QString name = owner(w);
                if (name == order.front() && visited.size() > 1)
                    break;
                if (visited.back() != name)
                    visited << name;
            }
            QStringList expected = order;
            if (!forward)
                std::reverse(expected.begin() + 1, expected.end());
            QCOMPARE(visited, expected);
        }
    }

    // The grids for typing: Tab into the grid lands on its first cell (never
    // a heading) with the editor open, Shift+Tab on its last; typing replaces
    // the cell's text and Enter stores it; arrows stop at the headings; Tab
    // after the last cell and Shift+Tab before the first leave the grid.
    void gridTyping_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("firstCol");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("matrix row, heading column") << "StringGrid2" << 1 << "PageControl1" << "Button3";
        QTest::newRow("sequence, headings above") << "StringGrid4" << 0 << "PageControl1" << "Button4";
        QTest::newRow("walkthrough entry row") << "StringGrid8" << 0 << "Memo2" << "Button9";
    }
    void gridTyping()
    {
        QFETCH(QString, grid);
        QFETCH(int, firstCol);
        QFETCH(QString, before);
        QFETCH(QString, after);
        uitest::Program program;
        uitest::openParameterPage();
        uitest::pressParameters("4", "4", "17");
        const QString sheet = page(grid)->parentWidget()->objectName();
        QVERIFY(uitest::showPage(sheet));
        QVERIFY(activate(Form1));
        StringGrid *g = uitest::grid(qPrintable(grid));
        const int last = g->ColCount() - 1;
        g->setCells(firstCol + 1, 1, "old");

        // In from the control after the grid, back through the cells and out.
        page(after)->setFocus(Qt::OtherFocusReason);
        QVERIFY(tab(false));
        QCOMPARE(owner(focused()), grid);
        QCOMPARE(g->currentRow(), 1);
        QCOMPARE(g->currentColumn(), last);
        while (g->currentColumn() > firstCol)
            QVERIFY(tab(false));
        QVERIFY(tab(false));
        QCOMPARE(owner(focused()), before);

        QVERIFY(tab());
        QCOMPARE(owner(focused()), grid);
        QCOMPARE(g->currentRow(), 1);
        QCOMPARE(g->currentColumn(), firstCol);
        QVERIFY(type("12"));
        QVERIFY(press(Qt::Key_Return));
        QTRY_COMPARE(g->Cells(firstCol, 1), QString("12"));
        QCOMPARE(focused(), g);
        QCOMPARE(g->currentColumn(), firstCol);

        // Up and left stop before the headings.
        QVERIFY(press(Qt::Key_Up));
        QVERIFY(press(Qt::Key_Left));
        QCOMPARE(g->currentRow(), 1);
        QCOMPARE(g->currentColumn(), firstCol);

        // Arriving at a cell opens its editor with the old text selected.
        QVERIFY(press(Qt::Key_Right));
        QCOMPARE(g->currentColumn(), firstCol + 1);
        QVERIFY(type("-5"));
        QVERIFY(press(Qt::Key_Enter, Qt::KeypadModifier));
        QTRY_COMPARE(g->Cells(firstCol + 1, 1), QString("-5"));

        // A key on a cell without an editor starts editing.
        QCOMPARE(focused(), g);
        QVERIFY(type("3"));
        QVERIFY(focused() != g);
        QVERIFY(press(Qt::Key_Return));
        QTRY_COMPARE(g->Cells(firstCol + 1, 1), QString("3"));

        // Tab to the last cell and out; what was typed there is stored.
        while (g->currentColumn() < last)
            QVERIFY(tab());
        QCOMPARE(owner(focused()), grid);
        QVERIFY(type("7"));
        QVERIFY(tab());
        QCOMPARE(owner(focused()), after);
        QCOMPARE(g->Cells(last, 1), QString("7"));
        QCOMPARE(g->Cells(firstCol, 1), QString("12"));
    }

    // Enter presses the focused button once, however long it is held; Enter
    // in the modulus field presses the parameter page's "Далее", once.
    void enterOnButtonsOnly()
    {
        {
            uitest::Program program;
            QVERIFY(activate(Form1));
            QCOMPARE(owner(focused()), QStringLiteral("Button13"));
            QTest::keyPress(focused(), Qt::Key_Return);
            CHECK_PAGE("TabSheet7", "WebBrowser2");
            // The key, held, repeats on the theory page's first control and
            // then on its button: the repeats press nothing.
            QTest::simulateEvent(focused(), true, Qt::Key_Return, Qt::NoModifier, "\r", true);
            QVERIFY(tabTo("Button12"));
            QTest::simulateEvent(focused(), true, Qt::Key_Return, Qt::NoModifier, "\r", true);
            QTest::keyRelease(focused(), Qt::Key_Return);
            QCOMPARE(uitest::currentPage(), QStringLiteral("TabSheet7"));
        }
        {
            uitest::Program program;
            uitest::openParameterPage();
            QVERIFY(activate(Form1));
            QVERIFY(tabTo("Edit1"));
            QVERIFY(type("5"));
            QVERIFY(tab());
            QCOMPARE(owner(focused()), QStringLiteral("Button2"));
            QVERIFY(press(Qt::Key_Enter, Qt::KeypadModifier));
            QCOMPARE(uitest::currentPage(), QStringLiteral("TabSheet3"));
        }
        for (const auto &[key, modifiers] : {std::pair{Qt::Key_Return, Qt::NoModifier},
                                             std::pair{Qt::Key_Enter, Qt::KeypadModifier}}) {
            uitest::Program program;
            uitest::openParameterPage();
            QVERIFY(activate(Form1));
            QVERIFY(tabTo("Edit1"));
            // Rejected: the error window, and the page stays.
            QVERIFY(type("4"));
            QVERIFY(press(key, modifiers));
            QCOMPARE(uitest::currentPage(), QStringLiteral("TabSheet2"));
            QVERIFY(ErrorForm->isVisible());
            QVERIFY(!TableForm->isVisible());
            // Held, the key presses once: the accepted parameters open the
            // matrix page and the repeats do nothing there.
            QVERIFY(activate(Form1));
            QVERIFY(tabTo("Edit1"));
            uitest::edit("Edit1")->setText("5");
            QTest::simulateEvent(focused(), true, key, modifiers, "\r", true);
            QCOMPARE(uitest::currentPage(), QStringLiteral("TabSheet2"));
            QVERIFY(press(key, modifiers));
            QCOMPARE(uitest::currentPage(), QStringLiteral("TabSheet3"));
            QVERIFY(TableForm->isVisible());
            QCOMPARE(owner(focused()), QStringLiteral("StringGrid2"));
        }
    }

    // The secondary windows close by Esc (and the error window also by Enter
    // anywhere in it, OK being its default button, or by its title-bar
    // button); the main window then has the keyboard back, on the control
    // that had it before.
    void closeByKeyboard_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("how");
        QTest::newRow("error window, Esc") << "ErrorForm" << "Esc";
        QTest::newRow("error window, Enter") << "ErrorForm" << "Enter";
        QTest::newRow("error window, OK by Space") << "ErrorForm" << "OK";
        QTest::newRow("error window, close button") << "ErrorForm" << "close";
        QTest::newRow("power series window, Esc") << "TableForm" << "Esc";
        QTest::newRow("power series window, close button") << "TableForm" << "close";
        QTest::newRow("graph window, Esc") << "GraphForm" << "Esc";
    }
    void closeByKeyboard()
    {
        QFETCH(QString, window);
        QFETCH(QString, how);
        uitest::Program program;
        uitest::openParameterPage();
        QVERIFY(activate(Form1));
        QVERIFY(tabTo("Edit1"));
        QWidget *had = focused();

        QWidget *w = window == "ErrorForm" ? static_cast<QWidget *>(ErrorForm)
                     : window == "TableForm" ? static_cast<QWidget *>(TableForm)
                                             : static_cast<QWidget *>(GraphForm);
        if (w == ErrorForm) {
            ErrorForm->ClearList();
            ErrorForm->AddLine("line");
            ErrorForm->ShowWindow();
        } else if (w == TableForm) {
            TableForm->FillPowerSeries(2, 5);
            TableForm->ShowWindow();
            w->activateWindow(); // the student clicks into it
        } else {
            GraphForm->show();
            GraphForm->activateWindow();
        }
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(focused() && focused()->window() == w);

        if (how == "Esc") {
            QVERIFY(press(Qt::Key_Escape));
        } else if (how == "Enter") {
            QVERIFY(press(Qt::Key_Return));
        } else if (how == "OK") {
            QVERIFY(tabTo("BitBtn1"));
            QVERIFY(press(Qt::Key_Space));
        } else {
            QVERIFY(w->close());
        }
        QVERIFY(!w->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QCOMPARE(focused(), had);
        QCOMPARE(uitest::currentPage(), QStringLiteral("TabSheet2"));
    }

    // The error window alerts screen readers once per showing check, after
    // the check has added all its lines, with the lines as the memo's
    // description; a check that finds nothing leaves no alert and no stale
    // description.
    void errorWindowAnnouncesLines()
    {
        uitest::Program program;
        uitest::openParameterPage();
        uitest::pressParameters("4", "4", "17");
        QVERIFY(activate(Form1));
        auto *memo = uitest::control<QPlainTextEdit>(ErrorForm, "Memo1");

        heard.clear();
        uitest::windows().announcer().setObserver(hear);
        // Three wrong cells: the check shows the window before each line.
        uitest::grid("StringGrid2")->setCells(1, 1, "1");
        uitest::grid("StringGrid2")->setCells(2, 1, "0");
        uitest::grid("StringGrid2")->setCells(3, 1, "16");
        uitest::grid("StringGrid2")->setCells(4, 1, "0");
        for (int c = 1; c <= 4; ++c)
            uitest::grid("StringGrid3")->setCells(c, 1, QStringList{"1", "4", "16", "0"}[c - 1]);
        QVERIFY(tabTo("Button3"));
        QVERIFY(press(Qt::Key_Return));
        const QStringList lines{QStringLiteral("Неверно задан 1-й элемент матрицы прямого ТЧП"),
                                QStringLiteral("Неверно задан 3-й элемент матрицы прямого ТЧП"),
                                QStringLiteral("Неверно задан 3-й элемент матрицы обратного ТЧП")};
        QCOMPARE(ErrorForm->Lines(), lines);
        QCOMPARE(alerts().size(), 0); // not in the middle of the check
        QTRY_COMPARE(alerts().size(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(alerts().size(), 1);
        QCOMPARE(alerts().front().source, memo);
        QCOMPARE(alerts().front().description, lines.join('\n'));

        // A passing check empties the open window: no alert, no old lines.
        heard.clear();
        uitest::grid("StringGrid2")->setCells(2, 1, "13");
        uitest::grid("StringGrid2")->setCells(4, 1, "4");
        uitest::grid("StringGrid3")->setCells(4, 1, "13");
        Form1->Button3Click();
        QTest::qWait(20);
        QCOMPARE(ErrorForm->Lines(), QStringList{});
        QVERIFY(ErrorForm->isVisible());
        QCOMPARE(alerts().size(), 0);
        QCOMPARE(memo->accessibleDescription(), QString());
    }
};

QTEST_MAIN(KeyboardWalkTest)
#include "test_keyboard_walk.moc"
