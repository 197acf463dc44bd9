/*
 * Leads the student through saving the report: name and group, target file, PDF built in memory,
 * seal if one applies, write, and a message with the result. The menu action and the close event
 * both end in saveReport, which returns true only after a file was written; the close filter uses
 * that to decide whether the window may go. Dialogs are reached through ReportDialogs, with the
 * functions at the top as defaults for the empty members. What counts as unsaved is told by
 * comparing the record's revision with the one noted at the last successful save. The session's
 * list of saves and the remembered path change only after a write has succeeded, so a failed or
 * cancelled attempt leaves them as they were.
 */
#include "report/reportsaver.h"

#include "report/labreport.h"
#include "pdfmeta/pdfseal.h"
#include "record/recordjson.h"
#include "report/reportwriter.h"
#include "widgets/prompts.h"
#include "files/safefile.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

namespace orvel::ui {

namespace {

// Every text of saving (the saver's, its dialogs' and the helpers') is
// written in Russian and translated in the one context "ReportSaver",
// whatever namespace the classes live in.
class Saving {
    Q_DECLARE_TR_FUNCTIONS(ReportSaver)
};

QString enabledTip()
{
    return Saving::tr("Сохранить отчёт (Ctrl+S)");
}

QString disabledTip()
{
    return Saving::tr("Отчёт можно сохранить, когда приняты параметры ТЧП: со страницы «Формирование Матриц ТЧП»");
}

// The two strings carry the pre-filled texts in and the typed ones out; on cancel they are left
// untouched. The texts come back as typed, and saveReport cleans them.
bool defaultAskStudent(QWidget *parent, QString &student, QString &group)
{
    StudentDialog dialog(student, group, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    student = dialog.student();
    group = dialog.group();
    return true;
}

QString defaultAskPath(QWidget *parent, const QString &proposed)
{
    QFileDialog dialog(parent, Saving::tr("Сохранить отчёт"));
    dialog.setObjectName(QStringLiteral("reportFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(Saving::tr("Документ PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // The proposal is split into folder and name because the dialog takes them apart. After a
    // failed write the proposal is the refused path, so the dialog reopens in that folder with
    // that name.
    dialog.setDirectory(QFileInfo(proposed).absolutePath());
    dialog.selectFile(QFileInfo(proposed).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

void defaultShowError(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Warning, Saving::tr("Отчёт не сохранён"), message, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("reportErrorBox"));
    box.exec();
}

void defaultShowSaved(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Information, Saving::tr("Отчёт сохранён"), message, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("reportSavedBox"));
    box.exec();
}

// Only a click on one of the first two buttons gives Save or Discard. Anything else, Escape and
// the box's own close button included, counts as Cancel, so dismissing the question never loses
// the work.
CloseAnswer defaultAskClose(QWidget *parent)
{
    QMessageBox box(QMessageBox::Question, Saving::tr("Сохранить отчёт?"), Saving::tr(kCloseQuestion),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("reportCloseBox"));
    box.setInformativeText(Saving::tr("Если не сохранить отчёт, записанный ход работы будет потерян."));
    QPushButton *save = box.addButton(Saving::tr("Сохранить"), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(Saving::tr("Не сохранять"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(Saving::tr("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return CloseAnswer::Save;
    if (box.clickedButton() == discard)
        return CloseAnswer::Discard;
    return CloseAnswer::Cancel;
}

// U+2028 and U+2029 have separator categories of their own, not Other_Control, so they are named
// one by one; both would break a line in a file name.
bool isControl(QChar c)
{
    const auto category = c.category();
    return category == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

} // namespace

QString proposedReportPath(const QString &student, const QDateTime &when)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString name = QString::fromStdString(
        orvel::fileNamePart(student.toStdString(), orvel::kMaxFileNameStudentChars));
    const QString date = when.toString(QStringLiteral("dd.MM.yyyy"));
    // The two-argument arg() fills both places in one pass. Chained calls would search the
    // inserted name again, and a student name holding "%2" would swallow the date, since
    // fileNamePart does not remove the percent sign.
    return QDir(folder).filePath(cleanFileName(
        name.isEmpty() ? Saving::tr("Отчёт ТЧП %1.pdf").arg(date)
                       : Saving::tr("Отчёт ТЧП %1 %2.pdf").arg(name, date)));
}

// Without a slash lastIndexOf gives -1, so mid(0) takes the whole text as the name and left(0) an
// empty folder. An empty path stays empty, which saveReport relies on to recognise a cancelled
// dialog.
QString cleanFileName(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    QString name = path.mid(slash + 1);
    name.removeIf(isControl);
    return path.left(slash + 1) + name;
}

StudentDialog::StudentDialog(const QString &student, const QString &group, QWidget *parent)
    : QDialog(parent), student_(new QLineEdit(student, this)), group_(new QLineEdit(group, this)), ok_(nullptr),
      hint_(new QLabel(Saving::tr(kNameRequired), this))
{
    setObjectName(QStringLiteral("reportStudentDialog"));
    setWindowTitle(Saving::tr("Отчёт по лабораторной работе"));
    student_->setObjectName(QStringLiteral("reportStudentName"));
    group_->setObjectName(QStringLiteral("reportStudentGroup"));
    // Longer than the report keeps, so that a cut name is marked as cut
    // there; short enough to stay a line of text.
    student_->setMaxLength(static_cast<int>(orvel::kMaxStudentChars) * 4);
    // The field limits come to 400 and 160 UTF-16 units, against the 100 and 40 characters the
    // report keeps.
    group_->setMaxLength(static_cast<int>(orvel::kMaxGroupChars) * 4);
    student_->setMinimumWidth(320);

    auto *form = new QFormLayout;
    form->addRow(Saving::tr("Фамилия и имя:"), student_);
    form->addRow(Saving::tr("Группа:"), group_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(Saving::tr("Далее"));
    buttons->button(QDialogButtonBox::Cancel)->setText(Saving::tr("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *column = new QVBoxLayout(this);
    column->addWidget(new QLabel(Saving::tr("Кто сдаёт отчёт:"), this));
    column->addLayout(form);
    hint_->setObjectName(QStringLiteral("reportStudentHint"));
    column->addWidget(hint_);
    column->addWidget(buttons);
    connect(student_, &QLineEdit::textChanged, this, &StudentDialog::updateOk);
    // Sets the first state by hand: the pre-filled name was put in before the signal was
    // connected. It must come after ok_ has been taken from the button box, because updateOk uses
    // that pointer.
    updateOk();
}

// Applies the same cleaning and limit as saveReport, so a name that turns the button on here is
// also accepted there.
void StudentDialog::updateOk()
{
    // A name of spaces or control characters is no name.
    const bool named = !orvel::cleanLine(student_->text().toStdString(), orvel::kMaxStudentChars).empty();
    ok_->setEnabled(named);
    hint_->setVisible(!named);
}

QString StudentDialog::student() const
{
    return student_->text();
}

QString StudentDialog::group() const
{
    return group_->text();
}

// The window becomes parent of both the saver and its action, so they are destroyed with it. The
// language argument replaces whatever language the title came with.
ReportSaver::ReportSaver(QWidget *window, const orvel::LabRecord &record, orvel::ReportHeader title,
                         orvel::Language language, const Prompts &prompts, ReportDialogs dialogs)
    : QObject(window), window_(window), record_(record), title_(std::move(title)), action_(new QAction(window)),
      prompts_(prompts), dialogs_(std::move(dialogs))
{
    title_.language = language;
    setObjectName(QStringLiteral("reportSaver"));
    action_->setObjectName(QStringLiteral("reportAction"));
    action_->setText(Saving::tr("Сохранить отчёт"));
    action_->setIcon(window->style()->standardIcon(QStyle::SP_DialogSaveButton));
    connect(action_, &QAction::triggered, this, &ReportSaver::save);
    updateEnabled();
}

// Before the first save, accepted parameters alone make the record unsaved; afterwards only a
// changed revision does. Without parameters the answer is false, as no report could be made.
bool ReportSaver::unsaved() const
{
    return record_.parameters().has_value() && (!everSaved_ || record_.revision() != savedRevision_);
}

// Unlike unsaved(), this does not ask for accepted parameters, so steps done before them count
// too. Until the first save the revision is compared with 0, the record's untouched state.
bool ReportSaver::unsavedWork() const
{
    return everSaved_ ? record_.revision() != savedRevision_ : record_.revision() != 0;
}

// Keeps a pointer, not a copy, because saveReport writes the grown list of saves back through it.
// The key has an effect only when the facts also hold an identity.
void ReportSaver::attachSession(orvel::SessionFacts &facts, QByteArray classKey)
{
    facts_ = &facts;
    classKey_ = std::move(classKey);
}

void ReportSaver::updateEnabled()
{
    const bool ready = record_.parameters().has_value();
    action_->setEnabled(ready);
    action_->setToolTip(ready ? enabledTip() : disabledTip());
}

void ReportSaver::save()
{
    prompts_.runGuarded([this] { saveReport(); });
}

bool ReportSaver::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != window_ || event->type() != QEvent::Close || !askOnClose_ || !unsaved())
        return false;
    const ReportDialogs &d = dialogs_;
    // Wrapping the default in std::function gives both branches of the conditional one type; a
    // bare function name would not do that clearly for the reader.
    const auto askClose = d.askClose ? d.askClose : std::function(defaultAskClose);
    bool keepOpen = false;
    prompts_.runGuarded([&] {
        switch (askClose(window_)) {
        case CloseAnswer::Save:
            keepOpen = !saveReport();
            break;
        case CloseAnswer::Discard:
            break;
        case CloseAnswer::Cancel:
            keepOpen = true;
            break;
        }
    });
    // Both steps are needed: a close event starts out accepted, so it must be ignored for the
    // window to stay, and returning true keeps the window's own handler from accepting it again.
    if (keepOpen) {
        event->ignore();
        return true;
    }
    return false;
}

bool ReportSaver::saveReport()
{
    // Refreshed here because the record may have changed since the last call, and because a save
    // begun by closing the window does not pass through the action. The action's state then
    // decides for both ways in.
    updateEnabled();
    if (!action_->isEnabled())
        return false;
    const ReportDialogs &d = dialogs_;
    // Read once, so the report's text, the proposed file name and the entry in the list of saves
    // agree, even when several places are tried.
    const QDateTime now = d.now ? d.now() : QDateTime::currentDateTime();
    const auto askStudent = d.askStudent ? d.askStudent : std::function(defaultAskStudent);
    const auto askPath = d.askPath ? d.askPath : std::function(defaultAskPath);
    const auto showError = d.showError ? d.showError : std::function(defaultShowError);
    const auto showSaved = d.showSaved ? d.showSaved : std::function(defaultShowSaved);

    const bool fixed = facts_ && facts_->identity;
    QString student = fixed ? QString::fromStdString(facts_->identity->student) : student_;
    QString group = fixed ? QString::fromStdString(facts_->identity->group) : group_;
    // With a fixed identity the loop is skipped and its name and group go in as they stand.
    // Otherwise it repeats until the cleaned name is not empty or the student cancels.
    while (!fixed) {
        if (!askStudent(window_, student, group))
            return false;
        // Kept as cleaned for the report, so that the dialog never comes
        // back with an unbounded text.
        student = QString::fromStdString(orvel::cleanLine(student.toStdString(), orvel::kMaxStudentChars));
        group = QString::fromStdString(orvel::cleanLine(group.toStdString(), orvel::kMaxGroupChars));
        if (!student.isEmpty())
            break;
        // The built-in dialog keeps its button off for such a name, so this answers a replaced
        // askStudent that returns a blank one.
        showError(window_, Saving::tr(kNameRequired));
    }
    // Remembered before the file is chosen, so cancelling the next dialog does not make the
    // student type them again.
    student_ = student;
    group_ = group;

    orvel::ReportHeader header = title_;
    header.student = student.toStdString();
    header.group = group.toStdString();
    header.dateTime = now.toString(QStringLiteral("dd.MM.yyyy HH:mm")).toStdString();
    // Noted before the file dialog opens. If the record moves on while dialogs are showing, the
    // saved revision lags behind and the record still counts as unsaved.
    const std::uint64_t revision = record_.revision();

    QString proposed = proposedReportPath(student, now);
    // Each turn builds the PDF anew, since the record inside it names the chosen file.
    for (;;) {
        const QString path = cleanFileName(askPath(window_, proposed));
        if (path.isEmpty())
            return false;
        // The record names this save among the session's saves.
        orvel::record::RecordDocument saved;
        if (facts_) {
            saved.facts = *facts_;
            // Added to the copy only. A retry starts again from the session's unchanged list, so a
            // refused file name leaves no entry behind.
            saved.facts.saves.push_back({now.toMSecsSinceEpoch(), QFileInfo(path).fileName().toStdString(), revision});
            if (saved.facts.saves.size() > orvel::kMaxSavesKept)
                saved.facts.saves.erase(saved.facts.saves.begin());
            // The session's own list has not grown yet, hence the 1: with two earlier saves, this
            // one is numbered 3.
            header.sessionLines = orvel::sessionTitleLines(*facts_, facts_->saves.size() + 1, title_.language);
        }
        saved.lab = record_.contents();
        saved.language = title_.language;
        saved.student = header.student;
        saved.group = header.group;
        saved.sealed = fixed && !classKey_.isEmpty();
        RenderedReport report = renderReportPdf(record_, header, &saved);
        // The seal works on the finished PDF bytes, so it comes after rendering and before
        // writing. If it fails, the save ends with no file touched, rather than asking for another
        // place.
        if (saved.sealed && !orvel::pdfmeta::applySeal(report.pdf, classKey_)) {
            showError(window_, Saving::tr("Отчёт не удалось запечатать ключом класса."));
            return false;
        }
        // The same targets as the manual's export are refused, in its words:
        // a link (never followed to overwrite what it names), a pipe or a
        // device (where a write may block with nobody reading).
        // A folder keeps the report's own, more precise words.
        const QFileInfo target(path);
        QString problem;
        // A real folder passes on to writeReportFile for its message, while a link to a folder is
        // refused here.
        if (orvel::ui::pathKind(path) == orvel::ui::PathKind::Other && !(target.isDir() && !target.isSymLink())) {
            problem = orvel::ui::notRegularFileText();
            // The shared text is fitted into the message below, where it stands as a sentence of
            // its own: capital first letter, full stop at the end.
            problem = problem.left(1).toUpper() + problem.mid(1) + QLatin1Char('.');
        } else {
            problem = writeReportFile(path, report.pdf);
        }
        if (problem.isEmpty()) {
            // An empty problem means the file is written; only now does the session take over the
            // longer list.
            if (facts_)
                facts_->saves = saved.facts.saves;
            lastSaved_ = path;
            savedRevision_ = revision;
            everSaved_ = true;
            showSaved(window_, Saving::tr("Отчёт сохранён в файл\n%1").arg(QDir::toNativeSeparators(path)));
            return true;
        }
        showError(window_,
                  Saving::tr("Отчёт не сохранён. %1\nВыберите другое место или другое имя файла.").arg(problem));
        proposed = path;
    }
}

ReportSaver *installReportSaver(QWidget *window, const orvel::LabRecord &record, orvel::ReportHeader title,
                                orvel::Language language, const Prompts &prompts, ReportDialogs dialogs)
{
    return new ReportSaver(window, record, std::move(title), language, prompts, std::move(dialogs));
}

// The filter reacts only to the window the saver was created with, so the same window must be
// passed here.
void askToSaveOnClose(QWidget *window, ReportSaver *saver)
{
    window->installEventFilter(saver);
}

} // namespace orvel::ui
