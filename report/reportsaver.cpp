#include "report/reportsaver.h"

#include "report/labreport.h"
#include "widgets/cornerbuttons.h"
#include "widgets/handlerguard.h"
#include "forms/OrvelUnit.h"
#include "report/reportwriter.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvel::ui {

namespace {

const QString kEnabledTip = QStringLiteral("Сохранить отчёт (Ctrl+S)");
const QString kDisabledTip =
    QStringLiteral("Отчёт можно сохранить, когда приняты параметры ТЧП: со страницы «Формирование Матриц ТЧП»");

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
    QFileDialog dialog(parent, QStringLiteral("Сохранить отчёт"));
    dialog.setObjectName(QStringLiteral("reportFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Документ PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setDirectory(QFileInfo(proposed).absolutePath());
    dialog.selectFile(QFileInfo(proposed).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

void defaultShowError(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Отчёт не сохранён"), message, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("reportErrorBox"));
    box.exec();
}

ReportDialogs &dialogs()
{
    static ReportDialogs current;
    return current;
}

// The text of the main window's label of that name.
std::string labelText(const QWidget *form, const char *name)
{
    const auto *label = form->findChild<QLabel *>(QLatin1String(name));
    Q_ASSERT(label);
    return label ? label->text().toStdString() : std::string();
}

} // namespace

ReportDialogs setReportDialogs(ReportDialogs next)
{
    return std::exchange(dialogs(), std::move(next));
}

QString proposedReportPath(const QDateTime &when)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("Отчёт ТЧП %1.pdf").arg(when.toString(QStringLiteral("dd.MM.yyyy"))));
}

StudentDialog::StudentDialog(const QString &student, const QString &group, QWidget *parent)
    : QDialog(parent), student_(new QLineEdit(student, this)), group_(new QLineEdit(group, this))
{
    setObjectName(QStringLiteral("reportStudentDialog"));
    setWindowTitle(QStringLiteral("Отчёт по лабораторной работе"));
    student_->setObjectName(QStringLiteral("reportStudentName"));
    group_->setObjectName(QStringLiteral("reportStudentGroup"));
    student_->setMaxLength(static_cast<int>(orvel::kMaxStudentChars));
    group_->setMaxLength(static_cast<int>(orvel::kMaxGroupChars));
    student_->setMinimumWidth(320);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Фамилия и имя:"), student_);
    form->addRow(QStringLiteral("Группа:"), group_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Далее"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Кто сдаёт отчёт:"), this));
    column->addLayout(form);
    column->addWidget(buttons);
}

QString StudentDialog::student() const
{
    return student_->text();
}

QString StudentDialog::group() const
{
    return group_->text();
}

ReportSaver::ReportSaver(TForm1 *form)
    : QObject(form), form_(form), action_(new QAction(form)), button_(new QToolButton)
{
    setObjectName(QStringLiteral("reportSaver"));
    action_->setObjectName(QStringLiteral("reportAction"));
    action_->setText(QStringLiteral("Сохранить отчёт"));
    action_->setShortcut(QKeySequence::Save);
    action_->setShortcutContext(Qt::WindowShortcut);
    action_->setIcon(form->style()->standardIcon(QStyle::SP_DialogSaveButton));
    form->addAction(action_);
    connect(action_, &QAction::triggered, this, &ReportSaver::Save);

    button_->setObjectName(QStringLiteral("reportButton"));
    button_->setDefaultAction(action_);
    button_->setAutoRaise(true);
    button_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    auto *pages = form->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    addCornerButton(pages, button_);

    connect(pages, &QTabWidget::currentChanged, this, &ReportSaver::UpdateEnabled);
    UpdateEnabled();
}

void ReportSaver::UpdateEnabled()
{
    const bool ready = form_->session().record.parameters().has_value();
    action_->setEnabled(ready);
    action_->setToolTip(ready ? kEnabledTip : kDisabledTip);
}

void ReportSaver::Save()
{
    runGuarded([this] { saveReport(); });
}

bool ReportSaver::saveReport()
{
    UpdateEnabled();
    if (!action_->isEnabled())
        return false;
    const ReportDialogs &d = dialogs();
    const QDateTime now = d.now ? d.now() : QDateTime::currentDateTime();

    QSettings settings(QStringLiteral("OrvelProject"), QStringLiteral("OrvelProject"));
    QString student = settings.value(QLatin1String(kStudentKey)).toString();
    QString group = settings.value(QLatin1String(kGroupKey)).toString();
    const auto askStudent = d.askStudent ? d.askStudent : std::function(defaultAskStudent);
    if (!askStudent(form_, student, group))
        return false;
    // Kept as cleaned for the report, so that the dialog never comes back
    // with an unbounded text.
    student = QString::fromStdString(orvel::cleanLine(student.toStdString(), orvel::kMaxStudentChars));
    group = QString::fromStdString(orvel::cleanLine(group.toStdString(), orvel::kMaxGroupChars));
    settings.setValue(QLatin1String(kStudentKey), student);
    settings.setValue(QLatin1String(kGroupKey), group);

    orvel::ReportHeader header;
    header.institution = {labelText(form_, "Label13"), labelText(form_, "Label14"), labelText(form_, "Label15"),
                          labelText(form_, "Label16")};
    header.topicIntro = labelText(form_, "Label17");
    header.topic = labelText(form_, "Label18");
    header.placeYear = labelText(form_, "Label19");
    header.student = student.toStdString();
    header.group = group.toStdString();
    header.dateTime = now.toString(QStringLiteral("dd.MM.yyyy HH:mm")).toStdString();
    const RenderedReport report = renderReportPdf(form_->session().record, header);

    const auto askPath = d.askPath ? d.askPath : std::function(defaultAskPath);
    const auto showError = d.showError ? d.showError : std::function(defaultShowError);
    QString proposed = proposedReportPath(now);
    for (;;) {
        const QString path = askPath(form_, proposed);
        if (path.isEmpty())
            return false;
        const QString problem = writeReportFile(path, report.pdf);
        if (problem.isEmpty()) {
            lastSaved_ = path;
            return true;
        }
        showError(form_, QStringLiteral("Отчёт не сохранён. %1\nВыберите другое место или другое имя файла.")
                             .arg(problem));
        proposed = path;
    }
}

ReportSaver *installReportSaver(TForm1 *form)
{
    return new ReportSaver(form);
}

} // namespace orvel::ui
