// Restored work: the window goes on at the page the student had reached.
#include "forms/OrvelUnit.h"

#include "core/resume.h"
#include "forms/Table.h"
#include "widgets/prompts.h"
#include "forms/OrvelUnitControls.h"

#include <QTimer>

namespace {

bool atOrAfter(orvel::Page page, orvel::Page than)
{
    return orvel::pageOrder(page) >= orvel::pageOrder(than);
}

} // namespace

// The pages before the one reached are left as the student's walk would
// have left them: the parameters typed and accepted, the power series shown,
// the matrix page set up, the element asked for named, the walkthrough
// prepared and its passed steps taken again; then the page is displayed.
void TForm1::resumeAt(orvel::Page reached, std::int32_t checkIdx)
{
    prompts_.runGuarded([this, reached, checkIdx] {
        const orvel::LabRecordContents record = session_.record.contents();
        const orvel::Page page = orvel::resumePage(record, reached);
        orvel::resumeLabState(session_.lab, record, page, checkIdx);
        if (atOrAfter(page, orvel::Page::Matrices) && record.parameters) {
            ui->ComboBox2->setCurrentText(QString::number(session_.lab.ElemA));
            ui->ComboBox1->setCurrentText(QString::number(session_.lab.DimN));
            ui->Edit1->setText(QString::number(session_.lab.ModM));
            TableForm->FillPowerSeries(session_.lab.ElemA, session_.lab.ModM);
            // Shown beside the main window, once that is on screen, on the
            // pages that offer it (it goes when they are left).
            if (page == orvel::Page::Matrices || page == orvel::Page::Convolution)
                QTimer::singleShot(0, TableForm, [] { TableForm->ShowWindow(); });
            MatrixPageSetup();
        }
        if (atOrAfter(page, orvel::Page::Convolution))
            showAskedElement();
        if (atOrAfter(page, orvel::Page::FastTheory))
            prepareWalk();
        showPage(page);
        if (page == orvel::Page::Walkthrough)
            replayWalk();
    });
}
