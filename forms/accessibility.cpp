#include "forms/accessibility.h"

#include "forms/Error.h"
#include "forms/Graphik.h"
#include "forms/OrvelUnit.h"
#include "forms/readability.h"
#include "forms/Table.h"
#include "forms/OrvelUnitControls.h"
#include "widgets/stringgrid.h"
#include "widgets/tabaccess.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLineEdit>
#include <QTextBrowser>
#include <QLineSeries>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <utility>

namespace orvel::ui {

namespace {

// The diagram has no caption of its own on its page.
const char *const kDiagramName = QT_TRANSLATE_NOOP("Accessibility", "Граф быстрого ТЧП");
// Stand-in for the spectrum element's caption until it is written.
const char *const kSpectrumElementName = QT_TRANSLATE_NOOP("Accessibility", "Элемент ТЧП преобразования для {S(n)}");

// A caption as one line: line breaks and runs of blanks read as one blank.
QString spoken(QString text)
{
    return text.replace(QLatin1Char('&'), QString()).simplified();
}

QString spokenText(const QWidget *source)
{
    if (const auto *label = qobject_cast<const QLabel *>(source))
        return spoken(label->text());
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(source))
        return spoken(memo->toPlainText());
    return spoken(source->windowTitle());
}

// Names controls after the texts that stand for them and keeps the names
// current: captions are rewritten by the handlers (the matrix prompts, the
// spectrum element's caption, the walkthrough's caption of the entry row),
// and the names follow whenever a caption is shown, repainted or edited,
// whenever the focus moves and whenever another page is displayed.
class Namer : public QObject {
public:
    explicit Namer(QObject *parent) : QObject(parent) {}

    // `control` is named by what `source` shows (a label's text, a memo's
    // text, a window's title).
    void bind(QWidget *control, QWidget *source, const QString &fallback = {})
    {
        if (!control || !source)
            return;
        bindings_.append({control, source, fallback});
        if (auto *label = qobject_cast<QLabel *>(source)) {
            if (!label->buddy())
                label->setBuddy(control);
            label->installEventFilter(this);
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(source)) {
            if (!watchedMemos_.contains(memo)) {
                watchedMemos_.insert(memo);
                connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] { refreshFrom(memo); });
            }
        }
    }

    // `control` is named by a fixed text.
    void bind(QWidget *control, const QString &name)
    {
        if (control)
            bindings_.append({control, nullptr, name});
    }

    // Every name again (the focus moved, another page is displayed).
    void refresh() { refreshFrom(nullptr); }

    // The names taken from one source, or every name for nullptr: a caption
    // repainted renames only what it names.
    void refreshFrom(const QObject *source)
    {
        for (const Binding &b : std::as_const(bindings_)) {
            if (!b.control || (source && b.source != source))
                continue;
            QString name = b.source ? spokenText(b.source) : b.fixed;
            // An emptied caption (the walkthrough's, once the walk is over)
            // leaves the last name standing; one not yet written gives way
            // to a stand-in.
            if (name.isEmpty() && b.control->accessibleName().isEmpty())
                name = b.fixed;
            if (!name.isEmpty() && b.control->accessibleName() != name)
                b.control->setAccessibleName(name);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Paint || event->type() == QEvent::Resize)
            refreshFrom(watched);
        return QObject::eventFilter(watched, event);
    }

private:
    struct Binding {
        QPointer<QWidget> control;
        QPointer<QWidget> source;
        QString fixed; // the name, or the stand-in for an empty caption
    };
    QList<Binding> bindings_;
    QSet<const QObject *> watchedMemos_;
};

QString pageName(TForm1 &main, orvel::Page page)
{
    QTabWidget *pages = main.pages();
    const int i = pages->indexOf(main.pageWidget(page));
    return i < 0 ? QString() : spoken(pages->tabText(i));
}

// The main window's names that need no page's controls: the pages by their
// tab captions, refreshed as pages appear.
void nameMainWindow(Namer &namer, TForm1 &main)
{
    QTabWidget *pages = main.pages();
    for (int i = 0; i < pages->count(); ++i)
        namer.bind(pages->widget(i), spoken(pages->tabText(i)));
    QObject::connect(&main, &TForm1::pageChanged, &namer, &Namer::refresh);
}

// The names of one page's controls, as the page is built.
void namePage(Namer &namer, TForm1 &main, orvel::Page page)
{
    const TForm1Controls &w = main.designed();
    using Pair = std::pair<QWidget *, QWidget *>;
    switch (page) {
    case orvel::Page::Parameters:
        // The combo boxes are announced by their labels, with the typed
        // value as their value.
        nameComboByLabel(w.ComboBox2);
        nameComboByLabel(w.ComboBox1);
        // Controls named by their labels.
        for (const auto &[control, label] : {Pair{w.ComboBox2, w.Label2}, Pair{w.ComboBox1, w.Label1}, Pair{w.Edit1, w.Label3}})
            namer.bind(control, label);
        // The editable combo boxes take the keyboard in their text fields,
        // which a screen reader announces as the focused control: the fields
        // are named by the combo boxes' labels, not by the values typed in.
        for (const auto &[box, label] : {std::pair{w.ComboBox2, w.Label2}, std::pair{w.ComboBox1, w.Label1}}) {
            if (box->lineEdit())
                namer.bind(box->lineEdit(), label);
        }
        break;
    case orvel::Page::Matrices:
        for (const auto &[control, label] : {Pair{w.StringGrid2, w.Label5}, Pair{w.StringGrid3, w.Label6},
                                             Pair{w.StringGrid1, w.Label9}, Pair{w.StringGrid9, w.Label11}})
            namer.bind(control, label);
        namer.bind(w.WebBrowser1, pageName(main, orvel::Page::Matrices));
        break;
    case orvel::Page::Convolution:
        for (const auto &[control, label] :
             {Pair{w.StringGrid4, w.Label4}, Pair{w.StringGrid10, w.Label12}, Pair{w.StringGrid5, w.Label7},
              Pair{w.StringGrid11, w.Label8}, Pair{w.LabeledEdit1, w.LabeledEdit1Label}, Pair{w.StringGrid7, w.Label10}})
            namer.bind(control, label);
        // The spectrum element's caption is written only when the page opens.
        namer.bind(w.LabeledEdit2, w.LabeledEdit2Label, QCoreApplication::translate("Accessibility", kSpectrumElementName));
        // The memo captioning the product sequence's grid: its three lines.
        // The memo reads as its own text.
        namer.bind(w.StringGrid6, w.Memo4);
        namer.bind(w.Memo4, w.Memo4);
        break;
    case orvel::Page::Walkthrough:
        // The walkthrough's caption naming the sequence to type next; the
        // instructions by the page's caption and as the page's description.
        namer.bind(w.StringGrid8, w.Memo2);
        namer.bind(w.Memo2, w.Memo2);
        namer.bind(w.Memo1, pageName(main, orvel::Page::Walkthrough));
        namer.bind(w.Image1, QCoreApplication::translate("Accessibility", kDiagramName));
        main.pageWidget(orvel::Page::Walkthrough)->setAccessibleDescription(w.Memo1->toPlainText());
        break;
    case orvel::Page::Theory:
        namer.bind(w.WebBrowser2, pageName(main, orvel::Page::Theory));
        break;
    case orvel::Page::FastTheory:
        namer.bind(w.WebBrowser3, pageName(main, orvel::Page::FastTheory));
        break;
    case orvel::Page::Title:
    case orvel::Page::Test:
        break;
    }
}

// The graph reads as its values: "x: y" for each point of the line through
// the bar tops, in order, kept current as the graph is emptied and plotted.
void describeGraph(TGraphForm &graph)
{
    QChartView *view = graph.chartView();
    QLineSeries *line = graph.lineSeries();
    if (!view || !line)
        return;
    const auto describe = [view, line] {
        QStringList points;
        for (const QPointF &p : line->points())
            points << QStringLiteral("%1: %2").arg(p.x()).arg(p.y());
        view->setAccessibleDescription(points.join(QStringLiteral(", ")));
    };
    QObject::connect(line, &QXYSeries::pointAdded, view, describe);
    QObject::connect(line, &QXYSeries::pointRemoved, view, describe);
    QObject::connect(line, &QXYSeries::pointsRemoved, view, describe);
    QObject::connect(line, &QXYSeries::pointReplaced, view, describe);
    QObject::connect(line, &QXYSeries::pointsReplaced, view, describe);
    describe();
}

// Enter on a focused push button presses it, as Space does. The main window
// is no dialog, so it has no default button: Enter in an edit box or a grid
// presses nothing, except where a field is given the button it stands before
// (Enter in the modulus field presses the parameter page's "Далее"). A held
// Enter does not repeat the press, which would carry the student past the
// page that the first press opened.
class EnterPresses : public QObject {
public:
    explicit EnterPresses(QObject *parent, QAbstractButton *action = nullptr) : QObject(parent), action_(action) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return QObject::eventFilter(watched, event);
        if (!key->isAutoRepeat()) {
            if (action_) {
                if (action_->isEnabled() && action_->isVisible())
                    action_->click();
            } else if (auto *button = qobject_cast<QAbstractButton *>(watched); button && button->isEnabled()) {
                button->click();
            }
        }
        return true;
    }

private:
    QPointer<QAbstractButton> action_;
};

// The keys on one page's controls, as the page is built.
void makePageKeyboardFriendly(EnterPresses *enter, QWidget *sheet)
{
    for (QPushButton *button : sheet->findChildren<QPushButton *>())
        button->installEventFilter(enter);
    // The memo on the convolution page is editable; Tab must still move on.
    for (QPlainTextEdit *memo : sheet->findChildren<QPlainTextEdit *>())
        memo->setTabChangesFocus(true);
    // A document pane is one Tab stop: Tab goes on to the page's next
    // control instead of through the document's links (which the manual
    // window offers with the same documents); the arrows and Page keys
    // scroll the document.
    for (QTextBrowser *pane : sheet->findChildren<QTextBrowser *>()) {
        pane->setTabChangesFocus(true);
        pane->setTextInteractionFlags(pane->textInteractionFlags() & ~Qt::LinksAccessibleByKeyboard);
    }
    // The main window's grids show a whole row of up to seventeen numbers
    // at once: their columns narrow to the texts where the designed widths
    // would push the headings or the last cells out of view.
    for (StringGrid *grid : sheet->findChildren<StringGrid *>())
        grid->setFitRowToWidth(true);
}

// The keyboard focus is drawn from the start, not only after the first Tab:
// the student is to see where the keys go on every page that appears.
void showFocusFromTheStart(TForm1 &main)
{
    // The styles draw the focus of a window whose focus the keyboard moved;
    // the main window's focus is taken as moved by the keyboard whenever it
    // moves, a page appears or the window is activated.
    QPointer<TForm1> window(&main);
    const auto mark = [window] {
        if (window)
            window->setAttribute(Qt::WA_KeyboardFocusChange);
    };
    mark();
    QObject::connect(&main, &TForm1::pageChanged, &main, mark);
    QObject::connect(qApp, &QApplication::focusChanged, &main, [mark, window](QWidget *, QWidget *now) {
        if (now && window && now->window() == window)
            mark();
    });
}

} // namespace

void makeAccessible(TForm1 &main, TErrorForm &error, TTableForm &table, TGraphForm &graph)
{
    // The tabs hidden by the page sequence are reported hidden.
    reportHiddenTabs(main.pages()->tabBar());
    auto *namer = new Namer(&main);
    auto *enter = new EnterPresses(&main);
    nameMainWindow(*namer, main);
    // The secondary windows' controls read as their windows' captions; the
    // graph's chart is built by the build queue.
    namer->bind(error.memo(), &error);
    namer->bind(table.grid(), &table);
    graph.chart().onBuilt(namer, [namer, g = &graph] {
        namer->bind(g->chartView(), g);
        describeGraph(*g);
        namer->refresh();
    });

    for (const orvel::Page page : orvel::kPageOrder) {
        namePage(*namer, main, page);
        makePageKeyboardFriendly(enter, main.pageWidget(page));
    }
    const TForm1Controls &w = main.designed();
    w.Edit1->installEventFilter(new EnterPresses(w.Edit1, w.Button2));
    namer->refresh();
    QObject::connect(qApp, &QApplication::focusChanged, namer, &Namer::refresh);

    keepReadable(main, error, graph);
    showFocusFromTheStart(main);
}

} // namespace orvel::ui
