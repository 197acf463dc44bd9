// The document panes: HTML documents, Word 97-2003 files through the
// converter, notes in place of documents that cannot be shown, and no
// network access.
#include "documentpane.h"
#include "uitest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

namespace {

QString fixture(const char *name)
{
    return QFINDTESTDATA(QStringLiteral("../fixtures/") + QLatin1String(name));
}

QUrl fileUrl(const QString &path)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}

// Writes an executable shell script; the pane runs it as a program.
QString script(const QTemporaryDir &dir, const QString &name, const QByteArray &body)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("#!/bin/sh\n" + body + "\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return path;
}

// A copy of the Word 97 fixture under the name the program uses.
QString wordDocument(const QTemporaryDir &dir, const QString &name = QStringLiteral("Быстрое ТЧП.doc"))
{
    const QString path = dir.filePath(name);
    QFile::copy(fixture("word97.doc"), path);
    return path;
}

bool processGone(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const int close = line.lastIndexOf(')');
    return close > 0 && line.mid(close + 2, 1) == "Z";
}

constexpr int kConversionWait = 15000;

} // namespace

class DocumentPaneTest : public QObject {
    Q_OBJECT

private slots:
    void missingOrUnusableFileShowsNoteNamingIt_data()
    {
        QTest::addColumn<QString>("name");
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
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contents);
        }
        DocumentPane pane;
        QSignalSpy shown(&pane, &DocumentPane::documentShown);
        pane.Navigate(path);
        QCOMPARE(shown.count(), 1);
        QVERIFY(!pane.isConverting());
        const QString text = pane.toPlainText();
        QVERIFY2(text.contains(title), qPrintable(text));
        QVERIFY2(text.contains(QDir::toNativeSeparators(path)), qPrintable(text));
        QCOMPARE(pane.source(), fileUrl(path));
    }

    void htmlDocumentIsShownWithItsFileAsSource_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("matrix note") << "HTMLText1.html" << "Введите строку K = N div 2 + 1";
        QTest::newRow("theory") << "Теория.doc" << "Методические указания к лабораторной работе";
        QTest::newRow("fast transform") << "Быстрое ТЧП.doc" << "по основанию 2 с прореживанием по времени";
    }

    void htmlDocumentIsShownWithItsFileAsSource()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        const QString path = QDir::currentPath() + QLatin1Char('/') + name;
        DocumentPane pane;
        pane.Navigate(path);
        QVERIFY(!pane.isConverting());
        QCOMPARE(pane.source(), fileUrl(path));
        QVERIFY2(pane.toPlainText().contains(text), qPrintable(pane.toPlainText().left(200)));
        QVERIFY(!pane.toPlainText().contains(QStringLiteral("<html")));
    }

    // The contents of the theory link to its sections; a link moves within
    // the document and never replaces it.
    void linkMovesWithinTheDocument()
    {
        const QString path = QDir::currentPath() + QStringLiteral("/Теория.doc");
        DocumentPane pane;
        pane.resize(617, 401);
        pane.show();
        pane.Navigate(path);
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QCOMPARE(pane.verticalScrollBar()->value(), 0);
        emit pane.anchorClicked(QUrl(QStringLiteral("#s10")));
        QTRY_VERIFY(pane.verticalScrollBar()->value() > 0);
        QCOMPARE(pane.source(), fileUrl(path));
        emit pane.anchorClicked(QUrl(QStringLiteral("http://example.com/#s1")));
        QCOMPARE(pane.source(), fileUrl(path));
    }

    // The program points its three panes at the documents of its current
    // folder when it starts.
    void startUpShowsTheThreeDocuments()
    {
        uitest::Program program;
        const QString dir = QDir::currentPath();
        const struct {
            const char *pane;
            const char *file;
            const char *text;
        } panes[] = {{"WebBrowser1", "/HTMLText1.html", "Прямое ТЧП"},
                     {"WebBrowser2", "/Теория.doc", "Теоретико-числовые преобразования"},
                     {"WebBrowser3", "/Быстрое ТЧП.doc", "Быстрое ТЧП"}};
        for (const auto &p : panes) {
            auto *pane = uitest::control<DocumentPane>(Form1, p.pane);
            QVERIFY(pane);
            QCOMPARE(pane->source(), fileUrl(dir + QString::fromUtf8(p.file)));
            QVERIFY2(pane->toPlainText().contains(QString::fromUtf8(p.text)), p.pane);
        }
        QVERIFY(program.boxes.isEmpty());
    }

    void wordDocumentIsConvertedInTheBackground()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("wvHtml")).isEmpty())
            QSKIP("wvHtml (Debian package wv) is not installed");
        QTemporaryDir dir;
        const QString path = wordDocument(dir);
        DocumentPane pane;
        QSignalSpy shown(&pane, &DocumentPane::documentShown);
        pane.Navigate(path);
        // Navigate has returned; the pane says what it is doing meanwhile.
        QVERIFY(pane.isConverting());
        QCOMPARE(shown.count(), 0);
        QVERIFY(pane.toPlainText().contains(QStringLiteral("преобразуется")));
        QCOMPARE(pane.source(), fileUrl(path));

        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, kConversionWait);
        QVERIFY(!pane.isConverting());
        const QString text = pane.toPlainText();
        QVERIFY2(text.contains(QStringLiteral("Проверочный документ Word 97")), qPrintable(text));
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
        const QString slow = script(dir, QStringLiteral("slow-wvHtml"), "sleep 3\nexec wvHtml \"$@\"");
        const QString path = wordDocument(dir);
        DocumentPane pane;
        pane.setConverterProgram(slow);
        QSignalSpy shown(&pane, &DocumentPane::documentShown);
        QElapsedTimer timer;
        timer.start();
        pane.Navigate(path);
        QVERIFY2(timer.elapsed() < 900, qPrintable(QString::number(timer.elapsed())));
        QTest::qWait(200);
        QVERIFY(pane.isConverting());
        QCOMPARE(shown.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, kConversionWait);
        QVERIFY(pane.toPlainText().contains(QStringLiteral("Проверочный документ Word 97")));
    }

    void conversionFailureShowsNoteNamingTheFile_data()
    {
        QTest::addColumn<QByteArray>("converter"); // a script body, or "path:" + program
        QTest::addColumn<bool>("corrupt");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        QTest::newRow("no such program") << QByteArray("path:/nonexistent/wvHtml") << false
                                         << "Документ Word 97–2003 нельзя показать" << "не найдена";
        QTest::newRow("not on PATH") << QByteArray("path:orvel-no-such-converter") << false
                                     << "Документ Word 97–2003 нельзя показать" << "не найдена";
        QTest::newRow("fails") << QByteArray("echo broken >&2\nexit 3") << false
                               << "Документ Word 97–2003 не удалось преобразовать" << "не смогла";
        QTest::newRow("no output") << QByteArray("exit 0") << false
                                   << "Документ Word 97–2003 не удалось преобразовать" << "не смогла";
        QTest::newRow("crashes") << QByteArray("kill -SEGV $$") << false
                                 << "Документ Word 97–2003 не удалось преобразовать" << "не смогла";
        QTest::newRow("corrupt file") << QByteArray("path:wvHtml") << true
                                      << "Документ Word 97–2003 не удалось преобразовать" << "не смогла";
    }

    void conversionFailureShowsNoteNamingTheFile()
    {
        QFETCH(QByteArray, converter);
        QFETCH(bool, corrupt);
        QFETCH(QString, title);
        QFETCH(QString, detail);
        QTemporaryDir dir;
        QString program;
        if (converter.startsWith("path:"))
            program = QString::fromUtf8(converter.mid(5));
        else
            program = script(dir, QStringLiteral("converter"), converter);
        if (program == QLatin1String("wvHtml") && QStandardPaths::findExecutable(program).isEmpty())
            QSKIP("wvHtml (Debian package wv) is not installed");
        QString path = dir.filePath(QStringLiteral("Теория.doc"));
        if (corrupt) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(3000, '\x5A'));
        } else {
            path = wordDocument(dir, QStringLiteral("Теория.doc"));
        }
        DocumentPane pane;
        pane.setConverterProgram(program);
        QSignalSpy shown(&pane, &DocumentPane::documentShown);
        pane.Navigate(path);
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
        const QString hang = script(dir, QStringLiteral("hang"),
                                    "sleep 60 &\necho $! > '" + pidFile.toUtf8() + "'\nwait");
        const QString path = wordDocument(dir);
        DocumentPane pane;
        pane.setConverterProgram(hang);
        pane.setConversionTimeout(500);
        QSignalSpy shown(&pane, &DocumentPane::documentShown);
        QElapsedTimer timer;
        timer.start();
        pane.Navigate(path);
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, kConversionWait);
        QVERIFY(timer.elapsed() >= 400);
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
        const QString text = pane.toPlainText();
        QVERIFY2(text.contains(QStringLiteral("не успела")), qPrintable(text));
        QVERIFY(text.contains(QDir::toNativeSeparators(path)));

        QFile f(pidFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const qint64 child = f.readAll().trimmed().toLongLong();
        QVERIFY(child > 0);
        QTRY_VERIFY_WITH_TIMEOUT(processGone(child), 5000);
    }

    // A new Navigate drops the conversion still running for the previous file.
    void navigatingAgainCancelsTheConversion()
    {
        QTemporaryDir dir;
        const QString slow = script(dir, QStringLiteral("slow"), "sleep 2\nexit 3");
        const QString word = wordDocument(dir);
        const QString html = QDir::currentPath() + QStringLiteral("/HTMLText1.html");
        {
            DocumentPane pane;
            pane.setConverterProgram(slow);
            QSignalSpy shown(&pane, &DocumentPane::documentShown);
            pane.Navigate(word);
            QVERIFY(pane.isConverting());
            pane.Navigate(html);
            QVERIFY(!pane.isConverting());
            QCOMPARE(shown.count(), 1);
            QCOMPARE(pane.source(), fileUrl(html));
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
        QTest::addColumn<QUrl>("url");
        QTest::newRow("http") << QUrl(QStringLiteral("http://example.com/picture.png"));
        QTest::newRow("https") << QUrl(QStringLiteral("https://example.com/style.css"));
        QTest::newRow("ftp") << QUrl(QStringLiteral("ftp://example.com/picture.png"));
        QTest::newRow("file on a host") << QUrl(QStringLiteral("file://server/share/picture.png"));
        QTest::newRow("host-relative") << QUrl(QStringLiteral("//server/share/picture.png"));
    }

    void nothingIsFetchedFromTheNetwork()
    {
        QFETCH(QUrl, url);
        DocumentPane pane;
        pane.Navigate(QDir::currentPath() + QStringLiteral("/HTMLText1.html"));
        QVERIFY(!pane.loadResource(QTextDocument::ImageResource, url).isValid());
        QVERIFY(!pane.loadResource(QTextDocument::StyleSheetResource, url).isValid());
    }

    void localFilesBesideTheDocumentAreRead()
    {
        QTemporaryDir dir;
        QFile picture(dir.filePath(QStringLiteral("p.txt")));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write("local");
        picture.close();
        QFile page(dir.filePath(QStringLiteral("page.html")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body><p>страница</p></body></html>");
        page.close();
        DocumentPane pane;
        pane.Navigate(page.fileName());
        QCOMPARE(pane.loadResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("p.txt"))).toByteArray(),
                 QByteArray("local"));
        QCOMPARE(pane.loadResource(QTextDocument::StyleSheetResource, QUrl::fromLocalFile(picture.fileName()))
                     .toByteArray(),
                 QByteArray("local"));
    }
};

QTEST_MAIN(DocumentPaneTest)
#include "test_documentpane.moc"
