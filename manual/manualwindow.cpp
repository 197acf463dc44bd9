/*
 * Shows three documents in tabs, with one zoom, one find field, one history of places and printing
 * for all of them. A document is loaded when first needed: ensureLoaded starts it, and paneShown
 * marks it ready, applies the zoom and carries out a scroll asked for meanwhile. openAt, links and
 * tab clicks record the place being left through pushHistory, while goBack and goForward travel
 * through goTo, which records nothing new. loaded_ and ready_ steer this, so a scroll in a pane
 * that is not ready waits in pendingAnchor_ or pendingPosition_.
 */
#include "manual/manualwindow.h"

#include "core/documentfiles.h"
#include "manual/manualsearch.h"
#include "manual/manualtoolbar.h"
#include "manual/manualwindowinput.h"
#include "manual/manualzoom.h"
#include "viewer/documentpane.h"
#include "widgets/elidedlabel.h"
#include "widgets/prompts.h"
#include "widgets/windowlook.h"
#include "widgets/screenfit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHideEvent>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>


namespace {

// The tables here, the tabs and the per-document arrays share one index, so their order must agree
// and a new document needs an entry in each table.
const orvel::DocumentFile kFiles[ManualWindow::kDocumentCount] = {
    orvel::DocumentFile::Theory, orvel::DocumentFile::MatrixNote, orvel::DocumentFile::FastTransform};
// The tabs' titles; the text before a colon names the document's PDF.
const char *const kTitles[ManualWindow::kDocumentCount] = {
    QT_TRANSLATE_NOOP("ManualWindow", "Теория"), QT_TRANSLATE_NOOP("ManualWindow", "Памятка: матрицы ТЧП"),
    QT_TRANSLATE_NOOP("ManualWindow", "Быстрое ТЧП")};
const char *const kPaneNames[ManualWindow::kDocumentCount] = {"manualTheory", "manualMatrixNote",
                                                              "manualFastTransform"};

// A pending scroll to the top of a document that is still being converted
// (no anchor name of a document starts with '#').
const QString kTopOfDocument = QStringLiteral("#top");

} // namespace

QString ManualWindow::fileName(int document, orvel::Language language)
{
    // An index out of range gives an empty name.
    if (document < 0 || document >= kDocumentCount)
        return {};
    const std::string_view name = orvel::documentFileName(kFiles[document], language);
    return QString::fromUtf8(name);
}

ManualWindow::ManualWindow(orvel::Language language, const orvel::ui::Prompts &prompts, QWidget *parent)
    : QWidget(parent, Qt::Window), language_(language), prompts_(prompts)
{
    setObjectName(QStringLiteral("ManualForm"));
    setWindowTitle(tr("Методические указания"));
    // An open manual does not keep the program running once its other windows are closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowIcon(orvel::ui::programIcon());
    buildInterface();
    // A default size, set before restoreSettings so that a stored geometry can replace it. The
    // interface must exist by then, since restoring sets the tab and the zoom text.
    resize(760, 620);
    restoreSettings();
    // Once the window system has framed the window, it is held to the
    // screen with its real frame.
    orvel::ui::keepWithinScreen(this);
}

ManualWindow::~ManualWindow()
{
    // A window that was hidden has saved already in hideEvent. One still visible must save here,
    // because the base destructor hides it when this class's hideEvent no longer runs.
    if (isVisible())
        saveSettings();
}

void ManualWindow::buildInterface()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);

    bar_ = new orvel::manual::ManualToolBar(this);
    findEdit_ = bar_->findEdit;
    // The reading position is noted at the moment of input, so that a link handler running later
    // still knows where the reader was before the click.
    auto *input = new orvel::manual::ManualInput(
        this, findEdit_,
        {.pressed = [this](int d) { positionAtInput_ = topPosition(d); },
         .zoom = [this](int steps) { prompts_.runGuarded([&] { steps > 0 ? zoomIn() : zoomOut(); }); },
         .clearFind =
             [this] {
                 findEdit_->clear();
                 setStatus(QString(), false);
             }});
    column->addWidget(bar_);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("manualDocuments"));
    tabs_->setDocumentMode(true);
    for (int d = 0; d < kDocumentCount; ++d) {
        auto *pane = new DocumentPane(tabs_);
        pane->setObjectName(QString::fromLatin1(kPaneNames[d]));
        // Otherwise changes to the document would pile up on an undo stack that this window does
        // not use.
        pane->setUndoRedoEnabled(false);
        input->watch(pane, d);
        panes_[d] = pane;
        tabs_->addTab(pane, tr(kTitles[d]));
        tabs_->setTabToolTip(d, fileName(d, language_));
        connect(pane, &DocumentPane::documentShown, this, [this, d] { prompts_.runGuarded([&] { paneShown(d); }); });
        connect(pane, &QTextBrowser::anchorClicked, this, [this, d](const QUrl &link) {
            prompts_.runGuarded([&] {
                // A link to one of the other documents opens it here; links
                // within a document are followed by the pane itself.
                const int before = positionAtInput_ >= 0 ? positionAtInput_ : topPosition(d);
                // The noted position serves one link only; at -1 the next link without a noted
                // input uses the current top of the view.
                positionAtInput_ = -1;
                // A relative link is resolved against the pane's own file. Both sides are compared
                // as absolute paths, because the folder may be given relative. A link that is not
                // a local file leaves the path empty and matches none of the documents.
                const QUrl target = panes_[d]->source().resolved(link);
                const QString path = target.isLocalFile() ? QFileInfo(target.toLocalFile()).absoluteFilePath()
                                                          : QString();
                for (int other = 0; other < kDocumentCount; ++other) {
                    if (other != d && !path.isEmpty()
                        && path == QFileInfo(QDir(documentFolder()), fileName(other, language_)).absoluteFilePath()) {
                        // openAt records the place left by itself, so the return avoids a second
                        // entry.
                        openAt(other, target.fragment());
                        return;
                    }
                }
                // Only a jump inside this same document is recorded here, with the position from
                // before the pane scrolled.
                if (link.hasFragment() && target.adjusted(QUrl::RemoveFragment) == panes_[d]->source())
                    pushHistory({d, before});
            });
        });
    }
    column->addWidget(tabs_, 1);
    // Taken before any zoom is applied: later sizes are computed from this font, so repeated
    // zooming does not add up.
    baseFont_ = panes_[0]->font();
    // currentChanged is connected only later, in connectCommands, so the tab selected while the
    // pages were added has to be noted by hand.
    lastTab_ = tabs_->currentIndex();

    status_ = new orvel::ui::ElidedLabel(this);
    status_->setObjectName(QStringLiteral("manualStatus"));
    column->addWidget(status_);

    // Keyboard order: tool bar left to right, then the document tabs and the
    // document itself.
    QList<QWidget *> order = bar_->keyboardOrder();
    order << tabs_;
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    // Each pane follows the tabs directly; Tab skips the hidden ones and so reaches the document
    // shown.
    for (DocumentPane *pane : panes_)
        setTabOrder(tabs_, pane);

    connectCommands();
    updateNavigation();
}

void ManualWindow::connectCommands()
{
    // fn is captured by value, because it must outlive this call.
    auto on = [this](QAction *action, auto fn) {
        connect(action, &QAction::triggered, this, [this, fn] { prompts_.runGuarded(fn); });
    };
    on(bar_->back, [this] { goBack(); });
    on(bar_->forward, [this] { goForward(); });
    on(bar_->find, [this] {
        findEdit_->setFocus(Qt::ShortcutFocusReason);
        findEdit_->selectAll();
    });
    on(bar_->findNext, [this] { findNext(); });
    on(bar_->findPrevious, [this] { findPrevious(); });
    on(bar_->zoomOut, [this] { zoomOut(); });
    on(bar_->zoomReset, [this] { zoomReset(); });
    on(bar_->zoomIn, [this] { zoomIn(); });
    on(bar_->print, [this] {
        ensureLoaded(currentDocument());
        showOutcome(printing_.printAsked(paperSource(), this));
    });
    on(bar_->exportPdf, [this] { showOutcome(printing_.exportAsked(paperSource(), this)); });
    connect(bar_->close, &QAction::triggered, this, &QWidget::close);
    connect(findEdit_, &QLineEdit::returnPressed, this, [this] { prompts_.runGuarded([this] { findNext(); }); });
    // textEdited reports typing only, so clearing the field from code starts no search.
    connect(findEdit_, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Searching as one types starts again where the match in view began.
        prompts_.runGuarded([&] { findFrom(text, false, true); });
    });
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        prompts_.runGuarded([&] { tabChosen(index); });
    });
}

void ManualWindow::setDocumentFolder(const QString &folder)
{
    folder_ = folder;
    for (int d = 0; d < kDocumentCount; ++d) {
        // Marks everything as unread, so each document is loaded from the new folder when next
        // needed. The history goes too, since its positions belong to the old texts. A hidden
        // window waits until it is shown.
        loaded_[d] = false;
        ready_[d] = false;
    }
    history_.clear();
    updateNavigation();
    if (isVisible())
        ensureLoaded(currentDocument());
}

QString ManualWindow::documentFolder() const
{
    return folder_.isEmpty() ? QDir::currentPath() : folder_;
}

int ManualWindow::currentDocument() const
{
    // A tab widget without a current page gives -1; 0 keeps the value usable as an index.
    return std::max(0, tabs_->currentIndex());
}

DocumentPane *ManualWindow::currentPane() const
{
    return panes_[currentDocument()];
}

void ManualWindow::ensureLoaded(int document)
{
    if (loaded_[document])
        return;
    // The flags are set before Navigate, so that documentShown, however soon it comes, finds them
    // in place and its ready_ is not overwritten. A second call while the document is still being
    // converted does nothing.
    loaded_[document] = true;
    ready_[document] = false;
    // Newly loaded text has its own size, whatever zoom the previous text had.
    appliedZoom_[document] = 1.0;
    panes_[document]->Navigate(QDir(documentFolder()).filePath(fileName(document, language_)));
}

void ManualWindow::paneShown(int document)
{
    // Comes first, because applyZoom and both scroll methods look at it and would otherwise only
    // postpone their work again.
    ready_[document] = true;
    appliedZoom_[document] = 1.0;
    // Zooming moves the text, so it has to be done before the scroll.
    applyZoom(document);
    if (!pendingAnchor_[document].isEmpty() || pendingPosition_[document] >= 0) {
        // Copied and cleared before use, so the request is carried out once. At most one of the
        // two is set, since storing either clears the other.
        const QString anchor = pendingAnchor_[document];
        const int position = pendingPosition_[document];
        pendingAnchor_[document].clear();
        pendingPosition_[document] = -1;
        if (position >= 0)
            scrollToPosition(document, position);
        else
            scrollToPlace(document, anchor);
    }
}

void ManualWindow::scrollToPlace(int document, const QString &anchor)
{
    DocumentPane *pane = panes_[document];
    if (!ready_[document]) {
        // An empty anchor would look like no request at all, so the top of the document is stored
        // under a name of its own.
        pendingAnchor_[document] = anchor.isEmpty() ? kTopOfDocument : anchor;
        pendingPosition_[document] = -1;
        return;
    }
    // A name the document does not hold leaves it at its top.
    if (anchor.isEmpty() || anchor == kTopOfDocument)
        pane->verticalScrollBar()->setValue(0);
    else
        pane->scrollToAnchor(anchor);
}

void ManualWindow::scrollToPosition(int document, int position)
{
    DocumentPane *pane = panes_[document];
    if (!ready_[document]) {
        // The latest request wins: a waiting anchor is dropped for this position.
        pendingPosition_[document] = position;
        pendingAnchor_[document].clear();
        return;
    }
    orvel::manual::scrollViewTo(pane, position);
}

int ManualWindow::topPosition(int document) const
{
    return orvel::manual::topOfView(panes_[document]);
}

orvel::manual::ReadingSpot ManualWindow::currentPlace() const
{
    const int d = currentDocument();
    return {d, topPosition(d)};
}

void ManualWindow::pushHistory(const orvel::manual::ReadingSpot &from)
{
    history_.leave(from);
    updateNavigation();
}

void ManualWindow::openAt(int document, const QString &anchor)
{
    if (document < 0 || document >= kDocumentCount)
        return;
    const bool wasVisible = isVisible();
    // Taken before the tab changes. With document 0 read at position 500, opening document 2
    // stores {0, 500} for the way back. A window that was hidden or had nothing loaded has no
    // place worth returning to.
    if (wasVisible && loaded_[currentDocument()])
        pushHistory(currentPlace());
    showAndRaise();
    if (currentDocument() != document) {
        // Tells tabChosen that the change comes from code; otherwise it would record the place
        // left a second time.
        switching_ = true;
        tabs_->setCurrentIndex(document);
        switching_ = false;
    }
    // The pane just brought forward takes the tab widget's size at once, so
    // that the scroll below lands where it should.
    fitPane(document);
    ensureLoaded(document);
    scrollToPlace(document, anchor);
}

void ManualWindow::fitPane(int document)
{
    // A page of the tab widget brought forward gets its size only with the
    // next layout pass; it takes it now, so that a scroll right after lands
    // where it should.
    DocumentPane *pane = panes_[document];
    if (QWidget *stack = pane->parentWidget())
        pane->setGeometry(stack->contentsRect());
}

void ManualWindow::showAndRaise()
{
    // The window is never so narrow that the tool bar hides a command
    // (printing, PDF) behind its overflow button, unless the screen itself
    // is narrower.
    const QMargins around = layout()->contentsMargins();
    // With a bar of 700 and margins of 6 on each side this is 712. A screen 1366 wide and a frame
    // of 8 on each side would allow up to 1350, so 712 stands.
    int least = bar_->widthForEveryButton() + around.left() + around.right();
    const QMargins frame = orvel::ui::windowFrame(this);
    if (const QScreen *s = screen())
        least = std::min(least, s->availableGeometry().width() - frame.left() - frame.right());
    setMinimumWidth(std::max(0, least));
    // Placed once only, and not at all after a restored geometry, so the user's own placement is
    // kept. The active window is asked for before show(), after which it could be this one.
    if (!placed_) {
        QWidget *active = QApplication::activeWindow();
        orvel::manual::placeBesideWindow(this, active && active != this ? active : nullptr);
        placed_ = true;
    }
    // Shown, it is held to the screen (keepWithinScreen), with its frame
    // once the window system has given it.
    show();
    // show() alone leaves a minimised window minimised.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    ensureLoaded(currentDocument());
}

bool ManualWindow::canGoBack() const
{
    return history_.canGoBack();
}

void ManualWindow::goBack()
{
    // The current place is handed over with the request; an empty answer leaves the view where it
    // is.
    if (const auto target = history_.back(currentPlace()))
        goTo(*target);
}

void ManualWindow::goForward()
{
    if (const auto target = history_.forward(currentPlace()))
        goTo(*target);
}

void ManualWindow::goTo(const orvel::manual::ReadingSpot &place)
{
    if (currentDocument() != place.document) {
        // Going through the history must not add to it, so tabChosen is kept from recording this
        // change.
        switching_ = true;
        tabs_->setCurrentIndex(place.document);
        switching_ = false;
    }
    // The same order as in openAt: size, load, then scroll, which waits if the document is not
    // ready. A zoom change in between is harmless to the target, as it is a text position and not
    // a pixel offset.
    fitPane(place.document);
    ensureLoaded(place.document);
    scrollToPosition(place.document, place.position);
    updateNavigation();
}

void ManualWindow::tabChosen(int index)
{
    // The tab widget reports -1 when it has no current page.
    if (index < 0 || index >= kDocumentCount)
        return;
    // A document chosen by its tab: the place left is recorded for "back".
    if (!switching_ && lastTab_ >= 0 && lastTab_ != index && loaded_[lastTab_])
        pushHistory({lastTab_, topPosition(lastTab_)});
    // Follows changes made from code as well; otherwise the next click on a tab would record a
    // document that was left long ago.
    lastTab_ = index;
    // While the window is hidden, as when the constructor restores the tab, loading is left to
    // showAndRaise.
    if (isVisible())
        ensureLoaded(index);
    // The message was about a search in the document just left.
    setStatus(QString(), false);
}

void ManualWindow::updateNavigation()
{
    bar_->back->setEnabled(history_.canGoBack());
    bar_->forward->setEnabled(history_.canGoForward());
}

bool ManualWindow::find(const QString &text, bool backward)
{
    return findFrom(text, backward, false);
}

bool ManualWindow::findFrom(const QString &text, bool backward, bool again)
{
    // Emptying the field while typing also takes away an earlier "not found" message and its
    // colours.
    if (text.isEmpty()) {
        setStatus(QString(), false);
        return false;
    }
    const orvel::manual::FindResult result = orvel::manual::findInView(currentPane(), text, backward, again);
    if (result.match.isNull()) {
        setStatus(tr("Не найдено: «%1»").arg(text), true);
        return false;
    }
    if (result.wrapped)
        setStatus(backward ? tr("Достигнуто начало документа, поиск продолжен с конца")
                           : tr("Достигнут конец документа, поиск продолжен с начала"),
                  false);
    else
        setStatus(QString(), false);
    // A match found after wrapping counts as found; only the status line tells the difference.
    return true;
}

void ManualWindow::findNext()
{
    find(findEdit_->text(), false);
}

void ManualWindow::findPrevious()
{
    find(findEdit_->text(), true);
}

QString ManualWindow::statusText() const
{
    return status_->fullText();
}

void ManualWindow::setStatus(const QString &text, bool warning)
{
    status_->setFullText(text);
    // Starts from the window's palette each time, so the red of an earlier warning does not
    // linger. The field's base colour is put back from it in the same way.
    QPalette pal = palette();
    if (warning)
        pal.setColor(QPalette::WindowText, QColor(0xa0, 0, 0));
    status_->setPalette(pal);
    QPalette editPal = findEdit_->palette();
    editPal.setColor(QPalette::Base, warning ? QColor(0xff, 0xe0, 0xe0) : palette().color(QPalette::Base));
    findEdit_->setPalette(editPal);
}

int ManualWindow::zoomPercent() const
{
    return zoom_;
}

void ManualWindow::setZoomPercent(int percent)
{
    // Step 0 sends a given value through the same function that serves the zoom buttons, so both
    // obey one rule.
    zoom_ = orvel::manual::nextZoomStep(percent, 0);
    bar_->showZoom(zoom_);
    // Panes not shown are included, so changing tabs later needs no zooming.
    for (int d = 0; d < kDocumentCount; ++d)
        applyZoom(d);
}

void ManualWindow::zoomIn()
{
    setZoomPercent(orvel::manual::nextZoomStep(zoom_, +1));
}

void ManualWindow::zoomOut()
{
    setZoomPercent(orvel::manual::nextZoomStep(zoom_, -1));
}

void ManualWindow::zoomReset()
{
    setZoomPercent(100);
}

void ManualWindow::applyZoom(int document)
{
    const double factor = zoom_ / 100.0;
    DocumentPane *pane = panes_[document];
    // A pane that is not ready gets only its font; paneShown calls again once the text is there.
    // Comparing doubles exactly works because both come from the same division: 150 gives 1.5 each
    // time, and 100 gives exactly the 1.0 set on loading.
    if (!ready_[document] || appliedZoom_[document] == factor) {
        pane->setFont(orvel::manual::scaledFont(baseFont_, factor));
        return;
    }
    // The last argument is true only for the document the reader has on screen.
    orvel::manual::rescaleView(pane, baseFont_, factor, isVisible() && document == currentDocument());
    appliedZoom_[document] = factor;
}

void ManualWindow::hideEvent(QHideEvent *event)
{
    // A spontaneous hide comes from the window system, for example on minimising, and is not the
    // manual being closed.
    if (!event->spontaneous())
        saveSettings();
    QWidget::hideEvent(event);
}

orvel::manual::PaperSource ManualWindow::paperSource()
{
    // The unzoomed base font is passed, not the pane's current one, and the tab's text serves as
    // the title.
    return {currentPane()->document(), baseFont_, tabs_->tabText(currentDocument())};
}

bool ManualWindow::showOutcome(const std::optional<orvel::manual::PrintOutcome> &outcome)
{
    // No outcome means nothing to report: the status line keeps its text and the caller gets
    // false.
    if (!outcome)
        return false;
    // A failure appears both in the status line, as a warning, and in an error box; a success only
    // in the status line.
    setStatus(outcome->message, !outcome->ok);
    if (!outcome->ok)
        prompts_.showErrorBox(outcome->message);
    return outcome->ok;
}

bool ManualWindow::printTo(QPagedPaintDevice *device)
{
    return printing_.printTo(paperSource(), device);
}

bool ManualWindow::exportPdf(const QString &file)
{
    ensureLoaded(currentDocument());
    return showOutcome(printing_.exportPdf(paperSource(), file));
}

bool ManualWindow::print(QPrinter *printer)
{
    ensureLoaded(currentDocument());
    return showOutcome(printing_.print(paperSource(), printer));
}

void ManualWindow::setPdfFileChooser(FileChooser chooser)
{
    printing_.setFileChooser(std::move(chooser));
}

void ManualWindow::restoreSettings()
{
    const orvel::manual::ManualKept kept = settings_.read();
    // When a stored frame was restored, showAndRaise does not place the window again.
    placed_ = orvel::manual::restoreFrame(this, kept.geometry);
    // Only the number is set here: no document is loaded yet, and paneShown applies the zoom to
    // each as it arrives.
    zoom_ = kept.zoomValid ? orvel::manual::nextZoomStep(kept.zoom, 0) : 100;
    bar_->showZoom(zoom_);
    for (int d = 0; d < kDocumentCount; ++d) {
        // The document last read, in either language's documents.
        if (kept.document == fileName(d, orvel::Language::Russian)
            || kept.document == fileName(d, orvel::Language::English)) {
            // Keeps tabChosen from treating the restored tab as a move by the reader.
            switching_ = true;
            tabs_->setCurrentIndex(d);
            switching_ = false;
        }
    }
}

void ManualWindow::saveSettings() const
{
    // The document is stored by file name, not by index, which is what restoreSettings compares,
    // so reordering the tables does not reopen the wrong one.
    settings_.write({saveGeometry(), zoom_, true, fileName(currentDocument(), language_)});
}
