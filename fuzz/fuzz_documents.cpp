// Any bytes as a document: the format check, the HTML scan (nesting and the
// counts of anchors, links, formats and blocks), the picture path rule and
// its one spelling of a path, and the windows-1251 reading never crash, and
// what they accept keeps to the limits.
//
// Then Qt's own reader: the bytes, with runs repeated where they ask for it
// (0xFF, a count, a length: the next `length` bytes `count` x 64 times), are
// shown by a real document pane in a child process with a CPU, memory and
// time limit, in a folder that holds pictures, a style sheet, pipes under
// names Qt would open by itself and a link out of the folder. The child
// must end within its limits and answer every picture of the page with an
// image; anything else is a crash here.
#include "doccheck/documentpolicy.h"
#include "panepictures.h"
#include "viewer/documentpane.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QThread>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void checkPath(std::string_view reference)
{
    if (orvel::doc::checkResourcePath(reference) != orvel::doc::PathVerdict::Ok)
        return;
    // An accepted path is relative and never climbs out of its folder.
    const std::string_view path = orvel::doc::resourcePath(reference);
    const bool parent = path == ".." || path.rfind("../", 0) == 0 || path.find("/../") != std::string_view::npos ||
                        (path.size() >= 3 && path.substr(path.size() - 3) == "/..");
    if (path.empty() || parent ||
        path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos)
        std::abort();
    std::size_t lead = 0;
    while (lead < path.size() && (path[lead] == ' ' || path[lead] == '\t' || path[lead] == '\n' ||
                                  path[lead] == '\r' || path[lead] == '\f' || path[lead] == '\v'))
        ++lead;
    if (lead < path.size() && path[lead] == '/')
        std::abort();
    // The one spelling of an accepted path: relative, without empty, "."
    // or ".." parts.
    const std::string normal = orvel::doc::normalResourcePath(reference);
    if (!normal.empty() && normal.front() == '/')
        std::abort();
    std::size_t start = 0;
    while (!normal.empty() && start <= normal.size()) {
        const std::size_t end = std::min(normal.find('/', start), normal.size());
        const std::string_view part = std::string_view(normal).substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            std::abort();
        start = end + 1;
    }
}

void checkScan(std::string_view html, const orvel::doc::Limits &limits)
{
    const orvel::doc::HtmlScan scan = orvel::doc::scanHtml(html, limits);
    if (scan.problem == orvel::doc::HtmlProblem::None &&
        (scan.depth > limits.maxDepth || scan.blockDepth > limits.maxBlockDepth ||
         scan.tableDepth > limits.maxTableDepth || scan.tableCost > limits.maxTableCost ||
         scan.paragraphBytes > limits.maxParagraphBytes || scan.resources.size() > limits.maxResources ||
         scan.anchors > limits.maxAnchors || scan.links > limits.maxLinks || scan.formats > limits.maxFormats ||
         scan.blocks > limits.maxBlocks))
        std::abort();
    if (scan.tableDepth > scan.blockDepth || scan.blockDepth > scan.depth)
        std::abort();
    if (scan.resourceKinds.size() != scan.resources.size())
        std::abort();
    for (const std::string &r : scan.resources)
        checkPath(r);
}

// The child's limits: far above what any document within the limits
// needs, even under the sanitizers, far below what the shapes they keep out
// cost.
constexpr rlim_t kCpuSeconds = 10;
constexpr long long kMaxResidentBytes = 2LL << 30;

QTemporaryDir *g_root = nullptr;
QString g_docs;

// The input with its repeat marks unrolled, at most 2 MB.
std::string unrolled(std::string_view in)
{
    std::string out;
    for (std::size_t i = 0; i < in.size() && out.size() < 2 * 1024 * 1024; ++i) {
        if (static_cast<unsigned char>(in[i]) == 0xFF && i + 2 < in.size()) {
            const std::size_t count = static_cast<unsigned char>(in[i + 1]) * std::size_t{64};
            const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(in[i + 2]), in.size() - i - 3);
            const std::string_view item = in.substr(i + 3, length);
            for (std::size_t n = 0; n < count && out.size() < 2 * 1024 * 1024; ++n)
                out.append(item);
            i += 2 + length;
            continue;
        }
        out += in[i];
    }
    return out;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        std::abort();
}

QByteArray picture(QSize size, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The folder the documents are shown from, and what a document may name.
void makeFolder()
{
    g_root = new QTemporaryDir;
    g_docs = g_root->filePath(QStringLiteral("docs"));
    const QString outside = g_root->filePath(QStringLiteral("outside"));
    QDir().mkpath(g_docs);
    QDir().mkpath(outside);
    const QDir docs(g_docs);
    writeFile(docs.filePath(QStringLiteral("s.png")), picture(QSize(4, 4), "PNG"));
    writeFile(docs.filePath(QStringLiteral("big.png")), picture(QSize(2048, 2048), "PNG"));
    writeFile(docs.filePath(QStringLiteral("a.xpm")), picture(QSize(300, 200), "XPM"));
    writeFile(docs.filePath(QStringLiteral("a.css")), "@import \"b.css\";\np, .c { color: #345 }\n");
    writeFile(docs.filePath(QStringLiteral("b.css")), "@import \"a.css\";\nspan { color: red }\n");
    writeFile(QDir(outside).filePath(QStringLiteral("secret.png")), picture(QSize(4, 4), "PNG"));
    for (const char *name : {"p.png?1", "q.png#f", "data:x", "fifo.png"})
        ::mkfifo(QFile::encodeName(docs.filePath(QString::fromLatin1(name))).constData(), 0600);
    QFile::link(QDir(outside).filePath(QStringLiteral("secret.png")), docs.filePath(QStringLiteral("out.png")));
}

[[noreturn]] void showInChild(const QString &path)
{
    // Memory is watched by the parent (an address-space limit would break
    // the sanitizers' reserved shadow memory).
    const rlimit cpu{kCpuSeconds, kCpuSeconds + 1};
    ::setrlimit(RLIMIT_CPU, &cpu);
    if (::chdir(QFile::encodeName(g_docs).constData()) != 0)
        ::_exit(2);
    int code = 0;
    {
        DocumentPane pane;
        pane.resize(800, 600);
        pane.Navigate(path);
        (void)pane.document()->documentLayout()->documentSize();
        for (int i = 0; i < 200 && pane.isUnpackingPictures(); ++i)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        code = uitest::everyPictureAnswered(pane) ? 0 : 3;
    }
    ::_exit(code);
}

// Shows the document in a child; a child that breaks a limit, crashes,
// or leaves a picture unanswered is a crash of the target.
void showWithQt(std::string_view html)
{
    const QString path = QDir(g_docs).filePath(QStringLiteral("theory.html"));
    writeFile(path, QByteArray(html.data(), static_cast<qsizetype>(html.size())));
    const pid_t pid = ::fork();
    if (pid < 0)
        return;
    if (pid == 0)
        showInChild(path);
    int status = 0;
    const QByteArray statm = "/proc/" + QByteArray::number(pid) + "/statm";
    const long long page = ::sysconf(_SC_PAGESIZE);
    for (int waited = 0; ::waitpid(pid, &status, WNOHANG) == 0; ++waited) {
        long long size = 0;
        long long resident = 0;
        if (FILE *f = std::fopen(statm.constData(), "r")) {
            if (std::fscanf(f, "%lld %lld", &size, &resident) != 2)
                resident = 0;
            std::fclose(f);
        }
        const bool tooLong = waited > 3000; // 30 s: blocked on something
        if (tooLong || resident * page > kMaxResidentBytes) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            std::fprintf(stderr, tooLong ? "the document pane did not end\n" : "the document pane took too much memory\n");
            std::abort();
        }
        ::usleep(10000);
    }
    if (WIFSIGNALED(status)) {
        std::fprintf(stderr, "the document pane ended by signal %d\n", WTERMSIG(status));
        std::abort();
    }
    if (WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the document pane exited with %d\n", WEXITSTATUS(status));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_documents";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
    makeFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    (void)orvel::doc::sniff(bytes);

    orvel::doc::Limits limits;
    // Small limits too, so that the fuzzer reaches every refusal quickly.
    if (size > 0 && (data[0] & 1u) != 0) {
        limits.maxDepth = 12;
        limits.maxBlockDepth = 5;
        limits.maxTableDepth = 3;
        limits.maxTableCost = 64;
        limits.maxParagraphBytes = 256;
        limits.maxResources = 8;
        limits.maxAnchors = 4;
        limits.maxLinks = 6;
        limits.maxFormats = 5;
        limits.maxBlocks = 20;
    }
    checkScan(bytes, limits);
    // Text that reads as windows-1251 is not UTF-8; read as that, it is, and
    // it is scanned like any page.
    if (orvel::doc::looksLikeWindows1251(bytes)) {
        if (orvel::doc::isValidUtf8(bytes))
            std::abort();
        const std::string text = orvel::doc::windows1251ToUtf8(bytes);
        if (!orvel::doc::isValidUtf8(text) || text.size() < bytes.size())
            std::abort();
        checkScan(text, limits);
    }
    checkPath(bytes.substr(0, 2048));

    const std::string html = unrolled(bytes);
    if (orvel::doc::sniff(html) == orvel::doc::Format::Html)
        showWithQt(html);
    return 0;
}
