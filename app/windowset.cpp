#include "app/windowset.h"

#include "forms/accessibility.h"
#include "forms/Error.h"
#include "forms/Graphik.h"
#include "manual/manualaccess.h"
#include "manual/manualwindow.h"
#include "report/reportsaver.h"
#include "forms/OrvelUnit.h"
#include "forms/Table.h"

#include <QLabel>
#include <QTabWidget>

namespace {

// The title block's texts for the report. Read from the title page's labels
// until the main window offers them itself.
orvel::ReportHeader reportTitle(const QWidget *form)
{
    const auto text = [form](const char *name) {
        const auto *label = form->findChild<QLabel *>(QLatin1String(name));
        return label ? label->text().toStdString() : std::string();
    };
    orvel::ReportHeader title;
    title.institution = {text("Label13"), text("Label14"), text("Label15"), text("Label16")};
    title.topicIntro = text("Label17");
    title.topic = text("Label18");
    title.placeYear = text("Label19");
    return title;
}

} // namespace

void CreateWindows()
{
    Form1 = new TForm1;
    ErrorForm = new TErrorForm;
    TableForm = new TTableForm;
    GraphForm = new TGraphForm;
    // The program's own manual window comes after the four, hidden; F1 and
    // the page control's corner button open it.
    ManualForm = new ManualWindow;
    orvel::ui::attachManual(ManualForm, Form1);
    auto *pages = Form1->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    auto *saver = orvel::ui::installReportSaver(Form1, pages, Form1->labRecord, reportTitle(Form1));
    QObject::connect(pages, &QTabWidget::currentChanged, saver, &orvel::ui::ReportSaver::recordChanged);
    orvel::ui::askToSaveOnClose(Form1, saver);
    orvel::ui::makeAccessible();
}

void DestroyWindows()
{
    delete ManualForm;
    ManualForm = nullptr;
    delete GraphForm;
    GraphForm = nullptr;
    delete TableForm;
    TableForm = nullptr;
    delete ErrorForm;
    ErrorForm = nullptr;
    delete Form1;
    Form1 = nullptr;
}
