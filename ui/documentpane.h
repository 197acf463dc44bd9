// Read-only pane that shows one document file, given by its full path.
//
// HTML files (also under a .doc name, as Word and LibreOffice save web pages)
// are shown directly. A Word 97-2003 binary file (an OLE compound document) is
// converted to HTML by an external converter, wvHtml by default, run as a
// separate process in a temporary folder with a time limit; Navigate returns
// at once and the pane fills when the conversion ends. A missing or unreadable
// file, or a conversion that cannot be done, shows a Russian note naming the
// file instead. Nothing is ever fetched from the network.
//
// source() is always the URL of the file last given to Navigate, whatever the
// pane shows for it.
#pragma once

#include <QHash>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <memory>

class QProcess;
class QTemporaryDir;

class DocumentPane : public QTextBrowser {
    Q_OBJECT

public:
    explicit DocumentPane(QWidget *parent = nullptr);
    ~DocumentPane() override;

    // Shows the file at path. Never blocks on a conversion and never throws.
    void Navigate(const QString &path);

    // The converter for Word 97-2003 files: a program name looked up in PATH,
    // or a path. It is run as
    //   program --charset=utf-8 --targetdir=DIR input.doc output.html
    // in a fresh temporary folder DIR holding a copy of the document.
    void setConverterProgram(const QString &program);
    QString converterProgram() const;

    // Time limit of one conversion, in milliseconds; the converter is killed
    // when it runs longer.
    void setConversionTimeout(int msec);
    int conversionTimeout() const;

    // True while a conversion runs for the current document.
    bool isConverting() const;

    // Local files only: any URL with a scheme other than file, or with a
    // host, is refused, so a document never makes the pane reach a network.
    QVariant loadResource(int type, const QUrl &name) override;

signals:
    // The pane shows the final content for the last Navigate: the document,
    // or a note in its place.
    void documentShown();

private:
    void showCurrent();
    void showNote(const QString &html);
    void startConversion();
    void finishConversion(int exitCode, bool crashed);
    void failConversion(const QString &html);
    void stopConverter();

    QString path_;
    QUrl url_;
    QString content_;  // HTML served for url_; empty: read the file itself
    QHash<QString, QByteArray> images_; // pictures of a converted document, by file name

    QString converter_ = QStringLiteral("wvHtml");
    int timeoutMs_ = 5000;
    QProcess *process_ = nullptr;
    std::unique_ptr<QTemporaryDir> workDir_;
    QTimer timer_;
};
