#include "uitest.h"

#include <QHash>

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

ImageCanvas *canvas()
{
    return control<ImageCanvas>(Form1, "Image1");
}

void walkthroughStep(const QStringList &row)
{
    for (int i = 0; i < 4; ++i)
        grid("StringGrid8")->setCells(i, 1, row.value(i));
    click("Button9");
}

QString rightAnswer(const QString &question)
{
    static const QHash<QString, QString> answers{
    {QStringLiteral("Кольцо это:"), QStringLiteral("непустое множество К с двумя бинарными операциями + и *;")},
        {QStringLiteral("Элемент кольца или поля a имеет обратный ему элемент :"),
         QStringLiteral("если этот элемент взаимно простой с модулем;")},
        {QStringLiteral("ТЧП с модулем  M равным числу Ферма позволяет:"),
         QStringLiteral("использовать алгоритмы типа БПФ;")},
        {QStringLiteral("ТЧП определяется только для:"), QStringLiteral("последовательностей целых чисел;")},
        {QStringLiteral("Аналогия между ДПФ и ТЧП состоит в следующем:"),
         QStringLiteral("а-аналог в кольце целых чисел по модулю М примитивного корня W=exp(-j2pi/N);")},
        {QStringLiteral("Свертка используется для:"), QStringLiteral("оба варианта верны;")},
        {QStringLiteral("Эффективные алгоритмы вычисления свертки:"),
         QStringLiteral("распространяются на эффективные алгоритмы вычисления корреляции;")},
        {QStringLiteral("Свойство свертки ТЧП:"),
         QStringLiteral("спектр свертки равен произведению спектров сворачиваемых последовательностей;")},
        {QStringLiteral("Простыми числами являются:"), QStringLiteral("первые пять чисел Ферма;")},
        {QStringLiteral("Вы выполняете лабораторную работу:"), QStringLiteral("теоретико-числовые преобразования;")},
    };
    return answers.value(question);
}

} // namespace uitest
