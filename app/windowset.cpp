#include "app/windowset.h"

#include "forms/Error.h"
#include "forms/Graphik.h"
#include "forms/OrvelUnit.h"
#include "forms/Table.h"
#include "forms/accessibility.h"
#include "manual/manualaccess.h"
#include "manual/manualwindow.h"
#include "report/reportsaver.h"

#include <QTimer>

namespace orvel::app {

namespace {

// The title page's texts as the report heads its first page with them.
ReportHeader reportTitle(const TitleBlock &block)
{
    ReportHeader title;
    title.institution.assign(block.institution.begin(), block.institution.end());
    title.topicIntro = block.topicIntro;
    title.topic = block.topic;
    title.placeYear = block.placeYear;
    return title;
}

} // namespace

WindowSet::WindowSet(Language language)
{
    session_.language = language;
    Form1 = new TForm1(session_);
    ErrorForm = new TErrorForm;
    TableForm = new TTableForm;
    GraphForm = new TGraphForm;
    // The program's own manual window comes after the four, hidden; F1 and
    // the page control's corner button open it.
    manual_ = std::make_unique<ManualWindow>(language);
    ui::ManualAccess *access = ui::attachManual(manual_.get(), Form1, Form1->pages(), Form1->currentPage());
    QObject::connect(Form1, &TForm1::pageChanged, access, &ui::ManualAccess::pageChanged);
    reportSaver_ = ui::installReportSaver(Form1, Form1->pages(), session_.record, reportTitle(Form1->titleBlock()),
                                          session_.language);
    QObject::connect(Form1, &TForm1::recordChanged, reportSaver_, &ui::ReportSaver::recordChanged);
    ui::askToSaveOnClose(Form1, reportSaver_);
    ui::makeAccessible(*Form1, *ErrorForm, *TableForm, *GraphForm);

    // The power series' grid comes in the idle turn after the main
    // window's last page, the graph's chart in the turn after that.
    TTableForm *const table = TableForm;
    TGraphForm *const graph = GraphForm;
    TForm1 *const main = Form1;
    QObject::connect(Form1, &TForm1::pageBuilt, table, [main, table, graph] {
        if (!main->allPagesBuilt())
            return;
        QTimer::singleShot(0, table, [table, graph] {
            table->buildContents();
            QTimer::singleShot(0, graph, &TGraphForm::buildContents);
        });
    });
}

void WindowSet::finishStartUp()
{
    Form1->buildAllPages();
    TableForm->buildContents();
    GraphForm->buildContents();
}

WindowSet::~WindowSet()
{
    manual_.reset();
    delete GraphForm;
    GraphForm = nullptr;
    delete TableForm;
    TableForm = nullptr;
    delete ErrorForm;
    ErrorForm = nullptr;
    delete Form1;
    Form1 = nullptr;
}

} // namespace orvel::app
