#include "forms/OrvelUnit.h"

#include "core/documentfiles.h"
#include "viewer/documentpane.h"
#include "widgets/documentfolder.h"
#include "widgets/windowkeys.h"
#include "widgets/handlerguard.h"
#include "widgets/pagegate.h"
#include "widgets/screenfit.h"
#include "widgets/windowlook.h"
#include "forms/OrvelUnitControls.h"
#include "forms/testpage.h"

#include <QAbstractButton>
#include <QDir>
#include <QEvent>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <array>

TForm1 *Form1 = nullptr;

namespace {

// The product-sequence grid was laid out with slightly uneven columns.
constexpr std::array kProductColumnWidths{23, 24, 24, 24, 22};

} // namespace

TForm1::TForm1(orvel::LabSession &session, QWidget *parent)
    : QWidget(parent), session_(session), ui(std::make_unique<TForm1Controls>())
{
    orvel::ui::applyWindowLook(this, {.position = {205, 143},
                                      .font = orvel::ui::serifFont(orvel::ui::kMainFontPixels),
                                      .quitOnClose = true,
                                      .closeButtonOnly = true,
                                      .programIcon = true});
    ui->Ui::TForm1::setupUi(this);
    // On a screen too small for the designed window the pages scroll.
    orvel::ui::scrollContents(this);
    orvel::ui::keepWithinScreen(this);
    built_[static_cast<std::size_t>(orvel::Page::Title)] = true;

    // Pages change only through showPage; a press that is the second
    // half of a double click on the previous page's button is dropped.
    pageGate_ = new orvel::ui::PageGate(ui->PageControl1);
    // The title lines written from the left stand centred on their designed
    // middles, as the others do, whatever the length of their text in the
    // language spoken.
    for (QLabel *label : {ui->Label17, ui->Label18}) {
        label->ensurePolished();
        const int middle = label->x() + label->width() / 2;
        const int width = std::max(label->width(), label->sizeHint().width());
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setGeometry(middle - width / 2, label->y(), width, label->height());
    }
    prepareControls(pageWidget(orvel::Page::Title));

    connectHandlers(this);
    chainEnd_ = previousInFocusChain();
    FormCreate();

    // The other pages are built after the first frame; a window not shown
    // by the first turn of the event loop builds them then.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            startIdleBuilding();
    });
}

TForm1::~TForm1()
{
    // Tearing the pages down changes the current tab; nothing is to be
    // guarded any more.
    delete pageGate_;
}

// The designed set-up of the controls of a tab sheet, as they are built.
void TForm1::prepareControls(QWidget *root)
{
    // Left-aligned labels size themselves to their text: the substitute fonts
    // can be a little wider than the designed ones, and no text may be cut.
    // A label is polished first, so that a font from its style sheet is in
    // place.
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (!(label->alignment() & (Qt::AlignHCenter | Qt::AlignRight))) {
            label->ensurePolished();
            label->resize(label->size().expandedTo(label->sizeHint()));
        }
    }

    // The memos' text is centred, and their page shows through them (their
    // palettes have a clear ground), as the designed flat memos do.
    for (QPlainTextEdit *memo : root->findChildren<QPlainTextEdit *>()) {
        QTextOption centred(Qt::AlignHCenter);
        centred.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        memo->document()->setDefaultTextOption(centred);
        memo->viewport()->setAutoFillBackground(false);
    }
    // The matrix rows' grids take the free room beside them when their
    // values need it: the forward row's up to the page's width (that of the
    // note below it), the inverse row's up to its check button.
    if (ui->StringGrid2 && ui->StringGrid2->parentWidget() == root) {
        ui->StringGrid2->setRoomToGrow(ui->WebBrowser1->geometry().right() + 1 - ui->StringGrid2->x());
        ui->StringGrid3->setRoomToGrow(ui->Button3->x() - 8 - ui->StringGrid3->x());
    }
    if (ui->StringGrid6 && ui->StringGrid6->parentWidget() == root) {
        for (int c = 0; c < static_cast<int>(kProductColumnWidths.size()); ++c)
            ui->StringGrid6->setColWidth(c, kProductColumnWidths[static_cast<std::size_t>(c)]);
    }

    // Controls that a page reveals only once its check has passed.
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui->Label9, ui->Label11, ui->StringGrid1, ui->StringGrid9, ui->Button8, ui->Label12, ui->StringGrid10,
             ui->Label7, ui->Label8, ui->StringGrid5, ui->StringGrid11, ui->Memo4, ui->LabeledEdit1,
             ui->LabeledEdit1Label, ui->Button5, ui->Label10, ui->StringGrid6, ui->StringGrid7, ui->Button6,
             ui->Button10, ui->Button7}) {
        if (w && w->parentWidget() == root)
            w->setVisible(false);
    }

    for (QAbstractButton *button : root->findChildren<QAbstractButton *>())
        pageGate_->guardPresses(button);
}

bool TForm1::isPageBuilt(orvel::Page page) const
{
    return built_[static_cast<std::size_t>(page)];
}

bool TForm1::allPagesBuilt() const
{
    return std::all_of(built_.begin(), built_.end(), [](bool b) { return b; });
}

void TForm1::ensurePage(orvel::Page page)
{
    if (!isPageBuilt(page))
        buildPage(page);
}

void TForm1::buildAllPages()
{
    for (const orvel::Page page : orvel::kPageOrder)
        ensurePage(page);
}

void TForm1::buildPage(orvel::Page page)
{
    built_[static_cast<std::size_t>(page)] = true;
    QWidget *const sheet = pageWidget(page);
    QWidget *const before = previousInFocusChain();
    switch (page) {
    case orvel::Page::Test:
        ui->Ui::TabSheet1Page::setupUi(sheet);
        break;
    case orvel::Page::Parameters:
        ui->Ui::TabSheet2Page::setupUi(sheet);
        break;
    case orvel::Page::Matrices:
        ui->Ui::TabSheet3Page::setupUi(sheet);
        break;
    case orvel::Page::Convolution:
        ui->Ui::TabSheet4Page::setupUi(sheet);
        break;
    case orvel::Page::Walkthrough:
        ui->Ui::TabSheet5Page::setupUi(sheet);
        break;
    case orvel::Page::Theory:
        ui->Ui::TabSheet7Page::setupUi(sheet);
        break;
    case orvel::Page::FastTheory:
        ui->Ui::TabSheet6Page::setupUi(sheet);
        break;
    case orvel::Page::Title:
        return; // built with the window
    }
    // A page's document is read after the window's next frame (or in the
    // idle turn after the page, see buildNextInIdle); building the page only
    // hands the pane its file.
    for (DocumentPane *pane : sheet->findChildren<DocumentPane *>())
        pane->setLoadAfterFirstFrame(true);
    prepareControls(sheet);
    connectHandlers(sheet);
    if (created_)
        orvel::ui::runGuarded([this, page] { startPage(page); });
    // After the page's start-up work, which adds the test's answers.
    keepLaterControlsLast(before);
    emit pageBuilt(page);
}

// Controls put into the window from outside after it was built (the page
// control's corner buttons) stay at the end of the focus chain, after every
// page's controls, where they were when every page was built with the window.
// `before` is the chain's end before the page was built: what lies between
// the end of the window's own building and it came from outside. Only
// widgets that take the focus have a place in the Tab order
// (QWidget::setTabOrder leaves the others alone).
void TForm1::keepLaterControlsLast(QWidget *before)
{
    const auto takesFocus = [](const QWidget *w) { return w->focusPolicy() != Qt::NoFocus; };
    QList<QWidget *> later;
    for (QWidget *w = chainEnd_; w != before;) {
        w = w->nextInFocusChain();
        if (takesFocus(w))
            later << w;
    }
    // The window's own last widget in the chain that takes the focus, the
    // page's controls included (a group box's buttons, a grid).
    QWidget *last = previousInFocusChain();
    while (last != this && (later.contains(last) || !takesFocus(last)))
        last = last->previousInFocusChain();
    if (last == this)
        return;
    chainEnd_ = last;
    for (QWidget *w : later) {
        QWidget::setTabOrder(last, w);
        last = w;
    }
}

void TForm1::startIdleBuilding()
{
    if (idleBuilding_)
        return;
    idleBuilding_ = true;
    QTimer::singleShot(0, this, &TForm1::buildNextInIdle);
}

// One page per turn, in the order the student meets them. The first frame
// is on screen by then: a page's document is read in the next turn, not
// after a frame that nothing may paint for a while.
void TForm1::buildNextInIdle()
{
    for (const orvel::Page page : orvel::kPageOrder) {
        if (!isPageBuilt(page)) {
            buildPage(page);
            for (DocumentPane *pane : pageWidget(page)->findChildren<DocumentPane *>())
                QTimer::singleShot(0, pane, &DocumentPane::loadPendingNow);
            if (!allPagesBuilt())
                QTimer::singleShot(0, this, &TForm1::buildNextInIdle);
            return;
        }
    }
}

bool TForm1::event(QEvent *event)
{
    // The window's contents cover it whole (they stand in a scroll area):
    // its first frame is painted in the window's first update request.
    if ((event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest) && !idleBuilding_) {
        // The first frame is on screen once this paint is done.
        startIdleBuilding();
    }
    return QWidget::event(event);
}

// Connects the handlers of the buttons built under root: the window's own
// at first, then each page's as it is built.
void TForm1::connectHandlers(QWidget *root)
{
    const auto link = [this, root](QAbstractButton *button, void (TForm1::*slot)()) {
        if (button && (root == this || button->parentWidget() == root))
            connect(button, &QAbstractButton::clicked, this, slot);
    };
    link(ui->Button1, &TForm1::Button1Click);
    link(ui->Button2, &TForm1::Button2Click);
    link(ui->Button3, &TForm1::Button3Click);
    link(ui->Button4, &TForm1::Button4Click);
    link(ui->Button5, &TForm1::Button5Click);
    link(ui->Button6, &TForm1::Button6Click);
    link(ui->Button7, &TForm1::Button7Click);
    link(ui->Button8, &TForm1::Button8Click);
    link(ui->Button9, &TForm1::Button9Click);
    link(ui->Button10, &TForm1::Button10Click);
    link(ui->Button11, &TForm1::Button11Click);
    link(ui->Button12, &TForm1::Button12Click);
    link(ui->Button13, &TForm1::Button13Click);
    link(ui->CheckBox1, &TForm1::CheckBox1Click);
}

QWidget *TForm1::pageWidget(orvel::Page page) const
{
    switch (page) {
    case orvel::Page::Title:
        return ui->TabSheet8;
    case orvel::Page::Theory:
        return ui->TabSheet7;
    case orvel::Page::Test:
        return ui->TabSheet1;
    case orvel::Page::Parameters:
        return ui->TabSheet2;
    case orvel::Page::Matrices:
        return ui->TabSheet3;
    case orvel::Page::Convolution:
        return ui->TabSheet4;
    case orvel::Page::FastTheory:
        return ui->TabSheet6;
    case orvel::Page::Walkthrough:
        return ui->TabSheet5;
    }
    return ui->TabSheet8;
}

QTabWidget *TForm1::pages() const
{
    return ui->PageControl1;
}

orvel::TitleBlock TForm1::titleBlock() const
{
    const auto text = [](const QLabel *label) { return label->text().toStdString(); };
    return {.institution = {text(ui->Label13), text(ui->Label14), text(ui->Label15), text(ui->Label16)},
            .topicIntro = text(ui->Label17),
            .topic = text(ui->Label18),
            .placeYear = text(ui->Label19)};
}

void TForm1::showPage(orvel::Page page)
{
    ensurePage(page);
    const orvel::ui::PageGate::Passage passage(*pageGate_);
    QTabWidget *tabs = ui->PageControl1;
    QWidget *const sheet = pageWidget(page);
    QWidget *const displayed = tabs->currentWidget();
    tabs->setTabVisible(tabs->indexOf(sheet), true);
    tabs->setCurrentWidget(sheet);
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i) != sheet)
            tabs->setTabVisible(i, false);
    }
    current_ = page;
    // A page that appears takes the keyboard on its first control.
    if (sheet != displayed) {
        orvel::ui::focusFirstControl(sheet);
        emit pageChanged(page);
    }
}

void TForm1::FormCreate()
{
    orvel::ui::runGuarded([this] {
        QStringList files;
        for (const std::string_view n : orvel::documentFiles(session_.language))
            files << QString::fromUtf8(n);
        documentDir_ = orvel::ui::documentFolder(files);
        canvasGround_ = palette().color(QPalette::Base);
        created_ = true;

        startPage(orvel::Page::Matrices);
        startPage(orvel::Page::Theory);
        startPage(orvel::Page::FastTheory);
        startPage(orvel::Page::Test);

        showPage(orvel::Page::Title);
        orvel::ui::focusFirstControl(ui->TabSheet8);

        startPage(orvel::Page::Walkthrough);

        session_.lab.FastStep = 0;
    });
}

QString TForm1::documentPath(orvel::DocumentFile file) const
{
    const std::string_view n = orvel::documentFileName(file, session_.language);
    return documentDir_ + u'/' + QString::fromUtf8(n);
}

// What FormCreate does on a page: at once for a page built by then, as the
// page is built for the others.
void TForm1::startPage(orvel::Page page)
{
    if (!isPageBuilt(page))
        return;
    switch (page) {
    case orvel::Page::Matrices:
        ui->WebBrowser1->Navigate(documentPath(orvel::DocumentFile::MatrixNote));
        break;
    case orvel::Page::Theory:
        ui->WebBrowser2->Navigate(documentPath(orvel::DocumentFile::Theory));
        break;
    case orvel::Page::FastTheory:
        ui->WebBrowser3->Navigate(documentPath(orvel::DocumentFile::FastTransform));
        break;
    case orvel::Page::Test:
        NewTest();
        break;
    case orvel::Page::Walkthrough:
        ui->Image1->setBrushColor(canvasGround_);
        ui->Image1->fillRect(0, 0, ImageCanvas::kWidth, ImageCanvas::kHeight);
        break;
    default:
        break;
    }
}

// A new test drawn by the session and written into the test page.
void TForm1::NewTest()
{
    ensurePage(orvel::Page::Test);
    orvel::ui::showTestDraw(*ui, session_.newTest());
}

void TForm1::Button13Click()
{
    orvel::ui::runGuarded([this] {
        showPage(orvel::Page::Theory);
    });
}

void TForm1::Button12Click()
{
    orvel::ui::runGuarded([this] {
        showPage(orvel::Page::Test);
    });
}

void TForm1::Button11Click()
{
    orvel::ui::runGuarded([this] {
        showPage(orvel::Page::Walkthrough);
    });
}
