#include "forms/OrvelUnit.h"

#include "core/documentfiles.h"
#include "viewer/documentpane.h"
#include "files/documentfolder.h"
#include "widgets/windowkeys.h"
#include "widgets/prompts.h"
#include "widgets/pagegate.h"
#include "widgets/screenfit.h"
#include "widgets/windowlook.h"
#include "forms/OrvelUnitControls.h"
#include "forms/testpage.h"

#include <QAbstractButton>
#include <QDir>
#include <QTabBar>

#include <algorithm>
#include <array>
#include <initializer_list>

TForm1 *Form1 = nullptr;

namespace {

// The product-sequence grid was laid out with slightly uneven columns.
constexpr std::array kProductColumnWidths{23, 24, 24, 24, 22};

// The smallest size a grid's font steps down to so that a row of wide values
// stands whole: ten pixels, still read with ease on a screen.
constexpr int kSmallestGridFontPixels = 10;

} // namespace

TForm1::TForm1(orvel::LabSession &session, orvel::ui::BuildQueue &queue, const orvel::ui::Prompts &prompts,
               QWidget *parent)
    : QWidget(parent), session_(session), queue_(queue), prompts_(prompts), ui(std::make_unique<TForm1Controls>())
{
    orvel::ui::applyWindowLook(this, {.position = {205, 143},
                                      .font = orvel::ui::serifFont(orvel::ui::kMainFontPixels),
                                      .quitOnClose = true,
                                      .closeButtonOnly = true,
                                      .programIcon = true});
    ui->Ui::TForm1::setupUi(this);
    // The pages' controls on their tab sheets, in the order the student
    // meets the pages (which is their Tab order too).
    for (const orvel::Page page : orvel::kPageOrder) {
        QWidget *const sheet = pageWidget(page);
        switch (page) {
        case orvel::Page::Title:
            break; // built with the window
        case orvel::Page::Theory:
            ui->Ui::TabSheet7Page::setupUi(sheet);
            break;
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
        case orvel::Page::FastTheory:
            ui->Ui::TabSheet6Page::setupUi(sheet);
            break;
        case orvel::Page::Walkthrough:
            ui->Ui::TabSheet5Page::setupUi(sheet);
            break;
        }
    }
    // On a screen too small for the designed window the pages scroll.
    orvel::ui::scrollContents(this);
    orvel::ui::keepWithinScreen(this);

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
    prepareControls();
    connectHandlers();
    // The documents are read in the build queue's slices.
    for (DocumentPane *pane : findChildren<DocumentPane *>()) {
        pane->setLoadInSlices(true);
        connect(pane, &DocumentPane::loadWaiting, this, [this, pane] { loadInQueue(pane); });
    }
    FormCreate();
}

TForm1::~TForm1()
{
    // Tearing the pages down changes the current tab; nothing is to be
    // guarded any more.
    delete pageGate_;
}

// A document given to a pane joins the build queue; the displayed page's
// goes first.
void TForm1::loadInQueue(DocumentPane *pane)
{
    const orvel::ui::BuildQueue::Piece piece = queue_.add(pane, [pane] { return pane->loadSlice(); });
    loads_.insert(pane, piece);
    if (pageWidget(current_)->isAncestorOf(pane))
        queue_.prefer(piece);
}

// The designed set-up of the controls.
void TForm1::prepareControls()
{
    // Left-aligned labels size themselves to their text: the substitute fonts
    // can be a little wider than the designed ones, and no text may be cut.
    // A label is polished first, so that a font from its style sheet is in
    // place.
    for (QLabel *label : findChildren<QLabel *>()) {
        if (!(label->alignment() & (Qt::AlignHCenter | Qt::AlignRight))) {
            label->ensurePolished();
            label->resize(label->size().expandedTo(label->sizeHint()));
        }
    }

    // The memos' text is centred, and their page shows through them (their
    // palettes have a clear ground), as the designed flat memos do.
    for (QPlainTextEdit *memo : findChildren<QPlainTextEdit *>()) {
        QTextOption centred(Qt::AlignHCenter);
        centred.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        memo->document()->setDefaultTextOption(centred);
        memo->viewport()->setAutoFillBackground(false);
    }
    // The grids that take typed values show a whole row of wide values:
    // they take the free room beside them when their values need it, and
    // where even that is too narrow their font steps down, no further than
    // a size still read with ease. The matrix rows' grids grow up to the
    // page's width (that of the note below them), the inverse row's up to its
    // check button; on the convolution page a grid on the left grows over
    // the place of the one beside it while that one is hidden; the
    // walkthrough's row grows to the right.
    ui->StringGrid2->setRoomToGrow(ui->WebBrowser1->geometry().right() + 1 - ui->StringGrid2->x());
    ui->StringGrid3->setRoomToGrow(ui->Button3->x() - 8 - ui->StringGrid3->x());
    const int convolutionRight = ui->StringGrid10->geometry().right() + 1;
    ui->StringGrid4->setRoomToGrow(convolutionRight - ui->StringGrid4->x(), ui->StringGrid10);
    ui->StringGrid5->setRoomToGrow(convolutionRight - ui->StringGrid5->x(), ui->StringGrid11);
    ui->StringGrid6->setRoomToGrow(convolutionRight - ui->StringGrid6->x(), ui->StringGrid7);
    ui->StringGrid8->setRoomToGrow(ui->Memo2->geometry().right() + 1 - ui->StringGrid8->x());
    for (StringGrid *grid : {ui->StringGrid2, ui->StringGrid3, ui->StringGrid4, ui->StringGrid6, ui->StringGrid10,
                             ui->StringGrid8})
        grid->setSmallestFontPixels(kSmallestGridFontPixels);
    for (int c = 0; c < static_cast<int>(kProductColumnWidths.size()); ++c)
        ui->StringGrid6->setColWidth(c, kProductColumnWidths[static_cast<std::size_t>(c)]);

    // Controls that a page reveals only once its check has passed.
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui->Label9, ui->Label11, ui->StringGrid1, ui->StringGrid9, ui->Button8, ui->Label12, ui->StringGrid10,
             ui->Label7, ui->Label8, ui->StringGrid5, ui->StringGrid11, ui->Memo4, ui->LabeledEdit1,
             ui->LabeledEdit1Label, ui->Button5, ui->Label10, ui->StringGrid6, ui->StringGrid7, ui->Button6,
             ui->Button10, ui->Button7})
        w->setVisible(false);

    for (const orvel::Page page : orvel::kPageOrder) {
        for (QAbstractButton *button : pageWidget(page)->findChildren<QAbstractButton *>())
            pageGate_->guardPresses(button);
    }
}

void TForm1::connectHandlers()
{
    const auto link = [this](QAbstractButton *button, void (TForm1::*slot)()) {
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
    // A document still waiting on the page shown is read next.
    for (DocumentPane *pane : pageWidget(page)->findChildren<DocumentPane *>()) {
        if (pane->isLoadPending())
            queue_.prefer(loads_.value(pane));
    }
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
    prompts_.runGuarded([this] {
        QStringList files;
        for (const std::string_view n : orvel::documentFiles(session_.language))
            files << QString::fromUtf8(n);
        documentDir_ = orvel::ui::documentFolder(files);

        ui->WebBrowser2->Navigate(documentPath(orvel::DocumentFile::Theory));
        ui->WebBrowser1->Navigate(documentPath(orvel::DocumentFile::MatrixNote));
        ui->WebBrowser3->Navigate(documentPath(orvel::DocumentFile::FastTransform));
        NewTest();

        showPage(orvel::Page::Title);
        orvel::ui::focusFirstControl(ui->TabSheet8);

        ui->Image1->setBrushColor(palette().color(QPalette::Base));
        ui->Image1->fillRect(0, 0, ImageCanvas::kWidth, ImageCanvas::kHeight);

        session_.lab.FastStep = 0;
    });
}

QString TForm1::documentPath(orvel::DocumentFile file) const
{
    const std::string_view n = orvel::documentFileName(file, session_.language);
    return documentDir_ + u'/' + QString::fromUtf8(n);
}

// A new test drawn by the session and written into the test page.
void TForm1::NewTest()
{
    orvel::ui::showTestDraw(*ui, session_.newTest());
}

void TForm1::Button13Click()
{
    prompts_.runGuarded([this] {
        showPage(orvel::Page::Theory);
    });
}

void TForm1::Button12Click()
{
    prompts_.runGuarded([this] {
        showPage(orvel::Page::Test);
    });
}

void TForm1::Button11Click()
{
    prompts_.runGuarded([this] {
        showPage(orvel::Page::Walkthrough);
    });
}
