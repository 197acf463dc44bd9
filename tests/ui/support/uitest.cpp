#include "uitest.h"

#include "handlerguard.h"
#include "windows.h"

#include <QTabWidget>
#include <QTest>

namespace uitest {

Program::Program()
{
    orvel::ui::setErrorBoxPresenter([this](const QString &text) { boxes << text; });
    CreateWindows();
    Form1->show();
}

Program::~Program()
{
    DestroyWindows();
    orvel::ui::setErrorBoxPresenter(nullptr);
}

QWidget *widget(const char *name)
{
    return control<QWidget>(Form1, name);
}

StringGrid *grid(const char *name)
{
    return control<StringGrid>(Form1, name);
}

QLineEdit *edit(const char *name)
{
    return control<QLineEdit>(Form1, name);
}

QComboBox *combo(const char *name)
{
    return control<QComboBox>(Form1, name);
}

void openParameterPage()
{
    Form1->SetTabVisible(widget("TabSheet2"), true);
    Form1->SetTabVisible(widget("TabSheet8"), false);
}

void pressParameters(const QString &a, const QString &n, const QString &m)
{
    combo("ComboBox2")->setCurrentText(a);
    combo("ComboBox1")->setCurrentText(n);
    edit("Edit1")->setText(m);
    click("Button2");
}

void click(const char *name)
{
    auto *button = control<QAbstractButton>(Form1, name);
    if (!button)
        qFatal("no button %s", name);
    button->click();
}

QStringList visibleTabs()
{
    auto *pages = control<QTabWidget>(Form1, "PageControl1");
    QStringList names;
    for (int i = 0; i < pages->count(); ++i) {
        if (pages->isTabVisible(i))
            names << pages->widget(i)->objectName();
    }
    return names;
}

QString currentPage()
{
    return control<QTabWidget>(Form1, "PageControl1")->currentWidget()->objectName();
}

} // namespace uitest
