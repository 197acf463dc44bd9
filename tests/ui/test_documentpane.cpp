// The document panes: HTML documents, Word 97-2003 files through the
// converter, notes in place of documents that cannot be shown, and no
// network access.
#include "app/windowset.h"
#include "forms/OrvelUnit.h"
#include "viewer/documentpane.h"
#include "uitest.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextFrame>

#include <sys/stat.h>

#include <utility>

namespace {

using uitest::processGone;

// ORVEL_FIXTURES_DIR is a string literal set by the build; the compiler joins it with the "/" next
// to it, which is what lets QStringLiteral take the pair. The name is read as Latin-1, so a
// fixture with a Cyrillic name can't be asked for here; wordDocument copies the fixture to such a
// name instead.
QString fixture(const char *name)
{
    return QStringLiteral(ORVEL_FIXTURES_DIR "/") + QLatin1String(name);
}

// This is the form in which the tests expect DocumentPane::source(): a file URL of the absolute
// path. absoluteFilePath neither needs the file to exist nor follows links, so the same comparison
// works for a missing file, a folder, a pipe and a link that points at itself.
QUrl fileUrl(const QString &path)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}

using uitest::script;

// A copy of the Word 97 fixture under the name the program uses.
QString wordDocument(const QTemporaryDir &dir, const QString &name = QStringLiteral("Быстрое ТЧП.doc"))
{
    // The copy lives in the caller's temporary folder and goes when that folder object does, so
    // the QTemporaryDir has to outlive every use of the returned path. QFile::copy never
    // overwrites, so a second call needs another folder or another name.
    const QString path = dir.filePath(name);
    QFile::copy(fixture("word97.doc"), path);
    return path;
}

// Milliseconds. This is an upper bound for the QTRY macros, which return as soon as their
// condition holds, so a quick conversion costs no extra time. It has to stay above the 3 s that
// the slow converter script sleeps and below the 60 s of the hanging one, or those tests would no
// longer tell the cases apart.
constexpr int kConversionWait = 15000;

// The function returns void because QVERIFY and QCOMPARE leave by a plain return. A failure here
// ends only this helper: it's recorded against the running test, but the caller carries on. The
// file is closed when f goes out of scope, so the bytes are on disk before a pane is told to read
// them.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// One PNG chunk: length, type, data and CRC-32 of type and data.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    // PNG stores its numbers with the high byte first, whatever the byte order of the machine.
    // Shifting by 24, 16, 8 and 0 gives that order: 13 becomes 00 00 00 0D.
    const auto be32 = [](quint32 v) {
        QByteArray b;
        for (int shift = 24; shift >= 0; shift -= 8)
            b += char((v >> shift) & 0xFF);
        return b;
    };
    // The checksum covers the type and the data but not the length in front of them, so these two
    // are joined first and the length is added only at the end.
    const QByteArray body = type + data;
    // CRC-32 computed bit by bit with the register starting at all ones and inverted at the end.
    // For the empty IEND chunk, where only the four type letters are fed in, it gives the
    // well-known AE 42 60 82.
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : body) {
        // The cast matters where char is signed: the byte 9C in the IDAT data would otherwise
        // widen to FFFFFF9C and flip the upper 24 bits of the register as well.
        crc ^= static_cast<quint8>(c);
        // 0u - (crc & 1u) is all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    // The length counts the data alone, not the type or the checksum: 13 for IHDR and 0 for IEND.
    return be32(static_cast<quint32>(data.size())) + body + be32(crc ^ 0xFFFFFFFFu);
}

// A small PNG file that claims width x height pixels: enough for a reader
// to tell its size, far too little to unpack.
QByteArray pngHeader(quint32 width, quint32 height)
{
    // Two numbers of four bytes and the five bytes added below make the 13 bytes an IHDR chunk
    // must have. Its checksum is correct, so a reader accepts the claimed size and has to decide
    // by that, not by a damaged header.
    QByteArray ihdr;
    for (const quint32 v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            ihdr += char((v >> shift) & 0xFF);
    // The length has to be given because the literal holds NUL bytes; without it QByteArray would
    // stop after the second byte and the chunk would be three bytes short.
    ihdr += QByteArray("\x08\x02\x00\x00\x00", 5);
    // The IDAT data holds NUL bytes too, hence its explicit length. It stays the same few bytes
    // for a claimed 4 x 4 and for 20000 x 20000, so the file on disk is tiny whatever size it
    // announces.
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", ihdr) +
           pngChunk("IDAT", QByteArray("\x78\x9C\x03\x00\x00\x00\x00\x01", 8)) + pngChunk("IEND", QByteArray());
}

// item n times, each with its number in place of %1.
QByteArray numbered(const char *item, int n)
{
    // The item goes through QString and back to UTF-8 so that arg() can fill in the number while
    // Cyrillic text survives. Numbers start at 0: numbered(".c%1{}\n", 2) gives the rules .c0 and
    // .c1, each on its own line. The changing number makes every name, link, colour or selector a
    // distinct one.
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += QString::fromUtf8(item).arg(i).toUtf8();
    return out;
}

// Anchor names in the document Qt built.
int anchorCount(const QTextDocument *document)
{
    // Counts names, not fragments: a fragment whose format carries two names adds two, and a name
    // carried by two fragments is counted in both. Link targets are a separate property of the
    // format and add nothing.
    int count = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            count += static_cast<int>(it.fragment().charFormat().anchorNames().size());
    return count;
}

} // namespace

// Tests of DocumentPane through its public interface. A method with a partner ending in _data runs
// once for each row of it. The class has no fields: each run builds its own pane and, where it
// needs files, its own temporary folder, declared before the pane so that it outlives it. Several
// tests read the program's documents from the current folder, so the test has to be started where
// those lie. The usual course is a spy on documentShown, then Navigate, then checks of the text,
// the source and the state flags.
class DocumentPaneTest : public QObject {
    Q_OBJECT

private slots:
    // Each row stops the load at a different point: nothing at the path, something there that
    // isn't a file, a file without bytes, and bytes of a format that isn't shown. The last has the
    // name Теория.doc, which elsewhere in these tests belongs to a file that is shown, so it's the
    // contents that decide.
    void missingOrUnusableFileShowsNoteNamingIt_data()
    {
        QTest::addColumn<QString>("name");
        // Null and empty are different values here: QByteArray() leaves the file out, while
        // QByteArray("") is empty but not null and makes a file of zero bytes. The test tells them
        // apart with isNull(), so isEmpty() wouldn't do.
        QTest::addColumn<QByteArray>("contents"); // null: no file; "<dir>": a folder
        QTest::addColumn<QString>("title");
        QTest::newRow("missing") << "Теория.doc" << QByteArray() << "Документ не найден";
        QTest::newRow("folder") << "Теория.doc" << QByteArray("<dir>") << "Документ не удаётся прочитать";
        QTest::newRow("empty") << "HTMLText1.html" << QByteArray("") << "Документ пуст";
        QTest::newRow("docx") << "Теория.doc" << QByteArray("PK\x03\x04rest of a zip", 18)
                              << "Формат документа не поддерживается";
    }

    void missingOrUnusableFileShowsNoteNamingIt()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, contents);
        QFETCH(QString, title);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (contents == "<dir>") {
            QVERIFY(QDir(dir.path()).mkdir(name));
        } else if (!contents.isNull()) {
            // The block ends the life of f and so closes the file before the pane opens it. For
            // the empty row the open by itself creates the file and the write adds nothing.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contents);
        }
        DocumentPane pane;
        QSignalSpy shown(&pane, &DocumentPane::documentShown);
        pane.Navigate(path);
        // No events have run since Navigate, so the note is set, and documentShown emitted, before
        // Navigate returns. A note counts as a shown document for this signal.
        QCOMPARE(shown.count(), 1);
        QVERIFY(!pane.isConverting());
        const QString text = pane.toPlainText();
        QVERIFY2(text.contains(title), qPrintable(text));
        QVERIFY2(text.contains(QDir::toNativeSeparators(path)), qPrintable(text));
        // The source stays the file that was asked for even when a note stands in its place.
        QCOMPARE(pane.source(), fileUrl(path));
    }

    // Four of the six files have names ending in .doc but are expected to show at once, as HTML
    // does. Each text is a phrase of that document alone, so a pane that opened the wrong file
    // would fail.
    void htmlDocumentIsShownWithItsFileAsSource_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("matrix note") << "HTMLText1.html" << "Введите строку K = N div 2 + 1";
        QTest::newRow("theory") << "Теория.doc" << "Методические указания к лабораторной работе";
        QTest::newRow("fast transform") << "Быстрое ТЧП.doc" << "по основанию 2 с прореживанием по времени";
        QTest::newRow("matrix note, English") << "HTMLText1.en.html" << "Enter row K = N div 2 + 1";
        QTest::newRow("theory, English") << "Theory.doc" << "Lab manual. Fourth edition";
        QTest::newRow("fast transform, English") << "Fast NTT.doc" << "radix 2, decimation in time";
    }

    void htmlDocumentIsShownWithItsFileAsSource()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        const QString path = QDir::currentPath() + QLatin1Char('/') + name;
        DocumentPane pane;
        pane.Navigate(path);
        // A file named .doc that goes through here without a conversion shows that the name alone
        // doesn't send it to the converter.
        QVERIFY(!pane.isConverting());
        QCOMPARE(pane.source(), fileUrl(path));
        QVERIFY2(pane.toPlainText().contains(text), qPrintable(pane.toPlainText().left(200)));
        // Finding the phrase isn't enough: it would also be there if the markup had been set as
        // plain text. Then the opening tag would be visible as well.
        QVERIFY(!pane.toPlainText().contains(QStringLiteral("<html")));
    }

    // The contents of the theory link to its sections; a link moves within
    // the document and never replaces it.
    void linkMovesWithinTheDocument()
    {
        const QString path = QDir::currentPath() + QStringLiteral("/Теория.doc");
        DocumentPane pane;
        // The pane is kept small so that the theory is much taller than its viewport; otherwise
        // the scroll bar would have no range and the value could never rise above 0.
        pane.resize(617, 401);
        pane.show();
        pane.Navigate(path);
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QCOMPARE(pane.verticalScrollBar()->value(), 0);
        // Signals are public in Qt, so the test emits anchorClicked itself and doesn't need to
        // find the link on the screen.
        emit pane.anchorClicked(QUrl(QStringLiteral("#s10")));
        // The bar is polled because the scroll may take place only once events have run.
        QTRY_VERIFY(pane.verticalScrollBar()->value() > 0);
        QCOMPARE(pane.source(), fileUrl(path));
        // This address has a fragment too, so the test makes sure that a link with a host in front
        // of the fragment isn't followed and leaves the source as it is.
        emit pane.anchorClicked(QUrl(QStringLiteral("http://example.com/#s1")));
        QCOMPARE(pane.source(), fileUrl(path));
    }

    // The program points its three panes at the documents of its current
    // folder when it starts.
    void startUpShowsTheThreeDocuments()
    {
        // The windows object is kept for the whole test, as Form1 and the panes found in it are
        // used to the end.
        orvel::app::WindowSet windows(orvel::Language::Russian);
        Form1->show();
        const QString dir = QDir::currentPath();
        // The file names start with a slash because they are appended straight to the folder. The
        // texts are UTF-8 and are turned into QString where they are compared.
        const struct {
            const char *pane;
            const char *file;
            const char *text;
        } panes[] = {{"WebBrowser1", "/HTMLText1.html", "Прямое ТЧП"},
                     {"WebBrowser2", "/Теория.doc", "Теоретико-числовые преобразования"},
                     {"WebBrowser3", "/Быстрое ТЧП.doc", "Быстрое ТЧП"}};
        // Start-up names the files at once and reads them after the first
        // frame.
        for (const auto &p : panes) {
            // All three panes are checked in a loop of their own before anything waits. The QTRY
            // macros of the second loop run the event loop, and while the first pane was waited
            // for there the other two could load, so one joint loop couldn't see them still
            // pending.
            auto *pane = uitest::control<DocumentPane>(Form1, p.pane);
            QVERIFY(pane);
            QCOMPARE(pane->source(), fileUrl(dir + QString::fromUtf8(p.file)));
            QVERIFY2(pane->isLoadPending(), p.pane);
            QVERIFY2(pane->toPlainText().isEmpty(), p.pane);
        }
        // From here on events run. Besides the text, each pane has to show the document itself and
        // not a note, and the source named at start-up must not change when the file is read.
        for (const auto &p : panes) {
            auto *pane = uitest::control<DocumentPane>(Form1, p.pane);
            QTRY_VERIFY2(pane->toPlainText().contains(QString::fromUtf8(p.text)), p.pane);
            QTRY_VERIFY(!pane->isLoadPending());
            QVERIFY(!pane->showsNote());
            QCOMPARE(pane->source(), fileUrl(dir + QString::fromUtf8(p.file)));
        }
    }

    // The window's first frame comes before any document is read; then the
    // panes of pages not shown yet lay their documents out at their own
    // size in idle time, so the press that shows such a page only paints.
    void startUpReadsDocumentsAfterTheFirstFrame()
    {
        orvel::app::WindowSet windows(orvel::Language::Russian);
        auto *theory = uitest::control<DocumentPane>(Form1, "WebBrowser2");
        QVERIFY(theory);
        // The spy is attached before the window is shown, so a load that starts with the first
        // frame can't be missed.
        QSignalSpy shown(theory, &DocumentPane::documentShown);
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QTRY_COMPARE(shown.count(), 1);
        // Qt sets this attribute on a widget that was resized while hidden and still waits for its
        // resize event. Once it's cleared on the viewport the document has been given its real
        // width, though the page has not been shown yet; the next line checks that it's still
        // hidden.
        QTRY_VERIFY(!theory->viewport()->testAttribute(Qt::WA_PendingResizeEvent));
        QVERIFY(!theory->isVisible());
        QVERIFY(!theory->testAttribute(Qt::WA_PendingResizeEvent));
        // The page width is a floating-point number and the viewport's a whole one, hence the
        // rounding. Equal values mean the text is wrapped for the width it will be painted at.
        QCOMPARE(qRound(theory->document()->pageSize().width()), theory->viewport()->width());

        // Shown, it keeps that layout and its text.
        uitest::click("Button13");
        QTRY_VERIFY(theory->isVisible());
        QVERIFY(theory->toPlainText().contains(QString::fromUtf8("Теоретико-числовые преобразования")));
        QCOMPARE(qRound(theory->document()->pageSize().width()), theory->viewport()->width());
        // Still one: showing the page didn't load the document a second time.
        QCOMPARE(shown.count(), 1);
    }

    // A pane that leaves its loads to its owner only names the file; each
    // slice does one step, and a second Navigate while waiting only
    // replaces the file. A hidden pane lays the document out in a last
    // slice, at its own size.
    void slicedLoadTakesOneStepPerSlice()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString first = dir.filePath("first.html");
        const QString second = dir.filePath("second.html");
        // Two files with different text, so that the text found later tells which of them was
        // loaded. Each file is closed at the end of its turn of the loop.
        for (const auto &[path, text] : {std::pair{first, "Первый"}, std::pair{second, "Второй"}}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("<html><body><p>") + text + "</p></body></html>");
        }
        // The window is never shown. That keeps the pane hidden, so its resize stays pending and
        // the extra layout slice at the end has something to do.
        QWidget window;
        window.resize(400, 300);
        auto *pane = new DocumentPane(&window);
        pane->setGeometry(0, 0, 400, 300);
        pane->setLoadInSlices(true);
        QSignalSpy shown(pane, &DocumentPane::documentShown);
        QSignalSpy waiting(pane, &DocumentPane::loadWaiting);
        pane->Navigate(first);
        pane->Navigate(second);
        // loadWaiting is emitted for each Navigate, also when a load already waits, while the
        // source is simply the later file. The first file is never read: documentShown comes once,
        // with the text of the second.
        QCOMPARE(waiting.count(), 2);
        QCOMPARE(pane->source(), fileUrl(second));
        QVERIFY(pane->isLoadPending());
        QVERIFY(pane->toPlainText().isEmpty());
        // The return value says whether more work is left. The calls in this test give true after
        // reading, true after setting the text, false after the layout and false again when
        // nothing is left. The owner can therefore call it until it returns false.
        QVERIFY(pane->loadSlice()); // read and checked
        QVERIFY(pane->isLoadPending());
        QCOMPARE(shown.count(), 0);
        QVERIFY(pane->loadSlice()); // set
        // The load stops being pending once the text is set, although the layout is still to come.
        // isLoadPending alone therefore doesn't tell that all slices are done; the result of
        // loadSlice does.
        QVERIFY(!pane->isLoadPending());
        QCOMPARE(shown.count(), 1);
        QCOMPARE(pane->toPlainText(), QString::fromUtf8("Второй"));
        QVERIFY(pane->viewport()->testAttribute(Qt::WA_PendingResizeEvent));
        QVERIFY(!pane->loadSlice()); // laid out
        QVERIFY(!pane->viewport()->testAttribute(Qt::WA_PendingResizeEvent));
        // A call with nothing left to do is allowed and returns false again.
        QVERIFY(!pane->loadSlice());

        // A missing file's note comes the same way; turned off, the pane
        // finishes what waits at once.
        pane->Navigate(dir.filePath("missing.html"));
        QVERIFY(pane->isLoadPending());
        // Turning slices off finishes the waiting load before the call returns, so the note is
        // there without any loadSlice or event.
        pane->setLoadInSlices(false);
        QVERIFY(!pane->isLoadPending());
        QVERIFY(pane->showsNote());
        QCOMPARE(shown.count(), 2);
        pane->Navigate(first);
        QCOMPARE(pane->toPlainText(), QString::fromUtf8("Первый"));
        // Three, not four: the last Navigate came after slices were turned off, loaded the file at
        // once and had nothing to announce to an owner.
        QCOMPARE(waiting.count(), 3);
    }

    void wordDocumentIsConvertedInTheBackground()
    {
        // The test needs the real converter, so a machine without it skips the test instead of
        // failing it.
        if (QStandardPaths::findExecutable(QStringLiteral("wvHtml")).isEmpty())
            QSKIP("wvHtml (Debian package wv) is not installed");
        QTemporaryDir dir;
        const QString path = wordDocument(dir);
        DocumentPane pane;
        QSignalSpy shown(&pane, &DocumentPane::documentShown);
        pane.Navigate(path);
        // Navigate has returned; the pane says what it is doing meanwhile.
        QVERIFY(pane.isConverting());
        // The message shown during the conversion doesn't count as a document: documentShown stays
        // at 0 until the result is there, although the text and the source have already changed.
        QCOMPARE(shown.count(), 0);
        QVERIFY(pane.toPlainText().contains(QStringLiteral("преобразуется")));
        QCOMPARE(pane.source(), fileUrl(path));

        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, kConversionWait);
        QVERIFY(!pane.isConverting());
        const QString text = pane.toPlainText();
        QVERIFY2(text.contains(QStringLiteral("Проверочный документ Word 97")), qPrintable(text));
        // A line from the body of the fixture. With the first phrase it shows that the conversion
        // brought over more than the start of the document.
        QVERIFY(text.contains(QStringLiteral("Элемент a = 4, N = 4, M = 17.")));
        QCOMPARE(pane.source(), fileUrl(path));
    }

    // A slow converter: Navigate returns at once and the window keeps
    // running its events until the document arrives.
    void navigateDoesNotWaitForTheConverter()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("wvHtml")).isEmpty())
            QSKIP("wvHtml (Debian package wv) is not installed");
        QTemporaryDir dir;
        // The script sleeps, then replaces itself with the real converter and hands over all its
        // arguments unchanged. The result is that of wvHtml, only 3 s later.
        const QString slow = script(dir, QStringLiteral("slow-wvHtml"), "sleep 3\nexec wvHtml \"$@\"");
        const QString path = wordDocument(dir);
        DocumentPane pane;
        pane.setConverterProgram(slow);
        QSignalSpy shown(&pane, &DocumentPane::documentShown);
        QElapsedTimer timer;
        timer.start();
        pane.Navigate(path);
        // 900 ms is far above what starting a process takes and far below the 3 s of sleep, so a
        // Navigate that waited for the converter would be caught even on a busy machine.
        QVERIFY2(timer.elapsed() < 900, qPrintable(QString::number(timer.elapsed())));
        // qWait runs the event loop. After 200 ms the script is still asleep, so the conversion
        // has to be running and nothing may have been shown.
        QTest::qWait(200);
        QVERIFY(pane.isConverting());
        QCOMPARE(shown.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, kConversionWait);
        QVERIFY(pane.toPlainText().contains(QStringLiteral("Проверочный документ Word 97")));
    }

    // The titles separate three outcomes: the converter couldn't be found, it ran and failed, and
    // it succeeded but left a page without text. Only the last two blame the conversion or its
    // result.
    void conversionFailureShowsNoteNamingTheFile_data()
    {
        QTest::addColumn<QByteArray>("converter"); // a script body, or "path:" + program
        QTest::addColumn<bool>("corrupt");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        // Given with a path, the program is looked for at just that place; the next row gives a
        // bare name, which is searched for on PATH. Both have to end in the same note.
        QTest::newRow("no such program") << QByteArray("path:/nonexistent/wvHtml") << false
                                         << "Документ Word 97–2003 нельзя показать" << "не найдена";
        QTest::newRow("not on PATH") << QByteArray("path:orvel-no-such-converter") << false
                                     << "Документ Word 97–2003 нельзя показать" << "не найдена";
        QTest::newRow("fails") << QByteArray("echo broken >&2\nexit 3") << false
                               << "Документ Word 97–2003 не удалось преобразовать" << "не смогла";
        // Exit code 0 isn't enough by itself: without the page output.html in its folder the
        // conversion counts as failed.
        QTest::newRow("no output") << QByteArray("exit 0") << false
                                   << "Документ Word 97–2003 не удалось преобразовать" << "не смогла";
        // The shell sends the signal to itself, so the process ends by a crash and not by an exit
        // code.
        QTest::newRow("crashes") << QByteArray("kill -SEGV $$") << false
                                 << "Документ Word 97–2003 не удалось преобразовать" << "не смогла";
        QTest::newRow("corrupt file") << QByteArray("path:wvHtml") << true
                                      << "Документ Word 97–2003 не удалось преобразовать" << "не смогла";
        // Here the page exists and is well formed, but holds a title and a comment only. That gets
        // the note about an empty result, not the one about a failed converter.
        QTest::newRow("converts to nothing")
            << QByteArray("printf '<html><head><title>Untitled</title></head><body>\\n<!-- x --></body></html>' > output.html")
            << false << "Документ Word 97–2003 пуст после преобразования" << "не нашлось";
    }

    void conversionFailureShowsNoteNamingTheFile()
    {
        QFETCH(QByteArray, converter);
        QFETCH(bool, corrupt);
        QFETCH(QString, title);
        QFETCH(QString, detail);
        QTemporaryDir dir;
        QString program;
        // The prefix is five characters long, so mid(5) leaves the bare program. Anything else is
        // the body of a script that is written to the temporary folder.
        if (converter.startsWith("path:"))
            program = QString::fromUtf8(converter.mid(5));
        else
            program = script(dir, QStringLiteral("converter"), converter);
        // Just the row that runs the real converter depends on its being installed. The others
        // bring their own script or name a program that doesn't exist, and run everywhere.
        if (program == QLatin1String("wvHtml") && QStandardPaths::findExecutable(program).isEmpty())
            QSKIP("wvHtml (Debian package wv) is not installed");
        QString path = dir.filePath(QStringLiteral("Теория.doc"));
        if (corrupt) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The leading eight bytes are enough for the pane to take the file for a Word
            // document, as the expected title is that of a failed conversion and not of an
            // unsupported format. The 3000 filler bytes give the converter nothing it could read.
            f.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(3000, '\x5A'));
        } else {
            path = wordDocument(dir, QStringLiteral("Теория.doc"));
        }
        DocumentPane pane;
        pane.setConverterProgram(program);
        QSignalSpy shown(&pane, &DocumentPane::documentShown);
        pane.Navigate(path);
        // Works for both kinds of failure: the condition is tested before any waiting, so a note
        // set inside Navigate passes at once, and one that arrives when the process ends is waited
        // for.
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, kConversionWait);
        QVERIFY(!pane.isConverting());
        const QString text = pane.toPlainText();
        QVERIFY2(text.contains(title), qPrintable(text));
        QVERIFY2(text.contains(detail), qPrintable(text));
        QVERIFY2(text.contains(QDir::toNativeSeparators(path)), qPrintable(text));
        QCOMPARE(pane.source(), fileUrl(path));
    }

    // A converter that hangs is stopped after the time limit, together with
    // the programs it started.
    void hangingConverterIsStoppedAtTheTimeLimit()
    {
        QTemporaryDir dir;
        const QString pidFile = dir.filePath(QStringLiteral("child.pid"));
        // Two processes on purpose: the shell starts sleep in the background, writes that child's
        // process number to the file and then waits for it. Stopping the shell alone would leave
        // the sleep running, which is what the end of this test looks for.
        const QString hang = script(dir, QStringLiteral("hang"),
                                    "sleep 60 &\necho $! > '" + pidFile.toUtf8() + "'\nwait");
        const QString path = wordDocument(dir);
        DocumentPane pane;
        pane.setConverterProgram(hang);
        // Has to be set before Navigate starts the conversion. Half a second keeps the test short
        // and still leaves the script time to write the process number.
        pane.setConversionTimeout(500);
        QSignalSpy shown(&pane, &DocumentPane::documentShown);
        QElapsedTimer timer;
        timer.start();
        pane.Navigate(path);
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, kConversionWait);
        // 400 and not 500, to leave room for a timer that fires a little early. The lower bound
        // shows that the converter was given its time and didn't fail straight away; the upper
        // one, far below 60 s, shows that it was stopped and didn't finish by itself.
        QVERIFY(timer.elapsed() >= 400);
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
        const QString text = pane.toPlainText();
        QVERIFY2(text.contains(QStringLiteral("не успела")), qPrintable(text));
        QVERIFY(text.contains(QDir::toNativeSeparators(path)));

        QFile f(pidFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // echo ends the number with a line break, which trimmed() removes. Text that isn't a
        // number gives 0, so the check below also catches an empty file.
        const qint64 child = f.readAll().trimmed().toLongLong();
        QVERIFY(child > 0);
        // A stopped process may take a moment to disappear, hence the polling. At most about 15 s
        // have passed by the end of it, so the sleep of 60 s can't have ended on its own.
        QTRY_VERIFY_WITH_TIMEOUT(processGone(child), 5000);
    }

    // A new Navigate drops the conversion still running for the previous file.
    void navigatingAgainCancelsTheConversion()
    {
        QTemporaryDir dir;
        // Left alone, this script would fail after 2 s and bring up a note. A conversion that
        // wasn't dropped would thus show itself by a second documentShown and by a changed text.
        const QString slow = script(dir, QStringLiteral("slow"), "sleep 2\nexit 3");
        const QString word = wordDocument(dir);
        const QString html = QDir::currentPath() + QStringLiteral("/HTMLText1.html");
        {
            // The pane has a block of its own so that it's destroyed at the closing brace, while
            // the conversion started last is still running.
            DocumentPane pane;
            pane.setConverterProgram(slow);
            QSignalSpy shown(&pane, &DocumentPane::documentShown);
            pane.Navigate(word);
            QVERIFY(pane.isConverting());
            pane.Navigate(html);
            QVERIFY(!pane.isConverting());
            // The one signal belongs to the HTML file; the dropped conversion emits none.
            QCOMPARE(shown.count(), 1);
            QCOMPARE(pane.source(), fileUrl(html));
            // Longer than the 2 s of the script, so a late result would have arrived by the time
            // the count and the text are checked again.
            QTest::qWait(2500);
            QCOMPARE(shown.count(), 1);
            QVERIFY(pane.toPlainText().contains(QStringLiteral("Прямое ТЧП")));

            // Destroyed in the middle of a conversion.
            pane.Navigate(word);
            QVERIFY(pane.isConverting());
        }
    }

    void nothingIsFetchedFromTheNetwork_data()
    {
        // Several rows name things that do exist on a usual Linux system, such as /etc/passwd and
        // /dev/zero. For these an empty answer can come only from a refusal and not from a file
        // that isn't there.
        QTest::addColumn<QUrl>("url");
        QTest::newRow("http") << QUrl(QStringLiteral("http://example.com/picture.png"));
        QTest::newRow("https") << QUrl(QStringLiteral("https://example.com/style.css"));
        QTest::newRow("ftp") << QUrl(QStringLiteral("ftp://example.com/picture.png"));
        QTest::newRow("file on a host") << QUrl(QStringLiteral("file://server/share/picture.png"));
        QTest::newRow("host-relative") << QUrl(QStringLiteral("//server/share/picture.png"));
        QTest::newRow("host-relative local folder") << QUrl(QStringLiteral("//tmp/picture.png"));
        QTest::newRow("absolute") << QUrl(QStringLiteral("/etc/passwd"));
        QTest::newRow("file url") << QUrl(QStringLiteral("file:///etc/passwd"));
        QTest::newRow("parent") << QUrl(QStringLiteral("../../../../../../etc/passwd"));
        QTest::newRow("encoded parent") << QUrl(QStringLiteral("%2e%2e/%2e%2e/%2e%2e/etc/passwd"));
        QTest::newRow("device") << QUrl(QStringLiteral("/dev/zero"));
    }

    // Refused resources are answered all the same: a picture with a
    // transparent pixel, a style sheet with empty data. An invalid answer
    // would make QTextDocument read the file by itself, and anything but an
    // image for a picture would make Qt's image handler open the name.
    void nothingIsFetchedFromTheNetwork()
    {
        QFETCH(QUrl, url);
        DocumentPane pane;
        // A real document is opened first, so that relative names have a folder to be resolved
        // against and the refusals don't merely come from an empty pane.
        pane.Navigate(QDir::currentPath() + QStringLiteral("/HTMLText1.html"));
        const QVariant sheet = pane.loadResource(QTextDocument::StyleSheetResource, url);
        // The type is checked before the contents because toByteArray() of an invalid QVariant is
        // empty too; the emptiness check alone couldn't tell a refusal from no answer.
        QCOMPARE(sheet.userType(), QMetaType::QByteArray);
        QVERIFY(sheet.toByteArray().isEmpty());
        // What the pane's own document gets for it.
        for (const QVariant &answer : {pane.loadResource(QTextDocument::ImageResource, url),
                                       pane.document()->resource(QTextDocument::ImageResource, url)}) {
            QCOMPARE(answer.userType(), QMetaType::QImage);
            const QImage image = answer.value<QImage>();
            // One pixel with alpha 0: a valid picture that takes up next to no room and paints
            // nothing.
            QCOMPARE(image.size(), QSize(1, 1));
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        }
    }

    // The names a document may give its pictures and style sheets. Every
    // rule of isLocalResource has rows only it refuses: "scheme with a
    // relative path" and the like for the name as written, "double-encoded
    // parent" and "space" for the decoded path.
    void localResourceNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("local");
        // Relative paths inside the folder.
        QTest::newRow("plain") << "picture.png" << true;
        QTest::newRow("subfolder, Cyrillic") << "Теория.files/image001.png" << true;
        QTest::newRow("dot part") << "./a.png" << true;
        QTest::newRow("dots in a name") << "a..b.png" << true;
        QTest::newRow("fragment") << "a.png#top" << true;
        // Only the path part of the URL is judged. What follows the question mark looks like an
        // absolute path but is the query, so the name stays local.
        QTest::newRow("query naming a path") << "a.png?x=/etc/passwd" << true;
        QTest::newRow("encoded space") << "a%20b.png" << true;
        QTest::newRow("encoded Cyrillic") << "%D0%A2.png" << true;
        // Out of the folder by "..".
        QTest::newRow("parent") << "../x.png" << false;
        // Followed part by part this goes into a, back out, and then one level above the folder.
        QTest::newRow("parent inside") << "a/../../x.png" << false;
        QTest::newRow("parent alone") << ".." << false;
        // Resolved, this would not leave the folder at all, yet it's refused: a ".." part isn't
        // weighed against the folders before it.
        QTest::newRow("parent at the end") << "a/.." << false;
        // Absolute paths.
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("device") << "/dev/zero" << false;
        QTest::newRow("triple slash") << "///etc/passwd" << false;
        QTest::newRow("drive") << "C:/Windows/a.png" << false;
        // Other computers.
        QTest::newRow("file on a host") << "file://server/share/picture.png" << false;
        QTest::newRow("host-relative") << "//server/share/picture.png" << false;
        // Two slashes start a host name in a URL, so tmp is a computer here and not the folder
        // /tmp.
        QTest::newRow("host-relative local folder") << "//tmp/picture.png" << false;
        QTest::newRow("UNC") << "\\\\server\\share\\picture.png" << false;
        QTest::newRow("slash and backslash") << "/\\server/picture.png" << false;
        // Schemes, also with nothing but a relative path after them.
        QTest::newRow("http") << "http://example.com/picture.png" << false;
        QTest::newRow("file url") << "file:///etc/passwd" << false;
        // What follows the colon is a harmless relative name, so these rows fail by their scheme
        // alone.
        QTest::newRow("scheme with a relative path") << "file:picture.png" << false;
        QTest::newRow("http with a relative path") << "http:picture.png" << false;
        QTest::newRow("drive with a relative path") << "c:picture.png" << false;
        QTest::newRow("data") << "data:text/css,p{color:red}" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("qrc") << "qrc:/picture.png" << false;
        QTest::newRow("colon in a part") << "x/a:b.png" << false;
        // Percent-encoded tricks.
        QTest::newRow("encoded parent") << "%2e%2e/etc/passwd" << false;
        QTest::newRow("encoded parent and slashes") << "%2e%2e%2fetc%2fpasswd" << false;
        // Decoded, this is a/../../x.png, the same way out as in the row "parent inside".
        // Splitting the name before decoding would see one long part without any "..".
        QTest::newRow("encoded slashes around parents") << "a%2F..%2F..%2Fx.png" << false;
        QTest::newRow("encoded absolute") << "%2fetc/passwd" << false;
        QTest::newRow("encoded host") << "%2F%2Fserver/x.png" << false;
        QTest::newRow("encoded UNC") << "%5c%5cserver%5cx.png" << false;
        QTest::newRow("encoded backslash") << "a%5cb.png" << false;
        QTest::newRow("encoded NUL") << "a%00.png" << false;
        // One decoding turns %25 into a percent sign and leaves %2e%2e/etc/passwd. That still
        // isn't "..", but a second decoding further on would make it so, which is why the name is
        // refused already here.
        QTest::newRow("double-encoded parent") << "%252e%252e/etc/passwd" << false;
        QTest::newRow("backslash") << "a\\b.png" << false;
        // Nothing to read.
        QTest::newRow("empty") << "" << false;
        QTest::newRow("space") << " " << false;
        QTest::newRow("fragment only") << "#top" << false;
        QTest::newRow("query only") << "?x" << false;
        QTest::newRow("two slashes") << "//" << false;
    }

    void localResourceNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, local);
        // The rule is a function of the URL alone. No pane, folder or file is involved, so the
        // names in the table don't have to exist.
        QCOMPARE(orvel::ui::isLocalResource(QUrl(name)), local);
    }

    // Pictures and style sheets by relative path in the document's folder
    // (also in a subfolder); the same file by absolute path is refused.
    void localFilesBesideTheDocumentAreRead()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Теория.files")));
        // 3 x 2 pixels, so that the size alone tells this picture from the single pixel that
        // answers a refused one.
        QImage red(3, 2, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(dir.filePath(QStringLiteral("Теория.files/image001.png"))));
        writeFile(dir.filePath(QStringLiteral("p.css")), "p { color: red }");
        const QString page = dir.filePath(QStringLiteral("page.html"));
        writeFile(page, "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"p.css\"></head>"
                        "<body><p>страница <img src=\"Теория.files/image001.png\"></p></body></html>");
        DocumentPane pane;
        pane.Navigate(page);
        QVERIFY(!pane.showsNote());
        // The sheet comes back byte for byte as it was written, by the same name the document uses
        // in its link.
        QCOMPARE(pane.loadResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("p.css"))).toByteArray(),
                 QByteArray("p { color: red }"));
        const QVariant image =
            pane.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("Теория.files/image001.png")));
        QCOMPARE(image.userType(), QMetaType::QImage);
        QCOMPARE(image.value<QImage>().size(), QSize(3, 2));
        // Qt asks for a reference resolved against the document's file: a
        // file URL below the document's folder is read, any other refused.
        QCOMPARE(pane.loadResource(QTextDocument::StyleSheetResource, QUrl::fromLocalFile(dir.filePath(QStringLiteral("p.css"))))
                     .toByteArray(),
                 QByteArray("p { color: red }"));
        // Three ways to be outside: a file elsewhere, a path that begins with the document's
        // folder but climbs out of it by "..", and a file in the parent folder with the same name
        // as the permitted sheet. Comparing only the start of the path would let the second
        // through, comparing only the file name the third.
        for (const QString &outside : {QStringLiteral("/etc/hostname"), dir.filePath(QStringLiteral("../x.css")),
                                       QFileInfo(dir.path()).absolutePath() + QStringLiteral("/p.css")})
            QVERIFY2(pane.loadResource(QTextDocument::StyleSheetResource, QUrl::fromLocalFile(outside)).toByteArray().isEmpty(),
                     qPrintable(outside));
        // What Qt laid out is the picture itself.
        const QVariant laidOut = pane.document()->resource(QTextDocument::ImageResource,
                                                           QUrl(QStringLiteral("Теория.files/image001.png")));
        QCOMPARE(laidOut.value<QImage>().size(), QSize(3, 2));
    }

    // A style sheet is served only when the document links it: one that a
    // style sheet imports, or any other file, gets an empty answer, so an
    // @import chain goes no further than the linked sheet.
    void importedStyleSheetsAreNotRead()
    {
        QTemporaryDir dir;
        // The two sheets import each other, so following imports without a stop would go round for
        // ever. b.css is named once more by the style element in the page, which is an import as
        // well and not a link.
        writeFile(dir.filePath(QStringLiteral("a.css")), "@import \"b.css\";\np { color: red }");
        writeFile(dir.filePath(QStringLiteral("b.css")), "@import \"a.css\";\np { color: blue }");
        const QString page = dir.filePath(QStringLiteral("page.html"));
        writeFile(page, "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"a.css\">"
                        "<style>@import \"b.css\";</style></head><body><p>страница</p></body></html>");
        DocumentPane pane;
        pane.Navigate(page);
        QVERIFY(!pane.showsNote());
        QVERIFY(pane.loadResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("a.css"))).toByteArray().startsWith("@import"));
        // b.css lies beside the document and has a local name, so it's empty here only because no
        // link element names it.
        QVERIFY(pane.loadResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("b.css"))).toByteArray().isEmpty());
        QVERIFY(pane.toPlainText().contains(QStringLiteral("страница")));
    }

    // Pictures held in the document (data: URLs) are decoded by the pane, as
    // files are: shown when they fit the limits, a transparent pixel when
    // they do not decode, and a note when they are over the pixel limit
    // (which, being no path, is not told the path rule).
    void picturesHeldInTheDocument()
    {
        QTemporaryDir dir;
        QImage red(3, 2, QImage::Format_RGB32);
        red.fill(Qt::red);
        QByteArray bytes;
        // The buffer writes into bytes, so the PNG is complete there once save has returned, and
        // bytes must live as long as the buffer.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(red.save(&buffer, "PNG"));
        const QByteArray held = "data:image/png;base64," + bytes.toBase64();
        const QString page = dir.filePath(QStringLiteral("page.html"));
        // "data:x" holds nothing that decodes as a picture. It stands next to a good one to show
        // that it costs only its own place and not the whole document.
        writeFile(page, "<html><body><p>страница <img src=\"" + held + "\"> <img src=\"data:x\"></p></body></html>");
        DocumentPane pane;
        pane.Navigate(page);
        QVERIFY(!pane.showsNote());
        // The whole data URL is the name under which the picture is asked for. It's plain ASCII,
        // so Latin-1 loses nothing.
        const QImage shown = pane.document()->resource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(held))).value<QImage>();
        QCOMPARE(shown.size(), QSize(3, 2));
        QCOMPARE(shown.pixelColor(1, 1), QColor(Qt::red));
        const QImage blank = pane.document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("data:x"))).value<QImage>();
        QCOMPARE(blank.size(), QSize(1, 1));

        // The same page is rewritten and opened again in the same pane, so the second Navigate has
        // to read the file anew. The header claims 400 million pixels in well under a hundred
        // bytes, and the size in the note comes from that header.
        writeFile(page, "<html><body><p>страница <img src=\"data:image/png;base64," + pngHeader(20000, 20000).toBase64() +
                            "\"></p></body></html>");
        pane.Navigate(page);
        QVERIFY(pane.showsNote());
        const QString text = pane.toPlainText();
        QVERIFY2(text.contains(QStringLiteral("20000 × 20000")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("относительному пути")), qPrintable(text));
    }

    // Hostile documents of every shape: each ends with a note naming the file
    // in place of the document, and nothing of it reached Qt's layout (no
    // table, no picture).
    void hostileDocumentEndsWithANote_data()
    {
        // The shape is both the name of the row and the key by which the test picks what to build.
        // A row with no branch there ends in QFAIL, so a new shape needs both. The detail is the
        // part of the note that names the limit or the reason, so a document refused for another
        // reason than the intended one fails the test.
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        const QString complex = QStringLiteral("Документ слишком сложен для показа");
        const QString picture = QStringLiteral("Рисунок документа нельзя показать");
        const QString format = QStringLiteral("Формат документа не поддерживается");
        QTest::newRow("tables 20") << "tables 20" << complex << "таблицы вложены друг в друга глубже 6 уровней";
        QTest::newRow("tables 25") << "tables 25" << complex << "глубже 6 уровней";
        QTest::newRow("tables 3000") << "tables 3000" << complex << "глубже 6 уровней";
        QTest::newRow("lists 3000") << "lists 3000" << complex << "глубже 16 уровней";
        QTest::newRow("spans 3000") << "spans 3000" << complex << "глубже 100 уровней";
        QTest::newRow("paragraph 900 KB") << "paragraph 900 KB" << complex << "один абзац длиннее 64 КБ";
        QTest::newRow("paragraph 50 MB") << "paragraph 50 MB" << "Документ слишком велик" << "не больше 1 МБ";
        QTest::newRow("img /dev/zero") << "img /dev/zero" << picture << "«/dev/zero»";
        QTest::newRow("img fifo") << "img fifo" << picture << "не обычный файл";
        QTest::newRow("img link out") << "img link out" << picture << "вне папки";
        QTest::newRow("img 5 MB") << "img 5 MB" << picture << "не больше 4 МБ";
        QTest::newRow("img 20000 x 20000") << "img 20000 x 20000" << picture << "20000 × 20000";
        QTest::newRow("img absolute") << "img absolute" << picture << "абсолютный";
        QTest::newRow("img parent") << "img parent" << picture << "выходит из папки";
        QTest::newRow("img //host") << "img //host" << picture << "другой компьютер";
        QTest::newRow("table background") << "table background" << picture << "абсолютный";
        QTest::newRow("rtf") << "rtf" << format << "в формате RTF";
        QTest::newRow("docx") << "docx" << format << "DOCX";
        QTest::newRow("pdf") << "pdf" << format << "PDF";
        QTest::newRow("random binary") << "random binary" << format << "двоичные данные";
        QTest::newRow("document fifo") << "document fifo" << "Документ не удаётся прочитать" << "не обычный файл";
        QTest::newRow("document /dev/zero") << "document /dev/zero" << "Документ не удаётся прочитать"
                                            << "вне папки";
        QTest::newRow("document link out") << "document link out" << "Документ не удаётся прочитать" << "вне папки";
        QTest::newRow("empty body") << "empty body" << "Документ пуст" << "не содержит текста";
        // Shapes that pass every size limit but make Qt's layout slow.
        QTest::newRow("anchors 20000") << "anchors 20000" << complex << "закладок (якорей ссылок) больше 400";
        QTest::newRow("links 20000") << "links 20000" << complex << "ссылок больше 1000";
        QTest::newRow("colours 20000") << "colours 20000" << complex << "разных оформлений текста";
        QTest::newRow("paragraphs 50000") << "paragraphs 50000" << complex << "разрывов строк вместе больше 5000";
        QTest::newRow("line breaks 50000") << "line breaks 50000" << complex << "разрывов строк вместе больше 5000";
        // One picture has 16,777,216 pixels, two have 33,554,432, which is the 33.6 million of the
        // note, and the third brings the sum to 50,331,648. No single picture is too large here,
        // only all of them together.
        QTest::newRow("pictures 3 x 4096 x 4096") << "pictures 3 x 4096 x 4096" << picture
                                                  << "вместе имели бы больше 33.6 млн точек";
        QTest::newRow("style sheet absolute") << "style sheet absolute"
                                              << "Таблицу стилей документа нельзя использовать"
                                              << "Таблица стилей «/etc/passwd» в файле";
        QTest::newRow("style sheet fifo") << "style sheet fifo" << "Таблицу стилей документа нельзя использовать"
                                          << "это не обычный файл";
        // Shapes whose cost Qt's reader pays by itself.
        QTest::newRow("pictures 30000 in a paragraph") << "pictures 30000 in a paragraph" << complex
                                                       << "в одном абзаце больше 500 рисунков";
        QTest::newRow("style rules 8 x 4000") << "style rules 8 x 4000" << complex
                                              << "правил оформления (CSS) в документе и его таблицах стилей больше 4000";
        QTest::newRow("style sheet 280000 rules") << "style sheet 280000 rules" << complex
                                                  << "таблицах стилей больше 4000";
        // 1000 rules are well within the limit of 4000, and so is the size of the page. It's the
        // product, about 4 million pairs of rule and element, that is refused.
        QTest::newRow("style rules x elements") << "style rules x elements" << complex
                                                << "умноженных на число элементов разметки";
        QTest::newRow("accents 30000") << "accents 30000" << complex << "больше 16 диакритических знаков";
        QTest::newRow("run 64000") << "run 64000" << complex << "длиннее 1000 знаков без единого пробела";
        QTest::newRow("document link loop") << "document link loop" << "Документ не удаётся прочитать"
                                            << "ведёт по кругу";
    }

    void hostileDocumentEndsWithANote()
    {
        QFETCH(QString, shape);
        QFETCH(QString, title);
        QFETCH(QString, detail);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Теория.doc"));
        const auto html = [&path](const QByteArray &body) { writeFile(path, "<html><body>" + body + "</body></html>"); };
        // The tags are opened and never closed, so the depth equals n, and the word "глубоко"
        // stands at the innermost level. The end of the test uses it to make sure that nothing of
        // the document is in the text.
        const auto nest = [](const char *open, int n) { return QByteArray(open).repeated(n) + "глубоко"; };
        // Sizes are picked to break one limit and stay within the others. In "paragraph 900 KB"
        // the word with its space takes 11 bytes in UTF-8, so 83,781 copies make 921,591 bytes:
        // below the 1 MB allowed for a document, far above the 64 KB allowed for a paragraph.
        if (shape == QLatin1String("tables 20"))
            html(nest("<table><tr><td>x", 20));
        else if (shape == QLatin1String("tables 25"))
            html(nest("<table><tr><td>x", 25));
        else if (shape == QLatin1String("tables 3000"))
            html(nest("<table><tr><td>", 3000));
        else if (shape == QLatin1String("lists 3000"))
            html(nest("<ul><li>", 3000));
        else if (shape == QLatin1String("spans 3000"))
            html(nest("<span>", 3000));
        else if (shape == QLatin1String("paragraph 900 KB"))
            html("<p>" + QByteArray("слово ").repeated(900 * 1024 / 11) + "</p>");
        else if (shape == QLatin1String("paragraph 50 MB"))
            html("<p>" + QByteArray(50 * 1024 * 1024, 'x') + "</p>");
        else if (shape == QLatin1String("img /dev/zero"))
            html("<p>текст <img src=\"/dev/zero\"></p>");
        else if (shape == QLatin1String("img fifo")) {
            // Opening a pipe for reading waits until somebody writes to it, and here nobody does.
            // The pane has to look at the kind of file first, or the test would hang instead of
            // failing.
            QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.png"))).constData(), 0600), 0);
            html("<p>текст <img src=\"pipe.png\"></p>");
        } else if (shape == QLatin1String("img link out")) {
            // The name in the page is a plain local one; only the link behind it leads out of the
            // folder. This is a case the check of the name alone can't see.
            QVERIFY(QFile::link(QStringLiteral("/etc/hostname"), dir.filePath(QStringLiteral("link.png"))));
            html("<p>текст <img src=\"link.png\"></p>");
        } else if (shape == QLatin1String("img 5 MB")) {
            // These bytes aren't a picture at all. The note speaks of the size, so the size is
            // judged before anything is decoded.
            writeFile(dir.filePath(QStringLiteral("big.png")), QByteArray(5 * 1024 * 1024, 'p'));
            html("<p>текст <img src=\"big.png\"></p>");
        } else if (shape == QLatin1String("img 20000 x 20000")) {
            // A small file that would unpack to 1.6 GB of pixels.
            writeFile(dir.filePath(QStringLiteral("bomb.png")), pngHeader(20000, 20000));
            html("<p>текст <img src=\"bomb.png\"></p>");
        } else if (shape == QLatin1String("img absolute"))
            html("<p>текст <img src=\"/etc/passwd\"></p>");
        else if (shape == QLatin1String("img parent"))
            html("<p>текст <img src=\"../../../../etc/passwd\"></p>");
        else if (shape == QLatin1String("img //host"))
            html("<p>текст <img src=\"//tmp/x.png\"></p>");
        else if (shape == QLatin1String("table background"))
            html("<table background=\"/etc/passwd\"><tr><td>текст</td></tr></table>");
        else if (shape == QLatin1String("rtf"))
            writeFile(path, "{\\rtf1\\ansi\\deff0 {\\fonttbl {\\f0 Times;}} \\f0 Теория}");
        else if (shape == QLatin1String("docx"))
            writeFile(path, QByteArray("PK\x03\x04\x14\x00\x06\x00", 8) + "[Content_Types].xml" + QByteArray(100, '\0'));
        else if (shape == QLatin1String("pdf"))
            writeFile(path, "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n");
        else if (shape == QLatin1String("random binary")) {
            // A simple generator with a fixed start, so the bytes look random but are the same in
            // every run. quint32 wraps round on overflow, which the method relies on.
            QByteArray random(64 * 1024, '\0');
            quint32 x = 7;
            for (char &c : random) {
                // With x = 7 this gives 1,025,555,898, whose top byte is 61, so the file starts
                // with "=". The top byte is used because the low bits of such a generator repeat
                // after a short period.
                x = x * 1664525u + 1013904223u;
                c = static_cast<char>(x >> 24);
            }
            writeFile(path, random);
        } else if (shape == QLatin1String("document fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (shape == QLatin1String("document /dev/zero"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        else if (shape == QLatin1String("document link out"))
            QVERIFY(QFile::link(QStringLiteral("/etc/hostname"), path));
        else if (shape == QLatin1String("empty body"))
            writeFile(path, "<html><head><title>Заголовок</title></head><body>\n&nbsp;</body></html>");
        else if (shape == QLatin1String("anchors 20000"))
            html(numbered("<a name=\"n%1\"></a>слово ", 20000));
        else if (shape == QLatin1String("links 20000"))
            html(numbered("<a href=\"#n%1\">слово</a> ", 20000));
        else if (shape == QLatin1String("colours 20000"))
            html(numbered("<span style=\"color:#%1\">слово</span> ", 20000));
        else if (shape == QLatin1String("paragraphs 50000"))
            html(QByteArray("<p>слово</p>").repeated(50000));
        else if (shape == QLatin1String("line breaks 50000"))
            html(QByteArray("слово<br>").repeated(50000));
        else if (shape == QLatin1String("pictures 3 x 4096 x 4096")) {
            // Three separate files, because one file named three times is unpacked once and so
            // wouldn't reach the total.
            QByteArray body = "<p>текст";
            for (const char *name : {"a.png", "b.png", "c.png"}) {
                writeFile(dir.filePath(QLatin1String(name)), pngHeader(4096, 4096));
                body += QByteArray(" <img src=\"") + name + "\">";
            }
            html(body + "</p>");
        } else if (shape == QLatin1String("style sheet absolute"))
            writeFile(path, "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"/etc/passwd\"></head>"
                            "<body><p>текст</p></body></html>");
        else if (shape == QLatin1String("style sheet fifo")) {
            // The same trap as the picture pipe, for the reader of style sheets: it too has to
            // refuse before it opens the file.
            QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("s.css"))).constData(), 0600), 0);
            writeFile(path, "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"s.css\"></head>"
                            "<body><p>текст</p></body></html>");
        } else if (shape == QLatin1String("pictures 30000 in a paragraph")) {
            writeFile(dir.filePath(QStringLiteral("s.png")), pngHeader(4, 4));
            html("<p>текст" + QByteArray("<img src=s.png>").repeated(30000));
        } else if (shape == QLatin1String("style rules 8 x 4000"))
            html(("<style>" + numbered(".c%1{}\n", 4000) + "</style><p>").repeated(8) +
                 QByteArray("<span>слово</span> ").repeated(15000));
        else if (shape == QLatin1String("style sheet 280000 rules")) {
            // 280,000 rules come to 2,968,890 bytes, so the cut at 3900 KB leaves them whole; it
            // would only matter if the count were raised. The sheet is meant to be refused for its
            // number of rules and not for its size.
            writeFile(dir.filePath(QStringLiteral("big.css")), numbered(".c%1{}\n", 280000).left(3900 * 1024));
            writeFile(path, "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"big.css\"></head><body>" +
                                QByteArray("<p>слово</p>").repeated(300) + "</body></html>");
        } else if (shape == QLatin1String("style rules x elements")) {
            // The sheet and the page are each acceptable by themselves; see the product in the row
            // for this shape.
            writeFile(dir.filePath(QStringLiteral("s.css")), numbered(".c%1{}\n", 1000));
            writeFile(path, "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"s.css\"></head><body><p>" +
                                QByteArray("<b>слово</b> ").repeated(4000) + "</p></body></html>");
        } else if (shape == QLatin1String("accents 30000"))
            html(("<p>a" + QByteArray("\xCC\x81").repeated(30000) + "</p>").repeated(15));
        else if (shape == QLatin1String("run 64000"))
            html(("<p>" + QByteArray(64000, 'x') + "</p>").repeated(15));
        else if (shape == QLatin1String("document link loop"))
            QVERIFY(QFile::link(path, path));
        else
            QFAIL("unknown shape");

        DocumentPane pane;
        // The pane has a size and is shown before Navigate, as in the program, so that Qt would
        // lay out whatever it was given.
        pane.resize(617, 401);
        pane.show();
        QSignalSpy shown(&pane, &DocumentPane::documentShown);
        pane.Navigate(path);
        // Every shape is judged inside Navigate, without running events: a single documentShown,
        // for the note.
        QCOMPARE(shown.count(), 1);
        QVERIFY(pane.showsNote());
        QVERIFY(!pane.isConverting());
        const QString text = pane.toPlainText();
        QVERIFY2(text.contains(title), qPrintable(text));
        QVERIFY2(text.contains(detail), qPrintable(text));
        QVERIFY2(text.contains(QDir::toNativeSeparators(path)), qPrintable(text));
        QCOMPARE(pane.source(), fileUrl(path));
        // Nothing of the document reached the layout: the note is two
        // paragraphs, with no table and no picture.
        QVERIFY(pane.document()->rootFrame()->childFrames().isEmpty());
        // childFrames above rules out tables; two blocks are the heading of the note and its text.
        QCOMPARE(pane.document()->blockCount(), 2);
        QVERIFY(!text.contains(QStringLiteral("глубоко")));
    }

    // A Word file cut short, on which the converter succeeds with an empty
    // page, gets its own note.
    void truncatedWordFileGetsANote()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("wvHtml")).isEmpty())
            QSKIP("wvHtml (Debian package wv) is not installed");
        QFile fixtureFile(fixture("word97.doc"));
        QVERIFY(fixtureFile.open(QIODevice::ReadOnly));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Теория.doc"));
        // The first 4096 bytes keep the start by which the file is known as a Word document, so it
        // still goes to the converter, but most of the contents is gone.
        writeFile(path, fixtureFile.read(4096));
        DocumentPane pane;
        QSignalSpy shown(&pane, &DocumentPane::documentShown);
        pane.Navigate(path);
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, kConversionWait);
        const QString text = pane.toPlainText();
        QVERIFY2(text.contains(QStringLiteral("Документ Word 97–2003 пуст после преобразования")), qPrintable(text));
        QVERIFY(text.contains(QDir::toNativeSeparators(path)));
        QVERIFY(pane.showsNote());
    }

    // A converter that writes a page over the limit, or a page nested too
    // deeply, is checked like any HTML file.
    void convertedPageIsCheckedLikeAFile()
    {
        QTemporaryDir dir;
        // The script writes 30 tables inside each other, against a limit of 6, to output.html in
        // the folder it's started in, which is where the pane expects the page.
        const QString deep = script(dir, QStringLiteral("deep"),
                                    "i=0; while [ $i -lt 30 ]; do printf '<table><tr><td>x'; i=$((i+1)); done > output.html");
        const QString path = wordDocument(dir);
        DocumentPane pane;
        pane.setConverterProgram(deep);
        QSignalSpy shown(&pane, &DocumentPane::documentShown);
        pane.Navigate(path);
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, kConversionWait);
        QVERIFY2(pane.toPlainText().contains(QStringLiteral("таблицы вложены")), qPrintable(pane.toPlainText()));
        QVERIFY(pane.document()->rootFrame()->childFrames().isEmpty());
        // Refusing the page after the conversion doesn't bring a signal of its own: there is one
        // documentShown for the whole load.
        QCOMPARE(shown.count(), 1);
    }

    // Pictures the converter writes beside its page are shown from memory,
    // whether the page names them by plain name or by their full path in
    // the temporary folder.
    void convertedPicturesAreShown()
    {
        QTemporaryDir dir;
        QImage blue(4, 3, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        const QString picture = dir.filePath(QStringLiteral("source.png"));
        QVERIFY(blue.save(picture));
        // The script puts two copies of the picture beside its page and names the first plainly,
        // the second by the full path of its working folder, which printf puts in place of %s from
        // $PWD.
        const QString converter = script(
            dir, QStringLiteral("pictures"),
            "cp '" + picture.toUtf8() + "' a.png\ncp '" + picture.toUtf8() +
                "' b.png\nprintf '<html><body><p>text <img src=\"a.png\"> <img src=\"%s/b.png\"></p></body></html>' "
                "\"$PWD\" > output.html");
        const QString path = wordDocument(dir);
        DocumentPane pane;
        pane.setConverterProgram(converter);
        QSignalSpy shown(&pane, &DocumentPane::documentShown);
        pane.Navigate(path);
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, kConversionWait);
        QVERIFY2(!pane.showsNote(), qPrintable(pane.toPlainText()));
        for (const char *name : {"a.png", "b.png"}) {
            // Both are asked for by plain name, also b.png, which the page named by its full path.
            // The answer has the real size, 4 x 3, although the conversion is over.
            const QVariant image = pane.loadResource(QTextDocument::ImageResource, QUrl(QLatin1String(name)));
            QCOMPARE(image.userType(), QMetaType::QImage);
            QCOMPARE(image.value<QImage>().size(), QSize(4, 3));
        }
    }

    // A document with as many anchors, links and blocks as the limits allow
    // shows, and what Qt built holds no more than that.
    void documentAtTheLayoutLimitsShows()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Теория.doc"));
        DocumentPane pane;
        // The numbers are taken from the pane and not written here, so the test follows the limits
        // when they change.
        const orvel::doc::Limits &limits = pane.limits();
        const int anchors = static_cast<int>(limits.maxAnchors);
        const int links = static_cast<int>(limits.maxLinks);
        // The anchors and the links fill one paragraph each and maxBlocks - 4 more follow, so the
        // page has maxBlocks - 2 paragraphs: near the limit with a little room left. The links
        // only point at the names and add no anchors.
        writeFile(path, "<html><body><p>" + numbered("<a name=\"n%1\"></a>слово ", anchors) + "</p><p>" +
                            numbered("<a href=\"#n%1\">ссылка</a> ", links) + "</p>" +
                            QByteArray("<p>абзац</p>").repeated(static_cast<int>(limits.maxBlocks) - 4) +
                            "</body></html>");
        pane.Navigate(path);
        QVERIFY2(!pane.showsNote(), qPrintable(pane.toPlainText().left(300)));
        // Equality shows both that nothing was lost on the way and that Qt didn't build more
        // anchors than the check had counted in the markup.
        QCOMPARE(anchorCount(pane.document()), anchors);
        QVERIFY(pane.document()->blockCount() <= static_cast<int>(limits.maxBlocks));
    }

    // A picture is unpacked once however many ways the document spells its
    // path, and a picture wider than the pane is held scaled to the pane's
    // width, so that layout and zoom never touch the full image.
    void pictureIsUnpackedOnceAndScaledToThePane_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("spellings");
        QTest::addColumn<bool>("alpha");
        QTest::newRow("grey 4096 x 4096") << QSize(4096, 4096) << 1 << false;
        // 101 pictures of 1.5 million pixels would be 151.5 million, far over the limit of 33.6
        // million. The document shows only if the spellings are recognised as one file and counted
        // once.
        QTest::newRow("101 spellings of one picture") << QSize(1500, 1000) << 101 << true;
        QTest::newRow("small, 3 spellings") << QSize(40, 30) << 3 << true;
    }

    void pictureIsUnpackedOnceAndScaledToThePane()
    {
        QFETCH(QSize, size);
        QFETCH(int, spellings);
        QFETCH(bool, alpha);
        QTemporaryDir dir;
        QImage image(size, alpha ? QImage::Format_ARGB32 : QImage::Format_Grayscale8);
        image.fill(alpha ? QColor(20, 40, 200, 128) : QColor(Qt::gray));
        QVERIFY(image.save(dir.filePath(QStringLiteral("a.png"))));
        QStringList names;
        QByteArray body = "<p>рисунок";
        for (int i = 0; i < spellings; ++i) {
            // Gives a.png, ./a.png, ././a.png and so on: different URLs that all lead to the same
            // file.
            names += QStringLiteral("./").repeated(i) + QStringLiteral("a.png");
            body += " <img src=\"" + names.last().toUtf8() + "\">";
        }
        const QString path = dir.filePath(QStringLiteral("Теория.doc"));
        writeFile(path, "<html><body>" + body + "</p></body></html>");
        DocumentPane pane;
        pane.resize(617, 401);
        pane.show();
        pane.Navigate(path);
        QVERIFY2(!pane.showsNote(), qPrintable(pane.toPlainText()));
        QVERIFY(pane.pictureWidth() <= pane.viewport()->width());
        const int shownWidth = std::min(size.width(), pane.pictureWidth());
        // The height follows the width, rounded down by the whole-number division. Were the width
        // for pictures 600, then 1500 x 1000 would become 600 x 400, while 40 x 30 stays as it is,
        // since min() never enlarges.
        const QSize shownSize(shownWidth, size.height() * shownWidth / size.width());
        // A large picture is unpacked in the background; its stand-in takes
        // the same room, so the layout does not change when it arrives.
        for (const QString &name : names)
            QCOMPARE(pane.document()->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>().size(), shownSize);
        QTRY_VERIFY(!pane.isUnpackingPictures());
        // 0 means that no key has been taken yet; the first spelling sets it and the others are
        // compared with it. Copies of a QImage share their data and their cache key, while a
        // second unpacking would give a new key.
        qint64 key = 0;
        for (const QString &name : names) {
            // What Qt's layout holds for the name.
            const QVariant held = pane.document()->resource(QTextDocument::ImageResource, QUrl(name));
            QCOMPARE(held.userType(), QMetaType::QImage);
            const QImage shown = held.value<QImage>();
            QCOMPARE(shown.width(), shownWidth);
            QCOMPARE(shown.height(), size.height() * shownWidth / size.width());
            // One image shared by every spelling: it was unpacked once.
            if (key == 0)
                key = shown.cacheKey();
            QCOMPARE(shown.cacheKey(), key);
        }
    }

    // A picture still being unpacked when the pane moves to another
    // document, or goes away, never reaches the page shown next.
    void pictureUnpackedTooLateIsDropped()
    {
        QTemporaryDir dir;
        QImage big(4096, 2048, QImage::Format_ARGB32);
        big.fill(QColor(200, 30, 30, 200));
        QVERIFY(big.save(dir.filePath(QStringLiteral("a.png"))));
        const QString first = dir.filePath(QStringLiteral("Теория.doc"));
        writeFile(first, "<html><body><p>рисунок <img src=\"a.png\"></p></body></html>");
        const QString second = dir.filePath(QStringLiteral("HTMLText1.html"));
        writeFile(second, "<html><body><p>другой документ <img src=\"a.png\"></p></body></html>");
        {
            // This pane is destroyed at the closing brace while its picture is still being
            // unpacked, so the late result has nobody to go to. The test passes this part by
            // getting through it.
            DocumentPane gone;
            gone.show();
            gone.Navigate(first);
            (void)gone.document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("a.png")));
            // The line before asks for the picture directly, so the unpacking has begun whether or
            // not the layout has come to it.
            QVERIFY(gone.isUnpackingPictures());
        }
        DocumentPane pane;
        pane.show();
        pane.Navigate(first);
        (void)pane.document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("a.png")));
        QVERIFY(pane.isUnpackingPictures());
        // The second document asks for the picture afresh.
        pane.Navigate(second);
        const QImage standIn = pane.document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("a.png"))).value<QImage>();
        QTRY_VERIFY(!pane.isUnpackingPictures());
        const QImage shown = pane.document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("a.png"))).value<QImage>();
        QCOMPARE(shown.size(), standIn.size());
        QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2).red(), 200);
        QVERIFY(pane.toPlainText().contains(QStringLiteral("другой документ")));
    }

    // A converted page whose pictures the program cannot show (a formula in
    // EMF, a picture the converter did not write) shows its text and table
    // under a note that lists them.
    void convertedPageListsPicturesItCannotShow()
    {
        QTemporaryDir dir;
        // The script writes one file the pane can't draw and names another, image1.png, that it
        // never creates. The page refers to that one by its full path in the temporary folder.
        const QString converter = script(
            dir, QStringLiteral("pictures"),
            "printf '\\001\\000\\000\\000lEMF-formula' > formula.emf\n"
            "printf '<html><body><h1>Заголовок</h1><table><tr><td>ячейка</td></tr></table>"
            "<p>формула <img src=\"formula.emf\"> и рисунок <img src=\"%s/image1.png\"></p></body></html>' "
            "\"$PWD\" > output.html");
        const QString path = wordDocument(dir);
        DocumentPane pane;
        pane.setConverterProgram(converter);
        QSignalSpy shown(&pane, &DocumentPane::documentShown);
        pane.Navigate(path);
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, kConversionWait);
        // showsNote is for a note in place of the document. Here the list of pictures stands above
        // the converted page, so it's false.
        QVERIFY(!pane.showsNote());
        const QString text = pane.toPlainText();
        QVERIFY2(text.startsWith(QStringLiteral("Часть документа не показана.")), qPrintable(text));
        // Both pictures are listed by bare file name, also the one the page named with its folder,
        // and the heading, the table cell and the text are still there.
        for (const char *part : {"«formula.emf»", "«image1.png»", "Заголовок", "ячейка", "формула"})
            QVERIFY2(text.contains(QString::fromUtf8(part)), qPrintable(text));
        QVERIFY2(text.contains(QDir::toNativeSeparators(path)), qPrintable(text));
        QVERIFY(!pane.document()->rootFrame()->childFrames().isEmpty()); // the table
    }

    // A temporary folder that cannot be written is named as the cause, not
    // the document.
    void unwritableTemporaryFolderIsNamed_data()
    {
        QTest::addColumn<QString>("temp"); // "<below file>": a folder below a plain file
        // Nothing can be made in /proc, even by root.
        QTest::newRow("not writable") << QStringLiteral("/proc");
        QTest::newRow("missing") << QStringLiteral("<below file>");
    }

    void unwritableTemporaryFolderIsNamed()
    {
        QFETCH(QString, temp);
        // Without the converter the pane would show the note about a missing program, and the one
        // about the temporary folder would never come up.
        if (QStandardPaths::findExecutable(QStringLiteral("wvHtml")).isEmpty())
            QSKIP("wvHtml (Debian package wv) is not installed");
        QTemporaryDir dir;
        const QString path = wordDocument(dir);
        // A plain file can't have anything below it, so no folder can be made at this path,
        // whatever rights the user has.
        if (temp == QLatin1String("<below file>")) {
            writeFile(dir.filePath(QStringLiteral("file")), "x");
            temp = dir.filePath(QStringLiteral("file/tmp"));
        }
        // Read only now, after dir and the Word file have been made: QTemporaryDir uses TMPDIR
        // itself and would fail with the new value. The new value then has to be in place before
        // Navigate, which makes the folder for the conversion.
        const QByteArray saved = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temp));
        DocumentPane pane;
        pane.Navigate(path);
        // The variable is put back before the first check, since a failing QVERIFY returns at once
        // and would leave the bad folder to the tests after this one. A null value means it wasn't
        // set before, which isn't the same as set but empty, so it's removed in that case.
        if (saved.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", saved);
        QVERIFY(pane.showsNote());
        QVERIFY(!pane.isConverting());
        const QString text = pane.toPlainText();
        QVERIFY2(text.contains(QStringLiteral("во временной папке «%1»").arg(QDir::toNativeSeparators(temp))),
                 qPrintable(text));
        // The note mustn't say that the document is damaged when the cause is the temporary
        // folder.
        QVERIFY2(!text.contains(QStringLiteral("повреждён")), qPrintable(text));
        QVERIFY(text.contains(QDir::toNativeSeparators(path)));
    }

    // An HTML page saved in windows-1251 without a charset shows as Russian
    // text; a declared charset still rules.
    void windows1251PageWithoutCharsetIsRead_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::newRow("no charset") << QByteArray();
        QTest::newRow("declared") << QByteArray("<meta charset=\"windows-1251\">");
    }

    void windows1251PageWithoutCharsetIsRead()
    {
        QFETCH(QByteArray, head);
        const QString russian = QStringLiteral("Теоретико-числовое преобразование — «ёмкая» тема");
        // Used only to ask whether this Qt knows the encoding; the bytes are made by hand below.
        // The row without a charset needs no such codec and so runs on every Qt.
        QStringEncoder encoder("windows-1251");
        if (!head.isEmpty() && !encoder.isValid())
            QSKIP("this Qt has no windows-1251 codec");
        QByteArray cp1251;
        for (const QChar c : russian) {
            // The letters from А to я lie in one run in both encodings, so a fixed shift is
            // enough: Т, U+0422, becomes C0 + 12 = D2, and я, U+044F, becomes FF. The letter ё,
            // the dash and the quotation marks lie outside the run and have branches of their own.
            // A character without a branch is left out, so a changed sample text may need a new
            // one, or the comparison at the end fails.
            const ushort u = c.unicode();
            if (u < 0x80)
                cp1251 += static_cast<char>(u);
            else if (u >= 0x410 && u <= 0x44F)
                cp1251 += static_cast<char>(0xC0 + (u - 0x410));
            else if (u == 0x451)
                cp1251 += '\xB8';
            else if (u == 0x2014)
                cp1251 += '\x97';
            else if (u == 0xAB)
                cp1251 += '\xAB';
            else if (u == 0xBB)
                cp1251 += '\xBB';
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("HTMLText1.html"));
        writeFile(path, "<html><head>" + head + "</head><body><p>" + cp1251 + "</p></body></html>");
        DocumentPane pane;
        pane.Navigate(path);
        QVERIFY(!pane.showsNote());
        // The whole text is compared, not a part of it, so a single wrongly read letter, dash or
        // quotation mark shows up.
        QCOMPARE(pane.toPlainText(), russian);
    }

    // A legitimate document near the size limit shows, and is laid out by
    // Qt step by step rather than in one go.
    void largeDocumentWithinTheLimitsShows()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Теория.doc"));
        QByteArray body;
        // One paragraph takes 536 bytes in UTF-8, far below the 64 KB limit, and has spaces enough
        // to be wrapped.
        const QByteArray paragraph = "<p>" + QByteArray("Теоретико-числовое преобразование. ").repeated(8) + "</p>\n";
        // Stops at 1719 paragraphs, 921,384 bytes: close to the 1 MB allowed for a document, and
        // well within the 5000 allowed for paragraphs and line breaks together.
        while (body.size() + paragraph.size() < 900 * 1024)
            body += paragraph;
        writeFile(path, "<html><body>" + body + "<p>последний абзац</p></body></html>");
        DocumentPane pane;
        pane.Navigate(path);
        QVERIFY(!pane.showsNote());
        // The last paragraph is there as soon as Navigate returns, so the text is set whole and
        // nothing is cut off at the end.
        QVERIFY(pane.toPlainText().endsWith(QStringLiteral("последний абзац")));
    }
};

QTEST_MAIN(DocumentPaneTest)
#include "test_documentpane.moc"
