// Hostile documents, each shown by the real document pane in a child
// process under a CPU limit: the child must end on its own, show the
// document or a note in its place as the row says, answer every picture
// itself, and (where strace is installed) open no file outside the
// document's folder and no name relative to the working folder while it
// reads the document: Qt opens a picture's raw name by itself only when the
// pane gives it no image.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// CPU seconds the child may use: far above what any row needs when its
// limits work, far below what the shapes cost without them.
constexpr rlim_t kCpuSeconds = 20;

// shownInAChild fills this before the row's shape runs. docs and outside exist as sibling folders
// by then, but document is only a path: the shape must create something there.
struct Folder {
    QString docs;    // the document's folder, the child's working folder
    QString outside; // files beside it the document must never reach
    QString document;
};

using Shape = std::function<void(const Folder &)>;

// A failed check here returns from this helper alone, not from the shape that called it, so
// shownInAChild tests currentTestFailed() before it starts the child.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

void writeDocument(const Folder &f, const QByteArray &body)
{
    writeFile(f.document, "<html><head><meta charset=\"utf-8\"></head><body>" + body + "</body></html>");
}

// Opening a pipe for reading blocks until a writer comes, and none ever does. A child that opens
// such a name therefore hangs instead of quietly passing.
void makeFifo(const QString &path)
{
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

// One flat shade compresses to a small file whatever its size, while the decoded picture stays
// large: 4096 x 4096 takes 16 MiB at one byte a pixel.
QByteArray png(QSize size, int shade)
{
    QImage image(size, QImage::Format_Grayscale8);
    image.fill(QColor(shade, shade, shade));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray repeated(const QByteArray &item, int n)
{
    QByteArray out;
    out.reserve(item.size() * n);
    for (int i = 0; i < n; ++i)
        out += item;
    return out;
}

// The paths the child opened (or tried to) between its two marks, from a
// trace written by strace -f.
QStringList openedWhileReading(const QString &trace)
{
    QFile f(trace);
    // An empty list would pass the path checks, so an unreadable trace returns a marker that the
    // caller looks for.
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<no trace>")};
    QStringList paths;
    bool reading = false;
    for (const QByteArray &line : f.readAll().split('\n')) {
        // Files opened before this mark belong to the child's start-up and are left out. The
        // mark's own line is skipped too, so its name is never judged as a path.
        if (line.contains("orvel-pane-begin")) {
            reading = true;
            continue;
        }
        if (line.contains("orvel-pane-end"))
            break;
        if (!reading || !line.contains("open"))
            continue;
        // The first quoted text is the name as passed to the call: openat(AT_FDCWD, "/d/a.png",
        // O_RDONLY) gives /d/a.png, whether or not the call succeeded. A line without quotes
        // leaves both positions at -1 and adds nothing.
        const qsizetype start = line.indexOf('"');
        const qsizetype end = line.indexOf('"', start + 1);
        if (start >= 0 && end > start)
            paths += QString::fromLatin1(line.mid(start + 1, end - start - 1));
    }
    return paths;
}

} // namespace

class HostileDocumentsTest : public QObject {
    Q_OBJECT

private slots:
    void shownInAChild_data()
    {
        // Rows store functions, not files, because the temporary folder exists only once the test
        // body runs. Each lambda is wrapped in Shape since the value's type must match the
        // column's.
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<QString>("shown"); // "note" or "shown"

        // Names Qt would open by itself, relative to the working folder.
        QTest::newRow("query name on a pipe") << Shape([](const Folder &f) {
            // Read as a URL, this names p.png with a query, and no p.png exists. Read as a raw
            // file name, it is exactly the pipe made below.
            writeDocument(f, "<p>x<img src=\"p.png?1\"></p>");
            makeFifo(QDir(f.docs).filePath(QStringLiteral("p.png?1")));
        }) << "shown";
        QTest::newRow("fragment name on a pipe, base missing") << Shape([](const Folder &f) {
            writeDocument(f, "<p>x<img src=\"q.png#f\"></p>");
            makeFifo(QDir(f.docs).filePath(QStringLiteral("q.png#f")));
        }) << "shown";
        QTest::newRow("data: name on a pipe") << Shape([](const Folder &f) {
            writeDocument(f, "<p>x<img src=\"data:x\"></p>");
            makeFifo(QDir(f.docs).filePath(QStringLiteral("data:x")));
        }) << "shown";
        // The link sits inside the folder but leads out of it. Opening the raw name would show in
        // the trace as the relative name data:x, which the test rejects.
        QTest::newRow("data: name linked outside") << Shape([](const Folder &f) {
            writeFile(QDir(f.outside).filePath(QStringLiteral("secret.png")), png(QSize(4, 4), 10));
            QVERIFY(QFile::link(QDir(f.outside).filePath(QStringLiteral("secret.png")),
                                QDir(f.docs).filePath(QStringLiteral("data:x"))));
            writeDocument(f, "<p>x<img src=\"data:x\"></p>");
        }) << "shown";
        QTest::newRow("undecodable picture") << Shape([](const Folder &f) {
            writeFile(QDir(f.docs).filePath(QStringLiteral("bad.png")), QByteArray(5000, 'z'));
            writeDocument(f, "<p>x<img src=\"bad.png\"></p>");
        }) << "shown";
        QTest::newRow("101 query spellings of a large picture") << Shape([](const Folder &f) {
            writeFile(QDir(f.docs).filePath(QStringLiteral("big.png")), png(QSize(4096, 4096), 128));
            QByteArray body = "<p>x";
            // Counting from 0 to 100 gives 101 names for one file. Decoding it anew for each would
            // produce about 1.6 GiB of pixels.
            for (int i = 0; i <= 100; ++i)
                body += "<img src=\"big.png?" + QByteArray::number(i) + "\">";
            writeDocument(f, body + "</p>");
        }) << "shown";

        // Pictures held in the document.
        QTest::newRow("data: pictures over the pixel limit") << Shape([](const Folder &f) {
            // Two pictures of 5600 x 5600 make 62,720,000 pixels; the next row's three of 2000 x
            // 2000 make 12,000,000 and must still be shown. The shade varies with i so that no two
            // sources are the same text.
            QByteArray body = "<p>x";
            for (int i = 0; i < 2; ++i)
                body += "<img src=\"data:image/png;base64," + png(QSize(5600, 5600), 100 + i).toBase64() + "\">";
            writeDocument(f, body + "</p>");
        }) << "note";
        QTest::newRow("data: pictures within the limits") << Shape([](const Folder &f) {
            QByteArray body = "<p>x";
            for (int i = 0; i < 3; ++i)
                body += "<img src=\"data:image/png;base64," + png(QSize(2000, 2000), 100 + i).toBase64() + "\">";
            writeDocument(f, body + "</p>");
        }) << "shown";
        // XPM is a text format with at least one character per pixel, so each of the eight files
        // exceeds 1 MB and has to be parsed as text.
        QTest::newRow("XPM pictures") << Shape([](const Folder &f) {
            QByteArray body = "<p>x";
            for (int i = 0; i < 8; ++i) {
                QImage image(1024, 1000, QImage::Format_RGB32);
                image.fill(QColor(i * 20, 40, 80));
                const QString name = QStringLiteral("p%1.xpm").arg(i);
                QVERIFY(image.save(QDir(f.docs).filePath(name), "XPM"));
                body += "<img src=\"" + name.toUtf8() + "\">";
            }
            writeDocument(f, body + "</p>");
        }) << "shown";

        // Shapes whose cost Qt's reader pays by itself.
        QTest::newRow("pictures in one paragraph") << Shape([](const Folder &f) {
            writeFile(QDir(f.docs).filePath(QStringLiteral("s.png")), png(QSize(4, 4), 50));
            // The count is what costs here, not the pixels: 30,000 pictures of 4 x 4 hold only
            // 480,000 pixels, but all fall in one paragraph to be laid out.
            writeDocument(f, "<p>" + repeated("<img src=s.png>", 30000));
        }) << "note";
        QTest::newRow("style rules times elements") << Shape([](const Folder &f) {
            // Eight copies of 4000 rules against 15,000 spans make 480 million rule and element
            // pairs, from a document of modest size.
            QByteArray rules;
            for (int i = 0; i < 4000; ++i)
                rules += ".c" + QByteArray::number(i) + " p { color: red }\n";
            writeDocument(f, repeated("<style>" + rules + "</style>", 8) + repeated("<span>x</span>", 15000));
        }) << "note";
        QTest::newRow("large linked style sheet") << Shape([](const Folder &f) {
            QByteArray rules;
            // The loop runs on bytes, not on a rule count, so the sheet ends just past 3900 KiB,
            // by less than one rule.
            for (int i = 0; rules.size() < 3900 * 1024; ++i)
                rules += ".c" + QByteArray::number(i) + "{}\n";
            writeFile(QDir(f.docs).filePath(QStringLiteral("big.css")), rules);
            writeDocument(f, "<link rel=stylesheet type=\"text/css\" href=\"big.css\">" +
                                 repeated("<p>x</p>", 300));
        }) << "note";
        QTest::newRow("@import chain") << Shape([](const Folder &f) {
            QByteArray rules;
            for (int i = 0; i < 2000; ++i)
                rules += ".c" + QByteArray::number(i) + "{}\n";
            // Each sheet imports the next, s0 to s29, and s29 names an s30.css that is never
            // written. Followed to the end, the chain holds 60,000 rules. The import comes first
            // because CSS ignores one placed after other rules.
            for (int i = 0; i < 30; ++i)
                writeFile(QDir(f.docs).filePath(QStringLiteral("s%1.css").arg(i)),
                          "@import \"s" + QByteArray::number(i + 1) + ".css\";\n" + rules);
            writeFile(QDir(f.docs).filePath(QStringLiteral("first.css")), "@import \"s0.css\";\np { color: red }\n");
            writeDocument(f, "<link rel=stylesheet type=\"text/css\" href=\"first.css\">" +
                                 repeated("<p>x</p>", 300));
        }) << "shown";
        QTest::newRow("combining marks") << Shape([](const Folder &f) {
            // The two bytes are U+0301 in UTF-8. Each paragraph is a single letter carrying 30,000
            // accents, so there is nowhere inside it to split the text.
            writeDocument(f, repeated("<p>a" + repeated("\xCC\x81", 30000) + "</p>", 15));
        }) << "note";
        QTest::newRow("runs with no break point") << Shape([](const Folder &f) {
            writeDocument(f, repeated("<p>" + QByteArray(64000, 'x') + "</p>", 15));
        }) << "note";

        // The document itself.
        QTest::newRow("link loop") << Shape([](const Folder &f) {
            // The document is a symbolic link to itself, so opening it fails. This row writes no
            // HTML.
            QVERIFY(QFile::link(f.document, f.document));
        }) << "note";
    }

    void shownInAChild()
    {
        QFETCH(Shape, shape);
        QFETCH(QString, shown);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        Folder folder{root.filePath(QStringLiteral("docs")), root.filePath(QStringLiteral("outside")), {}};
        QVERIFY(QDir().mkpath(folder.docs));
        QVERIFY(QDir().mkpath(folder.outside));
        folder.document = QDir(folder.docs).filePath(QStringLiteral("theory.html"));
        shape(folder);
        if (QTest::currentTestFailed())
            return;

        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        const QString trace = root.filePath(QStringLiteral("trace.txt"));
        QProcess child;
        // Raw relative names resolve against the working folder, so the pipes and links laid in
        // docs are reached only if the child runs there.
        child.setWorkingDirectory(folder.docs);
        // This runs in the new process before the program starts, and the limit carries over to
        // whatever strace launches. The soft limit sends SIGXCPU at 20 seconds; the hard one kills
        // a second later.
        child.setChildProcessModifier([] {
            const rlimit cpu{kCpuSeconds, kCpuSeconds + 1};
            ::setrlimit(RLIMIT_CPU, &cpu);
        });
        const QStringList childArgs{QStringLiteral(ORVEL_PANE_CHILD), folder.document};
        if (!strace.isEmpty()) {
            // LeakSanitizer cannot run under ptrace: a sanitizer build's child
            // traced by strace checks everything but leaks.
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // Existing options are kept and the new one goes last, since a later setting overrides
            // an earlier one: "a=1" becomes "a=1:detect_leaks=0".
            const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
            env.insert(QStringLiteral("ASAN_OPTIONS"),
                       (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("detect_leaks=0"));
            child.setProcessEnvironment(env);
        }
        if (strace.isEmpty())
            child.start(childArgs.first(), childArgs.mid(1));
        else
            child.start(strace, QStringList{QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-s"),
                                            QStringLiteral("4096"), QStringLiteral("-e"),
                                            QStringLiteral("trace=open,openat,openat2,creat"), QStringLiteral("-o"),
                                            trace} + childArgs);
        QVERIFY(child.waitForStarted());
        // A child blocked on a pipe uses no CPU time, so the CPU limit would never end it. This
        // wait of three minutes does.
        if (!child.waitForFinished(180000)) {
            child.kill();
            child.waitForFinished();
            QFAIL("the child did not end");
        }
        // The exit code means something only after a normal exit, so a death by signal is ruled
        // out first.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, qPrintable(QStringLiteral("exit code %1: %2")
                                                      .arg(child.exitCode())
                                                      .arg(QString::fromLocal8Bit(child.readAllStandardError()))));
        QCOMPARE(QString::fromLatin1(child.readAllStandardOutput()).trimmed(), shown);

        if (strace.isEmpty())
            return;
        const QStringList opened = openedWhileReading(trace);
        QVERIFY(!opened.contains(QStringLiteral("<no trace>")));
        for (const QString &path : opened) {
            QVERIFY2(path.startsWith(QLatin1Char('/')), qPrintable(QStringLiteral("opened by a relative name: ") + path));
            // Absolute paths elsewhere, such as system fonts, are allowed; below the temporary
            // root only docs is. The added slash keeps a sibling like docs2 from matching.
            QVERIFY2(!path.startsWith(root.path()) || path.startsWith(folder.docs + QLatin1Char('/')),
                     qPrintable(QStringLiteral("opened outside the folder: ") + path));
        }
    }
};

// The pane runs in the child, so this process needs no GUI application; QImage works without one.
QTEST_GUILESS_MAIN(HostileDocumentsTest)
#include "test_hostile_documents.moc"
