/*
 * Runs the program's windows inside a test and drives them through their controls. A Program
 * builds the window set and publishes it in g_windows, through which windows() and session() reach
 * it; the other helpers look controls up by object name, mostly in Form1, and then set texts or
 * click. A Program must therefore be alive before the helpers that touch windows are called. Error
 * boxes and questions come back through hooks into the Program's lists, so no modal box stops the
 * test.
 */
#include "uitest.h"

#include "app/translations.h"
#include "core/questions.h"
#include "app/windowset.h"

#include <QTemporaryDir>
#include <QTranslator>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineSeries>
#include <QTabWidget>
#include <QTest>
#include <QValueAxis>

#include <cstdlib>

namespace uitest {

namespace {
// Borrowed from the living Program, which owns the set; null when none runs. There is one slot, so
// Programs must not overlap: a second would replace the pointer, and the end of either clears it.
orvel::app::WindowSet *g_windows = nullptr;
} // namespace

Program::Program(orvel::Language language) : Program(language, orvel::app::SessionStart{})
{
}

Program::Program(orvel::Language language, orvel::app::SessionStart start)
{
    // The hooks capture this, so the Program must stay at its address while the windows live; its
    // copy operations are deleted.
    orvel::app::WindowSet::Hooks hooks;
    hooks.errorBox = [this](const QString &text) {
        // The text is recorded before afterBox runs, so the callback already finds it in boxes.
        boxes << text;
        if (afterBox)
            afterBox();
    };
    hooks.question = [this](const orvel::ui::Question &q) {
        questions << q.text;
        return !stay;
    };
    windows_ = std::make_unique<orvel::app::WindowSet>(language, std::move(start), std::move(hooks));
    // Set before finishStartUp, so windows() already works during the rest of the start-up.
    g_windows = windows_.get();
    // The documents, the chart and the manual window are built now, as once
    // the program has idled after its first frame.
    windows_->finishStartUp();
    Form1->show();
}

Program::~Program()
{
    // Cleared first, so that a call to windows() during the teardown ends with its message instead
    // of using a set being destroyed. The reset happens in the body, while the lists the hooks
    // write to still exist.
    g_windows = nullptr;
    windows_.reset();
}

SpeakingFor::SpeakingFor(orvel::Language language)
{
    // The translators present beforehand are noted before any is installed, so that the destructor
    // can tell which ones to take away. locale_ was default-constructed before this body and so
    // holds the default locale of that moment.
    for (QTranslator *t : qApp->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly))
        before_ << t;
    if (language == orvel::Language::English)
        installTranslations(*qApp, language);
}

SpeakingFor::~SpeakingFor()
{
    // Translators are found as direct children of the application; one added there by other code
    // during this object's life is removed as well. findChildren returns a list of its own, so
    // deleting inside the loop does not disturb the iteration.
    for (QTranslator *t : qApp->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly)) {
        if (!before_.contains(t)) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }
    QLocale::setDefault(locale_);
}

orvel::app::WindowSet &windows()
{
    // Stops with a clear message when a helper is used without a living Program, rather than
    // following a null pointer.
    if (!g_windows)
        qFatal("no program is running");
    return *g_windows;
}

orvel::LabSession &session()
{
    return windows().session();
}

void missingControl(const QWidget *window, const char *name, const char *kind)
{
    qFatal("window %s has no %s named %s", qPrintable(window->objectName()), kind, name);
    std::abort(); // qFatal has ended the program already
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

QString labelText(const char *name)
{
    return control<QLabel>(Form1, name)->text();
}

bool showPage(const QString &page)
{
    // A name that matches no page shows nothing, and the comparison at the end then gives false
    // unless that page is already displayed.
    for (const orvel::Page p : orvel::kPageOrder) {
        if (Form1->pageWidget(p)->objectName() == page)
            Form1->showPage(p);
    }
    return currentPage() == page;
}

void openParameterPage()
{
    Form1->showPage(orvel::Page::Parameters);
}

void pressParameters(const QString &a, const QString &n, const QString &m)
{
    // On a combo box that is not editable, setCurrentText picks the matching entry and changes
    // nothing when there is none; the button would then be pressed with the earlier choice.
    combo("ComboBox2")->setCurrentText(a);
    combo("ComboBox1")->setCurrentText(n);
    edit("Edit1")->setText(m);
    click("Button2");
}

bool activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

QString script(const QTemporaryDir &dir, const QString &name, const QByteArray &body)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // replace() works in place, so it is applied to a copy of body. The directory is inserted in
    // the file system's encoding, without shell quoting.
    f.write("#!/bin/sh\n" + QByteArray(body).replace("@DIR@", QFile::encodeName(dir.path())) + "\n");
    // Closing flushes the buffered text, and it comes before the script is run because Linux can
    // refuse to execute a file still open for writing.
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return path;
}

bool processGone(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The process name stands in parentheses and may itself contain spaces or a closing one, so
    // the last one is sought. The state letter follows after a space: in "42 (sh) Z 1" close is 6
    // and the letter is at 8.
    const int close = line.lastIndexOf(')');
    return close > 0 && line.mid(close + 2, 1) == "Z";
}

void click(const char *name)
{
    control<QAbstractButton>(Form1, name)->click();
}

void openTestPage()
{
    click("Button13");
    click("Button12");
}

QGroupBox *radioGroup(int k)
{
    const QByteArray name = "RadioGroup" + QByteArray::number(k);
    return control<QGroupBox>(Form1, name.constData());
}

QList<QRadioButton *> answerItems(int k)
{
    // The order is that of the group's child list, and answer() relies on it when it picks an item
    // by position.
    return radioGroup(k)->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly);
}

void answer(int k, bool right)
{
    // RightPos counts from 1; the item after the right one is a wrong one.
    const int pos = session().RightPos[static_cast<std::size_t>(k)];
    // pos - 1 is the right item's index, and pos % 3 the index of the next one, wrapping round
    // among three items: 1 gives index 1, 2 gives 2 and 3 gives 0.
    answerItems(k).at(right ? pos - 1 : pos % 3)->click();
}

void submitTest(const QList<int> &wrong)
{
    // wrong holds question numbers from 1 to 5, not indexes: {2, 4} answers the second and fourth
    // wrongly and the others rightly.
    for (int k = 1; k <= 5; ++k)
        answer(k, !wrong.contains(k));
    click("Button1");
}

void typeRow(StringGrid *g, int row, int firstCol, const QStringList &cells)
{
    // StringGrid takes the column before the row. Cells outside the given run keep their texts.
    for (int i = 0; i < cells.size(); ++i)
        g->setCells(firstCol + i, row, cells[i]);
}

QStringList readRow(const StringGrid *g, int row, int firstCol, int count)
{
    QStringList cells;
    for (int i = 0; i < count; ++i)
        cells << g->Cells(firstCol + i, row);
    return cells;
}

QStringList numbers(int from, int count)
{
    QStringList cells;
    // numbers(3, 4) gives "3", "4", "5", "6"; a count of zero gives an empty list.
    for (int i = 0; i < count; ++i)
        cells << QString::number(from + i);
    return cells;
}

bool openWalkthroughPage()
{
    showPage(QStringLiteral("TabSheet4"));
    click("Button7");
    click("Button11");
    // The results of the single steps are not looked at; the page displayed at the end decides.
    return currentPage() == QLatin1String("TabSheet5");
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

namespace {

QChart *graphChart()
{
    return control<QChartView>(GraphForm, "Chart1")->chart();
}

} // namespace

QList<qreal> barHeights()
{
    QList<qreal> heights;
    for (QAbstractSeries *s : graphChart()->series()) {
        if (auto *bars = qobject_cast<QBarSeries *>(s)) {
            // Only the first set of a bar series is read, and the series must have one. A chart
            // without bar series gives an empty list.
            const QBarSet *set = bars->barSets().front();
            for (int i = 0; i < set->count(); ++i)
                heights << set->at(i);
        }
    }
    return heights;
}

QList<QPointF> linePoints()
{
    // The first line series in the chart wins; without one the list is empty.
    for (QAbstractSeries *s : graphChart()->series()) {
        if (auto *line = qobject_cast<QLineSeries *>(s))
            return line->points();
    }
    return {};
}

double axisMaximum()
{
    // Needs a vertical axis on the chart, and the first one must be a QValueAxis.
    return qobject_cast<QValueAxis *>(graphChart()->axes(Qt::Vertical).front())->max();
}

OnWalkPage::OnWalkPage()
{
    // The program member is constructed before this body runs, so the windows already exist here.
    if (!openWalkthroughPage())
        qFatal("the walkthrough page did not come up: %s is displayed", qPrintable(currentPage()));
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
    // The Russian answers are written out here instead of being read from the bank, so a lookup
    // does not depend on the bank's own order. The match is exact, down to spaces and punctuation.
    static const QHash<QString, QString> answers{
        {QStringLiteral("Кольцо это:"), QStringLiteral("непустое множество К с двумя бинарными операциями + и *;")},
        {QStringLiteral("Элемент кольца или поля a имеет обратный ему элемент :"),
         QStringLiteral("если этот элемент взаимно простой с модулем;")},
        {QStringLiteral("ТЧП с модулем  M равным числу Ферма позволяет:"),
         QStringLiteral("использовать алгоритмы типа БПФ;")},
        {QStringLiteral("ТЧП определяется только для:"), QStringLiteral("последовательностей целых чисел;")},
        {QStringLiteral("Аналогия между ДПФ и ТЧП состоит в следующем:"),
         QStringLiteral("а-аналог по модулю М первообразного корня N-й степени из 1, W=exp(-j2pi/N);")},
        {QStringLiteral("Свертка используется для:"), QStringLiteral("оба варианта верны;")},
        {QStringLiteral("Эффективные алгоритмы вычисления свертки:"),
         QStringLiteral("распространяются на эффективные алгоритмы вычисления корреляции;")},
        {QStringLiteral("Свойство свертки ТЧП:"),
         QStringLiteral("спектр свертки равен произведению спектров сворачиваемых последовательностей;")},
        {QStringLiteral("Простыми числами являются:"), QStringLiteral("первые пять чисел Ферма;")},
        {QStringLiteral("Вы выполняете лабораторную работу:"), QStringLiteral("теоретико-числовые преобразования;")},
    };
    if (answers.contains(question))
        return answers.value(question);
    // The English bank keeps the Russian order: the first answer is right.
    for (int n = 1; n <= 10; ++n) {
        const orvel::Question &q = orvel::standardQuestion(n, orvel::Language::English);
        if (QString::fromStdString(q.Text) == question)
            return QString::fromStdString(q.Answers[0]);
    }
    return {};
}

QRadioButton *rightAnswerItem(int k)
{
    // Goes by the texts on display, while answer() goes by the session's RightPos, so the two find
    // the right item independently of each other.
    const QString right = rightAnswer(radioGroup(k)->title());
    if (right.isEmpty())
        return nullptr;
    for (QRadioButton *item : answerItems(k)) {
        if (item->text() == right)
            return item;
    }
    return nullptr;
}

} // namespace uitest
