// Moodle's offline grading worksheet: the Grade and Feedback comments cells
// of the participants graded are filled, matched by the participant id of
// "Participant <id>", and every other byte stays as Moodle wrote it (BOM,
// line ends, quoting, the other columns and rows).
#include "grading/moodleworksheet.h"

#include <QTest>

using namespace orvel::grading;

namespace {

// A worksheet as Moodle exports it, in English or Russian, with the given
// line end and with or without a BOM; `grade101` and `feedback101` are the
// cells of participant 101 written raw, `grade103` and `feedback103` those
// of 103 (by default its old comment of two lines).
QByteArray sheet(bool russian, const QByteArray &eol, bool bom, const QByteArray &grade101 = {},
                 const QByteArray &feedback101 = {}, const QByteArray &grade103 = {},
                 const QByteArray &feedback103 = "\"old\n\ncomment\"")
{
    QByteArray s = bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    if (russian)
        s += "Идентификатор,\"Полное имя\",\"Адрес электронной почты\",Статус,Оценка,\"Максимальная оценка\","
             "\"Оценка может быть изменена\",\"Последнее изменение (ответ)\",\"Последнее изменение (оценка)\","
             "\"Отзыв в виде комментария\"" + eol;
    else
        s += "Identifier,\"Full name\",\"Email address\",Status,Grade,\"Maximum grade\",\"Grade can be changed\","
             "\"Last modified (submission)\",\"Last modified (grade)\",\"Feedback comments\"" + eol;
    const QByteArray who = russian ? "Участник" : "\"Participant ";
    const QByteArray close = russian ? "" : "\"";
    s += who + "101" + close + ",\"Анна Иванова\",anna@example.com,\"Submitted for grading\"," + grade101
         + ",100.00,Yes,\"Monday, 1 December 2025, 10:00 AM\",-," + feedback101 + eol;
    s += who + "102" + close + ",\"Petrov, Boris\",boris@example.com,\"No submission\",,100.00,Yes,-,-," + eol;
    s += who + "103" + close + ",\"Vera \"\"V\"\" Sidorova\",vera@example.com,\"Submitted for grading\"," + grade103
         + ",10.00,Yes,-,-," + QByteArray(feedback103).replace("\n\n", eol) + eol;
    return s;
}

} // namespace

class TestGradingWorksheet : public QObject {
    Q_OBJECT

private slots:
    void fillsOnlyTheGradedCells_data()
    {
        QTest::addColumn<bool>("russian");
        QTest::addColumn<QByteArray>("eol");
        QTest::addColumn<bool>("bom");
        QTest::newRow("English, LF, BOM") << false << QByteArray("\n") << true;
        QTest::newRow("English, CRLF, no BOM") << false << QByteArray("\r\n") << false;
        QTest::newRow("Russian, LF, BOM") << true << QByteArray("\n") << true;
    }
    void fillsOnlyTheGradedCells()
    {
        QFETCH(bool, russian);
        QFETCH(QByteArray, eol);
        QFETCH(bool, bom);
        QString error;
        const auto parsed = MoodleWorksheet::parse(sheet(russian, eol, bom), &error);
        QVERIFY2(parsed, qPrintable(error));
        QCOMPARE(parsed->rows().size(), std::size_t(3));
        QCOMPARE(parsed->rows()[0].participantId, QStringLiteral("101"));
        QCOMPARE(parsed->rows()[1].fullName, QStringLiteral("Petrov, Boris"));
        QCOMPARE(parsed->rows()[2].maxGrade, std::optional<double>(10));
        QVERIFY(parsed->hasFeedbackColumn());

        std::map<QString, MoodleWorksheet::Entry> entries;
        entries[QStringLiteral("101")] = {QStringLiteral("85"), QStringLiteral("Оценка: 85, «печать», \"ok\"")};
        entries[QStringLiteral("103")] = {QStringLiteral("7.5"), QStringLiteral("Все шаги выполнены.")};
        entries[QStringLiteral("999")] = {QStringLiteral("1"), QStringLiteral("not in the sheet")};
        const QByteArray filled = parsed->filled(entries);
        QCOMPARE(filled, sheet(russian, eol, bom, "85", "\"Оценка: 85, «печать», \"\"ok\"\"\"", "7.5",
                               "\"Все шаги выполнены.\""));
        // The old comment of 103 is replaced whole, its second line too.
        QVERIFY(!filled.contains("\"old"));

        // Read back as the importer reads it.
        const auto again = MoodleWorksheet::parse(filled, &error);
        QVERIFY(again);
        QCOMPARE(again->rows().size(), std::size_t(3));
    }

    // A participant who may not be graded keeps the grade cell as it was;
    // the feedback is written all the same.
    void feedbackWithoutGrade()
    {
        QString error;
        const QByteArray before = sheet(false, "\n", true, "55");
        const auto parsed = MoodleWorksheet::parse(before, &error);
        QVERIFY(parsed);
        std::map<QString, MoodleWorksheet::Entry> entries;
        entries[QStringLiteral("101")] = {std::nullopt, QStringLiteral("no record")};
        QCOMPARE(parsed->filled(entries), sheet(false, "\n", true, "55", "\"no record\""));
        QCOMPARE(parsed->filled({}), before);
    }

    void notAWorksheet_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no identifier column") << QByteArray("Name,Grade\nAnna,5\n");
        QTest::newRow("no grade column") << QByteArray("Identifier,Name\n\"Participant 1\",Anna\n");
        QTest::newRow("unclosed quote") << QByteArray("Identifier,Grade\n\"Participant 1,5\n");
    }
    void notAWorksheet()
    {
        QFETCH(QByteArray, bytes);
        QString error;
        QVERIFY(!MoodleWorksheet::parse(bytes, &error));
        QVERIFY(!error.isEmpty());
    }

    void csvFieldQuoting_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("plain") << "85" << QByteArray("85");
        QTest::newRow("empty") << "" << QByteArray("");
        QTest::newRow("space") << "a b" << QByteArray("\"a b\"");
        QTest::newRow("comma") << "a,b" << QByteArray("\"a,b\"");
        QTest::newRow("quote") << "say \"x\"" << QByteArray("\"say \"\"x\"\"\"");
        QTest::newRow("newline") << "a\nb" << QByteArray("\"a\nb\"");
    }
    void csvFieldQuoting()
    {
        QFETCH(QString, value);
        QFETCH(QByteArray, written);
        QCOMPARE(csvField(value), written);
    }
};

QTEST_GUILESS_MAIN(TestGradingWorksheet)
#include "test_grading_worksheet.moc"
