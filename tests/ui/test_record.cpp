// The record every report carries: its JSON form read back equal and read
// strictly, its place in the PDF's metadata read back through Poppler, and
// the seal that class mode puts on it.
#include "core/labrecord.h"
#include "core/sessionfacts.h"
#include "pdfmeta/pdfseal.h"
#include "pdfmeta/pdfread.h"
#include "pdfmeta/xmp.h"
#include "record/recordjson.h"
#include "record/recordread.h"
#include "report/reportwriter.h"

#include <QJsonDocument>
#include <algorithm>
#include <QJsonObject>
#include <QTest>

using orvel::record::RecordDocument;

namespace {

// A record with something in every part: a failed test, a rejected and an
// accepted set, a spectrum element, a convolution and a walkthrough row, at
// clock times that tick by one second.
RecordDocument sampleDocument(bool classMode)
{
    // Builds one session by calling the recorder in the order a student would: each try comes
    // before its result, and the rejected set before the accepted one. The same lab object is
    // overwritten between steps, so the values set just above a call are what that call has to
    // work with.
    orvel::LabRecord rec;
    std::int64_t clock = 1'700'000'000'000;
    // The lambda holds a reference to a local variable, so rec may use its clock only inside this
    // function. What leaves is the contents taken at the end. Each reading adds 1000 ms, the first
    // giving 1'700'000'001'000, so an added or dropped clock reading in the recorder shifts the
    // later times.
    rec.setClock([&clock] { return clock += 1000; });
    rec.testGraded(2);
    rec.testGraded(0);
    orvel::LabState lab;
    rec.parametersTried("4 ", "8", "257");
    lab.ElemA = 4;
    lab.DimN = 8;
    lab.ModM = 257;
    rec.parametersRejected(lab, {"Порядок N выбран неверно."});
    rec.parametersTried("2", "4", "5");
    lab.ElemA = 2;
    lab.DimN = 4;
    lab.ModM = 5;
    // The numbers belong together: 4 · 4 = 16 is 1 modulo 5, so 4 is the inverse of N, and the
    // powers of 2 modulo 5 run 1, 2, 4, 3 and return to 1 at exponent 4.
    lab.InvN = 4;
    lab.PowA = {1, 2, 4, 3, 1};
    rec.parametersAccepted(lab);
    lab.CheckIdx = 2;
    lab.SpecS = {10, 3, 4, 1};
    rec.tried(orvel::LabStep::SpectrumElement);
    rec.spectrumPassed(lab);
    rec.productTried(orvel::ConvMode::Automatic);
    lab.ConvY = {1, 2, 3, 4};
    rec.convolutionDone(lab, {4, 0, 1, 1}, orvel::ConvMode::Automatic);
    rec.walkTried(0);
    rec.walkReached(1, {"1", "2", "3", "-4"});

    RecordDocument d;
    // The generator hands out consecutive 64-bit values in place of random ones, which makes the
    // id predictable: 0123456789abcdef followed by 0123456789abcdf0, 32 hex digits in all.
    d.facts.sessionId = orvel::newSessionId([n = std::uint64_t{0x0123456789abcdef}]() mutable { return n++; });
    d.facts.program = "1.0.0";
    d.facts.started = 1'700'000'000'000;
    d.facts.saves = {{1'700'000'100'000, "first.pdf", 3}};
    if (classMode) {
        d.facts.course = "Теория чисел";
        d.facts.assignment = "Лабораторная 3";
        d.facts.variantTable = "manual";
        d.facts.convolutionRequired = true;
        d.facts.identity = orvel::ClassIdentity{"Иванова Анна", "ИВТ-21", {1, 2, 4, 5}};
        d.student = "Иванова Анна";
        d.group = "ИВТ-21";
        // Sealing goes with the class facts: the reader refuses a record that has one without the
        // other, so both are set in this branch.
        d.sealed = true;
    } else {
        // Cyrillic letters, double quotes and angle brackets in one name exercise the escaping of
        // both JSON and XML; everyReportCarriesItsRecord looks for the exact result.
        d.student = "Пётр \"Пе\" <Петров>";
    }
    d.lab = rec.contents();
    return d;
}

// Renders the report from a recorder restored out of d.lab and passes d itself along to be
// embedded. Called without that last argument, the renderer gives a PDF with no record. The seal
// is not applied here; theSealCatchesEveryChange does that on the returned bytes.
QByteArray reportPdf(const RecordDocument &d)
{
    orvel::LabRecord rec;
    rec.restore(d.lab);
    orvel::ReportHeader header;
    header.topic = "ТЧП";
    header.student = d.student;
    header.group = d.group;
    return orvel::ui::renderReportPdf(rec, header, &d).pdf;
}

// Sets one top-level key, replacing its value or adding the key, and leaves the argument as it
// was. QJsonObject keeps its keys sorted, so their order may differ from what the encoder wrote.
QByteArray withKey(const QByteArray &json, const char *key, const QJsonValue &value)
{
    QJsonObject o = QJsonDocument::fromJson(json).object();
    o[QLatin1String(key)] = value;
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace

class TestRecord : public QObject {
    Q_OBJECT

private slots:
    void readsBackWhatWasWritten_data()
    {
        QTest::addColumn<bool>("classMode");
        QTest::newRow("designed") << false;
        QTest::newRow("class") << true;
    }
    void readsBackWhatWasWritten()
    {
        QFETCH(bool, classMode);
        const RecordDocument d = sampleDocument(classMode);
        // The times of the steps are in the record as the clock gave them.
        QCOMPARE(d.lab.times[static_cast<int>(orvel::LabStep::Test)].first, 1'700'000'001'000);
        // Passed at the third tick while the first try took the first: the clock is read once more
        // in between, and this expectation depends on that count.
        QCOMPARE(d.lab.times[static_cast<int>(orvel::LabStep::Test)].passed, 1'700'000'003'000);
        QCOMPARE(d.facts.sessionId, std::string("0123456789abcdef0123456789abcdf0"));
        const orvel::record::DecodedRecord back = orvel::record::decodeRecord(orvel::record::encodeRecord(d));
        // A failed check returns from the test, so the dereference on the next line is reached
        // only with a record present.
        QVERIFY2(back.record, qPrintable(back.error));
        QVERIFY(*back.record == d);
    }

    // Each row is a valid record with one thing wrong; the reading refuses
    // it and says where.
    void refusesWhatIsNotExactlyARecord_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("where");
        const QByteArray good = orvel::record::encodeRecord(sampleDocument(true));
        // The row with a seal but no class needs a record without class facts; the class record
        // already has its seal.
        const QByteArray plain = orvel::record::encodeRecord(sampleDocument(false));
        QJsonObject o = QJsonDocument::fromJson(good).object();
        o.remove(QStringLiteral("saves"));
        QTest::newRow("missing key") << QJsonDocument(o).toJson() << "saves";
        QTest::newRow("unknown key") << withKey(good, "extra", 1) << "extra";
        QTest::newRow("newer version") << withKey(good, "version", 2) << "version 1";
        QTest::newRow("not a session id") << withKey(good, "session", "ABC") << "session";
        QTest::newRow("fraction") << withKey(good, "started", 1.5) << "started";
        QTest::newRow("negative time") << withKey(good, "started", -1) << "started";
        QTest::newRow("seal without class") << withKey(plain, "seal", "hmac-sha256") << "seal";
        QTest::newRow("class without seal") << withKey(good, "seal", "none") << "seal";
        // The text replacements rely on the encoder writing no spaces. Should a pattern stop
        // matching, the record stays valid and decodes, so the row fails instead of passing
        // unnoticed.
        QTest::newRow("string for a number")
            << QByteArray(good).replace("\"tries\":1", "\"tries\":\"1\"") << "tries";
        // The try that passed is counted among all tries, so triesToPass may not exceed tries;
        // here it is 2 of 1.
        QTest::newRow("passed after more tries")
            << QByteArray(good).replace("\"tries\":1,\"triesToPass\":1", "\"tries\":1,\"triesToPass\":2")
            << "more tries";
        // 4294967296 is 2^32, which cut to 32 bits would become 0; the range has to be checked
        // before narrowing.
        QTest::newRow("value beyond 32 bits")
            << QByteArray(good).replace("\"invN\":4", "\"invN\":4294967296") << "invN";
        // The null goes in front of the existing rows, making one more than the encoder wrote. The
        // comma after it is valid JSON only because the sample has a walk row.
        QTest::newRow("too many walk rows")
            << QByteArray(good).replace("\"walk\":[", "\"walk\":[null,") << "walk";
        QTest::newRow("not JSON") << QByteArray("{\"format\":") << "not a JSON object";
        // Blanks alone are not a JSON object either, so expecting "larger" shows that the size is
        // checked before the text is parsed.
        QTest::newRow("huge") << QByteArray(orvel::record::kMaxRecordBytes + 1, ' ') << "larger";
    }
    void refusesWhatIsNotExactlyARecord()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, where);
        const orvel::record::DecodedRecord back = orvel::record::decodeRecord(json);
        QVERIFY(!back.record);
        QVERIFY2(back.error.contains(where), qPrintable(back.error));
    }

    // The record stands in the report's XMP metadata, read back through
    // Poppler, the title and author beside it as before.
    void everyReportCarriesItsRecord()
    {
        const RecordDocument d = sampleDocument(false);
        const QByteArray pdf = reportPdf(d);
        const orvel::record::ReportRecord read = orvel::record::readReportRecord(pdf);
        QCOMPARE(read.status, orvel::record::ReportStatus::Ok);
        // The record is optional, and an empty one compares unequal to d, so this also covers a
        // missing record.
        QVERIFY(read.record == d);
        QCOMPARE(read.seal, QByteArray("none"));
        QCOMPARE(orvel::record::checkSeal(pdf, read, "any key"), orvel::record::SealStatus::Unsealed);
        // What the XMP holds of the record is plain ASCII, so that no
        // reader's idea of the metadata's encoding can change it.
        const QString xmp = orvel::pdfmeta::readPdfMetadata(pdf).xmp;
        const qsizetype at = xmp.indexOf(QStringLiteral("<orvel:record>"));
        QVERIFY(at > 0);
        const QString json = xmp.mid(at, xmp.indexOf(QStringLiteral("</orvel:record>")) - at);
        QVERIFY(std::all_of(json.begin(), json.end(), [](QChar ch) { return ch.unicode() < 0x80; }));
        QVERIFY(json.contains(QStringLiteral("\\u041f\\u0451\\u0442\\u0440 \\&quot;\\u041f\\u0435\\&quot; &lt;")));
    }

    void foreignFilesHaveNoRecord_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        QTest::newRow("text") << QByteArray("hello") << int(orvel::record::ReportStatus::NotPdf);
        // A PDF header and end mark without any objects between them count as no PDF at all.
        QTest::newRow("broken pdf") << QByteArray("%PDF-1.4\n%%EOF\n") << int(orvel::record::ReportStatus::NotPdf);
        orvel::LabRecord rec;
        QTest::newRow("pdf without record")
            << orvel::ui::renderReportPdf(rec, orvel::ReportHeader{}).pdf << int(orvel::record::ReportStatus::NoRecord);
    }
    void foreignFilesHaveNoRecord()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        QCOMPARE(int(orvel::record::readReportRecord(bytes).status), status);
    }

    // Sealed under the class key, the report verifies; a number changed in
    // the record, a byte changed anywhere in the file, or another key, and
    // it does not.
    void theSealCatchesEveryChange()
    {
        const RecordDocument d = sampleDocument(true);
        const QByteArray key = QByteArray::fromHex("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
        QByteArray pdf = reportPdf(d);
        QVERIFY(orvel::pdfmeta::applySeal(pdf, key));
        // A file that can no longer be read counts as Broken too, since a changed byte may spoil
        // the structure before the seal is even compared.
        const auto verdict = [&key](const QByteArray &bytes, const QByteArray &k) {
            const orvel::record::ReportRecord read = orvel::record::readReportRecord(bytes);
            return read.status != orvel::record::ReportStatus::Ok ? orvel::record::SealStatus::Broken
                                                                  : orvel::record::checkSeal(bytes, read, k);
        };
        QCOMPARE(verdict(pdf, key), orvel::record::SealStatus::Holds);
        QCOMPARE(verdict(pdf, QByteArray(key).replace(0, 1, "\x01")), orvel::record::SealStatus::Broken);

        // One attempt count in the record, same length, so that the file
        // still reads.
        QByteArray edited = pdf;
        const qsizetype at = edited.indexOf("&quot;tries&quot;:1,");
        QVERIFY(at > 0);
        // The searched text has 6 + 5 + 6 characters for the quoted word and 1 for the colon, so
        // offset 18 is the digit. Equal length keeps the PDF's byte offsets valid.
        edited[at + 18] = '2';
        const orvel::record::ReportRecord read = orvel::record::readReportRecord(edited);
        QCOMPARE(read.status, orvel::record::ReportStatus::Ok);
        // The edited file reads well and gives a different record, so the Broken verdict below
        // comes from the seal check and not from a failed reading.
        QVERIFY(!(read.record == d));
        QCOMPARE(verdict(edited, key), orvel::record::SealStatus::Broken);

        // One byte of the page's content.
        QByteArray page = pdf;
        // "stream\n" is 7 bytes long, so offset 20 lies 13 bytes into the data. Flipping the
        // lowest bit changes the byte whatever its value and keeps the length.
        const qsizetype stream = page.indexOf("stream\n", page.indexOf("/Contents"));
        QVERIFY(stream > 0);
        page[stream + 20] = static_cast<char>(page[stream + 20] ^ 0x01);
        QCOMPARE(verdict(page, key), orvel::record::SealStatus::Broken);

        // A sealed record whose seal was taken off.
        QByteArray unsealed = pdf;
        const qsizetype sealAt = unsealed.indexOf(orvel::record::readReportRecord(pdf).seal);
        // The 64 characters are a SHA-256 sum in hex, 32 bytes at two digits each. The record
        // still says that it is sealed, so the placeholder must give Broken, not Unsealed.
        unsealed.replace(sealAt, 64, orvel::pdfmeta::sealPlaceholder());
        QCOMPARE(verdict(unsealed, key), orvel::record::SealStatus::Broken);
    }

    // A first save adds no line. The English rows pick out the ordinal endings: 3 takes "rd" and
    // 21 takes "st" by the last digit, while 11 takes "th" despite ending in 1.
    void sessionLinesOnTheFirstPage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("save");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("first save, designed") << 0 << 1 << QStringList();
        QTest::newRow("second save") << 0 << 2 << QStringList{"Отчёт сохранён 2-й раз за сеанс"};
        QTest::newRow("English third") << 1 << 3 << QStringList{"Saved for the 3rd time in this session"};
        QTest::newRow("English eleventh") << 1 << 11 << QStringList{"Saved for the 11th time in this session"};
        QTest::newRow("English twenty-first") << 1 << 21 << QStringList{"Saved for the 21st time in this session"};
    }
    void sessionLinesOnTheFirstPage()
    {
        QFETCH(int, language);
        QFETCH(int, save);
        QFETCH(QStringList, lines);
        // The facts come from the sample without class mode, so the expected lists hold nothing
        // but the save line. The save number counts from 1.
        const auto got = orvel::sessionTitleLines(sampleDocument(false).facts, static_cast<std::size_t>(save),
                                                  static_cast<orvel::Language>(language));
        QStringList texts;
        for (const std::string &l : got)
            texts << QString::fromStdString(l);
        QCOMPARE(texts, lines);
    }
};

QTEST_MAIN(TestRecord)
#include "test_record.moc"
