// Saving the lab report: Ctrl+S and a small button in the page control's
// corner, usable once the parameters are accepted. Asks for the student's
// name and group (remembered between runs), then for the file, builds the
// PDF from the lab record and writes it; a failed write is explained and the
// student picks another place.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QLineEdit;
class QToolButton;
class TForm1;

namespace orvel::ui {

// The dialogs of saving, replaceable so that tests run without modal windows.
struct ReportDialogs {
    // Name and group, pre-filled with the remembered ones; false = cancelled.
    std::function<bool(QWidget *parent, QString &student, QString &group)> askStudent;
    // The file to write, starting from `proposed`; empty = cancelled. The
    // standard dialog asks before replacing an existing file.
    std::function<QString(QWidget *parent, const QString &proposed)> askPath;
    // Tells why the file could not be written.
    std::function<void(QWidget *parent, const QString &message)> showError;
    // The time printed in the report and used in the proposed file name.
    std::function<QDateTime()> now;
};

// The dialogs the program uses; each member left empty in `dialogs` falls
// back to the program's own. Returns the previous set.
ReportDialogs setReportDialogs(ReportDialogs dialogs);

// Settings keys of the remembered name and group.
inline constexpr const char *kStudentKey = "report/student";
inline constexpr const char *kGroupKey = "report/group";

// "Отчёт ТЧП <date>.pdf" in the user's documents folder.
QString proposedReportPath(const QDateTime &when);

// The small dialog for the student's name and group.
class StudentDialog : public QDialog {
    Q_OBJECT

public:
    StudentDialog(const QString &student, const QString &group, QWidget *parent = nullptr);
    QString student() const;
    QString group() const;

private:
    QLineEdit *student_;
    QLineEdit *group_;
};

class ReportSaver : public QObject {
    Q_OBJECT

public:
    explicit ReportSaver(TForm1 *form);

    QAction *action() const { return action_; }
    // Path of the last report written in this run; empty before the first.
    QString lastSaved() const { return lastSaved_; }

public slots:
    // The whole saving dialogue; runs inside the handler guard.
    void Save();
    // Enables saving once the parameters are accepted.
    void UpdateEnabled();

private:
    bool saveReport();

    TForm1 *form_;
    QAction *action_;
    QToolButton *button_;
    QString lastSaved_;
};

// Creates the report saver of the main window (object name "reportSaver").
ReportSaver *installReportSaver(TForm1 *form);

} // namespace orvel::ui
