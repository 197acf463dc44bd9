#include "forms/accessibility.h"

#include "forms/Error.h"
#include "forms/Graphik.h"
#include "forms/OrvelUnit.h"
#include "forms/readability.h"
#include "forms/Table.h"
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

template <class T = QWidget>
T *child(QWidget *window, const char *name)
{
    return window ? window->findChild<T *>(QString::fromLatin1(name)) : nullptr;
}

void nameMainWindow(Namer &namer)
{
    QWidget *w = Form1;
    // Controls named by their labels.
    const std::pair<const char *, const char *> labelled[] = {
        {"ComboBox2", "Label2"},          {"ComboBox1", "Label1"},         {"Edit1", "Label3"},
        {"StringGrid2", "Label5"},        {"StringGrid3", "Label6"},       {"StringGrid1", "Label9"},
        {"StringGrid9", "Label11"},       {"StringGrid4", "Label4"},       {"StringGrid10", "Label12"},
        {"StringGrid5", "Label7"},        {"StringGrid11", "Label8"},
        {"LabeledEdit1", "LabeledEdit1Label"}, {"StringGrid7", "Label10"},
    };
    for (const auto &[control, label] : labelled)
        namer.bind(child(w, control), child(w, label));
    // The spectrum element's caption is written only when the page opens.
    namer.bind(child(w, "LabeledEdit2"), child(w, "LabeledEdit2Label"), QString::fromUtf8(kSpectrumElementName));

    // Memos that caption a grid: the product sequence's three lines, and the
    // walkthrough's caption naming the sequence to type next. The memos read
    // as their own text.
    for (const auto &[control, memo] : {std::pair{"StringGrid6", "Memo4"}, std::pair{"StringGrid8", "Memo2"}}) {
        namer.bind(child(w, control), child(w, memo));
        namer.bind(child(w, memo), child(w, memo));
    }

    // Pages by their tab captions; document panes and the walkthrough's
    // instructions by their page's caption, the instructions also as the
    // page's description.
    auto *pages = child<QTabWidget>(w, "PageControl1");
    if (!pages)
        return;
    for (int i = 0; i < pages->count(); ++i)
        namer.bind(pages->widget(i), spoken(pages->tabText(i)));
    const auto pageName = [pages](const char *sheet) {
        const int i = pages->indexOf(child(pages, sheet));
        return i < 0 ? QString() : spoken(pages->tabText(i));
    };
    namer.bind(child(w, "WebBrowser1"), pageName("TabSheet3"));
    namer.bind(child(w, "WebBrowser2"), pageName("TabSheet7"));
    namer.bind(child(w, "WebBrowser3"), pageName("TabSheet6"));
    namer.bind(child(w, "Memo1"), pageName("TabSheet5"));
    namer.bind(child(w, "Image1"), QString::fromUtf8(kDiagramName));
    if (auto *instructions = child<QPlainTextEdit>(w, "Memo1"); instructions && child(w, "TabSheet5"))
        child(w, "TabSheet5")->setAccessibleDescription(instructions->toPlainText());
    QObject::connect(pages, &QTabWidget::currentChanged, &namer, &Namer::refresh);
}

// The graph reads as its values: "x: y" for each point of the line through
// the bar tops, in order, kept current as the graph is emptied and plotted.
void describeGraph()
{
    auto *view = child<QChartView>(GraphForm, "Chart1");
    auto *line = view && view->chart() ? view->chart()->findChild<QLineSeries *>(QStringLiteral("Series2")) : nullptr;
    if (!line)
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
// presses nothing. A held Enter does not repeat the press, which would carry
// the student past the page that the first press opened.
class EnterPresses : public QObject {
public:
    explicit EnterPresses(QObject *parent) : QObject(parent) {}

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
            if (auto *button = qobject_cast<QAbstractButton *>(watched); button && button->isEnabled())
                button->click();
        }
        return true;
    }
};

// The title-bar close button of a secondary window hides it; a window that
// had the keyboard hands it back to the main window.
class FocusReturn : public QObject {
public:
    explicit FocusReturn(QWidget *window) : QObject(window), window_(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::Close)
            returnKeyboard(window_);
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *window_;
};

void makeKeyboardFriendly()
{
    auto *enter = new EnterPresses(Form1);
    for (QPushButton *button : Form1->findChildren<QPushButton *>())
        button->installEventFilter(enter);
    // The memo on the convolution page is editable; Tab must still move on.
    for (QPlainTextEdit *memo : Form1->findChildren<QPlainTextEdit *>())
        memo->setTabChangesFocus(true);
    closeByEscape(GraphForm);
}

} // namespace

namespace {
AnnouncementObserver announcementObserver = nullptr;
} // namespace

void announce(QWidget *source)
{
    if (!source)
        return;
    QAccessibleEvent alert(source, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    if (announcementObserver)
        announcementObserver(source);
}

void setAnnouncementObserver(AnnouncementObserver observer)
{
    announcementObserver = observer;
}

void returnKeyboard(QWidget *window)
{
    // Asked before the window hides: hiding takes the activation away at once.
    if (window && window->isActiveWindow() && Form1 && Form1 != window && Form1->isVisible())
        Form1->activateWindow();
}

void hideSecondaryWindow(QWidget *window)
{
    if (!window)
        return;
    returnKeyboard(window);
    window->hide();
}

void focusFirstControl(QWidget *page)
{
    QWidget *window = page ? page->window() : nullptr;
    if (!window || window == page)
        return;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && w->isVisibleTo(page) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !w->focusProxy()) {
            // Arrive as Tab arrives (an edit box selects its text, a grid
            // starts at its first cell), also where the page control has
            // already moved the focus here on its own. A cell editor closed
            // by the move may have taken the focus back into its grid.
            if (w->hasFocus())
                w->clearFocus();
            w->setFocus(Qt::TabFocusReason);
            QWidget *now = QApplication::focusWidget();
            if (window->isActiveWindow() && now != w && !w->isAncestorOf(now))
                w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void closeByEscape(QWidget *window)
{
    if (!window)
        return;
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setObjectName(QStringLiteral("closeByEscape"));
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, [window] { hideSecondaryWindow(window); });
    new FocusReturn(window);
}

namespace {

// Enter in the modulus field presses the parameter page's "Далее", as Enter
// on the focused button does: the student need not Tab on to the button.
class EnterAccepts : public QObject {
public:
    EnterAccepts(QObject *parent, QAbstractButton *action) : QObject(parent), action_(action) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return QObject::eventFilter(watched, event);
        if (!key->isAutoRepeat() && action_ && action_->isEnabled() && action_->isVisible())
            action_->click();
        return true;
    }

private:
    QPointer<QAbstractButton> action_;
};

// The editable combo boxes take the keyboard in their text fields, which a
// screen reader announces as the focused control: the fields are named by
// the combo boxes' labels, not by the values typed into them.
void nameComboFields(Namer &namer)
{
    for (const auto &[combo, label] : {std::pair{"ComboBox2", "Label2"}, std::pair{"ComboBox1", "Label1"}}) {
        auto *box = child<QComboBox>(Form1, combo);
        if (box && box->lineEdit())
            namer.bind(box->lineEdit(), child(Form1, label));
    }
}

// The keyboard focus is drawn from the start, not only after the first Tab:
// the student is to see where the keys go on every page that appears.
void showFocusFromTheStart()
{
    // The styles draw the focus of a window whose focus the keyboard moved;
    // the main window's focus is taken as moved by the keyboard whenever it
    // moves, a page appears or the window is activated.
    const auto mark = [] {
        if (Form1)
            Form1->setAttribute(Qt::WA_KeyboardFocusChange);
    };
    mark();
    if (auto *pages = child<QTabWidget>(Form1, "PageControl1"))
        QObject::connect(pages, &QTabWidget::currentChanged, Form1, mark);
    QObject::connect(qApp, &QApplication::focusChanged, Form1, [mark](QWidget *, QWidget *now) {
        if (now && now->window() == Form1)
            mark();
    });
}

// The main window's grids show a whole row of up to seventeen numbers at
// once: their columns narrow to the texts where the designed widths would
// push the headings or the last cells out of view.
void keepRowsInView()
{
    for (StringGrid *grid : Form1->findChildren<StringGrid *>())
        grid->setFitRowToWidth(true);
}

void makeKeysReachEverything()
{
    if (auto *edit = child<QLineEdit>(Form1, "Edit1"))
        edit->installEventFilter(new EnterAccepts(edit, child<QAbstractButton>(Form1, "Button2")));
    // A document pane is one Tab stop: Tab goes on to the page's next
    // control instead of through the document's links (which the manual
    // window offers with the same documents); the arrows and Page keys
    // scroll the document.
    for (QTextBrowser *pane : Form1->findChildren<QTextBrowser *>()) {
        pane->setTabChangesFocus(true);
        pane->setTextInteractionFlags(pane->textInteractionFlags() & ~Qt::LinksAccessibleByKeyboard);
    }
    orvel::ui::attachPowerSeriesReturn(TableForm, Form1, child<QTabWidget>(Form1, "PageControl1"),
                                       child(Form1, "TabSheet3"));
}

} // namespace

void makeAccessible()
{
    if (!Form1)
        return;
    auto *namer = new Namer(Form1);
    nameMainWindow(*namer);
    // The secondary windows' controls read as their windows' captions.
    namer->bind(child(ErrorForm, "Memo1"), ErrorForm);
    namer->bind(child(TableForm, "StringGrid1"), TableForm);
    namer->bind(child(GraphForm, "Chart1"), GraphForm);
    describeGraph();
    namer->refresh();
    QObject::connect(qApp, &QApplication::focusChanged, namer, &Namer::refresh);

    keepReadable();
    makeKeyboardFriendly();
    nameComboFields(*namer);
    namer->refresh();
    makeKeysReachEverything();
    showFocusFromTheStart();
    keepRowsInView();
}

} // namespace orvel::ui
