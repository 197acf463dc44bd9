// Fast self-convolution walkthrough and its butterfly diagram.
#include "forms/OrvelUnit.h"

#include "core/butterfly.h"
#include "core/walkthrough.h"
#include "forms/Error.h"
#include "widgets/handlerguard.h"
#include "forms/OrvelUnitControls.h"

namespace {

// Carries each effect of a walkthrough step to the page as the step reports
// it, so that a conversion error leaves exactly the effects made before it.
class WalkPage : public orvel::FastWalkView {
public:
    WalkPage(TForm1 &form, TForm1Controls &ui) : form_(form), ui_(ui) {}

    void wrongColumn(int, const std::string &line) override { ErrorForm->AddLine(QString::fromStdString(line)); }
    void showErrors() override { ErrorForm->ShowWindow(); }
    void redrawDiagram() override { form_.DrawButterflies(); }
    void nodeText(int column, int row, const std::string &label, const std::string &value) override
    {
        const QString text = QString::fromStdString(label + value);
        const orvel::CanvasPoint at = orvel::nodeTextOrigin(column, row, !label.empty(), ui_.Image1->textWidth(text));
        ui_.Image1->textOut(at.x, at.y, text);
    }
    void setCaption(const std::vector<std::string> &lines) override
    {
        ui_.Memo2->clear();
        for (const std::string &line : lines)
            ui_.Memo2->appendPlainText(QString::fromStdString(line));
    }
    void endWalk() override
    {
        ui_.Memo2->setVisible(false);
        ui_.StringGrid8->setVisible(false);
        ui_.Button9->setVisible(false);
    }
    void clearInputRow() override { form_.ClearInputRow(); }

private:
    TForm1 &form_;
    TForm1Controls &ui_;
};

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

void TForm1::Button7Click()
{
    ensurePage(orvel::Page::Convolution);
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
        // After the last step the record and the step both ignore the press.
        session_.record.walkTried(session_.lab.FastStep);
        orvel::FastRow row;
        for (int i = 0; i < orvel::kFastLength; ++i)
            row[static_cast<std::size_t>(i)] = ui->StringGrid8->Cells(i, 1).toStdString();
        WalkPage page(*this, *ui);
        orvel::fastWalkStep(session_.lab.FastStep, session_.lab.SeqS, row, page, session_.language);
        session_.record.walkReached(session_.lab.FastStep, row);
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

void TForm1::ClearInputRow()
{
    ensurePage(orvel::Page::Walkthrough);
    for (int i = 0; i < orvel::kFastLength; ++i)
        ui->StringGrid8->setCells(i, 1, QString());
}
