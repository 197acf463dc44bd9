// Parameter page: a, N and M are read, checked and, once accepted, passed on.
#include "forms/OrvelUnit.h"

#include "core/params.h"
#include "forms/Error.h"
#include "widgets/handlerguard.h"
#include "forms/Table.h"
#include "forms/inputfault.h"
#include "forms/OrvelUnitControls.h"

void TForm1::Button2Click()
{
    orvel::ui::runGuarded([this] {
        ErrorForm->ClearList();
        session_.record.parametersTried(ui->ComboBox2->currentText().toStdString(),
                                  ui->ComboBox1->currentText().toStdString(), ui->Edit1->text().toStdString());

        // The lowering lines are shown before the rest of the check runs,
        // so they stay on screen even when it then fails.
        const orvel::Lines lowering =
            orvel::enterParameters(session_.lab, ui->ComboBox2->currentText().toStdString(),
                                   ui->ComboBox1->currentText().toStdString(), ui->Edit1->text().toStdString(), session_.language);
        if (!lowering.empty()) {
            ErrorForm->AddLines(lowering);
            ErrorForm->ShowWindow();
        }

        orvel::ParamDecision decision = orvel::decideParameters(session_.lab, session_.language);
        orvel::checkVariant(session_.facts, session_.lab, session_.language, decision);
        if (decision.accepted) {
            session_.record.parametersAccepted(session_.lab);
            TableForm->FillPowerSeries(session_.lab.ElemA, session_.lab.ModM);
            TableForm->ShowWindow();
            showPage(orvel::Page::Matrices);
            MatrixPageSetup();
        } else {
            session_.record.parametersRejected(session_.lab, decision.lines);
            ErrorForm->ShowWindow();
            ErrorForm->AddLines(decision.lines);
        }
    }, [this] {
        using orvel::ui::TypedEntry;
        orvel::ui::pointAtInputError({TypedEntry::edit(ui->ComboBox2), TypedEntry::edit(ui->ComboBox1),
                                      TypedEntry::edit(ui->Edit1)});
    });
    emit recordChanged();
}
