#include "forms/accessibility.h"

#include "forms/Error.h"
#include "forms/Graphik.h"
#include "forms/OrvelUnit.h"
#include "forms/readability.h"
#include "forms/Table.h"
#include "ui_OrvelUnit.h"
#include "widgets/stringgrid.h"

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
#include <QShortcut>
#include <QTabWidget>

#include <utility>

namespace orvel::ui {

namespace {

// The diagram has no caption of its own on its page.
const char *const kDiagramName = "Граф быстрого ТЧП";
// Stand-in for the spectrum element's caption until it is written.
const char *const kSpectrumElementName = "Элемент ТЧП преобразования для {S(n)}";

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

void nameMainWindow(Namer &namer, TForm1 &main)
{
    const Ui::TForm1 &w = main.designed();
    // Controls named by their labels.
    const std::pair<QWidget *, QWidget *> labelled[] = {
        {w.ComboBox2, w.Label2},       {w.ComboBox1, w.Label1},     {w.Edit1, w.Label3},
        {w.StringGrid2, w.Label5},     {w.StringGrid3, w.Label6},   {w.StringGrid1, w.Label9},
        {w.StringGrid9, w.Label11},    {w.StringGrid4, w.Label4},   {w.StringGrid10, w.Label12},
        {w.StringGrid5, w.Label7},     {w.StringGrid11, w.Label8},
        {w.LabeledEdit1, w.LabeledEdit1Label}, {w.StringGrid7, w.Label10},
    };
    for (const auto &[control, label] : labelled)
        namer.bind(control, label);
    // The spectrum element's caption is written only when the page opens.
    namer.bind(w.LabeledEdit2, w.LabeledEdit2Label, QString::fromUtf8(kSpectrumElementName));

    // Memos that caption a grid: the product sequence's three lines, and the
    // walkthrough's caption naming the sequence to type next. The memos read
    // as their own text.
    for (const auto &[control, memo] : {std::pair<QWidget *, QWidget *>{w.StringGrid6, w.Memo4},
                                        std::pair<QWidget *, QWidget *>{w.StringGrid8, w.Memo2}}) {
        namer.bind(control, memo);
        namer.bind(memo, memo);
    }

    // Pages by their tab captions; document panes and the walkthrough's
    // instructions by their page's caption, the instructions also as the
    // page's description.
    QTabWidget *pages = main.pages();
    for (int i = 0; i < pages->count(); ++i)
        namer.bind(pages->widget(i), spoken(pages->tabText(i)));
    const auto pageName = [&main, pages](orvel::Page page) {
        const int i = pages->indexOf(main.pageWidget(page));
        return i < 0 ? QString() : spoken(pages->tabText(i));
    };
    namer.bind(w.WebBrowser1, pageName(orvel::Page::Matrices));
    namer.bind(w.WebBrowser2, pageName(orvel::Page::Theory));
    namer.bind(w.WebBrowser3, pageName(orvel::Page::FastTheory));
    namer.bind(w.Memo1, pageName(orvel::Page::Walkthrough));
    namer.bind(w.Image1, QString::fromUtf8(kDiagramName));
    main.pageWidget(orvel::Page::Walkthrough)->setAccessibleDescription(w.Memo1->toPlainText());
    QObject::connect(&main, &TForm1::pageChanged, &namer, &Namer::refresh);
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

void makeKeyboardFriendly(TForm1 &main, TErrorForm &error, TTableForm &table, TGraphForm &graph)
{
    auto *enter = new EnterPresses(&main);
    for (QPushButton *button : main.findChildren<QPushButton *>())
        button->installEventFilter(enter);
    // The memo on the convolution page is editable; Tab must still move on.
    for (QPlainTextEdit *memo : main.findChildren<QPlainTextEdit *>())
        memo->setTabChangesFocus(true);
    for (QWidget *window : std::initializer_list<QWidget *>{&error, &table, &graph})
        closeByEscape(window, &main);
}

// The editable combo boxes take the keyboard in their text fields, which a
// screen reader announces as the focused control: the fields are named by
// the combo boxes' labels, not by the values typed into them.
void nameComboFields(Namer &namer, const Ui::TForm1 &w)
{
    for (const auto &[box, label] : {std::pair{w.ComboBox2, w.Label2}, std::pair{w.ComboBox1, w.Label1}}) {
        if (box->lineEdit())
            namer.bind(box->lineEdit(), label);
    }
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

// The main window's grids show a whole row of up to seventeen numbers at
// once: their columns narrow to the texts where the designed widths would
// push the headings or the last cells out of view.
void keepRowsInView(TForm1 &main)
{
    for (StringGrid *grid : main.findChildren<StringGrid *>())
        grid->setFitRowToWidth(true);
}

void makeKeysReachEverything(TForm1 &main, TTableForm &table)
{
    const Ui::TForm1 &w = main.designed();
    w.Edit1->installEventFilter(new EnterPresses(w.Edit1, w.Button2));
    // A document pane is one Tab stop: Tab goes on to the page's next
    // control instead of through the document's links (which the manual
    // window offers with the same documents); the arrows and Page keys
    // scroll the document.
    for (QTextBrowser *pane : main.findChildren<QTextBrowser *>()) {
        pane->setTabChangesFocus(true);
        pane->setTextInteractionFlags(pane->textInteractionFlags() & ~Qt::LinksAccessibleByKeyboard);
    }
    orvel::ui::attachPowerSeriesReturn(&table, &main, main.pages(), main.pageWidget(orvel::Page::Matrices));
}

} // namespace

void makeAccessible(TForm1 &main, TErrorForm &error, TTableForm &table, TGraphForm &graph)
{
    auto *namer = new Namer(&main);
    nameMainWindow(*namer, main);
    // The secondary windows' controls read as their windows' captions.
    namer->bind(error.memo(), &error);
    namer->bind(table.grid(), &table);
    namer->bind(graph.chartView(), &graph);
    nameComboFields(*namer, main.designed());
    describeGraph(graph);
    namer->refresh();
    QObject::connect(qApp, &QApplication::focusChanged, namer, &Namer::refresh);

    keepReadable(main, error, graph);
    makeKeyboardFriendly(main, error, table, graph);
    makeKeysReachEverything(main, table);
    showFocusFromTheStart(main);
    keepRowsInView(main);
}

} // namespace orvel::ui
