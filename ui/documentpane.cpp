/*
 * Shows one document at a time in a text browser. Navigate records the path, load reads the file
 * under folder and size checks, and the format found in its bytes decides whether it is shown as
 * HTML, converted by an outside program, or replaced by a note. Each outcome puts a page in
 * content_ and calls showCurrent; Qt then fetches that page and its pictures through loadResource.
 * Finishing, failing or leaving a conversion goes through stopConverter, which kills the process
 * group and drops the temporary folder. The pipes for the converter's watcher and for termination
 * signals are shared by the whole program.
 */
#include "documentpane.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QResizeEvent>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

using orvel::doc::Format;
using orvel::doc::HtmlProblem;
using orvel::doc::PathVerdict;

// --- Notes ---------------------------------------------------------------

QString shownPath(const QString &path)
{
    // Notes are HTML, so a name such as a<b.doc must be escaped, or its angle bracket would start
    // a tag.
    return QDir::toNativeSeparators(path).toHtmlEscaped();
}

// Both texts are inserted as HTML, so callers escape whatever comes from a path or a program name.
// The two-argument arg() fills both places in one pass, so a file name that contains %2 is not
// taken for a placeholder.
QString note(const QString &title, const QString &body)
{
    return QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body style=\"font-family:'Times New Roman',serif;\">"
                          "<p style=\"margin:4px; color:#800000; font-weight:bold;\">%1</p>"
                          "<p style=\"margin:4px;\">%2</p></body></html>")
        .arg(title, body);
}

// "2 МБ", "64 КБ", "100 байт".
QString sizeText(qint64 bytes)
{
    constexpr qint64 kKiB = 1024;
    constexpr qint64 kMiB = 1024 * 1024;
    // Whole megabytes are shown as such. Other sizes below 10 MB stay in kilobytes, so 2 MB plus
    // one byte reads 2049 КБ and can be told from a limit of 2 МБ in the same note.
    if (bytes >= kMiB && bytes % kMiB == 0)
        return QStringLiteral("%1 МБ").arg(bytes / kMiB);
    // Rounded up: 10 MB plus one byte gives 11 МБ, not the 10 МБ of the limit it exceeds.
    if (bytes >= 10 * kMiB)
        return QStringLiteral("%1 МБ").arg((bytes + kMiB - 1) / kMiB);
    if (bytes >= kKiB)
        return QStringLiteral("%1 КБ").arg((bytes + kKiB - 1) / kKiB);
    return QStringLiteral("%1 байт").arg(bytes);
}

const QString kSaveAsHtml = QStringLiteral("Сохраните документ как веб-страницу (HTML) под тем же именем.");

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

QString notRegularNote(const QString &path)
{
    return note(QStringLiteral("Документ не удаётся прочитать"),
                QStringLiteral("«%1» — не обычный файл (папка, устройство или канал). Документ должен быть "
                               "обычным файлом в папке программы.")
                    .arg(shownPath(path)));
}

QString outsideNote(const QString &path)
{
    return note(QStringLiteral("Документ не удаётся прочитать"),
                QStringLiteral("Файл «%1» — ссылка на файл вне папки с документами. Документы читаются только "
                               "из папки программы; положите в неё сам файл.")
                    .arg(shownPath(path)));
}

QString tooLargeNote(const QString &path, qint64 size, qint64 limit)
{
    return note(QStringLiteral("Документ слишком велик"),
                QStringLiteral("Файл «%1» занимает %2, а показываются документы не больше %3. Разделите "
                               "документ на части или уберите из него лишнее.")
                    .arg(shownPath(path), sizeText(size), sizeText(limit)));
}

QString emptyNote(const QString &path)
{
    return note(QStringLiteral("Документ пуст"), QStringLiteral("Файл «%1» не содержит текста.").arg(shownPath(path)));
}

QString newWordNote(const QString &path)
{
    return note(QStringLiteral("Формат документа не поддерживается"),
                QStringLiteral("Файл «%1» сохранён в формате Word 2007 и новее (DOCX) или в другом архиве "
                               "(например, ODT). Сохраните его как веб-страницу (HTML) или как документ "
                               "Word 97–2003 под тем же именем.")
                    .arg(shownPath(path)));
}

QString rtfNote(const QString &path)
{
    return note(QStringLiteral("Формат документа не поддерживается"),
                QStringLiteral("Файл «%1» сохранён в формате RTF. Сохраните его как веб-страницу (HTML) или как "
                               "документ Word 97–2003 под тем же именем.")
                    .arg(shownPath(path)));
}

QString pdfNote(const QString &path)
{
    return note(QStringLiteral("Формат документа не поддерживается"),
                QStringLiteral("Файл «%1» — документ PDF. %2").arg(shownPath(path), kSaveAsHtml));
}

QString binaryNote(const QString &path)
{
    return note(QStringLiteral("Формат документа не поддерживается"),
                QStringLiteral("Файл «%1» содержит двоичные данные: это не текст, не веб-страница и не документ "
                               "Word 97–2003. %2")
                    .arg(shownPath(path), kSaveAsHtml));
}

// Quotes the broken limit from the Limits passed in, which showHtml also gave to the scan, so the
// text follows a changed setting.
QString limitNote(const QString &path, HtmlProblem problem, const orvel::doc::Limits &limits)
{
    QString what;
    switch (problem) {
    case HtmlProblem::TooDeep:
        what = QStringLiteral("элементы разметки вложены друг в друга глубже %1 уровней").arg(limits.maxDepth);
        break;
    case HtmlProblem::BlocksTooDeep:
        what = QStringLiteral("таблицы, списки, цитаты и блоки вложены друг в друга глубже %1 уровней")
                   .arg(limits.maxBlockDepth);
        break;
    case HtmlProblem::TablesTooDeep:
        what = QStringLiteral("таблицы вложены друг в друга глубже %1 уровней").arg(limits.maxTableDepth);
        break;
    case HtmlProblem::TableTooLarge:
        what = QStringLiteral("таблица со вложенными в неё таблицами больше допустимого (%1 единиц, где "
                              "каждый уровень вложенности удваивает вес ячейки)")
                   .arg(limits.maxTableCost);
        break;
    case HtmlProblem::ParagraphTooLong:
        what = QStringLiteral("один абзац длиннее %1").arg(sizeText(static_cast<qint64>(limits.maxParagraphBytes)));
        break;
    case HtmlProblem::TooManyResources:
        what = QStringLiteral("ссылок на рисунки больше %1").arg(limits.maxResources);
        break;
    case HtmlProblem::None:
        break;
    }
    return note(QStringLiteral("Документ слишком сложен для показа"),
                QStringLiteral("В файле «%1» %2. Упростите документ.").arg(shownPath(path), what));
}

QString resourceNote(const QString &path, const QString &resource, const QString &why)
{
    // The reason follows a colon and is itself followed by a new sentence, so why must bring its
    // own full stop.
    return note(QStringLiteral("Рисунок документа нельзя показать"),
                QStringLiteral("Рисунок «%1» в файле «%2» не показывается: %3 Рисунки берутся только из обычных "
                               "файлов в папке документа по относительному пути (без «..», без абсолютных путей "
                               "и адресов).")
                    .arg(resource.toHtmlEscaped(), shownPath(path), why));
}

QString verdictText(PathVerdict verdict)
{
    switch (verdict) {
    case PathVerdict::Absolute:
        return QStringLiteral("путь к нему абсолютный.");
    case PathVerdict::Parent:
        return QStringLiteral("путь к нему выходит из папки («..»).");
    case PathVerdict::Host:
        return QStringLiteral("путь к нему указывает на другой компьютер.");
    case PathVerdict::Scheme:
        return QStringLiteral("это адрес, а не путь к файлу.");
    // Empty and Invalid get the general wording after the switch. Ok is not expected here, since
    // checkResources asks only about refused paths.
    case PathVerdict::Empty:
    case PathVerdict::Invalid:
    case PathVerdict::Ok:
        break;
    }
    return QStringLiteral("путь к нему записан неверно.");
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
                QStringLiteral("Программа %2 не смогла преобразовать файл «%1». %3")
                    .arg(shownPath(path), program.toHtmlEscaped(), kSaveAsHtml));
}

QString convertedEmptyNote(const QString &path, const QString &program)
{
    return note(QStringLiteral("Документ Word 97–2003 пуст после преобразования"),
                QStringLiteral("Программа %2 преобразовала файл «%1», но текста в нём не нашлось: файл, "
                               "вероятно, обрезан или повреждён. %3")
                    .arg(shownPath(path), program.toHtmlEscaped(), kSaveAsHtml));
}

QString timeoutNote(const QString &path, const QString &program, int msec)
{
    // Milliseconds are rounded up to whole seconds: 1500 gives 2, and 30000 gives 30.
    return note(QStringLiteral("Документ Word 97–2003 не удалось преобразовать"),
                QStringLiteral("Программа %2 не успела преобразовать файл «%1» за %3 с и была остановлена. %4")
                    .arg(shownPath(path), program.toHtmlEscaped(), QString::number((msec + 999) / 1000), kSaveAsHtml));
}

QString resolveProgram(const QString &program)
{
    // A name with a slash is taken as a path and returned in absolute form, because the converter
    // is started in another working directory. A bare name is looked up in PATH. An empty result
    // means not found, which startConversion turns into a note.
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

// --- Reading files -------------------------------------------------------

enum class ReadStatus { Ok, Missing, Unreadable, NotRegular, Outside, TooLarge };

// size is what fstat reported and limit is what it was measured against, so a TooLarge note can
// quote both. Both stay 0 if the read fails before the file is known to be a regular one.
struct ReadResult {
    ReadStatus status = ReadStatus::Ok;
    QByteArray bytes;
    qint64 size = 0;
    qint64 limit = 0;
};

// True when path (which exists) resolves, links followed, to a place inside
// folder (a canonical path).
bool insideFolder(const QString &path, const QString &folder)
{
    // The added slash keeps neighbours out: /docs2/a.html starts with /docs, but not with /docs/.
    // A path that does not resolve has an empty canonical form and counts as outside.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return !canonical.isEmpty() && !folder.isEmpty() && canonical.startsWith(folder + QLatin1Char('/'));
}

// Reads a regular file inside folder, at most limit bytes. The file is
// opened without blocking, so a pipe or a device never stalls the window,
// and checked as opened, so nothing is read from anything but a regular file.
// limitFor gives the limit from the first bytes (Word files may be larger).
template<typename LimitFor>
ReadResult readRegularFile(const QString &path, const QString &folder, LimitFor limitFor)
{
    ReadResult r;
    const QFileInfo info(path);
    // A dangling link does not exist but is a link, so it passes this test. Its canonical path is
    // empty, insideFolder then fails, and the next step reports it as Missing, not Outside.
    if (!info.exists() && !info.isSymLink()) {
        r.status = ReadStatus::Missing;
        return r;
    }
    if (!insideFolder(path, folder)) {
        r.status = info.exists() ? ReadStatus::Outside : ReadStatus::Missing;
        return r;
    }
    // Links are already resolved in the canonical path, so O_NOFOLLOW does not get in the way of a
    // link that stays inside the folder.
    const QByteArray native = QFile::encodeName(info.canonicalFilePath());
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0) {
        // The file existed a moment ago, so ENOENT here means it vanished between the checks and
        // the open.
        r.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
        return r;
    }
    struct stat st {};
    // fstat asks about the open descriptor, not the path, so the answer holds for the very file
    // that is read below, even if the name now leads elsewhere.
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        r.status = ReadStatus::Unreadable;
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        r.status = ReadStatus::NotRegular;
        return r;
    }
    r.size = st.st_size;
    char head[8] = {};
    // pread leaves the file position at 0, so the loop below still starts with the first byte. A
    // short or failed read gives limitFor a shorter head, possibly an empty one.
    const ssize_t got = ::pread(fd, head, sizeof head, 0);
    r.limit = limitFor(QByteArray(head, got > 0 ? static_cast<int>(got) : 0));
    // A file of exactly the limit is accepted.
    if (r.size > r.limit) {
        ::close(fd);
        r.status = ReadStatus::TooLarge;
        return r;
    }
    // The file may still grow while it is read: never read past the limit.
    r.bytes.resize(static_cast<qsizetype>(r.size));
    qint64 done = 0;
    // read may return fewer bytes than asked for, so each round continues at done until the size
    // from fstat is reached.
    while (done < r.size) {
        const ssize_t n = ::read(fd, r.bytes.data() + done, static_cast<size_t>(r.size - done));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the file became shorter than fstat said; the buffer is then cut to what was
        // really read.
        if (n <= 0)
            break;
        done += n;
    }
    ::close(fd);
    r.bytes.truncate(static_cast<qsizetype>(done));
    return r;
}

QString canonicalFolderOf(const QString &path)
{
    // The folder is the one the given path stands in, not that of a link's target, so a linked
    // document must lead back into its own folder. If the folder does not exist the result is
    // empty, and insideFolder refuses everything.
    return QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
}

// --- Converter lifecycle --------------------------------------------------

// A pipe whose write end only this program holds. A watcher process in each
// converter's process group waits on the read end; when the program ends in
// any way (even SIGKILL), the write end closes and the watcher ends the group.
int g_lifeline[2] = {-1, -1};

// The pipe is made for the first conversion and then kept. O_CLOEXEC closes both ends in the
// converter when it is executed; the watcher is forked without an exec, so it still has the read
// end.
bool lifelineReady()
{
    if (g_lifeline[0] >= 0)
        return true;
    return ::pipe2(g_lifeline, O_CLOEXEC) == 0;
}

// Empty on purpose: with a handler set, SIGUSR1 interrupts ppoll with EINTR. Its default action
// would end the watcher before it could kill the group.
void wakeWatcher(int)
{
}

// Runs in the watcher: a child of the converter, in its process group.
[[noreturn]] void runWatcher(int lifelineRead, pid_t converter)
{
    // SIGUSR1 is blocked before the handler and the parent-death signal are set, and is let
    // through only inside ppoll. If it arrives earlier it stays pending and ends ppoll at once, so
    // it is not lost.
    sigset_t usr1;
    ::sigemptyset(&usr1);
    ::sigaddset(&usr1, SIGUSR1);
    ::sigprocmask(SIG_BLOCK, &usr1, nullptr);
    struct sigaction sa {};
    sa.sa_handler = wakeWatcher;
    ::sigemptyset(&sa.sa_mask);
    ::sigaction(SIGUSR1, &sa, nullptr);
    // The converter's end (a normal finish, or any kill) wakes the watcher too.
    ::prctl(PR_SET_PDEATHSIG, SIGUSR1);
    // The parent-death signal reports only deaths after the prctl call. If the converter has
    // already gone, getppid gives another id, and the watcher goes straight on to kill the group.
    if (::getppid() == converter) {
        // The read end moves to descriptor 3 so that everything from 4 up can be closed in one
        // range. The inherited write end has to go too: while the watcher itself held it, the pipe
        // would not report the end of the program.
        if (lifelineRead != 3) {
            ::dup2(lifelineRead, 3);
            lifelineRead = 3;
        }
        // Where close_range is not available, descriptors 4 to 1023 are closed one by one.
        if (::close_range(4, ~0U, 0) != 0) {
            for (int fd = 4; fd < 1024; ++fd)
                ::close(fd);
        }
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
            // If open returned 0, 1 or 2, that descriptor is one of the standard streams just set
            // and must stay open.
            if (null > 2 && null != lifelineRead)
                ::close(null);
        }
        sigset_t none;
        ::sigemptyset(&none);
        struct pollfd p {};
        p.fd = lifelineRead;
        p.events = POLLIN;
        // ppoll swaps in the empty signal mask and starts waiting in one step. Nothing is written
        // to the lifeline, so the wait ends when its last write end closes, or with EINTR when the
        // converter dies; other errors make it wait again. kill(0) then reaches the whole process
        // group, the watcher included.
        while (::ppoll(&p, 1, nullptr, &none) < 0 && errno != EINTR) {
        }
    }
    ::kill(0, SIGKILL);
    ::_exit(0);
}

// --- Termination signals --------------------------------------------------

int g_signalPipe[2] = {-1, -1};
// Number of the first termination signal received, 0 until then. The type is one that a signal
// handler may write while ordinary code reads it.
volatile std::sig_atomic_t g_signal = 0;

void onTerminationSignal(int sig)
{
    // The interrupted code may be about to test errno, so the handler puts back the value it
    // found.
    const int saved = errno;
    if (g_signal == 0)
        g_signal = sig;
    const char byte = 1;
    // Wakes the notifier set up in quitOnTerminationSignals. The pipe does not block, so a full
    // one makes the write fail instead of hanging the handler; the bytes already in it are enough
    // to wake the program.
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

DocumentPane::DocumentPane(QWidget *parent) : QTextBrowser(parent)
{
    // With this off, a click only emits anchorClicked, and the handler below decides what happens.
    // Otherwise the browser would load the link's target itself.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    // Links inside a document only move within it; nothing else is opened.
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) {
        const QUrl target = link.adjusted(QUrl::RemoveFragment);
        if (link.hasFragment() && (target.isEmpty() || target == url_))
            scrollToAnchor(link.fragment());
    });
    timer_.setSingleShot(true);
    // Runs only if the converter is still busy when the time is up, since stopConverter stops the
    // timer on every other way out.
    connect(&timer_, &QTimer::timeout, this, [this] {
        const QString program = QFileInfo(converter_).fileName();
        failConversion(timeoutNote(path_, program, timeoutMs_));
    });
}

DocumentPane::~DocumentPane()
{
    if (watched_)
        watched_->removeEventFilter(this);
    // Ends a converter still at work and removes its folder before the members it uses are
    // destroyed.
    stopConverter();
}

void DocumentPane::setConverterProgram(const QString &program)
{
    // Read when a conversion starts, so a change does not affect a process already running, though
    // notes shown after the change carry the new name.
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

void DocumentPane::setLimits(const orvel::doc::Limits &limits)
{
    // A page already shown is not checked again, but pictures that Qt still asks for are held to
    // the new limits.
    limits_ = limits;
}

const orvel::doc::Limits &DocumentPane::limits() const
{
    return limits_;
}

// True from just before the converting note is shown until stopConverter. showCurrent uses it to
// tell that passing note from a final page.
bool DocumentPane::isConverting() const
{
    return process_ != nullptr;
}

QString DocumentPane::conversionFolder() const
{
    return workDir_ ? workDir_->path() : QString();
}

bool DocumentPane::showsNote() const
{
    return note_;
}

void DocumentPane::Navigate(const QString &path)
{
    // Whatever belongs to the previous document goes first: a running converter must not finish
    // into the new page, and its pictures, converted flag and byte count must not enter the new
    // page's checks.
    stopConverter();
    images_.clear();
    converted_ = false;
    content_.clear();
    resourceBytes_ = 0;
    path_ = path;
    const QFileInfo info(path);
    // setSource, loadResource and the link handler all identify the document by this URL. The
    // absolute form makes the comparisons independent of how the path was given.
    url_ = QUrl::fromLocalFile(info.absoluteFilePath());
    note_ = false;

    QWidget *top = window();
    // Loading is put off only while the option is on, no frame has been painted, and the pane sits
    // inside another window.
    if (loadAfterFirstFrame_ && !framePainted_ && top != this) {
        // Only the file's name now; an empty page stands for it until the
        // window has shown its first frame.
        pending_ = true;
        // Must be set before setSource, which asks loadResource for the page at once.
        content_ = QStringLiteral("<html><body></body></html>");
        if (source() != url_)
            setSource(url_, QTextDocument::HtmlResource);
        clearHistory();
        // The filter moves along if the pane now sits in another window, and is not installed
        // twice on the same one.
        if (watched_ != top) {
            if (watched_)
                watched_->removeEventFilter(this);
            watched_ = top;
            top->installEventFilter(this);
        }
        // Several Navigate calls in one turn share one queued check. The last path wins, because
        // load reads path_ only when it runs.
        if (!turnQueued_) {
            turnQueued_ = true;
            QTimer::singleShot(0, this, &DocumentPane::firstTurn);
        }
        return;
    }
    // Cancels a load put off earlier, so callbacks still queued for it return without loading a
    // second time.
    pending_ = false;
    load();
}

void DocumentPane::setLoadAfterFirstFrame(bool on)
{
    loadAfterFirstFrame_ = on;
    // A waiting document is loaded now, without waiting for the paint or the timer.
    if (!on)
        loadIfPending();
}

bool DocumentPane::isLoadPending() const
{
    return pending_;
}

// First turn of the event loop after a put-off Navigate: a window that is
// not shown by now is not waiting for a frame, so the file loads at once;
// a shown one loads after its first paint.
void DocumentPane::firstTurn()
{
    turnQueued_ = false;
    if (!pending_)
        return;
    if (!window()->isVisible()) {
        loadIfPending();
        return;
    }
    // A platform that never paints must not keep the document away.
    QTimer::singleShot(1000, this, [this] {
        // Counts as painted from here on, so later Navigate calls load directly. If the paint came
        // first, nothing is pending and loadIfPending returns.
        framePainted_ = true;
        loadIfPending();
    });
}

bool DocumentPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == watched_ && event->type() == QEvent::Paint) {
        // One paint is enough: the filter is removed, and later Navigate calls no longer wait.
        framePainted_ = true;
        watched_->removeEventFilter(this);
        watched_ = nullptr;
        // Two turns on: the turn that painted the frame ends, and the next
        // one starts, before the document is read.
        if (pending_)
            QTimer::singleShot(0, this, [this] { QTimer::singleShot(0, this, &DocumentPane::loadIfPending); });
    }
    return QTextBrowser::eventFilter(watched, event);
}

void DocumentPane::loadIfPending()
{
    // The paint, the one-second timer and setLoadAfterFirstFrame can all lead here for the same
    // document. The flag is cleared before loading, so only the first of them loads it.
    if (!pending_)
        return;
    pending_ = false;
    load();
}

void DocumentPane::load()
{
    const QString path = path_;
    // Kept for checkResources and readResource, which look up the document's pictures in this
    // folder.
    folder_ = canonicalFolderOf(path);

    const orvel::doc::Limits limits = limits_;
    // The first bytes only choose the size limit: maxWordBytes for a Word file, maxHtmlBytes for
    // anything else. The format itself is decided below from the whole content.
    const ReadResult file = readRegularFile(path, folder_, [&limits](const QByteArray &head) {
        const Format format = orvel::doc::sniff(std::string_view(head.constData(), static_cast<size_t>(head.size())));
        return static_cast<qint64>(format == Format::Word97 ? limits.maxWordBytes : limits.maxHtmlBytes);
    });
    switch (file.status) {
    case ReadStatus::Missing:
        showNote(missingNote(path));
        return;
    case ReadStatus::Unreadable:
        showNote(unreadableNote(path));
        return;
    case ReadStatus::NotRegular:
        showNote(notRegularNote(path));
        return;
    case ReadStatus::Outside:
        showNote(outsideNote(path));
        return;
    case ReadStatus::TooLarge:
        showNote(tooLargeNote(path, file.size, file.limit));
        return;
    case ReadStatus::Ok:
        break;
    }

    const std::string_view bytes(file.bytes.constData(), static_cast<size_t>(file.bytes.size()));
    switch (orvel::doc::sniff(bytes)) {
    case Format::Empty:
        showNote(emptyNote(path));
        return;
    case Format::Word97:
        startConversion(file.bytes);
        return;
    case Format::Zip:
        showNote(newWordNote(path));
        return;
    case Format::Rtf:
        showNote(rtfNote(path));
        return;
    case Format::Pdf:
        showNote(pdfNote(path));
        return;
    case Format::Binary:
        showNote(binaryNote(path));
        return;
    case Format::Html:
        break;
    }
    showHtml(file.bytes, false);
}

void DocumentPane::showCurrent()
{
    // The page changes while its URL stays the same, as when a converted document replaces its
    // converting note. setSource does not load an unchanged URL again, but reload does, through
    // loadResource.
    if (source() == url_)
        reload();
    else
        setSource(url_, QTextDocument::HtmlResource);
    // loadResource returns a page only for the current url_, so a step back to an earlier document
    // could not bring it back.
    clearHistory();
    // The converting note is not a final page, so no signal is sent for it. Final notes do send
    // documentShown; a listener can ask showsNote to tell them from documents.
    if (!isConverting()) {
        if (loadAfterFirstFrame_ && !layoutQueued_ && !isVisible()) {
            layoutQueued_ = true;
            QTimer::singleShot(0, this, &DocumentPane::layOutWhileHidden);
        }
        emit documentShown();
    }
}

// A pane on a page not shown yet lays its document out at its own size in
// idle time, as its first show would, so that the press that shows the page
// only paints it. Its geometry is set already; only the resize events held
// back for hidden widgets are delivered now.
void DocumentPane::layOutWhileHidden()
{
    layoutQueued_ = false;
    // Tested again because the pane may have been shown, or sent to another document, since the
    // call was queued.
    if (isVisible() || pending_ || isConverting())
        return;
    // A scroll bar that appears narrows the viewport again: a few rounds.
    for (int round = 0; round < 3; ++round) {
        bool sent = false;
        for (QWidget *w : {static_cast<QWidget *>(this), viewport()}) {
            // Qt sets this flag on a hidden widget that was resized without being told. Clearing
            // it before sending the event keeps the first show from doing the same layout again.
            if (!w->testAttribute(Qt::WA_PendingResizeEvent))
                continue;
            w->setAttribute(Qt::WA_PendingResizeEvent, false);
            QResizeEvent resize(w->size(), QSize());
            QCoreApplication::sendEvent(w, &resize);
            sent = true;
        }
        // Nothing was pending, so the sizes have settled. The bound of three rounds ends the loop
        // even if a scroll bar keeps coming and going.
        if (!sent)
            break;
    }
}

void DocumentPane::showNote(const QString &html)
{
    // Set before showCurrent, because loadResource refuses pictures and style sheets while a note
    // is shown.
    note_ = true;
    content_ = html;
    showCurrent();
}

void DocumentPane::showHtml(const QByteArray &bytes, bool converted)
{
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    // A page that names an encoding Qt cannot decode gives an invalid decoder; its bytes are then
    // read as UTF-8.
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    const QString html = decoder.decode(bytes);
    // The scan reads exactly the text Qt will read, whatever its encoding.
    const QByteArray utf8 = html.toUtf8();
    const QString programName = QFileInfo(converter_).fileName();
    // The decoded text can be larger than the bytes the converter wrote: a letter above 127 in a
    // one-byte encoding takes at least two bytes in UTF-8.
    if (converted && static_cast<size_t>(utf8.size()) > limits_.maxHtmlBytes) {
        showNote(tooLargeNote(path_, utf8.size(), static_cast<qint64>(limits_.maxHtmlBytes)));
        return;
    }
    const orvel::doc::HtmlScan scan =
        orvel::doc::scanHtml(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), limits_);
    // Structure is tested first, then visible text, then pictures. content_ is set only after all
    // three, so a refused page never reaches Qt's layout.
    if (scan.problem != HtmlProblem::None) {
        showNote(limitNote(path_, scan.problem, limits_));
        return;
    }
    if (!scan.visible) {
        showNote(converted ? convertedEmptyNote(path_, programName) : emptyNote(path_));
        return;
    }
    const QString refused = checkResources(scan);
    if (!refused.isEmpty()) {
        showNote(refused);
        return;
    }
    // Cleared before showCurrent, since Qt asks for the pictures while it loads the page.
    note_ = false;
    content_ = html;
    showCurrent();
}

// Every picture and style sheet the document names, before Qt sees any of
// it: a path that breaks the rule, or a file that is not a regular file in
// the folder or is over a limit, puts a note in place of the document. A
// missing picture only leaves a gap.
QString DocumentPane::checkResources(const orvel::doc::HtmlScan &scan) const
{
    qint64 total = 0;
    for (const std::string &reference : scan.resources) {
        const QString shown = QString::fromStdString(reference);
        if (shown.trimmed().startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
            continue; // held in the document itself; Qt decodes it
        const PathVerdict verdict = orvel::doc::checkResourcePath(reference);
        if (verdict != PathVerdict::Ok)
            return resourceNote(path_, shown, verdictText(verdict));
        // Percent codes are decoded here, so my%20pic.png names the file my pic.png. Whatever the
        // decoding gives, a file is still read only from inside folder_, and a converted page uses
        // only the bare name.
        const QString relative = QUrl::fromPercentEncoding(
            QByteArray::fromStdString(std::string(orvel::doc::resourcePath(reference))).trimmed());
        QByteArray data;
        if (converted_) {
            // By now the converter's folder is gone. Its pictures are in memory under their plain
            // names, so any folder part of the reference is dropped for the lookup.
            const auto it = images_.constFind(QFileInfo(relative).fileName());
            if (it == images_.constEnd())
                continue;
            data = *it;
        } else {
            const auto limit = static_cast<qint64>(limits_.maxImageBytes);
            const ReadResult file = readRegularFile(QDir(folder_).filePath(relative), folder_,
                                                    [limit](const QByteArray &) { return limit; });
            switch (file.status) {
            // A missing or unreadable file is passed over and leaves a gap; the other failures
            // refuse the whole page.
            case ReadStatus::Missing:
                continue;
            case ReadStatus::Unreadable:
                continue;
            case ReadStatus::NotRegular:
                return resourceNote(path_, shown, QStringLiteral("это не обычный файл (устройство, канал или папка)."));
            case ReadStatus::Outside:
                return resourceNote(path_, shown, QStringLiteral("это ссылка на файл вне папки документа."));
            case ReadStatus::TooLarge:
                return resourceNote(path_, shown,
                                    QStringLiteral("файл занимает %1, а рисунок может занимать не больше %2.")
                                        .arg(sizeText(file.size), sizeText(limit)));
            case ReadStatus::Ok:
                break;
            }
            data = file.bytes;
        }
        // Style sheets count towards this total as well, and are held to the same limit per file
        // as pictures.
        total += data.size();
        if (total > static_cast<qint64>(limits_.maxImagesTotalBytes))
            return resourceNote(path_, shown,
                                QStringLiteral("рисунки документа вместе занимают больше %1.")
                                    .arg(sizeText(static_cast<qint64>(limits_.maxImagesTotalBytes))));
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        // An unknown size, as with a style sheet, skips this test. The factors are widened before
        // multiplying: 100000 × 100000 is 10000000000, which does not fit in a 32-bit int.
        if (size.isValid() &&
            static_cast<std::uint64_t>(size.width()) * static_cast<std::uint64_t>(size.height()) > limits_.maxImagePixels)
            return resourceNote(path_, shown,
                                QStringLiteral("в нём %1 × %2 точек, а рисунок может иметь не больше %3 млн точек.")
                                    .arg(size.width())
                                    .arg(size.height())
                                    .arg(static_cast<double>(limits_.maxImagePixels) / 1e6, 0, 'f', 1));
    }
    // An empty string means that nothing was refused.
    return {};
}

void DocumentPane::startConversion(const QByteArray &bytes)
{
    const QString program = resolveProgram(converter_);
    const QString programName = QFileInfo(converter_).fileName();
    if (program.isEmpty()) {
        showNote(noConverterNote(path_, programName));
        return;
    }
    // The process id in the folder's name lets removeStaleConversionFolders tell the folder of a
    // running program from a leftover.
    workDir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1Char('/') + conversionFolderPrefix() +
                                               QString::number(::getpid()) + QStringLiteral("-XXXXXX"));
    const QString dir = workDir_->path();
    // The converter reads a copy with a plain name, so that spaces, Cyrillic
    // letters or a leading dash in the real name never reach its arguments;
    // the copy is the bytes already checked, not the file read again.
    const QString input = dir + QStringLiteral("/input.doc");
    QFile copy(input);
    // QFile buffers its writes, so a full disk may show up only at flush, which is why that is
    // tested too. Any failure removes the folder before the note is shown.
    if (!workDir_->isValid() || !lifelineReady() || !copy.open(QIODevice::WriteOnly) ||
        copy.write(bytes) != bytes.size() || !copy.flush()) {
        copy.close();
        workDir_.reset();
        showNote(unreadableNote(path_));
        return;
    }
    copy.close();

    process_ = new QProcess(this);
    process_->setProgram(program);
    process_->setArguments({QStringLiteral("--charset=utf-8"), QStringLiteral("--targetdir=") + dir,
                            QStringLiteral("input.doc"), QStringLiteral("output.html")});
    process_->setWorkingDirectory(dir);
    // With null streams the converter cannot wait for input or stall on a full output pipe that
    // nobody reads.
    process_->setStandardInputFile(QProcess::nullDevice());
    process_->setStandardOutputFile(QProcess::nullDevice());
    process_->setStandardErrorFile(QProcess::nullDevice());
    // Taken before the fork, since getpid in the child would give the child's own id.
    const pid_t parent = ::getpid();
    const int lifelineRead = g_lifeline[0];
    // In the child before the converter starts: a process group of its own
    // (wvHtml is a script that runs wvWare), killed with the program, and a
    // watcher that ends the whole group when the program goes away.
    process_->setChildProcessModifier([parent, lifelineRead] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the program died before prctl took effect, no signal will come. The child then has
        // another parent and leaves by itself.
        if (::getppid() != parent)
            ::_exit(127);
        // Forked after setpgid, so the watcher joins the new group. The id is taken before the
        // fork because runWatcher compares it with its own parent's id.
        const pid_t converter = ::getpid();
        if (::fork() == 0)
            runWatcher(lifelineRead, converter);
    });
    connect(process_, &QProcess::finished, this,
            [this](int exitCode, QProcess::ExitStatus status) { finishConversion(exitCode, status != QProcess::NormalExit); });
    // finished is not emitted for a program that could not be started, so that case needs its own
    // way out. A crash is followed by finished and handled there.
    connect(process_, &QProcess::errorOccurred, this, [this, programName](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            failConversion(noConverterNote(path_, programName));
    });

    // process_ is already set, so showCurrent does not announce this note as a final page. It is
    // shown before start(), because a failure reported during start() must replace it, not be
    // covered by it.
    note_ = true;
    content_ = convertingNote(path_);
    showCurrent();
    // Started before the process: if start() fails at once, failConversion stops the timer, which
    // would otherwise still be running with no process to time.
    timer_.start(timeoutMs_);
    process_->start();
}

void DocumentPane::finishConversion(int exitCode, bool crashed)
{
    const QString programName = QFileInfo(converter_).fileName();
    // A zero exit code alone is not enough; the output file must also pass the tests below.
    if (crashed || exitCode != 0 || !workDir_) {
        failConversion(failedNote(path_, programName));
        return;
    }
    const QDir dir(workDir_->path());
    const auto htmlLimit = static_cast<qint64>(limits_.maxHtmlBytes);
    // The output is read under the same rules as a user's document. The folder is made canonical
    // because the temporary path may itself run through a link, and insideFolder compares
    // canonical paths.
    const ReadResult output = readRegularFile(dir.filePath(QStringLiteral("output.html")),
                                              QFileInfo(dir.path()).canonicalFilePath(),
                                              [htmlLimit](const QByteArray &) { return htmlLimit; });
    if (output.status == ReadStatus::TooLarge) {
        failConversion(tooLargeNote(path_, output.size, htmlLimit));
        return;
    }
    // A blank file counts as a failed conversion. Markup without visible text passes here, and
    // showHtml then reports the document as empty.
    if (output.status != ReadStatus::Ok || output.bytes.trimmed().isEmpty()) {
        failConversion(failedNote(path_, programName));
        return;
    }

    // Pictures the converter wrote beside the page; kept in memory, since the
    // temporary folder goes away now.
    QHash<QString, QByteArray> images;
    qint64 total = 0;
    const QString canonicalDir = QFileInfo(dir.path()).canonicalFilePath();
    const auto imageLimit = static_cast<qint64>(limits_.maxImageBytes);
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::NoSymLinks)) {
        const QString name = info.fileName();
        if (name == QLatin1String("input.doc") || name == QLatin1String("output.html"))
            continue;
        const ReadResult image = readRegularFile(info.filePath(), canonicalDir,
                                                 [imageLimit](const QByteArray &) { return imageLimit; });
        // A picture that is too large or unreadable is left out. checkResources then does not find
        // it in images_ and skips it, so the page still appears.
        if (image.status != ReadStatus::Ok)
            continue;
        total += image.bytes.size();
        // The picture that would pass the total is not stored, and the search ends there. With a
        // limit of 50 MB and pictures of 30, 15 and 10 MB, the first two are kept.
        if (total > static_cast<qint64>(limits_.maxImagesTotalBytes))
            break;
        images.insert(name, image.bytes);
    }

    // Pictures named by their full path in the temporary folder become
    // plain names, as the folder goes away.
    QByteArray page = output.bytes;
    // The page may use either spelling of the folder, as given or with links resolved. In both,
    // /tmp/x/pic.png becomes pic.png when x is the temporary folder.
    for (const QString &folder : {dir.path(), canonicalDir})
        page.replace(QFile::encodeName(folder) + '/', QByteArray());

    // Must come after the page and pictures are in memory, as it deletes the folder, and before
    // showHtml, as it clears process_; otherwise showCurrent would still see a conversion and not
    // emit documentShown.
    stopConverter();
    images_ = std::move(images);
    // checkResources and readResource choose between images_ and folder_ by this flag, so it is
    // set before the page is shown.
    converted_ = true;
    showHtml(page, true);
}

void DocumentPane::failConversion(const QString &html)
{
    // Stopped first, so that showCurrent finds no conversion and announces the note as the final
    // page.
    stopConverter();
    showNote(html);
}

void DocumentPane::stopConverter()
{
    // Does no harm when nothing is running, so Navigate and the destructor call it without asking.
    timer_.stop();
    if (process_) {
        // The member is cleared and the signals are cut before the kill, because waitForFinished
        // can emit finished, which would otherwise run finishConversion for a conversion already
        // given up.
        QProcess *process = process_;
        process_ = nullptr;
        process->disconnect(this);
        if (process->state() != QProcess::NotRunning) {
            // The whole group: the converter, the programs it started and
            // its watcher.
            const qint64 pid = process->processId();
            // A negative id addresses a process group, and setpgid in the child made the group's
            // number equal to its pid. Zero must be kept out, since kill(0) would hit the
            // program's own group.
            if (pid > 0)
                ::kill(static_cast<pid_t>(-pid), SIGKILL);
            // Also catches a child that has not yet made its own group, which the group kill would
            // miss.
            process->kill();
            // Gives the process up to two seconds to end, so that it is no longer writing into the
            // folder removed below.
            process->waitForFinished(2000);
        }
        // This may run inside a signal from the same process, as when finished leads here through
        // finishConversion, so the object cannot be deleted on the spot.
        process->deleteLater();
    }
    workDir_.reset();
}

QVariant DocumentPane::loadResource(int type, const QUrl &name)
{
    // The page comes from memory and not from the file, since it may be a note or a converted
    // document. As a QString it needs no further decoding.
    if (type == QTextDocument::HtmlResource && name.adjusted(QUrl::RemoveFragment) == url_)
        return content_;
    // Qt decodes data: URLs itself, without touching any file.
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0 && type == QTextDocument::ImageResource)
        return {};
    // Anything refused is answered with empty data: an invalid answer would
    // make QTextDocument try to read the file by itself.
    const QVariant refused = QByteArray();
    if (note_ || (type != QTextDocument::ImageResource && type != QTextDocument::StyleSheetResource))
        return refused;
    if (!name.scheme().isEmpty() || !name.authority().isEmpty())
        return refused;
    const std::string reference = name.toString(QUrl::FullyEncoded).toStdString();
    if (orvel::doc::checkResourcePath(reference) != PathVerdict::Ok)
        return refused;
    // The name is checked again after decoding, because an escape such as %2F shows up as a slash
    // only then.
    const QString relative = name.path(QUrl::FullyDecoded);
    if (orvel::doc::checkResourcePath(relative.toStdString()) != PathVerdict::Ok)
        return refused;
    const QVariant data = readResource(type, relative);
    return data.isValid() ? data : refused;
}

QVariant DocumentPane::readResource(int type, const QString &relative)
{
    QByteArray bytes;
    if (converted_) {
        const auto it = images_.constFind(QFileInfo(relative).fileName());
        if (it == images_.constEnd())
            return {};
        bytes = *it;
    } else {
        // The file may have changed since checkResources looked at it, so the folder, size and
        // pixel limits are applied again here.
        const auto limit = static_cast<qint64>(limits_.maxImageBytes);
        ReadResult file =
            readRegularFile(QDir(folder_).filePath(relative), folder_, [limit](const QByteArray &) { return limit; });
        if (file.status != ReadStatus::Ok)
            return {};
        bytes = std::move(file.bytes);
    }
    // Adds up over all requests since Navigate set it to 0. Once past the limit, further pictures
    // and style sheets are answered as missing.
    resourceBytes_ += bytes.size();
    if (resourceBytes_ > static_cast<qint64>(limits_.maxImagesTotalBytes))
        return {};
    if (type == QTextDocument::StyleSheetResource)
        return bytes;

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // Stricter than checkResources: a picture that does not tell its size beforehand is left out,
    // because its pixel count could not be limited before decoding.
    if (!size.isValid() ||
        static_cast<std::uint64_t>(size.width()) * static_cast<std::uint64_t>(size.height()) > limits_.maxImagePixels)
        return {};
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    return image;
}

QString DocumentPane::conversionFolderPrefix()
{
    // startConversion names folders with this prefix and removeStaleConversionFolders searches by
    // it, so after a change leftovers with the old prefix are no longer found.
    return QStringLiteral("orvelproject-convert-");
}

void DocumentPane::removeStaleConversionFolders()
{
    const QString prefix = conversionFolderPrefix();
    QDir temp(QDir::tempPath());
    const QFileInfoList entries =
        temp.entryInfoList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        // The temporary folder may be shared with other users, so only real folders owned by this
        // user are removed.
        if (entry.isSymLink() || entry.ownerId() != ::geteuid())
            continue;
        // <prefix><pid>-XXXXXX: the folder of a program that still runs stays.
        const QString rest = entry.fileName().mid(prefix.size());
        bool ok = false;
        // For a folder ending in 1234-ab12cd, the part before the first dash gives 1234.
        const qint64 pid = rest.section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
        // Signal 0 sends nothing and only tests whether the process exists; EPERM means it does,
        // under another user. A folder with this program's own id is not spared, as it may come
        // from an earlier process with the same number, so call this before the first conversion.
        if (ok && pid > 0 && pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM))
            continue;
        QDir(entry.filePath()).removeRecursively();
    }
}

void DocumentPane::quitOnTerminationSignals()
{
    // A second call finds the pipe and returns. Both ends are non-blocking: the handler must not
    // hang on a full pipe, and the reading loop below must end on an empty one.
    if (g_signalPipe[0] >= 0 || ::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // The application object must already exist, since it owns the notifier.
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char buffer[16];
        // Emptied completely, or the notifier would fire again for bytes left behind.
        while (::read(g_signalPipe[0], buffer, sizeof buffer) > 0) {
        }
        // Called from the event loop, because a signal handler may not call into Qt.
        QCoreApplication::quit();
    });
    struct sigaction sa {};
    sa.sa_handler = onTerminationSignal;
    ::sigemptyset(&sa.sa_mask);
    // A second signal of the same kind takes its default course at once.
    sa.sa_flags = SA_RESETHAND | SA_RESTART;
    // The handlers are installed last, when the pipe they write to and its notifier are ready.
    for (const int sig : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(sig, &sa, nullptr);
}

int DocumentPane::terminationSignal()
{
    // 0 if no termination signal came, so a caller can tell after the event loop whether the
    // program was told to end, and by which signal first.
    return g_signal;
}
