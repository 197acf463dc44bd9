#include "forms/OrvelUnit.h"

#include "core/documentfiles.h"
#include "widgets/documentfolder.h"
#include "widgets/windowkeys.h"
#include "widgets/handlerguard.h"
#include "widgets/pagegate.h"
#include "widgets/windowlook.h"
#include "ui_OrvelUnit.h"

#include <QAbstractButton>
#include <QDir>
#include <QTabBar>

#include <array>

TForm1 *Form1 = nullptr;

namespace {

// The product-sequence grid was laid out with slightly uneven columns.
constexpr std::array kProductColumnWidths{23, 24, 24, 24, 22};

} // namespace

TForm1::TForm1(orvel::LabSession &session, QWidget *parent)
    : QWidget(parent), session_(session), ui(std::make_unique<Ui::TForm1>())
{
    orvel::ui::applyWindowLook(this, {.position = {205, 143},
                                      .font = orvel::ui::serifFont(orvel::ui::kMainFontPixels),
                                      .quitOnClose = true,
                                      .closeButtonOnly = true,
                                      .programIcon = true});
    ui->setupUi(this);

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
    for (QPlainTextEdit *memo : {ui->Memo1, ui->Memo2, ui->Memo4}) {
        QTextOption centred(Qt::AlignHCenter);
        centred.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        memo->document()->setDefaultTextOption(centred);
        memo->viewport()->setAutoFillBackground(false);
    }
    for (int c = 0; c < static_cast<int>(kProductColumnWidths.size()); ++c)
        ui->StringGrid6->setColWidth(c, kProductColumnWidths[static_cast<std::size_t>(c)]);

    // Controls that a page reveals only once its check has passed.
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui->Label9, ui->Label11, ui->StringGrid1, ui->StringGrid9, ui->Button8, ui->Label12, ui->StringGrid10,
             ui->Label7, ui->Label8, ui->StringGrid5, ui->StringGrid11, ui->Memo4, ui->LabeledEdit1,
             ui->LabeledEdit1Label, ui->Button5, ui->Label10, ui->StringGrid6, ui->StringGrid7, ui->Button6,
             ui->Button10, ui->Button7})
        w->setVisible(false);

    // Pages change only through showPage; a press that is the second
    // half of a double click on the previous page's button is dropped.
    pageGate_ = new orvel::ui::PageGate(ui->PageControl1);
    for (int i = 0; i < ui->PageControl1->count(); ++i) {
        for (QAbstractButton *button : ui->PageControl1->widget(i)->findChildren<QAbstractButton *>())
            pageGate_->guardPresses(button);
    }

    // The documents are read and laid out after the first frame; start-up
    // only hands each pane its file.
    for (DocumentPane *pane : {ui->WebBrowser1, ui->WebBrowser2, ui->WebBrowser3})
        pane->setLoadAfterFirstFrame(true);

    connectHandlers();
    FormCreate();
}

TForm1::~TForm1()
{
    // Tearing the pages down changes the current tab; nothing is to be
    // guarded any more.
    delete pageGate_;
}

void TForm1::connectHandlers()
{
    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(ui->Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(ui->Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(ui->Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(ui->Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
    connect(ui->Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
    connect(ui->Button10, &QPushButton::clicked, this, &TForm1::Button10Click);
    connect(ui->Button11, &QPushButton::clicked, this, &TForm1::Button11Click);
    connect(ui->Button12, &QPushButton::clicked, this, &TForm1::Button12Click);
    connect(ui->Button13, &QPushButton::clicked, this, &TForm1::Button13Click);
    connect(ui->CheckBox1, &QCheckBox::clicked, this, &TForm1::CheckBox1Click);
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
        const auto name = [](orvel::DocumentFile d) {
            const std::string_view n = orvel::documentFileName(d);
            return QString::fromUtf8(n.data(), static_cast<qsizetype>(n.size()));
        };
        QStringList files;
        for (const std::string_view n : orvel::kDocumentFiles)
            files << QString::fromUtf8(n.data(), static_cast<qsizetype>(n.size()));
        const QString dir = orvel::ui::documentFolder(files);
        ui->WebBrowser1->Navigate(dir + u'/' + name(orvel::DocumentFile::MatrixNote));
        ui->WebBrowser2->Navigate(dir + u'/' + name(orvel::DocumentFile::Theory));
        ui->WebBrowser3->Navigate(dir + u'/' + name(orvel::DocumentFile::FastTransform));

        for (int n = 1; n <= 10; ++n) {
            const orvel::Question &q = orvel::standardQuestion(n);
            SetQuestion(n, QString::fromStdString(q.Text), QString::fromStdString(q.Answers[0]),
                        QString::fromStdString(q.Answers[1]), QString::fromStdString(q.Answers[2]));
        }
        NewTest();

        showPage(orvel::Page::Title);
        orvel::ui::focusFirstControl(ui->TabSheet8);

        ui->Image1->setBrushColor(palette().color(QPalette::Base));
        ui->Image1->fillRect(0, 0, ImageCanvas::kWidth, ImageCanvas::kHeight);

        session_.lab.FastStep = 0;
    });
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
