// Shared set-up for the interface tests: the four windows created as the
// program creates them, error boxes recorded instead of shown modally, and
// small helpers to reach controls by their object names.
#pragma once

#include "Error.h"
#include "Graphik.h"
#include "OrvelUnit.h"
#include "Table.h"
#include "imagecanvas.h"
#include "stringgrid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

namespace uitest {

// Creates the windows on construction (main window shown) and destroys them
// on destruction. While it lives, every error box is recorded in `boxes`.
class Program {
public:
    Program();
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    QStringList boxes;
};

// A control of any window, by object name; fails the test when missing.
template <class T = QWidget>
T *control(QWidget *window, const char *name)
{
    return window->findChild<T *>(QString::fromLatin1(name));
}

// Controls of the main window by name.
QWidget *widget(const char *name);
StringGrid *grid(const char *name);
QLineEdit *edit(const char *name);
QComboBox *combo(const char *name);

// Makes the parameter page the displayed page (the test before it is
// another program's concern), then types a, N and M and presses "Далее".
void openParameterPage();
void pressParameters(const QString &a, const QString &n, const QString &m);

// Clicks a button of the main window by name, as the user would.
void click(const char *name);

// The walkthrough diagram, and one walkthrough press: the four cells of the
// input row typed, then Button9.
ImageCanvas *canvas();
void walkthroughStep(const QStringList &row);

// The right answer of a bank question, by its text, as the student learns it
// from the theory; empty for a text that is not in the bank.
QString rightAnswer(const QString &question);

// Object names of the visible tabs of the main window, in page order.
QStringList visibleTabs();
// Object name of the displayed page.
QString currentPage();

} // namespace uitest
