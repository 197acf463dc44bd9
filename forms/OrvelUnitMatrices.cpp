// Matrix page: set-up of the grids, the row check and the move on.
#include "forms/OrvelUnit.h"

#include "forms/Error.h"
#include "forms/pressfindings.h"
#include "forms/inputfault.h"
#include "widgets/prompts.h"
#include "forms/OrvelUnitControls.h"

#include <QLabel>

#include <algorithm>
#include <string>
#include <vector>

namespace {

QString num(std::int32_t v)
{
    return QString::number(v);
}

// Writes row r of a matrix into grid row r + 1 of a grid with a fixed first
// row and column: the heading r in column 0, the values from column 1 on.
void fillMatrixGrid(StringGrid *grid, std::int32_t row, const orvel::IntRow &values)
{
    grid->setCells(0, row + 1, num(row));
    for (std::size_t c = 0; c < values.size(); ++c)
        grid->setCells(static_cast<int>(c) + 1, row + 1, num(values[c]));
}

// The texts of row 1 from column 1 on: the typed matrix row, n elements.
std::vector<std::string> typedRow(const StringGrid *grid, int n)
{
    std::vector<std::string> texts;
    for (int j = 0; j < n; ++j)
        texts.push_back(grid->Cells(j + 1, 1).toStdString());
    return texts;
}

// A right-aligned caption in front of its edit box keeps its right edge and
// its designed width while the text fits, and grows to the left as far as a
// longer text needs, so that the text is never cut.
void fitRightAlignedCaption(QLabel *label)
{
    static const char *const kDesignedWidth = "orvelDesignedWidth";
    if (!label->property(kDesignedWidth).isValid())
        label->setProperty(kDesignedWidth, label->width());
    const int designed = label->property(kDesignedWidth).toInt();
    const int width = std::max(designed, label->sizeHint().width());
    const int right = label->x() + label->width();
    label->setGeometry(std::max(0, right - width), label->y(), width, label->height());
}

} // namespace

// Not a handler: it runs inside the guard of Button2Click, which calls it.
void TForm1::MatrixPageSetup()
{
    const orvel::MatrixPage page = session_.matrixPage();
    const std::int32_t n = page.n;

    for (StringGrid *grid : {ui->StringGrid1, ui->StringGrid9}) {
        grid->setColCount(n + 1);
        grid->setRowCount(n + 1);
    }
    for (StringGrid *grid : {ui->StringGrid2, ui->StringGrid3})
        grid->setColCount(n + 1);
    for (StringGrid *grid :
         {ui->StringGrid4, ui->StringGrid5, ui->StringGrid6, ui->StringGrid7, ui->StringGrid10, ui->StringGrid11})
        grid->setColCount(n);

    for (std::int32_t j = 0; j < n; ++j) {
        for (StringGrid *grid : {ui->StringGrid1, ui->StringGrid2, ui->StringGrid3, ui->StringGrid9})
            grid->setCells(j + 1, 0, num(j));
        for (StringGrid *grid :
             {ui->StringGrid4, ui->StringGrid5, ui->StringGrid6, ui->StringGrid10, ui->StringGrid11})
            grid->setCells(j, 0, num(j));
    }

    for (std::size_t r = 0; r < page.forward.size(); ++r) {
        fillMatrixGrid(ui->StringGrid1, static_cast<std::int32_t>(r), page.forward[r]);
        fillMatrixGrid(ui->StringGrid9, static_cast<std::int32_t>(r), page.negative[r]);
    }

    ui->StringGrid2->setCells(0, 1, num(page.row));
    ui->StringGrid3->setCells(0, 1, num(page.row));
    ui->Label5->setText(QString::fromStdString(page.forwardPrompt));
    ui->Label5->adjustSize();
    ui->Label6->setText(QString::fromStdString(page.inversePrompt));
    ui->Label6->adjustSize();
}

void TForm1::Button3Click()
{
    prompts_.runGuarded([this] {
        ErrorForm->ClearList();
        // A cell that holds no integer ends the check with the wrong
        // elements found before it listed.
        const int n = orvel::elementsInUse(session_.lab);
        const orvel::PressResult out =
            session_.submitMatrixRows(typedRow(ui->StringGrid2, n), typedRow(ui->StringGrid3, n));
        orvel::ui::listFindings(out);
        if (out.passed) {
            for (QWidget *w : std::initializer_list<QWidget *>{ui->Button8, ui->StringGrid1, ui->StringGrid9,
                                                                 ui->Label9, ui->Label11})
                w->setVisible(true);
        }
    }, [this] {
        // The forward row is read before the inverse row.
        std::vector<orvel::ui::TypedEntry> entries;
        const int n = orvel::elementsInUse(session_.lab);
        for (StringGrid *grid : {ui->StringGrid2, ui->StringGrid3}) {
            for (int j = 0; j < n; ++j)
                entries.push_back(orvel::ui::TypedEntry::cell(grid, j + 1, 1));
        }
        orvel::ui::pointAtInputError(entries);
    });
    emit recordChanged();
}

void TForm1::Button8Click()
{
    prompts_.runGuarded([this] {
        const orvel::ConvolutionOpening out = session_.openConvolution();
        showPage(out.next);
        showAskedElement();
    });
}

void TForm1::showAskedElement()
{
    ui->LabeledEdit2Label->setText(QString::fromStdString(orvel::checkIdxCaption(session_.lab.CheckIdx, session_.language)));
    fitRightAlignedCaption(ui->LabeledEdit2Label);
}
