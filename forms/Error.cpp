#include "forms/Error.h"

#include "widgets/windowkeys.h"
#include "widgets/prompts.h"
#include "widgets/screenfit.h"
#include "widgets/windowlook.h"
#include "ui_Error.h"
#include "ui_ErrorList.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

TErrorForm *ErrorForm = nullptr;

TErrorForm::TErrorForm(const orvel::ui::Prompts &prompts, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TErrorForm>()), listUi_(std::make_unique<Ui::TErrorList>()),
      prompts_(prompts)
{
    orvel::ui::applyWindowLook(this, {.position = {224, 136}, .programIcon = true});
    ui->setupUi(this);
    // On a screen too small for the designed window the list and its
    // button scroll.
    listUi_->setupUi(orvel::ui::scrollContents(this));
    orvel::ui::keepWithinScreen(this);
    // The list is written in the main window's font, a pixel size that a
    // designed font cannot give; it stands on the window's colour (kept so
    // by keepReadable when the palette changes) and is centred.
    listUi_->Memo1->setFont(orvel::ui::serifFont(orvel::ui::kMainFontPixels));
    QPalette pal = listUi_->Memo1->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Window));
    listUi_->Memo1->setPalette(pal);
    QTextOption centred(Qt::AlignHCenter);
    centred.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    listUi_->Memo1->document()->setDefaultTextOption(centred);
    listUi_->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    connect(listUi_->BitBtn1, &QPushButton::clicked, this, &TErrorForm::BitBtn1Click);
}

TErrorForm::~TErrorForm() = default;

void TErrorForm::ClearList()
{
    memo()->clear();
    memo()->setAccessibleDescription(QString());
}

void TErrorForm::AddLine(const QString &line)
{
    memo()->appendPlainText(line);
    keepListTopInView();
}

void TErrorForm::AddLines(const std::vector<std::string> &lines)
{
    for (const std::string &line : lines)
        memo()->appendPlainText(QString::fromStdString(line));
    keepListTopInView();
}

void TErrorForm::keepListTopInView()
{
    // A long list gets a scroll bar and keeps its first lines in view:
    // appending, and the memo's first showing, would otherwise follow the
    // end of the list.
    QTextCursor top = memo()->textCursor();
    top.movePosition(QTextCursor::Start);
    memo()->setTextCursor(top);
    memo()->verticalScrollBar()->setValue(0);
}

void TErrorForm::ShowWindow()
{
    show();
    raise();
    activateWindow();
    // A check may show the window before it adds its lines, or once per
    // line: the lines are announced once, after the check has run.
    if (!announcePending_) {
        announcePending_ = true;
        QMetaObject::invokeMethod(this, &TErrorForm::announceLines, Qt::QueuedConnection);
    }
}

void TErrorForm::announceLines()
{
    announcePending_ = false;
    const QString lines = Lines().join(QLatin1Char('\n'));
    memo()->setAccessibleDescription(lines);
    if (isVisible() && !lines.isEmpty())
        announcer_ ? announcer_->announce(memo()) : orvel::ui::announce(memo());
}

void TErrorForm::keyPressEvent(QKeyEvent *event)
{
    // OK is the window's default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!event->isAutoRepeat())
            listUi_->BitBtn1->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

QStringList TErrorForm::Lines() const
{
    const QString text = memo()->toPlainText();
    if (text.isEmpty() && memo()->document()->blockCount() <= 1)
        return {};
    return text.split(QLatin1Char('\n'));
}

QPlainTextEdit *TErrorForm::memo() const
{
    return listUi_->Memo1;
}

void TErrorForm::BitBtn1Click()
{
    prompts_.runGuarded([this] { orvel::ui::hideSecondaryWindow(this); });
}
