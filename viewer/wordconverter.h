// Converts a Word 97-2003 file to HTML with an external converter, wvHtml by
// default, without blocking: start() returns at once and finished() brings
// the page, with the pictures the converter wrote beside it held in memory.
//
// The converter runs as a process group of its own in a fresh temporary
// folder, with a time limit. It never outlives the program: a watcher
// process in its group ends the group when the program goes away by any
// means (even SIGKILL), the group is killed when a conversion is stopped or
// the converter object is destroyed, and the temporary folders of a program
// that died are removed at the next start (removeStaleFolders).
//
// Nothing here touches a widget: the object works under QCoreApplication.
#pragma once

#include "doccheck/documentpolicy.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class QProcess;
class QTemporaryDir;

namespace orvel::ui {

class WordConverter : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        Running,   // start(): the converter runs; finished() follows
        Converted, // the page and its pictures are in the result
        NoProgram, // the converter is not found, or does not start
        NoFolder,  // start(): the temporary folder could not be written
        Failed,    // the converter failed, crashed or wrote no page
        TimedOut,  // stopped at the time limit
        TooLarge,  // the page is over the HTML size limit
    };

    struct Result {
        Outcome outcome = Outcome::Failed;
        // The page as the converter wrote it, with the temporary folder taken
        // out of the pictures' paths (the folder is gone by now).
        QByteArray html;
        // Pictures written beside the page, by file name.
        QHash<QString, QByteArray> images;
        // TooLarge: the size of the page and the limit it broke.
        qint64 size = 0;
        qint64 limit = 0;
    };

    explicit WordConverter(QObject *parent = nullptr);
    // Stops a running conversion (see stop()).
    ~WordConverter() override;

    // A program name looked up in PATH, or a path. It is run as
    //   program --charset=utf-8 --targetdir=DIR input.doc output.html
    // in a fresh temporary folder DIR holding a copy of the document.
    void setProgram(const QString &program);
    // The program's file name, as notes name it.
    QString programName() const;

    // Time limit of one conversion, in milliseconds.
    void setTimeout(int msec);
    int timeout() const;

    // The page is held to maxHtmlBytes, each picture to maxImageBytes and
    // all of them together to maxImagesTotalBytes.
    void setLimits(const orvel::doc::Limits &limits);

    // Starts converting bytes, the contents of a Word file. Returns Running,
    // and finished() follows, or NoProgram or NoFolder, and nothing follows.
    // A conversion still running is stopped first.
    Outcome start(const QByteArray &bytes);

    // Ends a running conversion: kills the converter's process group and
    // removes its folder; finished() does not come.
    void stop();

    bool isRunning() const;
    // The temporary folder of the running conversion (empty when none).
    QString folder() const;

    // Name prefix of the conversion folders in QDir::tempPath().
    static QString folderPrefix();
    // Start of the program: removes the conversion folders left in the
    // temporary folder by a run of the program that was killed. Folders of
    // programs that still run stay.
    static void removeStaleFolders();


signals:
    // The conversion started by start() has ended; the converter is stopped
    // and its folder removed by now.
    void finished(const orvel::ui::WordConverter::Result &result);

private:
    void processFinished(int exitCode, bool crashed);
    void fail(Outcome outcome);
    Result collect() const;

    QString program_ = QStringLiteral("wvHtml");
    int timeoutMs_ = 5000;
    orvel::doc::Limits limits_;
    QProcess *process_ = nullptr;
    std::unique_ptr<QTemporaryDir> workDir_;
    QTimer timer_;
};

} // namespace orvel::ui
