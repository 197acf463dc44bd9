// The question bank character for character, the draw of a test and grading.
#include "core/questions.h"
#include "core/random.h"

#include <QSet>
#include <QTest>

#include <algorithm>
#include <climits>
#include <string>

namespace {

// The bank is indexed by question number, so numbers 1 to 10 fill slots 1 to 10 and no caller has
// to subtract one. Slot 0 has no question behind it and keeps its initial value.
orvel::QuestionBank standardBank()
{
    orvel::QuestionBank bank{};
    for (int n = 1; n <= 10; ++n)
        bank[static_cast<std::size_t>(n)] = orvel::standardQuestion(n, orvel::Language::Russian);
    return bank;
}

// Reads one text of question n: which = 0 gives the question, 1 to 3 give the answers. Answers are
// stored from index 0, so which = 3 reads Answers[2]. The range of which is not checked, so
// callers must stay within 0 to 3.
QString field(int n, int which)
{
    const orvel::Question &q = orvel::standardQuestion(n, orvel::Language::Russian);
    const std::string &s = which == 0 ? q.Text : q.Answers[static_cast<std::size_t>(which - 1)];
    // fromStdString decodes UTF-8, so a Cyrillic letter of two bytes becomes one QChar. The letter
    // checks below work per QChar and depend on this.
    return QString::fromStdString(s);
}

// Plain ASCII letters alone count. Digits, punctuation and accented letters are not Latin here, so
// each of them ends a run in latinRuns.
bool isLatin(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// The bounds are the Unicode block U+0400 to U+04FF, which holds the whole Russian alphabet,
// including Ё and ё, which lie outside the А to я range.
bool isCyrillic(QChar c)
{
    return c.unicode() >= 0x0400 && c.unicode() <= 0x04FF;
}

// Runs of Latin letters in order, joined by single spaces.
QString latinRuns(const QString &s)
{
    QStringList runs;
    // Collects the current run. For "W=exp(-j2pi/N);" the result is "W exp j pi N": the digit 2
    // splits j from pi, and punctuation splits the rest.
    QString run;
    for (QChar c : s) {
        if (isLatin(c)) {
            // The first non-Latin character after a run closes it. The emptiness check keeps
            // several such characters in a row from adding empty entries, which would show up as
            // extra spaces in the result.
            run += c;
        } else if (!run.isEmpty()) {
            runs << run;
            run.clear();
        }
    }
    // A run that reaches the end of the text has no following character to close it, so it is
    // added here.
    if (!run.isEmpty())
        runs << run;
    return runs.join(QLatin1Char(' '));
}

using Selection = std::array<std::int32_t, orvel::kTestSize>;
using Positions = std::array<std::int32_t, 6>;

} // namespace

// These macros specialise a Qt template, so they stand outside the unnamed namespace. The aliases
// also hide the comma in the array types, which the preprocessor would read as an argument
// separator. Selection and Positions must keep different sizes: equal ones would be the same type,
// and the second line would redefine the first.
Q_DECLARE_METATYPE(Selection)
Q_DECLARE_METATYPE(Positions)

class QuestionsTest : public QObject {
    Q_OBJECT

private slots:
    // Every text of the bank, and which of its letters are Latin: all other
    // letters must be Cyrillic, so a look-alike letter swapped either way is
    // caught.
    void bankTexts_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("which"); // 0 question, 1..3 answers
        QTest::addColumn<QString>("text");
        // The expected result of latinRuns for the text. An empty string says that the text has no
        // Latin letter at all.
        QTest::addColumn<QString>("latin");
        QTest::newRow("q1 question") << 1 << 0 << QString("Кольцо это:") << QString("");
        // The capital К is Cyrillic, which is why the Latin column is empty.
        QTest::newRow("q1 answer 1") << 1 << 1 << QString("непустое множество К с двумя бинарными операциями + и *;") << QString("");
        QTest::newRow("q1 answer 2") << 1 << 2 << QString("непустое множество К с одной бинарной операцией *;") << QString("");
        QTest::newRow("q1 answer 3") << 1 << 3 << QString("круглое геометрическое тело;") << QString("");
        QTest::newRow("q2 question") << 2 << 0 << QString("Элемент кольца или поля a имеет обратный ему элемент :") << QString("a");
        QTest::newRow("q2 answer 1") << 2 << 1 << QString("если этот элемент взаимно простой с модулем;") << QString("");
        QTest::newRow("q2 answer 2") << 2 << 2 << QString("если результат функции Эйлера от N сравним с 1 mod M;") << QString("N mod M");
        QTest::newRow("q2 answer 3") << 2 << 3 << QString("если модуль M является числом Мерсена;") << QString("M");
        QTest::newRow("q3 question") << 3 << 0 << QString("ТЧП с модулем  M равным числу Ферма позволяет:") << QString("M");
        QTest::newRow("q3 answer 1") << 3 << 1 << QString("использовать алгоритмы типа БПФ;") << QString("");
        QTest::newRow("q3 answer 2") << 3 << 2 << QString("вычислять длинные свертки без потери производительности;") << QString("");
        // With a Fermat modulus only multiplications by powers of 2 become shifts,
        // so this answer says "any" to be false.
        QTest::newRow("q3 answer 3") << 3 << 3 << QString("выполнять любые умножения как поразрядный сдвиг;") << QString("");
        QTest::newRow("q4 question") << 4 << 0 << QString("ТЧП определяется только для:") << QString("");
        QTest::newRow("q4 answer 1") << 4 << 1 << QString("последовательностей целых чисел;") << QString("");
        // The Latin column skips "ехр" because those three letters are Cyrillic here. In answer 1
        // of question 5 the same word is Latin and is listed.
        QTest::newRow("q4 answer 2") << 4 << 2 << QString("последовательностей чисел вида W=ехр(-j2pi/N);") << QString("W j pi N");
        QTest::newRow("q4 answer 3") << 4 << 3 << QString("нет верного варианта;") << QString("");
        QTest::newRow("q5 question") << 5 << 0 << QString("Аналогия между ДПФ и ТЧП состоит в следующем:") << QString("");
        // The first N of the Latin column comes from "N-й". The leading "а" and the "М" after
        // "модулю" are Cyrillic and so are absent from it.
        QTest::newRow("q5 answer 1") << 5 << 1 << QString("а-аналог по модулю М первообразного корня N-й степени из 1, W=exp(-j2pi/N);") << QString("N W exp j pi N");
        QTest::newRow("q5 answer 2") << 5 << 2 << QString("в ТЧП так же как и в ДПФ все операции проводятся по модулю М;") << QString("");
        QTest::newRow("q5 answer 3") << 5 << 3 << QString("между ДПФ и ТЧП нет аналогий;") << QString("");
        QTest::newRow("q6 question") << 6 << 0 << QString("Свертка используется для:") << QString("");
        QTest::newRow("q6 answer 1") << 6 << 1 << QString("оба варианта верны;") << QString("");
        // Both uses are true, so each one alone must say "only" to be false.
        QTest::newRow("q6 answer 2") << 6 << 2 << QString("только расчета и реализации цифровых фильтров;") << QString("");
        QTest::newRow("q6 answer 3") << 6 << 3 << QString("только вычисления авто и взаимно корреляционных функций;") << QString("");
        QTest::newRow("q7 question") << 7 << 0 << QString("Эффективные алгоритмы вычисления свертки:") << QString("");
        QTest::newRow("q7 answer 1") << 7 << 1 << QString("распространяются на эффективные алгоритмы вычисления корреляции;") << QString("");
        QTest::newRow("q7 answer 2") << 7 << 2 << QString("не распространяются на эффективные алгоритмы вычисления корреляции;") << QString("");
        QTest::newRow("q7 answer 3") << 7 << 3 << QString("нет верного варианта;") << QString("");
        QTest::newRow("q8 question") << 8 << 0 << QString("Свойство свертки ТЧП:") << QString("");
        QTest::newRow("q8 answer 1") << 8 << 1 << QString("спектр свертки равен произведению спектров сворачиваемых последовательностей;") << QString("");
        QTest::newRow("q8 answer 2") << 8 << 2 << QString("спектр свертки равен спектру произведения сворачиваемых последовательностей;") << QString("");
        QTest::newRow("q8 answer 3") << 8 << 3 << QString("спектр свертки равен сумме спектров сворачиваемых последовательностей;") << QString("");
        QTest::newRow("q9 question") << 9 << 0 << QString("Простыми числами являются:") << QString("");
        QTest::newRow("q9 answer 1") << 9 << 1 << QString("первые пять чисел Ферма;") << QString("");
        // F0 … F4 are all prime, so "the first four" must say "only" to be false.
        QTest::newRow("q9 answer 2") << 9 << 2 << QString("только первые четыре числа Ферма;") << QString("");
        QTest::newRow("q9 answer 3") << 9 << 3 << QString("все числа Ферма;") << QString("");
        QTest::newRow("q10 question") << 10 << 0 << QString("Вы выполняете лабораторную работу:") << QString("");
        QTest::newRow("q10 answer 1") << 10 << 1 << QString("теоретико-числовые преобразования;") << QString("");
        QTest::newRow("q10 answer 2") << 10 << 2 << QString("дискретные преобразования Фурье;") << QString("");
        QTest::newRow("q10 answer 3") << 10 << 3 << QString("исследование влияния гравитации луны на посевы озимых трав;") << QString("");
    }
    void bankTexts()
    {
        QFETCH(int, n);
        QFETCH(int, which);
        QFETCH(QString, text);
        QFETCH(QString, latin);
        const QString stored = field(n, which);
        QCOMPARE(stored, text);
        // The comparison above would pass if the bank and the literal shared the same look-alike
        // mistake. The separately written Latin column catches that.
        QCOMPARE(latinRuns(stored), latin);
        // Rejects a letter from any third alphabet. Digits, spaces and punctuation are skipped,
        // and the offending character becomes the failure message.
        for (QChar c : stored) {
            if (c.isLetter())
                QVERIFY2(isLatin(c) || isCyrillic(c), qPrintable(QString(c)));
        }
    }

    // The look-alike spots spelled by code point, independent of how the
    // literals above look.
    void lookAlikesByCodePoint()
    {
        // Cyrillic "ехр" in q4 answer 2, Latin "exp" in q5 answer 1.
        QVERIFY(field(4, 2).contains(QStringLiteral("W=\u0435\u0445\u0440(-j2pi/N);")));
        QVERIFY(field(5, 1).contains(QStringLiteral("W=exp(-j2pi/N);")));
        // Cyrillic К of q1, Cyrillic а and М of q5.
        QVERIFY(field(1, 1).contains(QStringLiteral(" \u041A ")));
        QVERIFY(field(1, 2).contains(QStringLiteral(" \u041A ")));
        QVERIFY(field(5, 1).startsWith(QStringLiteral("\u0430-")));
        QVERIFY(field(5, 1).contains(QStringLiteral("\u043C\u043E\u0434\u0443\u043B\u044E \u041C ")));
        QVERIFY(field(5, 2).endsWith(QStringLiteral("\u043C\u043E\u0434\u0443\u043B\u044E \u041C;")));
        // Latin a, N, mod, M in q2.
        QVERIFY(field(2, 0).contains(QStringLiteral(" a ")));
        QVERIFY(field(2, 2).contains(QStringLiteral(" N ")));
        QVERIFY(field(2, 2).endsWith(QStringLiteral(" 1 mod M;")));
        QVERIFY(field(2, 3).contains(QStringLiteral(" M ")));
        // Spacing: two spaces before the Latin M of q3, a space before the
        // colon of q2, and nowhere else a double space.
        QVERIFY(field(3, 0).contains(QStringLiteral("\u043C\u043E\u0434\u0443\u043B\u0435\u043C  M ")));
        QVERIFY(field(2, 0).endsWith(QStringLiteral("\u044D\u043B\u0435\u043C\u0435\u043D\u0442 :")));
        // Covers all 40 texts except the question text of number 3, whose double space was checked
        // above.
        for (int n = 1; n <= 10; ++n) {
            for (int which = 0; which <= 3; ++which) {
                if (n != 3 || which != 0)
                    QVERIFY(!field(n, which).contains(QStringLiteral("  ")));
            }
        }
        // The same wrong answer serves questions 4 and 7.
        QCOMPARE(field(4, 3), field(7, 3));
        // Outside 1..10 there is no question.
        QVERIFY(orvel::standardQuestion(0, orvel::Language::Russian).Text.empty());
        // 0 and 11 are the nearest numbers on either side of the valid range, so an off-by-one in
        // the bounds shows here.
        QVERIFY(orvel::standardQuestion(11, orvel::Language::Russian).Text.empty());
    }

    // Over many seeds: five different questions, each group holding its own
    // three answers once, RightPos on the correct one; and every question,
    // every answer position turns up in every group.
    void drawOverManySeeds()
    {
        const orvel::QuestionBank bank = standardBank();
        // One set per group, at index k - 1. They gather values over all seeds, unlike the set
        // numbers below, which starts empty for each draw.
        std::array<QSet<int>, 5> numbersSeen;
        std::array<QSet<int>, 5> positionsSeen;
        // The seeds are a fixed sequence, not taken from a clock, so a failing draw can be
        // repeated.
        for (std::uint32_t seed = 0; seed < 2000; ++seed) {
            orvel::Random rng([seed] { return seed; });
            const orvel::TestDraw draw = orvel::drawTest(bank, rng);

            QSet<int> numbers;
            for (int k = 1; k <= 5; ++k) {
                const orvel::DrawnGroup &g = draw.groups[static_cast<std::size_t>(k - 1)];
                // Must come before the number is used as an index into the bank. A failed QVERIFY
                // returns from the test, so a number out of range does not reach the lookup.
                QVERIFY(g.number >= 1 && g.number <= 10);
                numbers << g.number;
                const orvel::Question &q = bank[static_cast<std::size_t>(g.number)];
                QCOMPARE(g.caption, q.Text);

                // Sorts copies, because the order in g.items is still needed for the position
                // check below. Comparing sorted lists ignores the shuffle but still notices an
                // answer that is missing or shown twice.
                std::array<std::string, 3> shown = g.items;
                std::array<std::string, 3> own = q.Answers;
                std::sort(shown.begin(), shown.end());
                std::sort(own.begin(), own.end());
                QVERIFY(shown == own);

                // RightPos is indexed by group from 1 and its values also count from 1, while
                // items counts from 0. Position 3 therefore means items[2].
                const std::int32_t pos = draw.RightPos[static_cast<std::size_t>(k)];
                QVERIFY(pos >= 1 && pos <= 3);
                // In the bank the correct answer is the first one, Answers[0], whatever place the
                // draw gives it.
                QCOMPARE(g.items[static_cast<std::size_t>(pos - 1)], q.Answers[0]);
                numbersSeen[static_cast<std::size_t>(k - 1)] << g.number;
                positionsSeen[static_cast<std::size_t>(k - 1)] << pos;
            }
            // A set drops duplicates, so a question drawn twice would leave fewer than 5 entries.
            QCOMPARE(numbers.size(), 5);
            // Slot 0 stands for no question, yet the draw is expected to leave it marked as used.
            QVERIFY(draw.QuestionUsed[0]);
            // Checks the flags both ways: set for the five drawn numbers and clear for the other
            // five.
            for (int q = 1; q <= 10; ++q)
                QCOMPARE(draw.QuestionUsed[static_cast<std::size_t>(q)], numbers.contains(q));
        }
        for (int k = 0; k < 5; ++k) {
            // Every value was range-checked when it was added, so a size of 10 or 3 means that
            // each possible value occurred in this group.
            QCOMPARE(numbersSeen[static_cast<std::size_t>(k)].size(), 10);
            QCOMPARE(positionsSeen[static_cast<std::size_t>(k)].size(), 3);
        }
    }

    // The draw depends only on the generator's state: the same seed gives
    // the same test, and it does not reseed by itself.
    void drawUsesTheGeneratorAsGiven()
    {
        const orvel::QuestionBank bank = standardBank();
        int reseeds = 0;
        // Both generators start from 7, but this one counts how often it asks for a seed.
        orvel::Random a([&reseeds] { ++reseeds; return 7u; });
        orvel::Random b([] { return 7u; });
        QCOMPARE(reseeds, 1); // the constructor's own seeding
        const orvel::TestDraw first = orvel::drawTest(bank, a);
        const orvel::TestDraw same = orvel::drawTest(bank, b);
        // Still 1 after the draw, so drawTest asked for no new seed. Without this check a reseed
        // would go unnoticed, since it would give 7 again.
        QCOMPARE(reseeds, 1);
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(first.groups[static_cast<std::size_t>(k)].number, same.groups[static_cast<std::size_t>(k)].number);
            // Compares the items in their shown order, so the shuffle has to repeat too, not just
            // the choice of questions.
            QVERIFY(first.groups[static_cast<std::size_t>(k)].items == same.groups[static_cast<std::size_t>(k)].items);
        }
        QVERIFY(first.RightPos == same.RightPos);
    }

    void grading_data()
    {
        // Selections are indexes from 0, with -1 for no choice, whereas the right positions count
        // from 1. An answer is right when its index plus 1 equals the position.
        QTest::addColumn<Selection>("selected");
        QTest::addColumn<QList<int>>("wrong");
        // The right answers stand at positions 1, 2, 3, 1, 3 (indexes 0, 1, 2, 0, 2).
        QTest::newRow("nothing selected") << Selection{-1, -1, -1, -1, -1} << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("all right") << Selection{0, 1, 2, 0, 2} << QList<int>{};
        // Group 2 selects index 0, which is position 1 where 2 is right. Group 5 selects index 1,
        // which is position 2 where 3 is right.
        QTest::newRow("groups 2 and 5 wrong") << Selection{0, 0, 2, 0, 1} << QList<int>{2, 5};
        QTest::newRow("group 3 unanswered") << Selection{0, 1, -1, 0, 2} << QList<int>{3};
        // Impossible indexes must count as ordinary wrong answers. INT_MAX is here because adding
        // 1 to it would overflow. Group 5 holds the valid index 2 and stays right.
        QTest::newRow("indexes out of range") << Selection{3, INT_MAX, INT_MIN, -2, 2} << QList<int>{1, 2, 3, 4};
    }
    void grading()
    {
        QFETCH(Selection, selected);
        QFETCH(QList<int>, wrong);
        // The leading 0 fills the unused slot 0, so that right[k] belongs to group k, as in the
        // RightPos of a draw.
        const Positions right{0, 1, 2, 3, 1, 3};
        const std::vector<std::string> lines = orvel::gradeTest(selected, right, orvel::Language::Russian);
        QStringList got;
        for (const std::string &line : lines)
            got << QString::fromStdString(line);
        QStringList expected;
        for (int k : wrong)
            expected << QStringLiteral("Неверный ответ на %1-й вопрос").arg(k);
        // Comparing whole lists checks the wording, the ascending group order and the absence of
        // extra lines. With every answer right, both lists are empty.
        QCOMPARE(got, expected);
    }
};

// Runs the tests without creating an application object, which these checks of plain data do not
// need. The .moc include has to follow because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_APPLESS_MAIN(QuestionsTest)
#include "test_questions.moc"
