// Reading a class's submissions: a learning system's download zip gives each
// PDF with its participant, and a hostile zip (names leaving the archive,
// a bomb, a huge entry, too many entries, links) gets a clear line per
// refusal while the good reports beside it are still read.
#include "grading/submissions.h"
#include "zipmaker.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace orvel::grading;
using gradingtest::makeZip;
using gradingtest::pdfLike;
using gradingtest::ZipEntry;

namespace {

// A well-formed download path for participant 101, used as the good report in the zips and in the
// folder test. The Cyrillic name also checks that names beyond ASCII survive packing and reading.
const QString kGoodName = QStringLiteral("Анна Иванова_101_assignsubmission_file_/report.pdf");

// Gives bytes that hardly compress, so an entry made of them is about as large packed as unpacked
// and meets the size limits, not the expansion limit. The fixed seed yields the same bytes on each
// run. The array may start uninitialized because the loop writes each byte.
QByteArray noise(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator rng(7);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(rng.bounded(256));
    return bytes;
}

} // namespace

// Most tests build an archive in memory with makeZip, hand it to readZip and check the two halves
// of the result: submissions, one per report, and lines, the messages for the user. The last two
// go through collectSubmissions with real paths on disk. The tests share no state, so their order
// does not matter.
class TestGradingZip : public QObject {
    Q_OBJECT

private slots:
    // An empty id in a row means that the path names no participant, and the test derives the
    // expected return value from it. The name must then be empty too: "Anna" without a number is
    // not reported as half a match.
    void participantFromPathNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("folder") << kGoodName << "101" << QStringLiteral("Анна Иванова");
        // Without a folder per student the file's own name follows the marker directly, so
        // "lab.pdf" must not end up in the name or the id.
        QTest::newRow("flat file") << "Boris Petrov_2024_assignsubmission_file_lab.pdf" << "2024" << "Boris Petrov";
        // The participant is found in a middle part of the path, with folders both above and below
        // it.
        QTest::newRow("under a folder") << "class/Vera Sidorova_7_assignsubmission_file_/x/y.pdf" << "7" << "Vera Sidorova";
        QTest::newRow("plain file") << "reports/anna.pdf" << "" << "";
        QTest::newRow("no id") << "Anna_assignsubmission_file_/r.pdf" << "" << "";
    }
    void participantFromPathNames()
    {
        QFETCH(QString, path);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QString gotId, gotName;
        QCOMPARE(participantFromPath(path, &gotId, &gotName), !id.isEmpty());
        QCOMPARE(gotId, id);
        QCOMPARE(gotName, name);
    }

    // A download as Moodle packs it: a folder per student; other files and
    // folders are left alone.
    void moodleDownload()
    {
        // Four entries give two submissions. The folder entry and the online text are passed over
        // without a message, and the extension is matched whatever its case, as ".PDF" shows.
        const QByteArray zip = makeZip({
            {QStringLiteral("Анна Иванова_101_assignsubmission_file_/"), {}, ZipEntry::Folder},
            {kGoodName, pdfLike("anna")},
            {QStringLiteral("Boris Petrov_102_assignsubmission_file_/Отчёт.PDF"), pdfLike("boris")},
            {QStringLiteral("Boris Petrov_102_assignsubmission_onlinetext_/onlinetext.html"), "<p>hi</p>"},
        });
        const Collected got = readZip(zip, QStringLiteral("class.zip"));
        QVERIFY2(got.lines.isEmpty(), qPrintable(got.lines.join('\n')));
        QCOMPARE(got.submissions.size(), std::size_t(2));
        QCOMPARE(got.submissions[0].participantId, QStringLiteral("101"));
        QCOMPARE(got.submissions[0].folderName, QStringLiteral("Анна Иванова"));
        QVERIFY(got.submissions[0].pdf.contains("anna"));
        QCOMPARE(got.submissions[1].participantId, QStringLiteral("102"));
        // The source joins the archive's name and the entry's path, so that a message can point to
        // the exact file.
        QCOMPARE(got.submissions[1].source, QStringLiteral("class.zip: Boris Petrov_102_assignsubmission_file_/Отчёт.PDF"));
    }

    // Each row spoils one thing and leaves the rest in order, so the refusal can be traced to it.
    // Entries refused for their name or kind leave only a message, while those that fail on their
    // content are also listed, so that the student does not vanish from the class.
    void hostileZip_data()
    {
        QTest::addColumn<QString>("evilName");
        QTest::addColumn<QByteArray>("evilBytes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("maxFileBytes");
        QTest::addColumn<QString>("line");    // a piece of the line the entry gets
        QTest::addColumn<bool>("listed");     // the entry is a row of its own, as unreadable
        // 64 MiB is far above any entry made here, so in the rows that use it the size limit is
        // not what refuses the entry.
        const qint64 big = 64LL << 20;
        QTest::newRow("climbs out") << "../../etc/evil.pdf" << pdfLike("evil") << int(ZipEntry::File) << big
                                    << "за пределы архива" << false;
        // The path goes down one folder and up two, so it ends one level above the root. That
        // shows only if backslashes count as separators.
        QTest::newRow("climbs out, backslashes") << "x\\..\\..\\evil.pdf" << pdfLike("evil") << int(ZipEntry::File)
                                                 << big << "за пределы архива" << false;
        QTest::newRow("absolute") << "/tmp/evil.pdf" << pdfLike("evil") << int(ZipEntry::File) << big
                                  << "за пределы архива" << false;
        QTest::newRow("drive letter") << "C:/evil.pdf" << pdfLike("evil") << int(ZipEntry::File) << big
                                      << "за пределы архива" << false;
        // The path is that of a proper submission, and the bytes are the link's target, so the
        // entry's kind alone must lead to the refusal.
        QTest::newRow("link") << "Eve_9_assignsubmission_file_/r.pdf" << QByteArray("/etc/passwd") << int(ZipEntry::Link)
                              << big << "не обычный файл" << false;
        // 8 MiB of zeros pack into a few KiB: far beyond the allowed expansion.
        QTest::newRow("bomb") << "Eve_9_assignsubmission_file_/r.pdf" << QByteArray("%PDF-1.4\n") + QByteArray(8 << 20, '\0')
                              << int(ZipEntry::File) << big << "zip-бомба" << true;
        // 2 MiB of noise against a limit of 1 MiB. Zeros would pack so well that the expansion
        // limit could refuse the entry first.
        QTest::newRow("huge") << "Eve_9_assignsubmission_file_/r.pdf" << QByteArray("%PDF-1.4\n") + noise(2 << 20)
                              << int(ZipEntry::File) << (1LL << 20) << "больше 1 МиБ" << true;
        // The empty text skips the check of the messages; what counts is the row listed with a
        // problem.
        QTest::newRow("not a pdf") << "Eve_9_assignsubmission_file_/r.pdf" << QByteArray("MZ not a pdf")
                                   << int(ZipEntry::File) << big << "" << true;
    }
    void hostileZip()
    {
        QFETCH(QString, evilName);
        QFETCH(QByteArray, evilBytes);
        QFETCH(int, kind);
        QFETCH(qint64, maxFileBytes);
        QFETCH(QString, line);
        QFETCH(bool, listed);
        const QByteArray zip = makeZip({
            {evilName, evilBytes, static_cast<ZipEntry::Kind>(kind)},
            {kGoodName, pdfLike("anna")},
        });
        // Catches an archive that could not be built, which would otherwise look like a failure of
        // the reader.
        QVERIFY(!zip.isEmpty());
        CollectLimits limits;
        limits.maxFileBytes = maxFileBytes;
        // At 50 to 1, the bomb's 8 MiB would need about 164 KiB of packed data, far more than the
        // zeros take up.
        limits.maxRatio = 50;
        const Collected got = readZip(zip, QStringLiteral("class.zip"), limits);
        if (!line.isEmpty()) {
            QCOMPARE(got.lines.size(), 1);
            QVERIFY2(got.lines[0].contains(line), qPrintable(got.lines[0]));
            // The line names the entry (the zip's backslashes read as slashes).
            QVERIFY2(got.lines[0].contains(QString(evilName).replace(QLatin1Char('\\'), QLatin1Char('/'))),
                     qPrintable(got.lines[0]));
        }
        // The good report after it is read all the same.
        QVERIFY(!got.submissions.empty());
        // Submissions keep the order of the archive, and the good report was packed second, so it
        // is the last one whether or not the bad entry is listed.
        const Submission &good = got.submissions.back();
        QCOMPARE(good.participantId, QStringLiteral("101"));
        QVERIFY(good.problem.isEmpty());
        QVERIFY(good.pdf.contains("anna"));
        QCOMPARE(got.submissions.size(), std::size_t(listed ? 2 : 1));
        if (listed) {
            QCOMPARE(got.submissions[0].participantId, QStringLiteral("9"));
            QVERIFY(!got.submissions[0].problem.isEmpty());
            // No bytes are kept for a refused entry, not even the part read before a limit was
            // reached.
            QVERIFY(got.submissions[0].pdf.isEmpty());
        }
    }

    // Past the entry limit, one line, and what came before is kept.
    void tooManyEntries()
    {
        std::vector<ZipEntry> entries;
        // Both %1 are replaced by the same number, so each entry belongs to a participant of its
        // own, 0 to 11.
        for (int i = 0; i < 12; ++i)
            entries.push_back({QStringLiteral("S%1_%1_assignsubmission_file_/r.pdf").arg(i), pdfLike("x")});
        CollectLimits limits;
        limits.maxEntries = 5;
        const Collected got = readZip(makeZip(entries), QStringLiteral("class.zip"), limits);
        QCOMPARE(got.submissions.size(), std::size_t(5));
        // The seven entries past the limit share one message; a line for each would let a huge
        // archive flood the output.
        QCOMPARE(got.lines.size(), 1);
        QVERIFY(got.lines[0].contains(QStringLiteral("больше 5 записей")));
    }

    // The sum of everything unpacked is bounded too, whatever each entry is.
    void totalBounded()
    {
        std::vector<ZipEntry> entries;
        for (int i = 0; i < 6; ++i)
            entries.push_back({QStringLiteral("S%1_%1_assignsubmission_file_/r.pdf").arg(i),
                               QByteArray("%PDF-1.4\n") + noise(300 * 1024)});
        CollectLimits limits;
        // Each entry unpacks to 307,209 bytes. Three make 921,627, which fits into 1,048,576, and
        // a fourth would bring the sum to 1,228,836. No single entry is near the total, so it is
        // the running sum that stops the reading.
        limits.maxTotalBytes = 1 << 20;
        const Collected got = readZip(makeZip(entries), QStringLiteral("class.zip"), limits);
        QVERIFY(got.submissions.size() < 6);
        QVERIFY(!got.lines.isEmpty());
        // The message about the rest comes last, since nothing more is read after it.
        QVERIFY(got.lines.last().contains(QStringLiteral("остальное не читается")));
    }

    // An encrypted entry cannot be read: one line, and the student is listed.
    void encryptedEntries()
    {
        const QByteArray zip = makeZip({{kGoodName, pdfLike("anna")}}, "secret");
        QVERIFY(!zip.isEmpty());
        const Collected got = readZip(zip, QStringLiteral("class.zip"));
        QCOMPARE(got.lines.size(), 1);
        QVERIFY2(got.lines[0].contains(QStringLiteral("зашифрована")), qPrintable(got.lines[0]));
        QCOMPARE(got.submissions.size(), std::size_t(1));
        // Zip encryption of this kind covers an entry's content but not its name, so the
        // participant is still known.
        QCOMPARE(got.submissions[0].participantId, QStringLiteral("101"));
        QVERIFY(got.submissions[0].pdf.isEmpty());
    }

    void damagedZip()
    {
        QByteArray zip = makeZip({{kGoodName, pdfLike("anna")}});
        // A zip keeps its directory of entries at the end, so half the file has lost it. The test
        // asks for a message and leaves open whether anything can still be read.
        const Collected truncated = readZip(zip.left(zip.size() / 2), QStringLiteral("cut.zip"));
        QVERIFY(!truncated.lines.isEmpty());
        const Collected garbage = readZip(noise(4096), QStringLiteral("noise.zip"));
        // Bytes that are no zip at all give one message for the whole archive and no submissions.
        QCOMPARE(garbage.lines.size(), 1);
        QVERIFY(garbage.submissions.empty());
    }

    // The total holds across all the paths: files and zips together.
    void totalAcrossPaths()
    {
        QTemporaryDir dir;
        QStringList paths;
        for (int i = 0; i < 5; ++i) {
            const QString path = QDir(dir.path()).filePath(QStringLiteral("r%1.pdf").arg(i));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The file is closed, and with that written out, when f goes out of scope at the end
            // of each pass, before collectSubmissions reads it.
            f.write(QByteArray("%PDF-1.4\n") + noise(300 * 1024));
            paths << path;
        }
        CollectLimits limits;
        limits.maxTotalBytes = 1 << 20;
        const Collected got = collectSubmissions(paths, limits);
        // As in totalBounded, three files of 307,209 bytes fit under 1 MiB and the fourth does
        // not. The two left over share a single message.
        QCOMPARE(got.submissions.size(), std::size_t(3));
        QCOMPARE(got.lines.size(), 1);
        // The bound leaves room for one file beyond the total, because a file may be read before
        // its size turns out to be too much.
        QVERIFY(got.bytesRead <= limits.maxTotalBytes + limits.maxFileBytes);
    }

    // Folders: PDFs and zips below them, links not followed, a participant
    // from the download's folder names.
    void folders()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir root(dir.path());
        QVERIFY(root.mkpath(QStringLiteral("Анна Иванова_101_assignsubmission_file_")));
        QFile pdf(root.filePath(kGoodName));
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write(pdfLike("anna"));
        // Closing writes the buffered bytes to disk; without it the collector could find an empty
        // or partial file.
        pdf.close();
        QFile zip(root.filePath(QStringLiteral("more.zip")));
        QVERIFY(zip.open(QIODevice::WriteOnly));
        zip.write(makeZip({{QStringLiteral("Boris_102_assignsubmission_file_/b.pdf"), pdfLike("boris")}}));
        zip.close();
        // Were this link followed, participant 101 would be found twice and the count below would
        // be three.
        QVERIFY(QFile::link(pdf.fileName(), root.filePath(QStringLiteral("link.pdf"))));
        QTemporaryDir outside;
        QVERIFY(QFile::link(outside.path(), root.filePath(QStringLiteral("linked folder"))));

        // The missing path comes after the folder and must cost no more than a message; what the
        // folder holds is still returned.
        const Collected got = collectSubmissions({dir.path(), root.filePath(QStringLiteral("missing.pdf"))});
        QCOMPARE(got.submissions.size(), std::size_t(2));
        QStringList ids;
        for (const Submission &s : got.submissions)
            ids << s.participantId;
        // The order in which a folder is walked is not part of the check, so the ids are sorted
        // before comparing.
        ids.sort();
        QCOMPARE(ids, QStringList({QStringLiteral("101"), QStringLiteral("102")}));
        QCOMPARE(got.lines.size(), 1); // the missing path
    }
};

// Reading submissions needs no fonts or windows, so a core application is enough and the test runs
// without a display.
QTEST_GUILESS_MAIN(TestGradingZip)
#include "test_grading_zip.moc"
