// Convolution page: spectra, inverse of N, product sequence and convolution.
#include "forms/OrvelUnit.h"

#include "forms/Error.h"
#include "forms/Graphik.h"
#include "forms/inputfault.h"
#include "forms/pressfindings.h"
#include "widgets/prompts.h"
#include "forms/OrvelUnitControls.h"

#include <span>
#include <string>
#include <vector>

namespace {

// Ticked CheckBox1 convolves S with itself; unticked convolves S with h.
orvel::ConvMode currentMode(const TForm1Controls &ui)
{
    return ui.CheckBox1->isChecked() ? orvel::ConvMode::Automatic : orvel::ConvMode::TwoSequences;
}

// Reads cells 0 to n - 1 of row 1 as typed; these grids have no heading column, so index k of the
// result is column k. An empty cell still gives an entry, which keeps the later ones in place.
std::vector<std::string> rowTexts(const StringGrid *grid, int n)
{
    std::vector<std::string> texts;
    for (int k = 0; k < n; ++k)
        texts.push_back(grid->Cells(k, 1).toStdString());
    return texts;
}

// Fills row 1 and leaves the headings in row 0 alone. The caller must pass an n no larger than the
// array, since the index is not checked.
void writeRow(StringGrid *grid, const orvel::LabArray &values, int n)
{
    for (int k = 0; k < n; ++k)
        grid->setCells(k, 1, QString::number(values[static_cast<std::size_t>(k)]));
}

} // namespace

void TForm1::Button4Click()
{
    // The first function does the work and the second names the typed fields for an input error.
    // The signal comes after both, so a press that fails its check is announced too.
    prompts_.runGuarded([this] {
        ErrorForm->ClearList();
        const orvel::ConvMode mode = currentMode(*ui);
        const bool twoSequences = mode == orvel::ConvMode::TwoSequences;
        const int n = orvel::elementsInUse(session_.lab);

        const orvel::SpectrumResult out =
            session_.submitSequences(mode, rowTexts(ui->StringGrid4, n),
                                     twoSequences ? rowTexts(ui->StringGrid10, n) : std::vector<std::string>{},
                                     ui->LabeledEdit2->text().toStdString());
        // The spectra are written whatever the check of the element says.
        if (out.spectraReady) {
            writeRow(ui->StringGrid5, session_.lab.SpecS, n);
            if (twoSequences)
                writeRow(ui->StringGrid11, session_.lab.SpecH, n);
        }
        orvel::ui::listFindings(out);
        // A press that does not pass reveals nothing new, but it also hides nothing that an
        // earlier pass had shown.
        if (out.passed) {
            ui->Label7->setVisible(true);
            ui->StringGrid5->setVisible(true);
            if (twoSequences) {
                // Label8 is the caption of StringGrid11 and comes with it.
                ui->Label8->setVisible(true);
                ui->StringGrid11->setVisible(true);
            }
            ui->LabeledEdit1Label->setVisible(true);
            ui->LabeledEdit1->setVisible(true);
            ui->Button5->setVisible(true);
        }
    }, [this] {
        // S(0), h(0), S(1), h(1), ..., then the spectrum element.
        using orvel::ui::TypedEntry;
        std::vector<TypedEntry> entries;
        const bool twoSequences = currentMode(*ui) == orvel::ConvMode::TwoSequences;
        // With n = 2 the list is S(0), h(0), S(1), h(1), element, five entries; in automatic mode
        // it is S(0), S(1), element. The mode must be read the same way as in the press itself, or
        // the positions would shift.
        for (int k = 0; k < orvel::elementsInUse(session_.lab); ++k) {
            entries.push_back(TypedEntry::cell(ui->StringGrid4, k, 1));
            if (twoSequences)
                entries.push_back(TypedEntry::cell(ui->StringGrid10, k, 1));
        }
        entries.push_back(TypedEntry::edit(ui->LabeledEdit2));
        orvel::ui::pointAtInputError(entries);
    });
    emit recordChanged();
}

void TForm1::Button5Click()
{
    prompts_.runGuarded([this] {
        ErrorForm->ClearList();
        const orvel::PressResult out = session_.submitInverseN(ui->LabeledEdit1->text().toStdString());
        orvel::ui::listFindings(out);
        if (out.passed) {
            ui->StringGrid6->setVisible(true);
            ui->Memo4->setVisible(true);
            ui->Button6->setVisible(true);
        } else {
            // Takes back the product row that an earlier passed check had shown.
            ui->StringGrid6->setVisible(false);
        }
    }, [this] { orvel::ui::pointAtInputError({orvel::ui::TypedEntry::edit(ui->LabeledEdit1)}); });
    emit recordChanged();
}

void TForm1::Button6Click()
{
    prompts_.runGuarded([this] {
        ErrorForm->ClearList();
        // Emptied before the check, so that a failed press leaves no curve from an earlier
        // product.
        GraphForm->EmptyGraph();
        const int n = orvel::elementsInUse(session_.lab);
        const orvel::PressResult out = session_.submitProduct(currentMode(*ui), rowTexts(ui->StringGrid6, n));
        orvel::ui::listFindings(out);
        // Leaves only the guarded function; recordChanged is still emitted below.
        if (!out.passed)
            return;

        ui->StringGrid7->setVisible(true);
        ui->Label10->setVisible(true);
        ui->Button7->setVisible(true);
        ui->Button10->setVisible(true);

        // Only the first n elements belong to this run, so the rest of ConvY is kept out of the
        // plot; n must not exceed its size.
        GraphForm->Plot(std::span(session_.lab.ConvY).first(static_cast<std::size_t>(n)));
        writeRow(ui->StringGrid7, session_.lab.ConvY, n);
        // MatrixPageSetup sets this grid's column count but not its headings, so the indices are
        // written here with the results.
        for (int k = 0; k < n; ++k)
            ui->StringGrid7->setCells(k, 0, QString::number(k));
    }, [this] {
        std::vector<orvel::ui::TypedEntry> entries;
        for (int k = 0; k < orvel::elementsInUse(session_.lab); ++k)
            entries.push_back(orvel::ui::TypedEntry::cell(ui->StringGrid6, k, 1));
        orvel::ui::pointAtInputError(entries);
    });
    emit recordChanged();
}

// Shows or hides the input of h to match the mode and rewrites the product caption for it. Results
// already on the page are left as they are, and nothing is submitted.
void TForm1::CheckBox1Click()
{
    prompts_.runGuarded([this] {
        const bool twoSequences = !ui->CheckBox1->isChecked();
        ui->Label12->setVisible(twoSequences);
        ui->StringGrid10->setVisible(twoSequences);
        ui->Memo4->setPlainText(QString::fromStdString(session_.productCaptionFor(currentMode(*ui))));
    });
}

void TForm1::Button10Click()
{
    // Only opens the window: the curve was plotted by Button6Click, which also reveals this
    // button.
    prompts_.runGuarded([this] { GraphForm->ShowWindow(); });
}
