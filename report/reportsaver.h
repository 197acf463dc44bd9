// Saving the lab report: one command (the owner gives it its key, Ctrl+S,
// and a button in the page control's corner), usable once the parameters
// are accepted. Asks for the student's
// name (required) and group, remembered for this run only (the lab computers
// are shared), then for the file, proposed in the user's Documents folder
// under a name with the student's name in it; builds the PDF from the lab
// record and writes it, and says where it went. A failed write is explained
// and the student picks another place. Closing the main window with a record
// that changed since the last save asks whether to save first.
#pragma once

#include "core/sessionfacts.h"
#include "report/labreport.h"

#include <QDateTime>
#include <QDialog>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvel::ui {

class Prompts;

// The answer to "save the report before closing?".
enum class CloseAnswer { Save, Discard, Cancel };

// The dialogs of saving, replaceable so that tests run without modal windows;
// each member left empty falls back to the program's own.
struct ReportDialogs {
    // Name and group, pre-filled with the ones given earlier in this run;
    // false = cancelled.
    std::function<bool(QWidget *parent, QString &student, QString &group)> askStudent;
    // The file to write, starting from `proposed`; empty = cancelled. The
    // standard dialog asks before replacing an existing file.
    std::function<QString(QWidget *parent, const QString &proposed)> askPath;
    // Tells why the file could not be written, or that a name is needed.
    std::function<void(QWidget *parent, const QString &message)> showError;
    // Tells where the report was saved.
    std::function<void(QWidget *parent, const QString &message)> showSaved;
    // Asked when the main window closes with an unsaved record.
    std::function<CloseAnswer(QWidget *parent)> askClose;
    // The time printed in the report and used in the proposed file name.
    std::function<QDateTime()> now;
};

// Texts of the program's own dialogs, as written (Russian); shown
// translated in context "ReportSaver".
inline constexpr const char *kCloseQuestion =
    QT_TRANSLATE_NOOP("ReportSaver", "Сохранить отчёт о выполнении лабораторной работы перед выходом?");
inline constexpr const char *kNameRequired =
    QT_TRANSLATE_NOOP("ReportSaver", "Укажите фамилию и имя: без них отчёт не сохраняется.");

// "Отчёт ТЧП <name> <date>.pdf" (or its translation) in the user's
// Documents folder (the home folder when there is none); the name made fit
// for a file name.
QString proposedReportPath(const QString &student, const QDateTime &when);

// The path with control characters (line breaks included) taken out of its
// file name; the folder is left as it is.
QString cleanFileName(const QString &path);

// The small dialog for the student's name and group; "Далее" stays off
// until a name is typed.
class StudentDialog : public QDialog {
    Q_OBJECT

public:
    StudentDialog(const QString &student, const QString &group, QWidget *parent = nullptr);
    QString student() const;
    QString group() const;

private:
    void updateOk();

    QLineEdit *student_;
    QLineEdit *group_;
    QPushButton *ok_;
    QLabel *hint_;
};

class ReportSaver : public QObject {
    Q_OBJECT

public:
    // `window` parents the dialogs; `title` holds the title block's texts
    // (student, group and time are filled at each save). The report is
    // written in `language`; the dialogs speak the installed translation.
    // Saving is guarded, and its errors shown, by `prompts`. The record and
    // `prompts` must outlive the saver.
    ReportSaver(QWidget *window, const orvel::LabRecord &record, orvel::ReportHeader title,
                orvel::Language language, const Prompts &prompts, ReportDialogs dialogs = {});

    // The command that saves: its text, icon and tip, enabled once the
    // parameters are accepted.
    QAction *action() const { return action_; }
    // The dialogs from now on.
    void setDialogs(ReportDialogs dialogs) { dialogs_ = std::move(dialogs); }
    // Path of the last report written in this run; empty before the first.
    QString lastSaved() const { return lastSaved_; }
    // The parameters are accepted and the record changed since the last save.
    bool unsaved() const;
    // Anything was done since the last save (or since the start).
    bool unsavedWork() const;
    // Closing the window no longer asks to save (the work was kept elsewhere).
    void skipCloseQuestion() { askOnClose_ = false; }

    // Every report carries the session's record: its id, its saves (each save
    // is added to `facts`) and, in class mode, the fixed identity, whose name
    // and group are then never asked. With a class key the record is sealed.
    // `facts` must outlive the saver.
    void attachSession(orvel::SessionFacts &facts, QByteArray classKey);

public slots:
    // The whole saving dialogue; runs inside the handler guard.
    void save();
    // Enables saving once the parameters are accepted (the record may have
    // changed).
    void updateEnabled();

protected:
    // Closing the window: asks to save an unsaved record; Cancel, or a save
    // that was cancelled or failed, keeps the window open.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool saveReport();

    QWidget *window_;
    const orvel::LabRecord &record_;
    orvel::ReportHeader title_;
    QAction *action_;
    const Prompts &prompts_;
    ReportDialogs dialogs_;
    QString lastSaved_;
    QString student_, group_; // as given in this run
    std::uint64_t savedRevision_ = 0;
    bool everSaved_ = false;
    bool askOnClose_ = true;
    orvel::SessionFacts *facts_ = nullptr;
    QByteArray classKey_;
};

// Creates the report saver of the main window (object name "reportSaver").
ReportSaver *installReportSaver(QWidget *window, const orvel::LabRecord &record, orvel::ReportHeader title,
                                orvel::Language language, const Prompts &prompts, ReportDialogs dialogs = {});

// Makes closing `window` ask to save the report first (an event filter).
void askToSaveOnClose(QWidget *window, ReportSaver *saver);

} // namespace orvel::ui
