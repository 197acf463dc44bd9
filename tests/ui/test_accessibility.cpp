// What a screen reader gets from the program: a name for every control that
// takes the focus, in every window and at every stage of the lab; grid and
// edit names that follow the captions the handlers rewrite; the walkthrough
// page's instructions as its description; the diagram's values as text.
#include "widgets/imagecanvas.h"
#include "widgets/stringgrid.h"
#include "uitest.h"

#include <QAccessible>
#include <QDebug>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <cstdint>
#include <vector>

namespace {

// The name a screen reader announces: the interface's own name, or that of
// the label it is labelled by (editable combo boxes on Unix name themselves
// by their text and point to their label).
QString announcedName(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    if (!iface)
        return {};
    const QString own = iface->text(QAccessible::Name).trimmed();
    QStringList labels;
    for (const auto &[other, relation] : iface->relations(QAccessible::Label))
        labels << other->text(QAccessible::Name).trimmed();
    labels.removeAll(QString());
    return labels.isEmpty() ? own : labels.join(' ');
}

// Focusable controls of a window without a name, as "object (class)".
QStringList unnamedControls(QWidget *window)
{
    QStringList unnamed;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || w->window() != window)
            continue; // popups (a combo box's list) are windows of their own
        // Parts of a control (an editable combo box's text field) speak
        // through the control.
        if (w->parentWidget() && w->parentWidget()->focusProxy() == w)
            continue;
        if (announcedName(w).isEmpty())
            unnamed << QString("%1 (%2) in %3")
                           .arg(w->objectName(), w->metaObject()->className(),
                                w->parentWidget() ? w->parentWidget()->objectName() : QString());
    }
    return unnamed;
}

QStringList unnamedInAllWindows()
{
    QStringList unnamed;
    for (QWidget *window : {static_cast<QWidget *>(Form1), static_cast<QWidget *>(ErrorForm),
                            static_cast<QWidget *>(TableForm), static_cast<QWidget *>(GraphForm)})
        unnamed << unnamedControls(window);
    if (!unnamed.isEmpty())
        qWarning() << unnamed;
    return unnamed;
}

// A label's text as a screen reader announces it: white space folded.
QString labelText(const char *name)
{
    return uitest::labelText(name).simplified();
}

using uitest::canvas;

// A tab caption as read: the mnemonic marks dropped.
QString spoken(QString caption)
{
    return caption.remove('&');
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    // Every focusable control of the four windows has a name at start, on
    // the matrix and convolution pages once their handlers have written
    // their captions, and at the end of the walkthrough.
    void everyFocusableControlIsNamed()
    {
        uitest::Program program;
        QCOMPARE(unnamedInAllWindows(), QStringList());
        uitest::openParameterPage();
        uitest::pressParameters("4", "4", "17");
        QCOMPARE(uitest::currentPage(), QString("TabSheet3"));
        QCOMPARE(unnamedInAllWindows(), QStringList());
        uitest::click("Button8");
        QCOMPARE(unnamedInAllWindows(), QStringList());
        uitest::click("Button7");
        uitest::click("Button11");
        for (const QStringList &row : {QStringList{"5", "0", "0", "0"}, {"5", "0", "0", "0"}, {"5", "5", "0", "0"},
                                       {"5", "5", "5", "5"}, {"2", "2", "2", "2"}, {"2", "2", "2", "2"},
                                       {"4", "0", "4", "0"}, {"8", "0", "0", "0"}})
            uitest::walkthroughStep(row);
        QCOMPARE(uitest::session().lab.FastStep, 8);
        QCOMPARE(unnamedInAllWindows(), QStringList());
    }

    // Grids and edits are named by the captions that stand for them on their
    // pages, also where a handler rewrites the caption (by the time the
    // caption has been painted).
    void namesFollowCaptions()
    {
        uitest::Program program;
        uitest::openParameterPage();
        QCOMPARE(announcedName(uitest::widget("ComboBox2")).simplified(), labelText("Label2"));
        QCOMPARE(announcedName(uitest::widget("ComboBox1")), labelText("Label1"));
        QCOMPARE(announcedName(uitest::widget("Edit1")), QString("Модуль M"));
        uitest::pressParameters("4", "4", "17");
        // The matrix prompts, written by the page's set-up.
        QVERIFY(!labelText("Label5").startsWith("Label"));
        QTRY_COMPARE(announcedName(uitest::widget("StringGrid2")), labelText("Label5"));
        QTRY_COMPARE(announcedName(uitest::widget("StringGrid3")), labelText("Label6"));
        QCOMPARE(announcedName(uitest::widget("StringGrid1")), QString("Матрица ТЧП"));
        QCOMPARE(announcedName(uitest::widget("StringGrid9")), QString("Матрица ТЧП с отрицательными вычетами"));
        // The spectrum element's caption, written by "Далее".
        uitest::click("Button8");
        QVERIFY(!labelText("LabeledEdit2Label").isEmpty());
        QTRY_COMPARE(announcedName(uitest::widget("LabeledEdit2")), labelText("LabeledEdit2Label"));
        QCOMPARE(announcedName(uitest::widget("StringGrid4")), QString("Последовательность {S(n)}"));
        QCOMPARE(announcedName(uitest::widget("StringGrid5")), QString("Спектральная последовательность от {S(n)}"));
        QCOMPARE(announcedName(uitest::widget("StringGrid11")), QString("Спектральная последовательность от {h(n)}"));
        QCOMPARE(announcedName(uitest::widget("StringGrid10")), QString("Последовательность {h(n)}"));
        QCOMPARE(announcedName(uitest::widget("StringGrid7")), QString("Полученная свертка"));
        QCOMPARE(announcedName(uitest::widget("LabeledEdit1")), QString("Обратное число для N"));
        QCOMPARE(announcedName(uitest::widget("StringGrid6")),
                 QString("Последовательность после возведения в квадрат и умножения на обратное число для N"));

        // The walkthrough's entry row is named by the caption of the step.
        uitest::click("Button7");
        uitest::click("Button11");
        QCOMPARE(announcedName(uitest::widget("StringGrid8")), QString("Последовательность {S(n)}"));
        uitest::walkthroughStep({"1", "2", "3", "4"});
        QCOMPARE(announcedName(uitest::widget("StringGrid8")),
                 QString("Последовательность {S(n)} после двоично-инверсной перестановки"));
        uitest::walkthroughStep({"1", "3", "2", "4"});
        QCOMPARE(announcedName(uitest::widget("StringGrid8")), QString("Последовательность после первой итерации"));
    }

    // The pages read as their tab captions; the walkthrough page's
    // instructions are its description; the secondary windows' controls
    // read as their windows.
    void pagesAndWindows()
    {
        uitest::Program program;
        auto *pages = uitest::control<QTabWidget>(Form1, "PageControl1");
        for (int i = 0; i < pages->count(); ++i)
            QCOMPARE(QAccessible::queryAccessibleInterface(pages->widget(i))->text(QAccessible::Name),
                     pages->tabText(i));
        QCOMPARE(QAccessible::queryAccessibleInterface(uitest::widget("TabSheet5"))->text(QAccessible::Description),
                 uitest::control<QPlainTextEdit>(Form1, "Memo1")->toPlainText());
        QCOMPARE(announcedName(uitest::widget("WebBrowser2")), QString("Теория"));
        QCOMPARE(announcedName(uitest::control<QWidget>(ErrorForm, "Memo1")), QString("Ошибка"));
        QCOMPARE(announcedName(uitest::control<QWidget>(GraphForm, "Chart1")), QString("График"));
        QCOMPARE(announcedName(uitest::control<QWidget>(TableForm, "StringGrid1")), TableForm->windowTitle());
    }

    // The graph reads as its points, replotted and emptied with it.
    void graphValuesAsText()
    {
        uitest::Program program;
        auto *view = uitest::control<QWidget>(GraphForm, "Chart1");
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(view);
        QCOMPARE(iface->text(QAccessible::Description), QString());
        GraphForm->Plot(std::vector<std::int32_t>{9, 11, 9, 3});
        QCOMPARE(iface->text(QAccessible::Description), QString("0: 9, 1: 11, 2: 9, 3: 3"));
        GraphForm->EmptyGraph();
        QCOMPARE(iface->text(QAccessible::Description), QString());
        GraphForm->Plot(std::vector<std::int32_t>{-1, 0});
        QCOMPARE(iface->text(QAccessible::Description), QString("0: -1, 1: 0"));
    }

    // The diagram's text equivalent holds the values written into each
    // column of nodes, column by column, each top to bottom, and the
    // twiddle labels with their exponents as digits (the exponent 0 is
    // drawn as a small letter o); values covered by the redrawn nodes are
    // gone from it. A screen reader gets it as the diagram's description.
    void diagramTextEquivalent()
    {
        uitest::Program program;
        QVERIFY(uitest::openWalkthroughPage());
        QCOMPARE(canvas()->textEquivalent(), QString("a^0=1, a^0=1\na^0=1, a^1=4"));
        uitest::walkthroughStep({"1", "2", "3", "4"});
        uitest::walkthroughStep({"1", "3", "2", "4"});
        uitest::walkthroughStep({"4", "15", "6", "15"});
        const QString equivalent = canvas()->textEquivalent();
        QCOMPARE(equivalent.split('\n'), (QStringList{"S(0)=1, S(1)=2, S(2)=3, S(3)=4",
                                                     "S(0)=1, S(2)=3, S(1)=2, S(3)=4", "a^0=1, a^0=1",
                                                     "4, 15, 6, 15", "a^0=1, a^1=4"}));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(canvas());
        QTRY_COMPARE(iface->text(QAccessible::Description), equivalent);
        QVERIFY(!iface->text(QAccessible::Name).isEmpty());
        // What a screen reader gets from the widget itself.
        const QString described = uitest::widget("Image1")->accessibleDescription();
        for (const char *value : {"S(3)=4", "S(2)=3", "4, 15, 6, 15", "a^0=1"})
            QVERIFY2(described.contains(value), value);
        QVERIFY(!described.contains("^o"));

        // Step 4 redraws the diagram: the first pass's values are covered,
        // the squared sequence stands in column 1.
        uitest::walkthroughStep({"10", "7", "15", "6"});
        uitest::walkthroughStep({"8", "9", "1", "8"});
        QCOMPARE(canvas()->textEquivalent().split('\n'),
                 (QStringList{"8, 9, 1, 8", "a^0=1, a^0=1", "a^0=1, a^1=4"}));
        QTRY_COMPARE(iface->text(QAccessible::Description), canvas()->textEquivalent());
    }

    // The tab bar offers a screen reader every tab, the hidden ones too, by
    // their captions; the hidden ones are reported invisible and offer no
    // press, the one visible tab is selected and can be pressed.
    void hiddenTabsAsReported()
    {
        uitest::Program program;
        auto *pages = uitest::control<QTabWidget>(Form1, "PageControl1");
        QVERIFY(uitest::openWalkthroughPage());
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(pages->tabBar());
        QVERIFY(iface);
        QCOMPARE_GE(iface->childCount(), pages->count());
        int hidden = -1;
        for (int i = 0; i < pages->count(); ++i) {
            QAccessibleInterface *tab = iface->child(i);
            QVERIFY(tab);
            QCOMPARE(tab->text(QAccessible::Name), spoken(pages->tabText(i)));
            if (pages->isTabVisible(i))
                QVERIFY(!tab->state().invisible);
            else if (hidden < 0)
                hidden = i;
        }
        QVERIFY(hidden >= 0);
        QAccessibleInterface *hiddenTab = iface->child(hidden);
        QVERIFY(hiddenTab->state().invisible);
        QVERIFY(hiddenTab->rect().isEmpty());
        QAccessibleActionInterface *press = hiddenTab->actionInterface();
        QVERIFY(press);
        QVERIFY(press->actionNames().isEmpty());
        press->doAction(QAccessibleActionInterface::pressAction()); // nothing happens
        QCOMPARE(pages->currentIndex(), pages->indexOf(Form1->pageWidget(orvel::Page::Walkthrough)));
        QAccessibleInterface *shown = iface->child(pages->currentIndex());
        QVERIFY(!shown->state().invisible);
        QVERIFY(shown->state().selected);
        QCOMPARE(shown->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        QCOMPARE(iface->indexOfChild(shown), pages->currentIndex());
        QCOMPARE(shown->parent(), iface);
    }

    // Each combo box of the parameter page is announced by its label, its
    // typed text being its value (on Unix the toolkit names it by the value).
    void comboBoxesNamedByTheirLabels()
    {
        uitest::Program program;
        uitest::openParameterPage();
        for (const auto &[box, label] : {std::pair{"ComboBox2", "Label2"}, std::pair{"ComboBox1", "Label1"}}) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(uitest::combo(box));
            QVERIFY(iface);
            QCOMPARE(iface->role(), QAccessible::ComboBox);
            QCOMPARE(iface->text(QAccessible::Name), labelText(label));
            QCOMPARE(iface->text(QAccessible::Value), uitest::combo(box)->currentText());
            QVERIFY(iface->text(QAccessible::Name) != iface->text(QAccessible::Value));
        }
    }
};

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
