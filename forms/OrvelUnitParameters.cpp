// Parameter page: a, N and M are read, checked and, once accepted, passed on.
#include "forms/OrvelUnit.h"

#include "forms/Error.h"
#include "forms/pressfindings.h"
#include "widgets/prompts.h"
#include "forms/Table.h"
#include "forms/inputfault.h"
#include "forms/OrvelUnitControls.h"

void TForm1::Button2Click()
{
    prompts_.runGuarded([this] {
        ErrorForm->ClearList();
        // The lowering lines are listed even when the rest of the check
        // then stops on an entry error.
        const orvel::ParametersResult out =
            session_.submitParameters(ui->ComboBox2->currentText().toStdString(),
                                      ui->ComboBox1->currentText().toStdString(), ui->Edit1->text().toStdString());
        orvel::ui::listFindings(out);
        if (out.passed) {
            TableForm->FillPowerSeries(session_.lab.ElemA, session_.lab.ModM);
            TableForm->ShowWindow();
            showPage(out.next);
            MatrixPageSetup();
        }
    }, [this] {
        using orvel::ui::TypedEntry;
        orvel::ui::pointAtInputError({TypedEntry::edit(ui->ComboBox2), TypedEntry::edit(ui->ComboBox1),
                                      TypedEntry::edit(ui->Edit1)});
    });
    emit recordChanged();
}
