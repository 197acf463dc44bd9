// Fast self-convolution walkthrough and its butterfly diagram.
#include "forms/OrvelUnit.h"

#include "core/butterfly.h"
#include "forms/Error.h"
#include "forms/inputfault.h"
#include "forms/pressfindings.h"
#include "widgets/confirm.h"
#include "widgets/handlerguard.h"
#include "forms/OrvelUnitControls.h"

#include <QLabel>

namespace {

QColor canvasColour(const ImageCanvas &canvas, orvel::CanvasColour c)
{
    switch (c) {
    case orvel::CanvasColour::Window:
        return canvas.palette().color(QPalette::Base);
    case orvel::CanvasColour::White:
        return Qt::white;
    case orvel::CanvasColour::Black:
        return Qt::black;
    }
    return Qt::black;
}

} // namespace

// Leaving the convolution page gives up the two-sequence convolution for
// good: before it is done, the student is asked once whether to go on.
bool TForm1::mayLeaveConvolution()
{
    if (leaveAsked_ || session_.twoSequencesDone())
        return true;
    leaveAsked_ = true;
    return orvel::ui::askToGoOn(this, {tr("Свёртка двух последовательностей ещё не выполнена. Перейти дальше?"),
                                       tr("Перейти дальше"), tr("Остаться")});
}

void TForm1::Button7Click()
{
    ensurePage(orvel::Page::Convolution);
    if (!mayLeaveConvolution())
        return;
    orvel::ui::runGuarded([this] {
        showPage(orvel::Page::FastTheory);
        for (int i = 0; i < orvel::kFastLength; ++i)
            ui->StringGrid8->setCells(i, 0, QString::number(i));
        DrawButterflies();
    });
}

void TForm1::Button9Click()
{
    ensurePage(orvel::Page::Walkthrough);
    orvel::ui::runGuarded([this] {
        ErrorForm->ClearList();
        orvel::FastRow row;
        for (int i = 0; i < orvel::kFastLength; ++i)
            row[static_cast<std::size_t>(i)] = ui->StringGrid8->Cells(i, 1).toStdString();
        const orvel::WalkResult out = session_.submitWalkRow(row);
        orvel::ui::listFindings(out);
        if (out.redrawDiagram)
            DrawButterflies();
        for (const orvel::WalkNode &node : out.nodes) {
            const QString text = QString::fromStdString(node.label + node.value);
            const orvel::CanvasPoint at =
                orvel::nodeTextOrigin(node.column, node.row, !node.label.empty(), ui->Image1->textWidth(text));
            ui->Image1->textOut(at.x, at.y, text);
        }
        if (out.caption) {
            ui->Memo2->clear();
            for (const std::string &line : *out.caption)
                ui->Memo2->appendPlainText(QString::fromStdString(line));
        }
        if (out.endWalk) {
            ui->Memo2->setVisible(false);
            ui->StringGrid8->setVisible(false);
            ui->Button9->setVisible(false);
            showWorkDone();
        }
        if (out.clearInputRow)
            ClearInputRow();
    }, [this] {
        std::vector<orvel::ui::TypedEntry> entries;
        for (int i = 0; i < orvel::kFastLength; ++i)
            entries.push_back(orvel::ui::TypedEntry::cell(ui->StringGrid8, i, 1));
        orvel::ui::pointAtInputError(entries);
    });
    emit recordChanged();
}

// Replays the diagram's drawing operations on Image1.
void TForm1::DrawButterflies()
{
    ensurePage(orvel::Page::Walkthrough);
    ImageCanvas &canvas = *ui->Image1;
    using K = orvel::DrawOp::Kind;
    for (const orvel::DrawOp &op : orvel::butterflyDiagram()) {
        switch (op.kind) {
        case K::BrushColour:
            canvas.setBrushColor(canvasColour(canvas, op.colour));
            break;
        case K::PenColour:
            canvas.setPenColor(canvasColour(canvas, op.colour));
            break;
        case K::Italic:
            canvas.setItalic(op.on);
            break;
        case K::Text:
            canvas.textOut(op.x1, op.y1, QString::fromLatin1(op.text),
                           op.spoken ? QString::fromLatin1(op.spoken) : QString());
            break;
        case K::Line:
            canvas.moveTo(op.x1, op.y1);
            canvas.lineTo(op.x2, op.y2);
            break;
        case K::Ellipse:
            canvas.ellipse(op.x1, op.y1, op.x2, op.y2);
            break;
        }
    }
}

// Where the walkthrough's caption and entry row stood, a line says that the
// lab is over and how its report is saved.
void TForm1::showWorkDone()
{
    QWidget *page = pageWidget(orvel::Page::Walkthrough);
    auto *note = page->findChild<QLabel *>(QStringLiteral("workDoneNote"));
    if (!note) {
        note = new QLabel(tr("Работа выполнена. Сохраните отчёт: Ctrl+S."), page);
        note->setObjectName(QStringLiteral("workDoneNote"));
        note->setWordWrap(true);
        note->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        const QRect caption = ui->Memo2->geometry();
        note->setGeometry(caption.left(), caption.top(), caption.width(),
                          ui->StringGrid8->geometry().bottom() - caption.top() + 1);
    }
    note->show();
    note->setFocusPolicy(Qt::TabFocus);
    note->setFocus(Qt::OtherFocusReason);
}

void TForm1::ClearInputRow()
{
    ensurePage(orvel::Page::Walkthrough);
    for (int i = 0; i < orvel::kFastLength; ++i)
        ui->StringGrid8->setCells(i, 1, QString());
}
