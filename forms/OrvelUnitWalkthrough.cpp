// Fast self-convolution walkthrough and its butterfly diagram.
#include "forms/OrvelUnit.h"

#include "core/butterfly.h"
#include "core/runerror.h"
#include "core/walkthrough.h"
#include "forms/Error.h"
#include "forms/inputfault.h"
#include "forms/pressfindings.h"
#include "widgets/prompts.h"
#include "forms/OrvelUnitControls.h"

#include <QLabel>

namespace {

// A node's value written beside its node of the diagram.
void writeNode(TForm1Controls &ui, int column, int row, const std::string &label, const std::string &value)
{
    // Label and value are joined before measuring, because the origin depends on the width of the
    // whole text as drawn.
    const QString text = QString::fromStdString(label + value);
    const orvel::CanvasPoint at = orvel::nodeTextOrigin(column, row, !label.empty(), ui.Image1->textWidth(text));
    ui.Image1->textOut(at.x, at.y, text);
}

// Replaces the whole caption; an empty list leaves it blank.
void writeCaption(TForm1Controls &ui, const std::vector<std::string> &lines)
{
    ui.Memo2->clear();
    for (const std::string &line : lines)
        ui.Memo2->appendPlainText(QString::fromStdString(line));
}

// The controls are hidden but kept, since showWorkDone still reads the geometry of Memo2 and
// StringGrid8 afterwards.
void hideWalkInput(TForm1Controls &ui)
{
    ui.Memo2->setVisible(false);
    ui.StringGrid8->setVisible(false);
    ui.Button9->setVisible(false);
}

// Takes the walkthrough's kept rows again: each effect goes to the page as
// the step reports it, and no error is listed.
class ReplayPage : public orvel::FastWalkView {
public:
    // Holds references only, so it must not outlive the form; replayWalk keeps it on its stack.
    ReplayPage(TForm1 &form, TForm1Controls &ui) : form_(form), ui_(ui) {}

    void wrongColumn(int, const std::string &) override {}
    void showErrors() override {}
    void redrawDiagram() override { form_.DrawButterflies(); }
    void nodeText(int column, int row, const std::string &label, const std::string &value) override
    {
        writeNode(ui_, column, row, label, value);
    }
    void setCaption(const std::vector<std::string> &lines) override { writeCaption(ui_, lines); }
    // The same two calls in the same order as at the end of Button9Click, so a replayed walk ends
    // with the page looking as a typed one does.
    void endWalk() override
    {
        hideWalkInput(ui_);
        form_.showWorkDone();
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
        // Looked up in the palette at each call, so a redraw picks up the current background;
        // white and black are fixed.
        return canvas.palette().color(QPalette::Base);
    case orvel::CanvasColour::White:
        return Qt::white;
    case orvel::CanvasColour::Black:
        return Qt::black;
    }
    // Reached only by a value outside the enumerators.
    return Qt::black;
}

} // namespace

// Leaving the convolution page gives up the two-sequence convolution for
// good: before it is done, the student is asked once whether to go on.
bool TForm1::mayLeaveConvolution()
{
    if (leaveAsked_ || session_.twoSequencesDone())
        return true;
    // Set before the answer is known, so the question comes up once even when the student stays:
    // the next press of the button goes on without asking.
    leaveAsked_ = true;
    return prompts_.askToGoOn(this, {tr("Свёртка двух последовательностей ещё не выполнена. Перейти дальше?"),
                                    tr("Перейти дальше"), tr("Остаться")});
}

void TForm1::Button7Click()
{
    // Asked ahead of the guarded work, so that staying changes neither the page nor the diagram.
    if (!mayLeaveConvolution())
        return;
    prompts_.runGuarded([this] {
        showPage(orvel::Page::FastTheory);
        prepareWalk();
    });
}

void TForm1::prepareWalk()
{
    // Numbers the heading row only; texts in row 1 are untouched.
    for (int i = 0; i < orvel::kFastLength; ++i)
        ui->StringGrid8->setCells(i, 0, QString::number(i));
    DrawButterflies();
}

void TForm1::replayWalk()
{
    ReplayPage page(*this, *ui);
    // Goes on only while the lab's own step keeps pace with s. After the row for s = 0, FastStep
    // must be 1 for the next turn; if it is still 0, that row did not pass and the replay stops
    // there. A walk whose FastStep is not 0 at the start is not replayed at all.
    for (std::int32_t s = 0; s <= orvel::kFastLastStep && session_.lab.FastStep == s; ++s) {
        const std::optional<orvel::FastRow> &row = session_.record.walkRow(s);
        // A step without a kept row ends the replay, since later steps build on it.
        if (!row)
            break;
        // Only a conversion error is handled here; other exceptions go up to the guard in
        // resumeAt.
        try {
            orvel::fastWalkStep(session_.lab.FastStep, session_.lab.SeqS, *row, page, session_.language);
        } catch (const orvel::ConvertError &) {
            break; // a kept row that is no row of numbers ends the replay
        }
    }
}

void TForm1::Button9Click()
{
    prompts_.runGuarded([this] {
        ErrorForm->ClearList();
        orvel::FastRow row;
        for (int i = 0; i < orvel::kFastLength; ++i)
            row[static_cast<std::size_t>(i)] = ui->StringGrid8->Cells(i, 1).toStdString();
        const orvel::WalkResult out = session_.submitWalkRow(row);
        orvel::ui::listFindings(out);
        // The diagram is redrawn before the node values are written, so that its shapes do not
        // cover the new texts.
        if (out.redrawDiagram)
            DrawButterflies();
        for (const orvel::WalkNode &node : out.nodes)
            writeNode(*ui, node.column, node.row, node.label, node.value);
        // Without a caption in the result, the text on the page stays.
        if (out.caption)
            writeCaption(*ui, *out.caption);
        if (out.endWalk) {
            hideWalkInput(*ui);
            showWorkDone();
        }
        // Otherwise the typed row stays in place, ready to be corrected.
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
    ImageCanvas &canvas = *ui->Image1;
    using K = orvel::DrawOp::Kind;
    // Colours and italic set by one operation stay in force for those after it, so the list must
    // be replayed in its order.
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
            // The spoken text is optional: a null pointer becomes an empty string.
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
    // Looked up by object name, so a second call shows the existing label again instead of laying
    // another over it.
    auto *note = page->findChild<QLabel *>(QStringLiteral("workDoneNote"));
    if (!note) {
        // The page is the parent and so owns the label and deletes it.
        note = new QLabel(tr("Работа выполнена. Сохраните отчёт: Ctrl+S."), page);
        note->setObjectName(QStringLiteral("workDoneNote"));
        note->setWordWrap(true);
        note->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        const QRect caption = ui->Memo2->geometry();
        // QRect's bottom() is top + height - 1, hence the + 1. With the caption's top at 100 and a
        // grid at 200 that is 50 high, bottom() is 249 and the note is 150 high, ending level with
        // the grid.
        note->setGeometry(caption.left(), caption.top(), caption.width(),
                          ui->StringGrid8->geometry().bottom() - caption.top() + 1);
    }
    // A child added to a page already on screen stays hidden until it is shown.
    note->show();
    // A label takes no focus by default. It is given here because the input controls, one of which
    // may have held it, have just been hidden.
    note->setFocusPolicy(Qt::TabFocus);
    note->setFocus(Qt::OtherFocusReason);
}

// Empties row 1 only; the column numbers from prepareWalk stay in row 0.
void TForm1::ClearInputRow()
{
    for (int i = 0; i < orvel::kFastLength; ++i)
        ui->StringGrid8->setCells(i, 1, QString());
}
