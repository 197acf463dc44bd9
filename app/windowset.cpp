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
#include "widgets/cornerbuttons.h"

#include <QAction>

#include <QDateTime>
#include <QRandomGenerator>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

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

WindowSet::WindowSet(Language language, SessionStart start, Hooks hooks)
    : session_(language), start_(std::move(start)), prompts_(std::move(hooks.errorBox), std::move(hooks.question))
{
    session_.facts = sessionFacts(start_);
    if (start_.restored)
        session_.record.restore(start_.restored->lab);
    Form1 = new TForm1(session_, queue_, prompts_);
    ErrorForm = new TErrorForm(prompts_);
    ErrorForm->setAnnouncer(&announcer_);
    TableForm = new TTableForm;
    // The graph's chart is built when a graph is first plotted or shown, not
    // in idle time: many students never reach it, and it holds megabytes.
    GraphForm = new TGraphForm(onRequest_);
    reportSaver_ = ui::installReportSaver(Form1, session_.record, reportTitle(Form1->titleBlock()),
                                          session_.language, prompts_, std::move(hooks.reportDialogs));
    reportSaver_->attachSession(session_.facts, session_.facts.identity && start_.classMode
                                                     ? QByteArray::fromStdString(start_.classMode->key)
                                                     : QByteArray());
    ui::askToSaveOnClose(Form1, reportSaver_);
    wireCommands();
    ui::makeAccessible(*Form1, *ErrorForm, *TableForm, *GraphForm);

    // Restored work goes on at the page it was left on.
    if (start_.restored)
        Form1->resumeAt(start_.restoredPlace.page, start_.restoredPlace.checkIdx);
    // The queue starts once the main window's first frame is on screen.
    queue_.startAfterFirstFrame(Form1);
}

void WindowSet::wireCommands()
{
    QTabWidget *const pages = Form1->pages();

    // The manual: F1 in any window of the program, and its corner button.
    QToolButton *const manualButton =
        ui::addCornerButton(pages, QStringLiteral("manualButton"), ui::ManualAccess::buttonLook());
    ui::ManualAccess *const access =
        new ui::ManualAccess({.window = [this]() -> ManualWindow & { return manual(); },
                              .built = [this] { return manual_.get(); }},
                             pages, manualButton, Form1->currentPage(), announcer_, prompts_);
    manualAccess_ = access;
    QShortcut *const help =
        ui::addShortcut(Form1, QStringLiteral("manualShortcut"), QKeySequence::HelpContents, Qt::ApplicationShortcut);
    QObject::connect(manualButton, &QToolButton::clicked, access, &ui::ManualAccess::request);
    QObject::connect(help, &QShortcut::activated, access, &ui::ManualAccess::request);

    // Saving the report: Ctrl+S in the main window, and its corner button;
    // both follow the saver's command, enabled once the record allows.
    QAction *const save = reportSaver_->action();
    save->setShortcut(QKeySequence::Save);
    save->setShortcutContext(Qt::WindowShortcut);
    Form1->addAction(save);
    ui::addCornerButton(pages, QStringLiteral("reportButton"), save);
    QObject::connect(Form1, &TForm1::recordChanged, reportSaver_, &ui::ReportSaver::updateEnabled);

    // The power series, closed, comes back by Ctrl+T or its corner button
    // on the pages that read it: the matrix page, and the convolution page
    // for the spectrum computed by hand.
    TTableForm *const table = TableForm;
    table->setAnchorWindow(Form1);
    QToolButton *const seriesButton =
        ui::addCornerButton(pages, QStringLiteral("powerSeriesButton"), TTableForm::returnButtonLook());
    QShortcut *const series = ui::addShortcut(Form1, QStringLiteral("powerSeriesShortcut"),
                                              QKeySequence(Qt::CTRL | Qt::Key_T), Qt::WindowShortcut);
    QObject::connect(seriesButton, &QToolButton::clicked, table, &TTableForm::toggle);
    QObject::connect(series, &QShortcut::activated, table, &TTableForm::toggle);

    // Esc puts each secondary window away, the keyboard going back to the
    // main window.
    for (QWidget *const window : std::initializer_list<QWidget *>{ErrorForm, TableForm, GraphForm})
        ui::closeByEscape(window, Form1);

    // Every corner command follows the page displayed: the manual is closed
    // on the test page, and the power series is offered where it is read
    // (another page, the walkthrough with powers of its own, puts it away).
    const auto follow = [access, seriesButton, series, table](Page page) {
        access->pageChanged(page);
        const bool readsSeries = page == Page::Matrices || page == Page::Convolution;
        series->setEnabled(readsSeries);
        seriesButton->setVisible(readsSeries);
        if (!readsSeries && table->isVisible())
            table->hide();
    };
    QObject::connect(Form1, &TForm1::pageChanged, access, follow);
    follow(Form1->currentPage());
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
    return writeRecovery(start_.recoveryFolder, recordDocument(), {Form1->currentPage(), session_.lab.CheckIdx});
}

void WindowSet::finishStartUp()
{
    queue_.finish();
    onRequest_.finish();
    manual();
}

ManualWindow &WindowSet::manual() const
{
    // The program's own manual window, hidden, once it is first asked for
    // (F1 or its corner button): not before, for its megabytes.
    if (!manual_)
        manual_ = std::make_unique<ManualWindow>(session_.language, prompts_);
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
