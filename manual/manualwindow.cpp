#include "manual/manualwindow.h"

#include "viewer/documentpane.h"
#include "widgets/handlerguard.h"
#include "widgets/lazyicon.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QStandardPaths>
#include <QStyle>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <memory>

ManualWindow *ManualForm = nullptr;

namespace {

const char *const kFiles[ManualWindow::kDocumentCount] = {"Теория.doc", "HTMLText1.html", "Быстрое ТЧП.doc"};
const char *const kTitles[ManualWindow::kDocumentCount] = {"Теория", "Памятка: матрицы ТЧП", "Быстрое ТЧП"};
const char *const kPaneNames[ManualWindow::kDocumentCount] = {"manualTheory", "manualMatrixNote",
                                                              "manualFastTransform"};

QSettings manualSettings()
{
    return QSettings(QStringLiteral("OrvelProject"), QStringLiteral("OrvelProject"));
}

const QString kGeometryKey = QStringLiteral("ManualWindow/geometry");
const QString kDocumentKey = QStringLiteral("ManualWindow/document");
const QString kZoomKey = QStringLiteral("ManualWindow/zoom");

// A pending scroll to the top of a document that is still being converted
// (no anchor name of a document starts with '#').
const QString kTopOfDocument = QStringLiteral("#top");

// Sizes a document had as loaded, kept in its own formats so that every zoom
// is computed from them and repeated zooming never drifts.
constexpr int kBasePointSize = QTextFormat::UserProperty + 0x4d31;
constexpr int kBasePixelSize = QTextFormat::UserProperty + 0x4d32;
constexpr int kBaseImageWidth = QTextFormat::UserProperty + 0x4d33;
constexpr int kBaseImageHeight = QTextFormat::UserProperty + 0x4d34;

// Scales every explicit font and picture size of the document to factor
// times its size as loaded.
void scaleDocument(QTextDocument *doc, double factor)
{
    struct Change {
        int from;
        int to;
        QTextCharFormat format;
    };
    std::vector<Change> changes;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat current = fragment.charFormat();
            QTextCharFormat change;
            bool any = false;
            if (current.hasProperty(kBasePointSize) || current.hasProperty(QTextFormat::FontPointSize)) {
                const double base = current.hasProperty(kBasePointSize) ? current.doubleProperty(kBasePointSize)
                                                                        : current.doubleProperty(QTextFormat::FontPointSize);
                if (base > 0) {
                    change.setProperty(kBasePointSize, base);
                    change.setProperty(QTextFormat::FontPointSize, base * factor);
                    any = true;
                }
            }
            if (current.hasProperty(kBasePixelSize) || current.hasProperty(QTextFormat::FontPixelSize)) {
                const int base = current.hasProperty(kBasePixelSize) ? current.intProperty(kBasePixelSize)
                                                                     : current.intProperty(QTextFormat::FontPixelSize);
                if (base > 0) {
                    change.setProperty(kBasePixelSize, base);
                    change.setProperty(QTextFormat::FontPixelSize, std::max(1, int(std::lround(base * factor))));
                    any = true;
                }
            }
            if (current.isImageFormat()) {
                for (const auto &[baseKey, key] : {std::pair{kBaseImageWidth, int(QTextFormat::ImageWidth)},
                                                  std::pair{kBaseImageHeight, int(QTextFormat::ImageHeight)}}) {
                    if (!current.hasProperty(baseKey) && !current.hasProperty(key))
                        continue;
                    const double base = current.hasProperty(baseKey) ? current.doubleProperty(baseKey)
                                                                     : current.doubleProperty(key);
                    if (base > 0) {
                        change.setProperty(baseKey, base);
                        change.setProperty(key, base * factor);
                        any = true;
                    }
                }
            }
            if (any)
                changes.push_back({fragment.position(), fragment.position() + fragment.length(), change});
        }
    }
    if (changes.empty())
        return;
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (const Change &c : changes) {
        cursor.setPosition(c.from);
        cursor.setPosition(c.to, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(c.format);
    }
    cursor.endEditBlock();
}

QFont scaledFont(QFont font, double factor)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * factor))));
    return font;
}

// The search pattern for a typed text: letters of either case, "е" and "ё",
// superscript and subscript digits, minus and plus signs and their plain
// forms, and any run of spaces each match one another.
QRegularExpression searchPattern(const QString &text)
{
    static const QString minusSigns = QStringLiteral("-\u2212\u207B\u208B\u2010\u2011\u2013");
    static const QString plusSigns = QStringLiteral("+\u207A\u208A");
    static const QString superscripts = QStringLiteral("\u2070\u00B9\u00B2\u00B3\u2074\u2075\u2076\u2077\u2078\u2079");
    static const QString subscripts = QStringLiteral("\u2080\u2081\u2082\u2083\u2084\u2085\u2086\u2087\u2088\u2089");

    QString pattern;
    QString plain;
    auto flush = [&] {
        pattern += QRegularExpression::escape(plain);
        plain.clear();
    };
    bool lastWasSpace = false;
    for (const QChar ch : text) {
        const bool space = ch.isSpace();
        if (space) {
            if (!lastWasSpace) {
                flush();
                pattern += QStringLiteral("\\s+");
            }
            lastWasSpace = true;
            continue;
        }
        lastWasSpace = false;
        int digit = -1;
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            digit = ch.unicode() - '0';
        else if (superscripts.contains(ch))
            digit = int(superscripts.indexOf(ch));
        else if (subscripts.contains(ch))
            digit = int(subscripts.indexOf(ch));
        QString set;
        if (digit >= 0)
            set = QString(QChar(u'0' + digit)) + superscripts.at(digit) + subscripts.at(digit);
        else if (minusSigns.contains(ch))
            set = minusSigns;
        else if (plusSigns.contains(ch))
            set = plusSigns;
        else if (ch == u'е' || ch == u'ё' || ch == u'Е' || ch == u'Ё')
            set = QStringLiteral("еёЕЁ");
        if (set.isEmpty()) {
            plain += ch;
            continue;
        }
        flush();
        pattern += QLatin1Char('[');
        for (const QChar c : set)
            pattern += QRegularExpression::escape(QString(c));
        pattern += QLatin1Char(']');
    }
    flush();
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption
                                           | QRegularExpression::UseUnicodePropertiesOption);
}

QToolButton *toolButton(QWidget *parent, const char *name, const QString &text, const QString &tip,
                        const QIcon &icon = QIcon())
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::StrongFocus);
    if (!icon.isNull()) {
        button->setIcon(icon);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    } else {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    return button;
}

// The theme's icon, else the style's; its pictures are read when the
// window is first shown.
QIcon themeIcon(const QWidget *w, const char *name, QStyle::StandardPixmap fallback)
{
    return orvel::ui::lazyIcon([widget = QPointer<const QWidget>(w), name = QString::fromLatin1(name), fallback] {
        QIcon icon = QIcon::fromTheme(name);
        if (icon.isNull())
            icon = (widget ? widget->style() : QApplication::style())->standardIcon(fallback);
        return icon;
    });
}

} // namespace

QString ManualWindow::fileName(int document)
{
    if (document < 0 || document >= kDocumentCount)
        return {};
    return QString::fromUtf8(kFiles[document]);
}

const std::vector<int> &ManualWindow::zoomSteps()
{
    static const std::vector<int> steps{50, 67, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};
    return steps;
}

ManualWindow::ManualWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("ManualForm"));
    setWindowTitle(QStringLiteral("Методические указания"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowIcon(orvel::ui::programIcon());
    chooser_ = [](QWidget *owner, const QString &suggested) {
        return QFileDialog::getSaveFileName(owner, QStringLiteral("Сохранить в PDF"), suggested,
                                            QStringLiteral("Документ PDF (*.pdf)"));
    };
    buildInterface();
    resize(760, 620);
    restoreSettings();
}

ManualWindow::~ManualWindow()
{
    if (isVisible())
        saveSettings();
}

void ManualWindow::buildInterface()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);

    auto *bar = new QHBoxLayout;
    bar->setSpacing(2);
    column->addLayout(bar);

    back_ = toolButton(this, "manualBack", QStringLiteral("Назад"), QStringLiteral("Назад (Alt+←)"),
                       themeIcon(this, "go-previous", QStyle::SP_ArrowBack));
    forward_ = toolButton(this, "manualForward", QStringLiteral("Вперёд"), QStringLiteral("Вперёд (Alt+→)"),
                          themeIcon(this, "go-next", QStyle::SP_ArrowForward));
    bar->addWidget(back_);
    bar->addWidget(forward_);
    bar->addSpacing(8);

    auto *findLabel = new QLabel(QStringLiteral("&Найти:"), this);
    findEdit_ = new QLineEdit(this);
    findEdit_->setObjectName(QStringLiteral("manualFindEdit"));
    findEdit_->setClearButtonEnabled(true);
    findEdit_->setPlaceholderText(QStringLiteral("текст (Ctrl+F)"));
    findEdit_->setMinimumWidth(160);
    findLabel->setBuddy(findEdit_);
    auto *findPrevious = toolButton(this, "manualFindPrevious", QStringLiteral("▲"),
                                    QStringLiteral("Найти предыдущее (Shift+F3)"));
    auto *findNext = toolButton(this, "manualFindNext", QStringLiteral("▼"), QStringLiteral("Найти далее (F3)"));
    bar->addWidget(findLabel);
    bar->addWidget(findEdit_, 1);
    bar->addWidget(findPrevious);
    bar->addWidget(findNext);
    bar->addSpacing(8);

    auto *zoomOut = toolButton(this, "manualZoomOut", QStringLiteral("−"), QStringLiteral("Уменьшить (Ctrl+−)"));
    zoomResetButton_ = toolButton(this, "manualZoomReset", QStringLiteral("100 %"),
                                  QStringLiteral("Исходный размер (Ctrl+0)"));
    auto *zoomIn = toolButton(this, "manualZoomIn", QStringLiteral("+"), QStringLiteral("Увеличить (Ctrl++)"));
    bar->addWidget(zoomOut);
    bar->addWidget(zoomResetButton_);
    bar->addWidget(zoomIn);
    bar->addSpacing(8);

    auto *print = toolButton(this, "manualPrint", QStringLiteral("Печать"), QStringLiteral("Печать (Ctrl+P)"),
                             QIcon::fromTheme(QStringLiteral("document-print")));
    auto *pdf = toolButton(this, "manualExportPdf", QStringLiteral("PDF"),
                           QStringLiteral("Сохранить в PDF (Ctrl+Shift+S)"));
    auto *close = toolButton(this, "manualClose", QStringLiteral("Закрыть"), QStringLiteral("Закрыть (Esc)"));
    bar->addWidget(print);
    bar->addWidget(pdf);
    bar->addStretch();
    bar->addWidget(close);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("manualDocuments"));
    tabs_->setDocumentMode(true);
    for (int d = 0; d < kDocumentCount; ++d) {
        auto *pane = new DocumentPane(tabs_);
        pane->setObjectName(QString::fromLatin1(kPaneNames[d]));
        pane->setUndoRedoEnabled(false);
        pane->viewport()->installEventFilter(this);
        pane->installEventFilter(this);
        panes_[d] = pane;
        tabs_->addTab(pane, QString::fromUtf8(kTitles[d]));
        tabs_->setTabToolTip(d, fileName(d));
        connect(pane, &DocumentPane::documentShown, this, [this, d] { orvel::ui::runGuarded([&] { paneShown(d); }); });
        connect(pane, &QTextBrowser::anchorClicked, this, [this, d](const QUrl &link) {
            orvel::ui::runGuarded([&] {
                // A link to one of the other documents opens it here; links
                // within a document are followed by the pane itself.
                const int before = positionAtInput_ >= 0 ? positionAtInput_ : topPosition(d);
                positionAtInput_ = -1;
                const QUrl target = panes_[d]->source().resolved(link);
                const QString path = target.isLocalFile() ? QFileInfo(target.toLocalFile()).absoluteFilePath()
                                                          : QString();
                for (int other = 0; other < kDocumentCount; ++other) {
                    if (other != d && !path.isEmpty()
                        && path == QFileInfo(QDir(documentFolder()), fileName(other)).absoluteFilePath()) {
                        openAt(other, target.fragment());
                        return;
                    }
                }
                if (link.hasFragment() && target.adjusted(QUrl::RemoveFragment) == panes_[d]->source())
                    pushHistory({d, before});
            });
        });
    }
    column->addWidget(tabs_, 1);
    baseFont_ = panes_[0]->font();
    lastTab_ = tabs_->currentIndex();

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("manualStatus"));
    status_->setTextFormat(Qt::PlainText);
    status_->setMinimumHeight(status_->fontMetrics().height() + 4);
    column->addWidget(status_);

    // Keyboard order: tool bar left to right, then the document tabs and the
    // document itself.
    QWidget *order[] = {back_, forward_, findEdit_, findPrevious, findNext, zoomOut, zoomResetButton_,
                        zoomIn, print, pdf, close, tabs_};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    for (DocumentPane *pane : panes_)
        setTabOrder(tabs_, pane);

    auto guarded = [](auto fn) { return [fn] { orvel::ui::runGuarded(fn); }; };
    connect(back_, &QToolButton::clicked, this, guarded([this] { goBack(); }));
    connect(forward_, &QToolButton::clicked, this, guarded([this] { goForward(); }));
    connect(findNext, &QToolButton::clicked, this, guarded([this] { this->findNext(); }));
    connect(findPrevious, &QToolButton::clicked, this, guarded([this] { this->findPrevious(); }));
    connect(findEdit_, &QLineEdit::returnPressed, this, guarded([this] { this->findNext(); }));
    connect(findEdit_, &QLineEdit::textEdited, this, [this](const QString &text) {
        orvel::ui::runGuarded([&] {
            // Searching as one types starts again where the last match began.
            DocumentPane *pane = currentPane();
            QTextCursor cursor = pane->textCursor();
            cursor.setPosition(cursor.selectionStart());
            pane->setTextCursor(cursor);
            if (text.isEmpty())
                setStatus(QString(), false);
            else
                find(text);
        });
    });
    connect(zoomOut, &QToolButton::clicked, this, guarded([this] { this->zoomOut(); }));
    connect(zoomIn, &QToolButton::clicked, this, guarded([this] { this->zoomIn(); }));
    connect(zoomResetButton_, &QToolButton::clicked, this, guarded([this] { zoomReset(); }));
    connect(print, &QToolButton::clicked, this, guarded([this] { printCurrent(); }));
    connect(pdf, &QToolButton::clicked, this, guarded([this] { exportCurrent(); }));
    connect(close, &QToolButton::clicked, this, &QWidget::close);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        orvel::ui::runGuarded([&] { tabChosen(index); });
    });

    auto shortcut = [this](const QKeySequence &keys, const char *name, auto fn) {
        auto *s = new QShortcut(keys, this);
        s->setObjectName(QString::fromLatin1(name));
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, [fn] { orvel::ui::runGuarded(fn); });
        return s;
    };
    shortcut(QKeySequence::Find, "manualFindShortcut", [this] {
        findEdit_->setFocus(Qt::ShortcutFocusReason);
        findEdit_->selectAll();
    });
    shortcut(QKeySequence::FindNext, "manualFindNextShortcut", [this] { this->findNext(); });
    shortcut(QKeySequence::FindPrevious, "manualFindPreviousShortcut", [this] { this->findPrevious(); });
    shortcut(QKeySequence::ZoomIn, "manualZoomInShortcut", [this] { this->zoomIn(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), "manualZoomInShortcut2", [this] { this->zoomIn(); });
    shortcut(QKeySequence::ZoomOut, "manualZoomOutShortcut", [this] { this->zoomOut(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), "manualZoomResetShortcut", [this] { zoomReset(); });
    shortcut(QKeySequence::Back, "manualBackShortcut", [this] { goBack(); });
    shortcut(QKeySequence::Forward, "manualForwardShortcut", [this] { goForward(); });
    shortcut(QKeySequence::Print, "manualPrintShortcut", [this] { printCurrent(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), "manualExportShortcut", [this] { exportCurrent(); });
    shortcut(QKeySequence(Qt::Key_Escape), "manualCloseShortcut", [this] { this->close(); });

    updateNavigation();
}

void ManualWindow::restoreSettings()
{
    QSettings settings = manualSettings();
    const QByteArray geometry = settings.value(kGeometryKey).toByteArray();
    placed_ = !geometry.isEmpty() && restoreGeometry(geometry);
    bool ok = false;
    const int zoom = settings.value(kZoomKey, 100).toInt(&ok);
    zoom_ = ok ? std::clamp(zoom, kZoomMin, kZoomMax) : 100;
    zoomResetButton_->setText(QStringLiteral("%1 %").arg(zoom_));
    const QString last = settings.value(kDocumentKey).toString();
    for (int d = 0; d < kDocumentCount; ++d) {
        if (last == fileName(d)) {
            switching_ = true;
            tabs_->setCurrentIndex(d);
            switching_ = false;
        }
    }
}

void ManualWindow::saveSettings() const
{
    QSettings settings = manualSettings();
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kDocumentKey, fileName(currentDocument()));
    settings.setValue(kZoomKey, zoom_);
}

void ManualWindow::setDocumentFolder(const QString &folder)
{
    folder_ = folder;
    for (int d = 0; d < kDocumentCount; ++d) {
        loaded_[d] = false;
        ready_[d] = false;
    }
    backStack_.clear();
    forwardStack_.clear();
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
    return std::max(0, tabs_->currentIndex());
}

DocumentPane *ManualWindow::pane(int document) const
{
    return document >= 0 && document < kDocumentCount ? panes_[document] : nullptr;
}

DocumentPane *ManualWindow::currentPane() const
{
    return panes_[currentDocument()];
}

void ManualWindow::ensureLoaded(int document)
{
    if (loaded_[document])
        return;
    loaded_[document] = true;
    ready_[document] = false;
    appliedZoom_[document] = 1.0;
    panes_[document]->Navigate(QDir(documentFolder()).filePath(fileName(document)));
}

void ManualWindow::paneShown(int document)
{
    ready_[document] = true;
    appliedZoom_[document] = 1.0;
    applyZoom(document);
    if (!pendingAnchor_[document].isEmpty() || pendingPosition_[document] >= 0) {
        const QString anchor = pendingAnchor_[document];
        const int position = pendingPosition_[document];
        pendingAnchor_[document].clear();
        pendingPosition_[document] = -1;
        if (position >= 0)
            scrollToPosition(document, position);
        else
            scrollToPlace(document, anchor);
    }
    if (document == currentDocument())
        emit documentReady();
}

void ManualWindow::scrollToPlace(int document, const QString &anchor)
{
    DocumentPane *pane = panes_[document];
    if (!ready_[document]) {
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
        pendingPosition_[document] = position;
        pendingAnchor_[document].clear();
        return;
    }
    QTextCursor cursor(pane->document());
    cursor.setPosition(std::clamp(position, 0, std::max(0, pane->document()->characterCount() - 1)));
    QScrollBar *bar = pane->verticalScrollBar();
    bar->setValue(bar->value() + pane->cursorRect(cursor).top());
}

int ManualWindow::topPosition(int document) const
{
    const DocumentPane *pane = panes_[document];
    return pane->cursorForPosition(QPoint(2, 2)).position();
}

ManualWindow::Place ManualWindow::currentPlace() const
{
    const int d = currentDocument();
    return {d, topPosition(d)};
}

void ManualWindow::pushHistory(const Place &from)
{
    if (!backStack_.empty() && backStack_.back().document == from.document
        && backStack_.back().position == from.position) {
        forwardStack_.clear();
        updateNavigation();
        return;
    }
    backStack_.push_back(from);
    // A long session keeps only the recent places.
    if (backStack_.size() > 100)
        backStack_.erase(backStack_.begin());
    forwardStack_.clear();
    updateNavigation();
}

void ManualWindow::openAt(int document, const QString &anchor)
{
    if (document < 0 || document >= kDocumentCount)
        return;
    const bool wasVisible = isVisible();
    if (wasVisible && loaded_[currentDocument()])
        pushHistory(currentPlace());
    showAndRaise();
    if (currentDocument() != document) {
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

void ManualWindow::placeBeside(const QWidget *other)
{
    // The first time, without a remembered place: beside the window the
    // student works in, where the screen has room, else at the screen's
    // right edge.
    const QScreen *screen = other ? other->screen() : this->screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QSize size = frameGeometry().size().boundedTo(room.size());
    QPoint at(room.right() - size.width() + 1, room.top());
    if (other) {
        const QRect busy = other->frameGeometry();
        at.setY(std::clamp(busy.top(), room.top(), std::max(room.top(), room.bottom() - size.height() + 1)));
        if (busy.right() + size.width() < room.right())
            at.setX(busy.right() + 1);
        else if (busy.left() - size.width() >= room.left())
            at.setX(busy.left() - size.width());
    }
    move(at);
}

void ManualWindow::showAndRaise()
{
    if (!placed_) {
        QWidget *active = QApplication::activeWindow();
        placeBeside(active && active != this ? active : nullptr);
        placed_ = true;
    }
    show();
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    ensureLoaded(currentDocument());
}

bool ManualWindow::canGoBack() const
{
    return !backStack_.empty();
}

bool ManualWindow::canGoForward() const
{
    return !forwardStack_.empty();
}

void ManualWindow::goBack()
{
    if (backStack_.empty())
        return;
    const Place target = backStack_.back();
    backStack_.pop_back();
    forwardStack_.push_back(currentPlace());
    goTo(target);
}

void ManualWindow::goForward()
{
    if (forwardStack_.empty())
        return;
    const Place target = forwardStack_.back();
    forwardStack_.pop_back();
    backStack_.push_back(currentPlace());
    goTo(target);
}

void ManualWindow::goTo(const Place &place)
{
    if (currentDocument() != place.document) {
        switching_ = true;
        tabs_->setCurrentIndex(place.document);
        switching_ = false;
    }
    fitPane(place.document);
    ensureLoaded(place.document);
    scrollToPosition(place.document, place.position);
    updateNavigation();
}

void ManualWindow::tabChosen(int index)
{
    if (index < 0 || index >= kDocumentCount)
        return;
    // A document chosen by its tab: the place left is recorded for "back".
    if (!switching_ && lastTab_ >= 0 && lastTab_ != index && loaded_[lastTab_])
        pushHistory({lastTab_, topPosition(lastTab_)});
    lastTab_ = index;
    if (isVisible())
        ensureLoaded(index);
    setStatus(QString(), false);
}

void ManualWindow::updateNavigation()
{
    back_->setEnabled(!backStack_.empty());
    forward_->setEnabled(!forwardStack_.empty());
}

bool ManualWindow::find(const QString &text, bool backward)
{
    DocumentPane *pane = currentPane();
    if (text.isEmpty()) {
        setStatus(QString(), false);
        return false;
    }
    QTextDocument *doc = pane->document();
    const QRegularExpression pattern = searchPattern(text);
    if (!pattern.isValid()) {
        setStatus(QStringLiteral("Не найдено"), true);
        return false;
    }
    const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    // From the current match, or from the top of the view when the cursor
    // is out of sight.
    QTextCursor from = pane->textCursor();
    if (!from.hasSelection() && !pane->viewport()->rect().intersects(pane->cursorRect(from)))
        from = pane->cursorForPosition(QPoint(0, 0));
    QTextCursor found = doc->find(pattern, from, flags);
    bool wrapped = false;
    if (found.isNull()) {
        QTextCursor end(doc);
        if (backward)
            end.movePosition(QTextCursor::End);
        found = doc->find(pattern, end, flags);
        wrapped = !found.isNull();
    }
    if (found.isNull()) {
        setStatus(QStringLiteral("Не найдено: «%1»").arg(text), true);
        return false;
    }
    pane->setTextCursor(found);
    // A match out of view comes up to a third of the height, with the text
    // before it in sight.
    if (!pane->viewport()->rect().contains(pane->cursorRect())) {
        QScrollBar *bar = pane->verticalScrollBar();
        bar->setValue(bar->value() + pane->cursorRect().top() - pane->viewport()->height() / 3);
    }
    pane->ensureCursorVisible();
    if (wrapped)
        setStatus(backward ? QStringLiteral("Достигнуто начало документа, поиск продолжен с конца")
                           : QStringLiteral("Достигнут конец документа, поиск продолжен с начала"),
                  false);
    else
        setStatus(QString(), false);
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
    return status_->text();
}

void ManualWindow::setStatus(const QString &text, bool warning)
{
    status_->setText(text);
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
    zoom_ = std::clamp(percent, kZoomMin, kZoomMax);
    zoomResetButton_->setText(QStringLiteral("%1 %").arg(zoom_));
    for (int d = 0; d < kDocumentCount; ++d)
        applyZoom(d);
}

void ManualWindow::zoomIn()
{
    for (int step : zoomSteps()) {
        if (step > zoom_) {
            setZoomPercent(step);
            return;
        }
    }
}

void ManualWindow::zoomOut()
{
    const auto &steps = zoomSteps();
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if (*it < zoom_) {
            setZoomPercent(*it);
            return;
        }
    }
}

void ManualWindow::zoomReset()
{
    setZoomPercent(100);
}

void ManualWindow::applyZoom(int document)
{
    const double factor = zoom_ / 100.0;
    DocumentPane *pane = panes_[document];
    if (!ready_[document] || appliedZoom_[document] == factor) {
        pane->setFont(scaledFont(baseFont_, factor));
        return;
    }
    // Keep the same text at the top of the view across the change, and a
    // match of the search in view if it was.
    const bool shown = isVisible() && document == currentDocument();
    const int top = shown ? topPosition(document) : -1;
    const bool matchInView = shown && pane->textCursor().hasSelection()
                             && pane->viewport()->rect().intersects(pane->cursorRect());
    pane->setFont(scaledFont(baseFont_, factor));
    scaleDocument(pane->document(), factor);
    appliedZoom_[document] = factor;
    if (top > 0)
        scrollToPosition(document, top);
    if (matchInView)
        pane->ensureCursorVisible();
}

bool ManualWindow::printTo(QPagedPaintDevice *device)
{
    DocumentPane *pane = currentPane();
    // A copy at the document's own size; it fetches pictures through the
    // pane, so printing reads no more than the pane itself does.
    std::unique_ptr<QTextDocument> copy(pane->document()->clone(pane->document()));
    scaleDocument(copy.get(), 1.0);
    copy->setDefaultFont(baseFont_);
    copy->setPageSize(QSizeF());
    copy->print(device);
    return true;
}

bool ManualWindow::exportPdf(const QString &file)
{
    ensureLoaded(currentDocument());
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        setStatus(QStringLiteral("Не удалось записать файл «%1»").arg(QDir::toNativeSeparators(file)), true);
        return false;
    }
    {
        QPdfWriter writer(&out);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("OrvelProject"));
        writer.setTitle(tabs_->tabText(currentDocument()));
        printTo(&writer);
    }
    out.close();
    if (out.error() != QFileDevice::NoError || QFileInfo(file).size() == 0) {
        setStatus(QStringLiteral("Не удалось записать файл «%1»").arg(QDir::toNativeSeparators(file)), true);
        return false;
    }
    setStatus(QStringLiteral("Сохранено в «%1»").arg(QDir::toNativeSeparators(file)), false);
    return true;
}

void ManualWindow::setPdfFileChooser(FileChooser chooser)
{
    chooser_ = std::move(chooser);
}

void ManualWindow::printCurrent()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(tabs_->tabText(currentDocument()));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Печать"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    printTo(&printer);
}

void ManualWindow::exportCurrent()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString suggested = QDir(folder).filePath(QFileInfo(fileName(currentDocument())).completeBaseName()
                                                    + QStringLiteral(".pdf"));
    QString file = chooser_ ? chooser_(this, suggested) : QString();
    if (file.isEmpty())
        return;
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        file += QStringLiteral(".pdf");
    exportPdf(file);
}

void ManualWindow::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous())
        saveSettings();
    QWidget::hideEvent(event);
}

bool ManualWindow::eventFilter(QObject *watched, QEvent *event)
{
    for (int d = 0; d < kDocumentCount; ++d) {
        DocumentPane *pane = panes_[d];
        if (!pane || (watched != pane && watched != pane->viewport()))
            continue;
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            positionAtInput_ = topPosition(d);
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                positionAtInput_ = topPosition(d);
            break;
        }
        case QEvent::Wheel: {
            // Ctrl with the wheel zooms in the window's steps.
            auto *wheel = static_cast<QWheelEvent *>(event);
            if (watched == pane->viewport() && (wheel->modifiers() & Qt::ControlModifier)) {
                const int delta = wheel->angleDelta().y();
                orvel::ui::runGuarded([&] {
                    if (delta > 0)
                        zoomIn();
                    else if (delta < 0)
                        zoomOut();
                });
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
