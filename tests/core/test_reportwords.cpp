// The report's own words in both languages: every text has its English
// form with the same numbered places as the Russian one, the places are
// filled in one pass, and a report made in English holds no Russian word
// whatever stage the lab reached.
#include "core/convolution.h"
#include "core/labrecord.h"
#include "core/params.h"
#include "paramcheck.h"
#include "report/labreport.h"
#include "report/reportstrings.h"
#include "workedwalk.h"

#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <string>

using orvel::Language;
using orvel::LabRecord;
using orvel::LabStep;
using orvel::ReportString;

namespace {

// The length is passed on because a string_view need not end in a zero byte; reading it as a plain
// C string could run past its end.
QString q(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The Cyrillic words of a text, as a list (empty when there is none).
QStringList cyrillicWords(const QString &text)
{
    QStringList words;
    // The pattern is static, so it is compiled once and reused for each row of the tests below.
    static const QRegularExpression word(QStringLiteral("[\\x{0400}-\\x{04FF}]+"));
    for (auto it = word.globalMatch(text); it.hasNext();)
        words << it.next().captured();
    return words;
}

// The numbered places of a pattern, sorted: "%1 %2 %1" gives "%1 %1 %2".
QStringList places(const QString &pattern)
{
    QStringList found;
    // One digit is taken after the percent sign, so "%12" would count as "%1" followed by a 2, and
    // the bare percent of "100%" is no place at all.
    static const QRegularExpression place(QStringLiteral("%[1-9]"));
    for (auto it = place.globalMatch(pattern); it.hasNext();)
        found << it.next().captured();
    // Sorting makes lists comparable when the two languages put their places in a different order.
    // Repeats are kept, so a place used twice in one language must be used twice in the other.
    found.sort();
    return found;
}

// Records at the stages a report can be saved at, the parameter page's
// reasons in the language of the report, as the pages give them.
using RecordMaker = std::function<LabRecord(Language)>;

// Leaves a record with one set stopped by an entry error, one refused with reasons, one accepted,
// and the matrix row tried once but not passed. The wholeReport row for it expects these counts:
// two sets not accepted, one attempt at the row.
LabRecord parametersOnly(Language lang)
{
    LabRecord r;
    r.testGraded(3);
    r.testGraded(0);
    orvel::LabState lab;
    // No parametersRejected follows this try, unlike the next one, and the report then describes
    // the set as stopped by an input error.
    r.parametersTried("2", "x", "17"); // stopped by a text that is not an integer
    r.parametersTried("4", "6", "16");
    // The typed set is entered into the lab first and decided after, since decideParameters takes
    // nothing but the lab and the language. Here 4 and 16 share the factor 4, so a has no inverse
    // modulo M.
    orvel::enterParameters(lab, "4", "6", "16", lang);
    r.parametersRejected(lab, orvel::decideParameters(lab, lang).lines);
    r.parametersTried("4", "4", "17");
    orvel::enterParameters(lab, "4", "4", "17", lang);
    // The lines are not needed here: the powers of 4 modulo 17 are 4, 16, 13, 1, so its order is 4
    // and the set is good. The call still has to come before parametersAccepted reads the lab.
    orvel::decideParameters(lab, lang);
    r.parametersAccepted(lab);
    r.tried(LabStep::MatrixRow);
    return r;
}

// A composite modulus that passes the page: the convolutions differ from the
// definition; the walk is ended with a wrong self-convolution.
LabRecord compositeModulus(Language lang)
{
    LabRecord r;
    r.testGraded(0);
    orvel::LabState lab;
    // 2 has order 4 modulo 15, as 2^4 = 16 = 1. But a^2 - 1 = 3 shares a factor with 15, so the
    // sum 1 + 4 + 16 + 64 = 85 leaves 10 instead of 0, and the inverse transform does not cancel
    // the foreign terms.
    r.parametersTried("2", "4", "15");
    orvel::enterParameters(lab, "2", "4", "15", lang);
    orvel::decideParameters(lab, lang);
    r.parametersAccepted(lab);
    r.tried(LabStep::MatrixRow);
    r.passed(LabStep::MatrixRow);
    // By definition the self-convolution of 1 2 0 0 is 1 4 4 0, while the transforms with a = 2
    // modulo 15 give 11 4 14 10. Sequences whose results happened to agree would not bring out the
    // report's warning.
    lab.SeqS = {1, 2, 0, 0};
    lab.SeqH = {0, 1, 0, 0};
    // Both modes run on the same lab, so the order inside matters: the product is formed from the
    // spectra just computed, the convolution from that product, and the run is recorded before the
    // next mode overwrites the lab.
    for (orvel::ConvMode mode : {orvel::ConvMode::Automatic, orvel::ConvMode::TwoSequences}) {
        orvel::computeSpectra(lab, mode);
        const orvel::LabArray specP = orvel::productSequence(lab, mode);
        orvel::computeConvolution(lab, specP);
        r.productTried(mode);
        r.convolutionDone(lab, specP, mode);
    }
    // Tried with no pass after it, which gives the report its line about an element not computed
    // by hand.
    r.tried(LabStep::SpectrumElement);
    // A copy, unlike the reference in completeLab, because one cell is changed below and the
    // shared worked rows must stay right.
    auto rows = labtest::selfConvolutionWalkRows();
    // The worked walk ends in 9 11 9 3 modulo 17. A 4 in the last column is not congruent to 3, so
    // the walk must be reported as not matching, whatever the page's own modulus of 15 gave.
    rows[7][3] = "4";
    for (int s = 0; s < 8; ++s) {
        r.walkTried(s);
        // The row is stored together with the step it leads to: passing step s means reaching s +
        // 1, so the last call reaches 8.
        r.walkReached(s + 1, rows[static_cast<std::size_t>(s)]);
    }
    return r;
}

// The whole lab on a prime modulus, M read as 0 in one run.
LabRecord completeLab(Language)
{
    LabRecord r;
    r.testGraded(0);
    orvel::LabState lab;
    r.tried(LabStep::Parameters);
    orvel::checkParameters(lab, "4", "4", "17");
    r.parametersAccepted(lab);
    r.tried(LabStep::MatrixRow);
    r.passed(LabStep::MatrixRow);
    // The index has to be set before spectrumPassed reads the lab. With a^2 = 16 the element is 1
    // + 2·16 + 3·1 + 4·16 = 100, which is 15 modulo 17, the value the English report is expected
    // to show.
    lab.CheckIdx = 2;
    lab.SeqS = {1, 2, 3, 4};
    orvel::computeSpectra(lab, orvel::ConvMode::Automatic);
    r.tried(LabStep::SpectrumElement);
    r.spectrumPassed(lab);
    r.tried(LabStep::InverseN);
    r.passed(LabStep::InverseN);
    const orvel::LabArray specP = orvel::productSequence(lab, orvel::ConvMode::Automatic);
    orvel::computeConvolution(lab, specP);
    r.productTried(orvel::ConvMode::Automatic);
    r.convolutionDone(lab, specP, orvel::ConvMode::Automatic);
    // Cleared after the first run is recorded, so that run keeps its comparison. The second run
    // reuses the product already computed, since nothing can be reduced modulo 0, and the report
    // must then say that no comparison was made.
    lab.ModM = 0;
    r.productTried(orvel::ConvMode::TwoSequences);
    r.convolutionDone(lab, specP, orvel::ConvMode::TwoSequences);
    const auto &rows = labtest::selfConvolutionWalkRows();
    for (int s = 0; s < 8; ++s) {
        r.walkTried(s);
        r.walkReached(s + 1, rows[static_cast<std::size_t>(s)]);
    }
    return r;
}

// These texts go into the Russian and the English report alike, so they are written without
// Cyrillic: one such letter here would fail the English check. The student is left unset, which
// the "not given" text relies on.
orvel::ReportHeader header(Language lang)
{
    orvel::ReportHeader h;
    h.language = lang;
    h.institution = {"Teaching complex"};
    h.topicIntro = "Lab on:";
    h.topic = "NUMBER-THEORETIC TRANSFORMS";
    h.placeYear = "2026";
    h.dateTime = "16.12.2026 10:30";
    return h;
}

} // namespace

// Lets the std::function travel through the test table as a QVariant. It stands outside the
// unnamed namespace because it specializes a Qt template.
Q_DECLARE_METATYPE(RecordMaker)

class ReportWordsTest : public QObject {
    Q_OBJECT

private slots:
    void everyText_data()
    {
        QTest::addColumn<int>("index");
        // The ids are reached by casting the index, which relies on the enum running from 0
        // without gaps up to the count.
        for (std::size_t i = 0; i < orvel::kReportStringCount; ++i) {
            const QString russian = q(orvel::reportString(static_cast<ReportString>(i), Language::Russian));
            // The number in front keeps row names apart when two texts share their first 40
            // characters.
            QTest::addRow("%d %s", int(i), qPrintable(russian.left(40))) << int(i);
        }
    }
    // Each text in English: no Cyrillic, and the same numbered places as in
    // Russian, so that no number of the report is lost or doubled.
    void everyText()
    {
        QFETCH(int, index);
        const auto id = static_cast<ReportString>(index);
        const QString russian = q(orvel::reportString(id, Language::Russian));
        const QString english = q(orvel::reportString(id, Language::English));
        // Emptiness is ruled out first: an empty English text would pass the Cyrillic check
        // without having been translated.
        QVERIFY(!russian.isEmpty());
        QVERIFY(!english.isEmpty());
        QVERIFY2(cyrillicWords(english).isEmpty(), qPrintable(english));
        QCOMPARE(places(english), places(russian));
        // Markup stays markup: the same tags in both.
        static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
        QStringList ruTags, enTags;
        for (auto it = tag.globalMatch(russian); it.hasNext();)
            ruTags << it.next().captured();
        for (auto it = tag.globalMatch(english); it.hasNext();)
            enTags << it.next().captured();
        // The tag lists are compared unsorted, so a translation may reorder numbered places but
        // not tags.
        QCOMPARE(enTags, ruTags);
    }

    void fillIn_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("filled");
        QTest::newRow("in order") << "Page %1 of %2" << QStringList{"3", "4"} << "Page 3 of 4";
        QTest::newRow("out of order, repeated") << "%2, X(%1): %1" << QStringList{"5", "a"} << "a, X(5): 5";
        // A second pass over the result would find the "%2" that came in with the first argument
        // and give "two and two".
        QTest::newRow("an argument holding a place stays as it is")
            << "%1 and %2" << QStringList{"%2", "two"} << "%2 and two";
        QTest::newRow("a place with no argument stays") << "%1 %3 100%" << QStringList{"x"} << "x %3 100%";
        QTest::newRow("percent at the end") << "50%" << QStringList{} << "50%";
    }
    void fillIn()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, args);
        QFETCH(QString, filled);
        std::vector<std::string> held;
        for (const QString &a : args)
            held.push_back(a.toStdString());
        std::string out;
        // A braced list has its length fixed in the source, so the number of arguments picks the
        // call. The last branch passes two, and a new row with three arguments would need a branch
        // of its own.
        switch (held.size()) {
        case 0:
            out = orvel::fillIn(pattern.toStdString(), {});
            break;
        case 1:
            out = orvel::fillIn(pattern.toStdString(), {held[0]});
            break;
        default:
            out = orvel::fillIn(pattern.toStdString(), {held[0], held[1]});
            break;
        }
        QCOMPARE(q(out), filled);
    }

    // A typed text keeps what was typed: spaces as "·", other invisible
    // characters by their code, so that "79 " and "79" read apart and no
    // mark can turn the text around.
    void typedAsTyped_data()
    {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("marked");
        QTest::newRow("plain") << QByteArray("65537") << QStringLiteral("65537") << false;
        QTest::newRow("empty") << QByteArray() << QString() << false;
        QTest::newRow("trailing space") << QByteArray("79 ") << QStringLiteral("79·") << true;
        QTest::newRow("leading and inner spaces") << QByteArray(" 1 2") << QStringLiteral("·1·2") << true;
        QTest::newRow("tab and no-break space")
            << QByteArray("1\t2\xc2\xa0") << QStringLiteral("1[U+0009]2[U+00A0]") << true;
        // The literals are split after the hex escapes because the digit that follows would
        // otherwise be read as part of the escape.
        QTest::newRow("zero width and right-to-left override")
            << QByteArray("\xe2\x80\x8b" "4\xe2\x80\xae" "1") << QStringLiteral("[U+200B]4[U+202E]1") << true;
        QTest::newRow("Cyrillic letter in a number stays visible")
            << QByteArray("4\xd0\x9e" "96") << QStringLiteral("4О96") << false;
        // The byte 0xFF cannot occur in UTF-8, so it is shown as the replacement character and
        // does not count as marked.
        QTest::newRow("invalid UTF-8") << QByteArray("1\xff") << QStringLiteral("1\uFFFD") << false;
        // Ten characters against the limit of 9 used by the test: the space, shown as one dot, and
        // the digits 1 to 8 fill it, and the ellipsis stands for the cut 9.
        QTest::newRow("cut after the limit, marks counted as one")
            << QByteArray(" 123456789") << QStringLiteral("·12345678…") << true;
    }
    void typedAsTyped()
    {
        QFETCH(QByteArray, typed);
        QFETCH(QString, shown);
        QFETCH(bool, marked);
        bool wasMarked = false;
        // This call also fills wasMarked, so it has to run before the flag is compared.
        QCOMPARE(q(orvel::typedAsTyped(typed.toStdString(), 9, &wasMarked)), shown);
        QCOMPARE(wasMarked, marked);
    }

    void wholeReport_data()
    {
        // The table holds makers instead of finished records, because the reasons inside a record
        // are already worded in one language and the test needs the record in both.
        QTest::addColumn<RecordMaker>("make");
        QTest::addColumn<QStringList>("english"); // words the English report holds
        // The lambda is wrapped explicitly: a value put into the table must have exactly the type
        // of its column.
        QTest::newRow("nothing done") << RecordMaker([](Language) { return LabRecord(); })
                                      << QStringList{"Student:", "not given", "Steps done: 0 of 15.",
                                                     "Test not passed (attempts: 0).",
                                                     "Parameters not accepted: the step is not done."};
        QTest::newRow("parameters only")
            << RecordMaker(parametersOnly)
            << QStringList{"Parameter sets not accepted (attempts: 2):",
                           "a = “2”, N = “x”, M = “17”: the check was stopped by an input error",
                           "No inverse element exists for these parameters.",
                           "Task: enter row 3 of the forward and inverse NTT matrices. The step is not done (attempts: 1).",
                           "Computing the convolution with the NTT</h2><p>The step is not done.</p>"};
        // The gcd in the first text is that of 2^2 - 1 = 3 and 15.
        QTest::newRow("composite modulus")
            << RecordMaker(compositeModulus)
            << QStringList{"<b>does not match the definition</b>: a<sup>2</sup> − 1 is not invertible modulo M "
                           "(gcd(a<sup>2</sup> − 1, M) = 3), so the parameters a, N, M",
                           "<p>Self-convolution of {S(n)}: the convolution obtained <b>does not match the definition</b>.</p>",
                           "<p>Fast computation of the self-convolution: the convolution obtained <b>does not match",
                           "Spectrum element not computed by hand (attempts: 1).", "Fast NTT, step 4:",
                           "mod 17: 9 11 9 3 — <b>does not match the definition</b>."};
        QTest::newRow("complete, one run without a modulus")
            << RecordMaker(completeLab)
            << QStringList{"Every step was passed, but not every convolution obtained matches its definition",
                           "Convolution of the two sequences {S(n)} and {h(n)}: not compared with the definition",
                           "Check: N·N<sup>-1</sup> mod M = 1;",
                           "(as residues): it <b>matches</b>.",
                           "The modulus M is unknown: no comparison with the definition was made.",
                           "— <b>matches</b>.", "Element 2 of the spectrum of {S(n)} computed by hand, X(2): <b>15</b>",
                           "The last row is the self-convolution S*(n)"};
    }
    // The report at every stage in English: the words expected there and no
    // Cyrillic anywhere; the same record in Russian keeps its Russian words.
    void wholeReport()
    {
        QFETCH(RecordMaker, make);
        QFETCH(QStringList, english);
        const QString en = q(orvel::reportHtml(make(Language::English), header(Language::English)));
        // The failure message lists the Cyrillic words found, not the whole page, which points
        // straight at the text left untranslated.
        QVERIFY2(cyrillicWords(en).isEmpty(), qPrintable(cyrillicWords(en).join(u' ')));
        for (const QString &words : english)
            QVERIFY2(en.contains(words), qPrintable(words));
        const QString ru = q(orvel::reportHtml(make(Language::Russian), header(Language::Russian)));
        QVERIFY(ru.contains(QStringLiteral("Отчёт о выполнении лабораторной работы")));
        QVERIFY(!ru.contains(QStringLiteral("Report on the lab work")));
        // Equal counts of headings and page breaks show that the language changes the words and
        // not the layout.
        QCOMPARE(en.count(QStringLiteral("<h2")), ru.count(QStringLiteral("<h2")));
        QCOMPARE(en.count(QStringLiteral("page-break-before")), ru.count(QStringLiteral("page-break-before")));

        const std::vector<orvel::ReportStepRow> steps = orvel::reportSteps(make(Language::English), Language::English);
        QCOMPARE(q(steps.front().title), QStringLiteral("Knowledge test"));
        QCOMPARE(q(steps.back().title), QStringLiteral("Fast NTT, step 7: after the second iteration: self-convolution S*(n)"));
    }
};

// No application object is created. The class is defined in this .cpp, so the generated .moc has
// to be included after it.
QTEST_APPLESS_MAIN(ReportWordsTest)

#include "test_reportwords.moc"
