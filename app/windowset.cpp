#include "app/windowset.h"

#include "app/recovery.h"

#include "forms/Error.h"
#include "forms/Graphik.h"
#include "forms/OrvelUnit.h"
#include "forms/Table.h"
#include "forms/accessibility.h"
#include "manual/manualaccess.h"
#include "manual/manualwindow.h"
#include "report/reportsaver.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <memory>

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

WindowSet::WindowSet(Language language, SessionStart start) : start_(std::move(start))
{
    session_.language = language;
    session_.facts = sessionFacts(start_);
    if (start_.restored)
        session_.record.restore(start_.restored->lab);
    Form1 = new TForm1(session_, queue_);
    ErrorForm = new TErrorForm;
    TableForm = new TTableForm;
    GraphForm = new TGraphForm(queue_);
    // The program's own manual window comes after the four, hidden, when
    // it is first needed or in idle time; F1 and the page control's corner
    // button open it.
    manualPiece_ = queue_.add(&queue_, [this, language] {
        manual_ = std::make_unique<ManualWindow>(language);
        return false;
    });
    manualAccess_ = ui::attachManual({.window = [this]() -> ManualWindow & { return manual(); },
                                      .built = [this] { return manual_.get(); }},
                                     Form1, Form1->pages(), Form1->currentPage());
    QObject::connect(Form1, &TForm1::pageChanged, manualAccess_, &ui::ManualAccess::pageChanged);
    reportSaver_ = ui::installReportSaver(Form1, Form1->pages(), session_.record, reportTitle(Form1->titleBlock()),
                                          session_.language);
    QObject::connect(Form1, &TForm1::recordChanged, reportSaver_, &ui::ReportSaver::recordChanged);
    reportSaver_->attachSession(session_.facts, session_.facts.identity && start_.classMode
                                                     ? QByteArray::fromStdString(start_.classMode->key)
                                                     : QByteArray());
    ui::askToSaveOnClose(Form1, reportSaver_);
    ui::makeAccessible(*Form1, *ErrorForm, *TableForm, *GraphForm);

    // The queue starts once the main window's first frame is on screen.
    queue_.startAfterFirstFrame(Form1);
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
    queue_.finish();
}

ManualWindow &WindowSet::manual() const
{
    manualPiece_.need();
    return *manual_;
}

bool WindowSet::manualBuilt() const
{
    return manual_ != nullptr;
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
