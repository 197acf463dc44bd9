#include "app/windowset.h"

#include "app/recovery.h"

#include "forms/Error.h"
#include "forms/Graphik.h"
#include "forms/OrvelUnit.h"
#include "forms/Table.h"
#include "forms/accessibility.h"
#include "manual/manualaccess.h"
#include "manual/manualondemand.h"
#include "manual/manualwindow.h"
#include "report/reportsaver.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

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

// Runs the steps one per turn of the event loop, in their order, while
// `context` lives: each turn stays short, so input and painting go between.
void runInIdleTurns(QObject *context, std::shared_ptr<std::vector<std::function<void()>>> steps, std::size_t next = 0)
{
    if (next >= steps->size())
        return;
    QTimer::singleShot(0, context, [context, steps, next] {
        (*steps)[next]();
        runInIdleTurns(context, steps, next + 1);
    });
}

// The session's facts: kept from restored work, or new.
SessionFacts sessionFacts(const SessionStart &start)
{
    SessionFacts facts;
    if (start.restored) {
        facts = start.restored->facts;
    } else {
        facts.sessionId = newSessionId([] { return QRandomGenerator::system()->generate64(); });
        facts.started = QDateTime::currentMSecsSinceEpoch();
    }
    facts.program = ORVEL_VERSION;
    if (start.classMode && start.identity) {
        facts.course = start.classMode->course;
        facts.assignment = start.classMode->assignment;
        facts.variantTable = start.classMode->ownVariants ? "own" : "manual";
        facts.convolutionRequired = start.classMode->convolutionRequired;
        facts.identity = start.identity;
    }
    return facts;
}

} // namespace

WindowSet::WindowSet(Language language, SessionStart start) : session_(language), start_(std::move(start))
{
    session_.facts = sessionFacts(start_);
    if (start_.restored)
        session_.record.restore(start_.restored->lab);
    Form1 = new TForm1(session_);
    ErrorForm = new TErrorForm;
    TableForm = new TTableForm;
    GraphForm = new TGraphForm;
    // The program's own manual window comes after the four, hidden, when
    // it is first needed or in idle time; F1 and the page control's corner
    // button open it.
    manual_ = std::make_unique<ui::ManualOnDemand>(language);
    manualAccess_ = ui::attachManual(manual_.get(), Form1, Form1->pages(), Form1->currentPage());
    QObject::connect(Form1, &TForm1::pageChanged, manualAccess_, &ui::ManualAccess::pageChanged);
    reportSaver_ = ui::installReportSaver(Form1, Form1->pages(), session_.record, reportTitle(Form1->titleBlock()),
                                          session_.language);
    QObject::connect(Form1, &TForm1::recordChanged, reportSaver_, &ui::ReportSaver::recordChanged);
    reportSaver_->attachSession(session_.facts, session_.facts.identity && start_.classMode
                                                     ? QByteArray::fromStdString(start_.classMode->key)
                                                     : QByteArray());
    ui::askToSaveOnClose(Form1, reportSaver_);
    ui::makeAccessible(*Form1, *ErrorForm, *TableForm, *GraphForm);

    // The secondary windows' contents and the manual window come in the
    // idle turns after the main window's last page, a turn each.
    TForm1 *const main = Form1;
    TErrorForm *const error = ErrorForm;
    TTableForm *const table = TableForm;
    TGraphForm *const graph = GraphForm;
    ui::ManualOnDemand *const manual = manual_.get();
    QObject::connect(Form1, &TForm1::pageBuilt, Form1, [main, error, table, graph, manual] {
        if (!main->allPagesBuilt())
            return;
        using Steps = std::vector<std::function<void()>>;
        runInIdleTurns(main, std::make_shared<Steps>(Steps{
                                 [error] { error->buildContents(); },
                                 [table] { table->buildContents(); },
                                 [graph] { graph->buildContents(); },
                                 [manual] { manual->window(); },
                             }));
    });
}

record::RecordDocument WindowSet::recordDocument() const
{
    record::RecordDocument doc;
    doc.facts = session_.facts;
    doc.lab = session_.record.contents();
    doc.language = session_.language;
    if (doc.facts.identity) {
        doc.student = doc.facts.identity->student;
        doc.group = doc.facts.identity->group;
    }
    doc.sealed = doc.facts.identity.has_value();
    return doc;
}

bool WindowSet::keepUnsavedWork()
{
    reportSaver_->skipCloseQuestion();
    if (!reportSaver_->unsavedWork())
        return true;
    return writeRecovery(start_.recoveryFolder, recordDocument());
}

void WindowSet::finishStartUp()
{
    Form1->buildAllPages();
    ErrorForm->buildContents();
    TableForm->buildContents();
    GraphForm->buildContents();
    manual_->window();
}

ManualWindow &WindowSet::manual() const
{
    return manual_->window();
}

bool WindowSet::manualBuilt() const
{
    return manual_->built() != nullptr;
}

WindowSet::~WindowSet()
{
    // The manual's access goes first: nothing may ask for the manual window
    // once it is gone.
    delete manualAccess_;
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
