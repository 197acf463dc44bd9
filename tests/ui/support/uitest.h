// Shared set-up for the interface tests: the four windows created as the
// program creates them, error boxes recorded instead of shown modally, and
// fixtures that reach controls by their object names and drive the real
// handlers (pages are reached by pressing their buttons, or shown the way
// the page handlers show them).
#pragma once

#include "labarray.h"
#include "app/sessionstart.h"
#include "messages.h"
#include "forms/Error.h"
#include "forms/Graphik.h"
#include "widgets/imagecanvas.h"
#include "forms/OrvelUnit.h"
#include "widgets/stringgrid.h"
#include "forms/Table.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QList>
#include <QLocale>
#include <QPointF>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QTemporaryDir;

namespace orvel::app {
class WindowSet;
}

namespace uitest {

// Creates the windows on construction (main window shown), speaking
// `language`, and destroys them on destruction. While it lives, every error box is recorded in `boxes`.
class Program {
public:
    explicit Program(orvel::Language language = orvel::Language::Russian);
    // With a start of its own: class mode, restored work, a recovery folder.
    Program(orvel::Language language, orvel::app::SessionStart start);
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    QStringList boxes;
    // Runs after each error box is recorded, as the student's closing it.
    std::function<void()> afterBox;
    // Every question asked (the program is told to go on, unless `stay`).
    QStringList questions;
    bool stay = false;

private:
    std::unique_ptr<orvel::app::WindowSet> windows_;
};

// While it lives, the program's texts are in `language`: for English the
// libraries' English translations are installed (as the program does at
// start-up) and taken away again at its end, with the default locale.
class SpeakingFor {
public:
    explicit SpeakingFor(orvel::Language language);
    ~SpeakingFor();
    SpeakingFor(const SpeakingFor &) = delete;
    SpeakingFor &operator=(const SpeakingFor &) = delete;

private:
    QLocale locale_;
    QList<QObject *> before_;
};

// The windows of the running Program and its run of the exercise.
orvel::app::WindowSet &windows();
orvel::LabSession &session();

// Ends the test program with a message naming the control: a test that
// reaches for a control the window lacks is wrong, not failing by chance.
[[noreturn]] void missingControl(const QWidget *window, const char *name, const char *kind);

// A control of any window, by object name and kind. A missing control (or
// one of another kind) ends the test program with its name.
template <class T = QWidget>
T *control(const QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        missingControl(window, name, T::staticMetaObject.className());
    return found;
}

// Controls of the main window by name.
QWidget *widget(const char *name);
StringGrid *grid(const char *name);
QLineEdit *edit(const char *name);
QComboBox *combo(const char *name);
// The text of a label of the main window.
QString labelText(const char *name);

// Shows `window` (when hidden) and makes it the active window; true once the
// window system says so.
bool activate(QWidget *window);

// True when process `pid` has ended: gone, or a zombie waiting for its
// parent.
bool processGone(qint64 pid);

// Writes an executable shell script `name` into dir and gives its path (empty
// when it cannot be written); @DIR@ in body stands for dir's path. The tests
// run such scripts as the document converter.
QString script(const QTemporaryDir &dir, const QString &name, const QByteArray &body);

// Clicks a button of the main window by name, as the user would.
void click(const char *name);

// Object names of the visible tabs of the main window, in page order.
QStringList visibleTabs();
// Object name of the displayed page.
QString currentPage();

// Makes `page` the displayed page the way the page handlers do: shows it and
// hides the page displayed before. True when it is then displayed.
bool showPage(const QString &page);

// The parameter page, displayed straight from the title page (the test
// before it is another program's concern); then a, N and M typed and "Далее"
// pressed.
void openParameterPage();
void pressParameters(const QString &a, const QString &n, const QString &m);

// From the title page through the theory to the test page, by the pages'
// buttons.
void openTestPage();

// The knowledge test: radio group k (1..5), its items top to bottom, and one
// item picked: the right answer, or a wrong one.
QGroupBox *radioGroup(int k);
QList<QRadioButton *> answerItems(int k);
void answer(int k, bool right);
// Answers the five questions, wrongly those in `wrong`, and presses "Далее".
void submitTest(const QList<int> &wrong = {});

// The right answer of a bank question, by its text, as the student learns it
// from the theory (in either language); empty for a text that is not in the bank. The item of
// group k that holds it, found by its text; nullptr when the question or the
// answer is not there.
QString rightAnswer(const QString &question);
QRadioButton *rightAnswerItem(int k);

// Grid rows: `cells` typed into row `row` from column `firstCol` on, and
// `count` cells read back from there.
void typeRow(StringGrid *g, int row, int firstCol, const QStringList &cells);
QStringList readRow(const StringGrid *g, int row, int firstCol, int count);

// Decimal texts of numbers, as typed into cells: of `values`, or of the
// `count` numbers from `from` on.
template <class Values = QList<qint32>>
QStringList texts(const Values &values)
{
    QStringList cells;
    for (auto v : values)
        cells << QString::number(v);
    return cells;
}
QStringList numbers(int from, int count);

// The walkthrough page displayed by the convolution page's "Далее" and the
// walkthrough's start button.
bool openWalkthroughPage();

// The graph window's chart: the bar heights, the points of the line and the
// top of the value axis.
QList<qreal> barHeights();
QList<QPointF> linePoints();
double axisMaximum();

// The program on the walkthrough page, reached that way; ends the test
// program when the page does not come up.
struct OnWalkPage {
    OnWalkPage();
    Program program;
};

// The walkthrough diagram, and one walkthrough press: the four cells of the
// input row typed, then Button9.
ImageCanvas *canvas();
void walkthroughStep(const QStringList &row);

} // namespace uitest
