// Parameter page: a, N and M are read, checked and, once accepted, passed on.
#include "forms/OrvelUnit.h"

#include "core/params.h"
#include "forms/Error.h"
#include "widgets/handlerguard.h"
#include "forms/Table.h"
#include "ui_OrvelUnit.h"

void TForm1::Button2Click()
{
    orvel::ui::runGuarded([this] {
        ErrorForm->ClearList();
        labRecord.parametersTried(ui->ComboBox2->currentText().toStdString(),
                                  ui->ComboBox1->currentText().toStdString(), ui->Edit1->text().toStdString());

        // The lowering lines are shown before the rest of the check runs,
        // so they stay on screen even when it then fails.
        const orvel::Lines lowering =
            orvel::enterParameters(lab, ui->ComboBox2->currentText().toStdString(),
                                   ui->ComboBox1->currentText().toStdString(), ui->Edit1->text().toStdString());
        if (!lowering.empty()) {
            ErrorForm->AddLines(lowering);
            ErrorForm->ShowWindow();
        }

        const orvel::ParamDecision decision = orvel::decideParameters(lab);
        if (decision.accepted) {
            labRecord.parametersAccepted(lab);
            TableForm->FillPowerSeries(lab.ElemA, lab.ModM);
            TableForm->ShowWindow();
            SetTabVisible(ui->TabSheet2, false);
            SetTabVisible(ui->TabSheet3, true);
            MatrixPageSetup();
        } else {
            labRecord.parametersRejected(lab, decision.lines);
            ErrorForm->ShowWindow();
            ErrorForm->AddLines(decision.lines);
        }
    });
}
