// The core's texts in English: every message kind has its English form, in
// the wording the English documents quote, with no Cyrillic letter left; the
// checks speak the language they are given, line for line as in Russian, and
// Russian stays what the program has always said.
#include "core/convolution.h"
#include "core/documentfiles.h"
#include "core/labstate.h"
#include "core/matrices.h"
#include "core/params.h"
#include "core/questions.h"
#include "core/runerror.h"
#include "core/walkthrough.h"
#include "faststeplog.h"
#include "workedwalk.h"

#include <QTest>

#include <array>
#include <functional>
#include <string>
#include <vector>

using orvel::Language;

namespace {

// Takes the length from the view, since a string_view need not end in NUL. Reading the core's
// bytes as UTF-8 turns them into characters, which hasCyrillic needs and which keeps a failed
// QCOMPARE readable.
QString q(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Asks each character for its Unicode script instead of comparing shapes, so a Cyrillic "е" or "р"
// hidden in an English word is found although it looks like the Latin letter. An empty string
// gives false.
bool hasCyrillic(const QString &s)
{
    for (QChar c : s) {
        if (c.script() == QChar::Script_Cyrillic)
            return true;
    }
    return false;
}

// One text the core produces, in the language given.
using Text = std::function<std::string(Language)>;

// Unwraps the result of a check that should report exactly one line. For any other count it
// returns a marker such as "<0 lines>", so the comparison fails with the count in its message and
// front() is not called on an empty list.
std::string line(const orvel::Lines &lines)
{
    return lines.size() == 1 ? lines.front() : std::string("<") + std::to_string(lines.size()) + " lines>";
}

// A lab state with a = 2, N = 8, M = 17 accepted and the spectra of 1..8.
orvel::LabState acceptedLab()
{
    orvel::LabState lab;
    // Entering must come before deciding, because the decision works on the numbers stored here.
    // The values fit each other: 2^4 = 16 = -1 modulo 17, so 2^8 = 1 and 8 is the order of 2; the
    // inverse of 8 is 15, as 8 * 15 = 120 = 7 * 17 + 1. The lines returned are dropped, so the
    // language does not matter here.
    orvel::enterParameters(lab, "2", "8", "17", orvel::Language::Russian);
    orvel::decideParameters(lab, orvel::Language::Russian);
    for (std::size_t k = 0; k < 8; ++k)
        lab.SeqS[k] = static_cast<std::int32_t>(k + 1);
    // Needs both the decided parameters and the sequence filled in above.
    orvel::computeSpectra(lab, orvel::ConvMode::Automatic);
    // The spectrum check asks about this element, which is why its row in everyMessage_data
    // expects the number 3.
    lab.CheckIdx = 3;
    return lab;
}

orvel::Lines matrixLines(const orvel::LabState &lab, Language lang)
{
    // Every element of both rows typed wrong.
    const std::vector<std::string> wrong(8, "-1");
    orvel::Lines lines;
    // Collects the lines in the order they are reported: eight for the forward row, then eight for
    // the inverse row. The callers rely on it, taking front() for forward element 0 and back() for
    // inverse element 7.
    orvel::checkMatrixRows(lab, wrong, wrong, [&](const std::string &l) { lines.push_back(l); }, lang);
    return lines;
}

} // namespace

// Lets Qt carry a std::function in a test data column. The macro specialises a Qt template, so it
// has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Text)

class TestCoreTexts : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the slot of the same name ending in _data: that one fills a table,
    // and the test then runs once per row. Renaming one of a pair without the other breaks the
    // link.
    void everyMessage_data();
    void everyMessage();
    void questionBank_data();
    void questionBank();
    void parameterCheckSpeaksTheLanguage_data();
    void parameterCheckSpeaksTheLanguage();
    void gradingSpeaksTheLanguage();
    void walkSpeaksTheLanguage();
};

// Every message kind of the core, reached as the pages reach it: the
// Russian text as it has always been, the English one as the documents quote
// it. The default language is Russian.
void TestCoreTexts::everyMessage_data()
{
    // Values are streamed into a row in the order of these columns, and QFETCH later finds them by
    // column name and type. Each text is a function and not a string, so that one row can ask for
    // both languages.
    QTest::addColumn<Text>("text");
    QTest::addColumn<QString>("russian");
    QTest::addColumn<QString>("english");

    using orvel::ConvMode;
    using orvel::ParamsLine;
    // Captures the message kind by value, because the returned function runs after
    // everyMessage_data has ended and its locals are gone.
    const auto params = [](ParamsLine l) { return Text([l](Language lang) { return std::string(orvel::paramsLine(l, lang)); }); };
    QTest::newRow("params: N too large") << params(ParamsLine::NTooLarge)
                                         << "Размерность N не должна превышать 16." << "The size N must not exceed 16.";
    QTest::newRow("params: N lowered") << params(ParamsLine::NLowered) << "Порядок изменен N=16."
                                       << "The order is changed to N=16.";
    QTest::newRow("params: wrong order") << params(ParamsLine::WrongOrder) << "Порядок N выбран неверно."
                                         << "The order N is chosen wrongly.";
    QTest::newRow("params: no inverse") << params(ParamsLine::NoInverse)
                                        << "Для данных параметров не существует обратного элемента."
                                        << "No inverse element exists for these parameters.";
    QTest::newRow("params: not the order") << params(ParamsLine::NotTheOrder)
                                           << "N не является порядком элемента а кольца для модуля М."
                                           << "N is not the order of the element a of the ring modulo M.";

    // Zero is wrong for any parameters, since 0 * N is 0 and cannot be 1. The lab state is built
    // anew inside each call, so rows share nothing.
    QTest::newRow("convolution: wrong inverse of N")
        << Text([](Language l) { return line(orvel::checkInverseN(acceptedLab(), "0", l)); })
        << "Неверное обратное число для а" << "Wrong inverse number for a";
    // All eight elements differ from the zero array, yet one line is expected: this check speaks
    // about the sequence as a whole. A line per element would come out of line() as "<8 lines>".
    QTest::newRow("convolution: wrong product") << Text([](Language l) {
        const std::vector<std::string> typed(8, "-1");
        return line(orvel::checkProductSequence(orvel::LabArray{}, typed, l));
    }) << "Неверно указана последовательность" << "The sequence is wrong";
    QTest::newRow("convolution: wrong spectrum element")
        << Text([](Language l) { return line(orvel::checkSpectrumElement(acceptedLab(), "-1", l)); })
        << "Неверно указан 3-й элемент спектральной последовательности"
        << "Element 3 of the spectral sequence is wrong";
    QTest::newRow("convolution: caption, two sequences")
        << Text([](Language l) { return orvel::productCaption(ConvMode::TwoSequences, l); })
        << "Последовательность после умножения 2-х спектров и обратного число для N"
        << "Sequence after multiplying the 2 spectra and the inverse of N";
    QTest::newRow("convolution: caption, automatic")
        << Text([](Language l) { return orvel::productCaption(ConvMode::Automatic, l); })
        << "Последовательность после возведения в квадрат и умножения на обратное число для N"
        << "Sequence after squaring and multiplying by the inverse of N";

    // The number goes into the text as passed, 5 here, while the Russian form also adds its ending
    // to the digit.
    QTest::newRow("matrices: forward prompt") << Text([](Language l) { return orvel::forwardPrompt(5, l); })
                                              << "Введите 5-ую строку матрицы ТЧП" << "Enter row 5 of the NTT matrix";
    QTest::newRow("matrices: inverse prompt") << Text([](Language l) { return orvel::inversePrompt(5, l); })
                                              << "Введите 5-ую строку матрицы обратного ТЧП"
                                              << "Enter row 5 of the inverse NTT matrix";
    QTest::newRow("matrices: wrong forward element, first of 16 lines")
        << Text([](Language l) { return matrixLines(acceptedLab(), l).front(); })
        << "Неверно задан 0-й элемент матрицы прямого ТЧП" << "Element 0 of the forward NTT matrix is wrong";
    QTest::newRow("matrices: wrong inverse element, last of 16 lines")
        << Text([](Language l) { return matrixLines(acceptedLab(), l).back(); })
        << "Неверно задан 7-й элемент матрицы обратного ТЧП" << "Element 7 of the inverse NTT matrix is wrong";
    QTest::newRow("matrices: spectrum element caption")
        << Text([](Language l) { return orvel::checkIdxCaption(12, l); })
        << "12-й элемент ТЧП преобразования для {S(n)}" << "Element 12 of the NTT of {S(n)}";

    QTest::newRow("questions: wrong answer") << Text([](Language l) { return orvel::wrongAnswerLine(4, l); })
                                             << "Неверный ответ на 4-й вопрос" << "Wrong answer to question 4";

    // The first argument is the step just finished, the second the line within its caption: step 3
    // has two lines, reached as (3, 0) and (3, 1). at() throws if a caption is shorter than
    // expected, where [] would read past its end.
    const auto caption = [](int step, std::size_t k) {
        return Text([=](Language l) { return orvel::fastCaptionAfter(step, l).at(k); });
    };
    QTest::newRow("walk: after input") << caption(0, 0)
                                       << "Последовательность {S(n)} после двоично-инверсной перестановки"
                                       << "Sequence {S(n)} after the bit-reversal permutation";
    QTest::newRow("walk: after first iteration") << caption(1, 0) << "Последовательность после первой итерации"
                                                 << "Sequence after the first iteration";
    QTest::newRow("walk: after second iteration") << caption(6, 0) << "Последовательность после второй итерации"
                                                  << "Sequence after the second iteration";
    QTest::newRow("walk: after squaring, line 1")
        << caption(3, 0) << "Последовательность после возведения в квадрат, умножения на число обратное N"
        << "Sequence after squaring, multiplying by the inverse of N";
    QTest::newRow("walk: after squaring, line 2") << caption(3, 1) << "и изменения знака степени"
                                                  << "and changing the sign of the exponent";
    QTest::newRow("walk: after bit reversal") << caption(4, 0)
                                              << "Последовательность после двоично-инверсной перестановки"
                                              << "Sequence after the bit-reversal permutation";
    QTest::newRow("walk: wrong column") << Text([](Language l) { return orvel::fastWrongColumnLine(2, l); })
                                        << "Неверно задан 2-й элемент" << "Element 2 is wrong";

    const auto file = [](orvel::DocumentFile d) {
        return Text([=](Language l) { return std::string(orvel::documentFileName(d, l)); });
    };
    // The Russian name has no Cyrillic letters here, so the two editions differ by ".en" alone. In
    // the next two rows the names themselves are translated.
    QTest::newRow("document: matrix note") << file(orvel::DocumentFile::MatrixNote) << "HTMLText1.html"
                                           << "HTMLText1.en.html";
    QTest::newRow("document: theory") << file(orvel::DocumentFile::Theory) << "Теория.doc" << "Theory.doc";
    QTest::newRow("document: fast transform") << file(orvel::DocumentFile::FastTransform) << "Быстрое ТЧП.doc"
                                              << "Fast NTT.doc";
}

void TestCoreTexts::everyMessage()
{
    QFETCH(Text, text);
    QFETCH(QString, russian);
    QFETCH(QString, english);

    QCOMPARE(q(text(Language::Russian)), russian);
    const QString inEnglish = q(text(Language::English));
    QCOMPARE(inEnglish, english);
    // Not covered by the comparison above: a Cyrillic look-alike typed into both the core and the
    // expected English text would compare equal, and is caught here.
    QVERIFY2(!hasCyrillic(inEnglish), qPrintable(inEnglish));
}

void TestCoreTexts::questionBank_data()
{
    QTest::addColumn<int>("n");
    // Questions are numbered from 1, so the bound is inclusive. The number in the row name tells
    // which question failed.
    for (int n = 1; n <= 10; ++n)
        QTest::addRow("question %d", n) << n;
}

// Each English question is whole, free of Cyrillic, and keeps the shape of
// the Russian one: a question ending in a colon, three answers ending in a
// semicolon, each answer different. The order of the answers (the first is
// right) follows the Russian bank.
void TestCoreTexts::questionBank()
{
    QFETCH(int, n);
    const orvel::Question &ru = orvel::standardQuestion(n, Language::Russian);
    const orvel::Question &en = orvel::standardQuestion(n, Language::English);
    // Compares addresses, not contents: asking again, with an English question fetched in between,
    // must give the same stored object. The references ru and en therefore stay usable together
    // for the rest of the test.
    QCOMPARE(&orvel::standardQuestion(n, orvel::Language::Russian), &ru);

    const QString text = q(en.Text);
    QVERIFY2(!hasCyrillic(text), qPrintable(text));
    QVERIFY(text.endsWith(u':'));
    // A bare colon would satisfy the check above; this asks for some words before it. The answers
    // below get the same treatment.
    QVERIFY(text.size() > 5);
    for (std::size_t k = 0; k < 3; ++k) {
        const QString answer = q(en.Answers[k]);
        QVERIFY2(!hasCyrillic(answer), qPrintable(answer));
        QVERIFY2(answer.endsWith(u';'), qPrintable(answer));
        QVERIFY(answer.size() > 3);
        // Looks back at earlier answers, so each pair is compared once: answer 1 with 0, then
        // answer 2 with 0 and 1.
        for (std::size_t j = 0; j < k; ++j)
            QVERIFY(en.Answers[j] != en.Answers[k]);
    }
    // Formulas stay formulas: what the Russian answer writes as a formula
    // stands in the English answer too (question 4's "ехр" in Cyrillic
    // letters as plain "exp").
    const std::array<std::pair<std::string, std::string>, 4> formulas{{
        {"W=exp(-j2pi/N)", "W=exp(-j2pi/N)"},
        {"W=\u0435\u0445\u0440(-j2pi/N)", "W=exp(-j2pi/N)"},
        {"1 mod M", "1 mod M"},
        {"+ и *", "+ and *"},
    }};
    // Compares answers at the same position k, so a formula that moved to another answer in the
    // English bank fails too. This ties the English order to the Russian one wherever a formula
    // occurs.
    for (std::size_t k = 0; k < 3; ++k) {
        for (const auto &[inRussian, inEnglish] : formulas) {
            if (ru.Answers[k].find(inRussian) != std::string::npos)
                QVERIFY2(en.Answers[k].find(inEnglish) != std::string::npos, en.Answers[k].c_str());
        }
    }
    // Because the loop skips what it does not find, the look-alike pair could go untested if the
    // Russian text changed. Here question 4 has to contain it, in the answer at index 1.
    if (n == 4) {
        QVERIFY(ru.Answers[1].find(formulas[1].first) != std::string::npos);
        QVERIFY(en.Answers[1].find("W=exp(-j2pi/N)") != std::string::npos);
    }
}

void TestCoreTexts::parameterCheckSpeaksTheLanguage_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("m");
    QTest::addColumn<QStringList>("english");

    // An empty list stands for acceptance: the test expects the parameters to be accepted exactly
    // when no line is reported. Here 2^8 = 256 = 15 * 17 + 1, and no smaller power of 2 gives 1
    // modulo 17.
    QTest::newRow("accepted") << "2" << "8" << "17" << QStringList{};
    // 40 is cut to 16 and the check goes on with that. 2^16 is 1 modulo 17, but so is 2^8 already,
    // so 16 is a multiple of the order and not the order itself.
    QTest::newRow("N lowered, then not the order")
        << "2" << "40" << "17" << QStringList{"The size N must not exceed 16.", "The order is changed to N=16.",
                                               "The order N is chosen wrongly."};
    // Modulo 9, 8^2 = 64 leaves 1 before N = 3 is reached, 8^3 = 512 leaves 8 and not 1, and 3
    // shares a factor with 9 and so has no inverse.
    QTest::newRow("all three reasons") << "8" << "3" << "9"
                                       << QStringList{"The order N is chosen wrongly.",
                                                      "No inverse element exists for these parameters.",
                                                      "N is not the order of the element a of the ring modulo M."};
    // A negative N is not lowered or corrected; it goes through to the decision, which refuses it
    // with two of the three reasons.
    QTest::newRow("negative N") << "3" << "-2" << "7"
                                << QStringList{"No inverse element exists for these parameters.",
                                               "N is not the order of the element a of the ring modulo M."};
}

// The same parameters give the same lines in both languages, each in its
// own words, and leave the same lab state behind.
void TestCoreTexts::parameterCheckSpeaksTheLanguage()
{
    QFETCH(QString, a);
    QFETCH(QString, n);
    QFETCH(QString, m);
    QFETCH(QStringList, english);

    // Joins the lines of both calls in the order the user meets them, which is the order of the
    // expected lists. The lab state is passed in by reference so that the caller can compare what
    // each language left behind.
    const auto run = [&](Language lang, orvel::LabState &lab) {
        orvel::Lines lines = orvel::enterParameters(lab, a.toStdString(), n.toStdString(), m.toStdString(), lang);
        const orvel::ParamDecision d = orvel::decideParameters(lab, lang);
        lines.insert(lines.end(), d.lines.begin(), d.lines.end());
        QStringList out;
        for (const std::string &l : lines)
            out << q(l);
        return std::make_pair(d.accepted, out);
    };
    orvel::LabState ruLab, enLab;
    const auto [ruAccepted, ru] = run(Language::Russian, ruLab);
    const auto [enAccepted, en] = run(Language::English, enLab);
    QCOMPARE(en, english);
    QCOMPARE(enAccepted, english.isEmpty());
    // From here on the language may change words and nothing else: the verdict, the number of
    // lines and the stored numbers must agree.
    QCOMPARE(ruAccepted, enAccepted);
    QCOMPARE(ru.size(), en.size());
    QCOMPARE(enLab.DimN, ruLab.DimN);
    QCOMPARE(enLab.InvN, ruLab.InvN);
    QVERIFY(enLab.PowA == ruLab.PowA);
    // The reverse of the English check: a line left untranslated in the Russian run would have no
    // Cyrillic letter. For accepted parameters the list is empty and nothing is tested here.
    for (const QString &l : ru)
        QVERIFY2(hasCyrillic(l), qPrintable(l));
}

void TestCoreTexts::gradingSpeaksTheLanguage()
{
    // Groups 2 and 5 wrong, group 4 unanswered.
    const std::array<std::int32_t, orvel::kTestSize> selected{0, 0, 0, -1, 2};
    // Selections count from 0 and right positions from 1, with entry 0 unused: group g compares
    // selected[g - 1] + 1 with rightPos[g]. Group 1 gives 0 + 1 = 1, right; group 2 gives 1
    // against 2, wrong; group 5 gives 3 against 1, wrong. The -1 of group 4 means no answer and is
    // reported like a wrong one.
    const std::array<std::int32_t, 6> rightPos{0, 1, 2, 1, 1, 1};
    const auto en = orvel::gradeTest(selected, rightPos, Language::English);
    QCOMPARE(en, (std::vector<std::string>{"Wrong answer to question 2", "Wrong answer to question 4",
                                           "Wrong answer to question 5"}));
    QCOMPARE(orvel::gradeTest(selected, rightPos, orvel::Language::Russian).front(), std::string("Неверный ответ на 2-й вопрос"));
}

// A whole walk in English: a wrong row reports English lines, every caption
// on the way is English, and the walk ends as the Russian one does.
void TestCoreTexts::walkSpeaksTheLanguage()
{
    const auto &rows = labtest::selfConvolutionWalkRows();
    // step and seq carry the walk from one call to the next, so they live outside the loop and
    // must not be reset in it.
    std::int32_t step = 0;
    orvel::LabArray seq{};
    for (std::int32_t s = 0; s <= orvel::kFastLastStep; ++s) {
        // Step 0 is the input of the sequence, so the wrong try starts with step 1.
        if (s > 0) {
            orvel::FastStepLog wrong;
            // Spoils a copy, since the right row is still needed for the second call of this pass.
            // One changed element must give one line, naming index 1.
            orvel::FastRow bad = rows[static_cast<std::size_t>(s)];
            bad[1] = "100";
            orvel::fastWalkStep(step, seq, bad, wrong, Language::English);
            QCOMPARE(wrong.errorLines, std::vector<std::string>{"Element 1 is wrong"});
            // A refused row leaves the walk where it was, so the same step can be tried again.
            // From the second pass on, this also proves that the accepted row before it moved the
            // walk forward by exactly one.
            QCOMPARE(step, s);
        }
        // A fresh log for each call keeps the errors of the refused row out of the accepted one.
        orvel::FastStepLog log;
        orvel::fastWalkStep(step, seq, rows[static_cast<std::size_t>(s)], log, Language::English);
        QVERIFY(log.accepted());
        QVERIFY(log.caption.has_value());
        // Uses s, the step just finished, and not step, which the accepted row has already moved
        // on.
        QCOMPARE(*log.caption, orvel::fastCaptionAfter(s, Language::English));
        for (const std::string &l : *log.caption)
            QVERIFY2(!hasCyrillic(q(l)), l.c_str());
        // Checked on every pass, so a walk that ends early fails as well as one that does not end.
        QCOMPARE(log.ended, s == orvel::kFastLastStep);
    }
}

// Runs the tests without creating an application object, which these checks of plain text and
// numbers do not need.
QTEST_APPLESS_MAIN(TestCoreTexts)

#include "test_coretexts.moc"
