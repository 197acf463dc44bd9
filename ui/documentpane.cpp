#include "documentpane.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextDocument>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace {

// First bytes of an OLE compound document, the container of Word 97-2003.
constexpr char kOleMagic[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
// First bytes of a ZIP archive, the container of Word 2007 and later.
constexpr char kZipMagic[] = "PK\x03\x04";

constexpr qint64 kMaxImagesBytes = 32 * 1024 * 1024;

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path).toHtmlEscaped();
}

QString note(const QString &title, const QString &body)
{
    return QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body style=\"font-family:'Times New Roman',serif;\">"
                          "<p style=\"margin:4px; color:#800000; font-weight:bold;\">%1</p>"
                          "<p style=\"margin:4px;\">%2</p></body></html>")
        .arg(title, body);
}

QString missingNote(const QString &path)
{
    return note(QStringLiteral("Документ не найден"),
                QStringLiteral("Нет файла «%1». Положите документ в папку, из которой запущена программа.")
                    .arg(shownPath(path)));
}

QString unreadableNote(const QString &path)
{
    return note(QStringLiteral("Документ не удаётся прочитать"),
                QStringLiteral("Файл «%1» есть, но прочитать его не удалось (нет прав на чтение или файл повреждён).")
                    .arg(shownPath(path)));
}

QString emptyNote(const QString &path)
{
    return note(QStringLiteral("Документ пуст"), QStringLiteral("Файл «%1» не содержит текста.").arg(shownPath(path)));
}

QString newWordNote(const QString &path)
{
    return note(QStringLiteral("Формат документа не поддерживается"),
                QStringLiteral("Файл «%1» сохранён в формате Word 2007 и новее (DOCX). Сохраните его как "
                               "веб-страницу (HTML) или как документ Word 97–2003 под тем же именем.")
                    .arg(shownPath(path)));
}

QString convertingNote(const QString &path)
{
    return note(QStringLiteral("Документ открывается…"),
                QStringLiteral("Файл «%1» в формате Word 97–2003 преобразуется для показа.").arg(shownPath(path)));
}

QString noConverterNote(const QString &path, const QString &program)
{
    return note(QStringLiteral("Документ Word 97–2003 нельзя показать"),
                QStringLiteral("Файл «%1» сохранён в формате Word 97–2003, а программа преобразования %2 "
                               "(пакет wv) не найдена. Установите её или сохраните документ как веб-страницу "
                               "(HTML) под тем же именем.")
                    .arg(shownPath(path), program.toHtmlEscaped()));
}

QString failedNote(const QString &path, const QString &program)
{
    return note(QStringLiteral("Документ Word 97–2003 не удалось преобразовать"),
                QStringLiteral("Программа %2 не смогла преобразовать файл «%1». Сохраните документ как "
                               "веб-страницу (HTML) под тем же именем.")
                    .arg(shownPath(path), program.toHtmlEscaped()));
}

QString timeoutNote(const QString &path, const QString &program, int msec)
{
    return note(QStringLiteral("Документ Word 97–2003 не удалось преобразовать"),
                QStringLiteral("Программа %2 не успела преобразовать файл «%1» за %3 с и была остановлена. "
                               "Сохраните документ как веб-страницу (HTML) под тем же именем.")
                    .arg(shownPath(path), program.toHtmlEscaped(), QString::number((msec + 999) / 1000)));
}

QString resolveProgram(const QString &program)
{
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

} // namespace

DocumentPane::DocumentPane(QWidget *parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    // Links inside a document only move within it; nothing else is opened.
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) {
        const QUrl target = link.adjusted(QUrl::RemoveFragment);
        if (link.hasFragment() && (target.isEmpty() || target == url_))
            scrollToAnchor(link.fragment());
    });
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        const QString program = QFileInfo(converter_).fileName();
        failConversion(timeoutNote(path_, program, timeoutMs_));
    });
}

DocumentPane::~DocumentPane()
{
    stopConverter();
}

void DocumentPane::setConverterProgram(const QString &program)
{
    converter_ = program;
}

QString DocumentPane::converterProgram() const
{
    return converter_;
}

void DocumentPane::setConversionTimeout(int msec)
{
    timeoutMs_ = msec;
}

int DocumentPane::conversionTimeout() const
{
    return timeoutMs_;
}

bool DocumentPane::isConverting() const
{
    return process_ != nullptr;
}

void DocumentPane::Navigate(const QString &path)
{
    stopConverter();
    images_.clear();
    content_.clear();
    path_ = path;
    url_ = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());

    const QFileInfo info(path);
    if (!info.exists()) {
        showNote(missingNote(path));
        return;
    }
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        showNote(unreadableNote(path));
        return;
    }
    const QByteArray head = file.read(8);
    if (head.isEmpty()) {
        showNote(emptyNote(path));
        return;
    }
    if (head == QByteArray(kOleMagic, 8)) {
        startConversion();
        return;
    }
    if (head.startsWith(kZipMagic)) {
        showNote(newWordNote(path));
        return;
    }
    showCurrent();
}

void DocumentPane::showCurrent()
{
    if (source() == url_)
        reload();
    else
        setSource(url_, QTextDocument::HtmlResource);
    clearHistory();
    if (!isConverting())
        emit documentShown();
}

void DocumentPane::showNote(const QString &html)
{
    content_ = html;
    showCurrent();
}

void DocumentPane::startConversion()
{
    const QString program = resolveProgram(converter_);
    const QString programName = QFileInfo(converter_).fileName();
    if (program.isEmpty()) {
        showNote(noConverterNote(path_, programName));
        return;
    }
    workDir_ = std::make_unique<QTemporaryDir>();
    const QString dir = workDir_->path();
    // The converter reads a copy with a plain name, so that spaces, Cyrillic
    // letters or a leading dash in the real name never reach its arguments.
    const QString input = dir + QStringLiteral("/input.doc");
    if (!workDir_->isValid() || !QFile::copy(path_, input)) {
        workDir_.reset();
        showNote(unreadableNote(path_));
        return;
    }

    process_ = new QProcess(this);
    process_->setProgram(program);
    process_->setArguments({QStringLiteral("--charset=utf-8"), QStringLiteral("--targetdir=") + dir,
                            QStringLiteral("input.doc"), QStringLiteral("output.html")});
    process_->setWorkingDirectory(dir);
    process_->setStandardInputFile(QProcess::nullDevice());
    process_->setStandardOutputFile(QProcess::nullDevice());
    process_->setStandardErrorFile(QProcess::nullDevice());
#ifdef Q_OS_UNIX
    // A group of its own, so that a time-out ends the converter together with
    // the programs it starts (wvHtml is a script that runs wvWare).
    process_->setChildProcessModifier([] { ::setpgid(0, 0); });
#endif
    connect(process_, &QProcess::finished, this,
            [this](int exitCode, QProcess::ExitStatus status) { finishConversion(exitCode, status != QProcess::NormalExit); });
    connect(process_, &QProcess::errorOccurred, this, [this, programName](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            failConversion(noConverterNote(path_, programName));
    });

    showNote(convertingNote(path_));
    timer_.start(timeoutMs_);
    process_->start();
}

void DocumentPane::finishConversion(int exitCode, bool crashed)
{
    const QString programName = QFileInfo(converter_).fileName();
    if (crashed || exitCode != 0 || !workDir_) {
        failConversion(failedNote(path_, programName));
        return;
    }
    const QDir dir(workDir_->path());
    QFile output(dir.filePath(QStringLiteral("output.html")));
    QByteArray bytes;
    if (output.open(QIODevice::ReadOnly))
        bytes = output.readAll();
    if (bytes.trimmed().isEmpty()) {
        failConversion(failedNote(path_, programName));
        return;
    }
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    const QString html = decoder.decode(bytes);

    // Pictures the converter wrote beside the page; kept in memory, since the
    // temporary folder goes away now.
    QHash<QString, QByteArray> images;
    qint64 total = 0;
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files)) {
        const QString name = info.fileName();
        if (name == QLatin1String("input.doc") || name == QLatin1String("output.html"))
            continue;
        total += info.size();
        if (total > kMaxImagesBytes)
            break;
        QFile image(info.absoluteFilePath());
        if (image.open(QIODevice::ReadOnly))
            images.insert(name, image.readAll());
    }

    stopConverter();
    images_ = std::move(images);
    showNote(html);
}

void DocumentPane::failConversion(const QString &html)
{
    stopConverter();
    showNote(html);
}

void DocumentPane::stopConverter()
{
    timer_.stop();
    if (process_) {
        QProcess *process = process_;
        process_ = nullptr;
        process->disconnect(this);
        if (process->state() != QProcess::NotRunning) {
#ifdef Q_OS_UNIX
            const qint64 pid = process->processId();
            if (pid > 0)
                ::kill(static_cast<pid_t>(-pid), SIGKILL);
#endif
            process->kill();
            process->waitForFinished(2000);
        }
        process->deleteLater();
    }
    workDir_.reset();
}

QVariant DocumentPane::loadResource(int type, const QUrl &name)
{
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (!url.isLocalFile() || !url.host().isEmpty())
        return {};

    if (type == QTextDocument::HtmlResource && url.adjusted(QUrl::RemoveFragment) == url_) {
        if (!content_.isEmpty())
            return content_;
        QFile file(url.toLocalFile());
        if (!file.open(QIODevice::ReadOnly))
            return unreadableNote(path_);
        return file.readAll();
    }
    if (type == QTextDocument::ImageResource && !images_.isEmpty()) {
        const auto it = images_.constFind(QFileInfo(url.path()).fileName());
        if (it != images_.constEnd())
            return *it;
    }
    return QTextBrowser::loadResource(type, url);
}
