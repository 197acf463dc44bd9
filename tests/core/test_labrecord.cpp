// The record of the student's attempts and the report built from it: how
// presses are counted, the walkthrough's rows, the cleaning of untrusted
// text, and what the HTML says about steps done and not done.
#include "core/labrecord.h"
#include "report/labreport.h"
#include "core/params.h"
#include "paramcheck.h"
#include "workedwalk.h"

#include <QObject>
#include <QTest>

#include <cstdint>
#include <limits>
#include <string>

using orvel::LabRecord;
using orvel::LabStep;

namespace {

// A record as the pages leave it after a complete lab with a = 4, N = 4,
// M = 17, S = 1 2 3 4 in automatic mode, and some wrong presses on the way.
LabRecord completeRecord()
{
    LabRecord r;
    r.testGraded(2);
    r.testGraded(0);
    orvel::LabState lab;
    r.tried(LabStep::Parameters);
    orvel::checkParameters(lab, "2", "4", "17");
    r.parametersRejected(lab, {"N не является порядком элемента а кольца для модуля М."});
    r.tried(LabStep::Parameters);
    orvel::checkParameters(lab, "4", "4", "17");
    r.parametersAccepted(lab);
    r.tried(LabStep::MatrixRow);
    r.tried(LabStep::MatrixRow);
    r.passed(LabStep::MatrixRow);
    lab.CheckIdx = 2;
    lab.SeqS = {1, 2, 3, 4};
    lab.SpecS = {10, 7, 15, 6};
    r.tried(LabStep::SpectrumElement);
    r.spectrumPassed(lab);
    r.tried(LabStep::InverseN);
    r.passed(LabStep::InverseN);
    r.tried(LabStep::Product);
    lab.ConvY = {9, 11, 9, 3};
    r.convolutionDone(lab, orvel::LabArray{8, 8, 1, 9}, orvel::ConvMode::Automatic);
    const auto &rows = labtest::selfConvolutionWalkRows();
    for (int s = 0; s < 8; ++s) {
        if (s == 3) { // one wrong press at step 3
            r.walkTried(s);
            r.walkReached(s, {"0", "0", "0", "0"});
        }
        r.walkTried(s);
        r.walkReached(s + 1, rows[static_cast<std::size_t>(s)]);
    }
    return r;
}

bool contains(const std::string &haystack, const std::string &needle)
{
    return haystack.find(needle) != std::string::npos;
}

std::size_t codePoints(const std::string &s)
{
    std::size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

} // namespace

class LabRecordTest : public QObject {
    Q_OBJECT

private slots:
    // Presses and passes of one step, as a string of events: t = a press,
    // p = the press passed.
    void tally_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<int>("tries");
        QTest::addColumn<int>("triesToPass");
        QTest::addColumn<int>("wrong");
        QTest::newRow("never pressed") << "" << 0 << 0 << 0;
        QTest::newRow("right at once") << "tp" << 1 << 1 << 0;
        QTest::newRow("two wrong, then right") << "tttp" << 3 << 3 << 2;
        QTest::newRow("wrong presses only") << "ttt" << 3 << 0 << 3;
        QTest::newRow("presses after the pass do not count as wrong") << "tptttp" << 4 << 1 << 0;
    }
    void tally()
    {
        QFETCH(QString, events);
        LabRecord r;
        for (QChar e : events)
            e == 't' ? r.tried(LabStep::InverseN) : r.passed(LabStep::InverseN);
        const orvel::StepTally &t = r.tally(LabStep::InverseN);
        QFETCH(int, tries);
        QFETCH(int, triesToPass);
        QFETCH(int, wrong);
        QCOMPARE(t.tries, tries);
        QCOMPARE(t.triesToPass, triesToPass);
        QCOMPARE(t.wrongBeforePass(), wrong);
    }

    void completeWalkGivesTheTableOfSteps()
    {
        const LabRecord r = completeRecord();
        const std::vector<orvel::ReportStepRow> steps = orvel::reportSteps(r, orvel::Language::Russian);
        QCOMPARE(steps.size(), std::size_t{orvel::kReportStepCount});
        // tries up to the pass, wrong ones before it; the two-sequence
        // convolution (row 6) was never pressed
        const int expected[][2] = {{2, 1}, {2, 1}, {2, 1}, {1, 0}, {1, 0}, {1, 0}, {0, 0}, {1, 0},
                                   {1, 0}, {1, 0}, {2, 1}, {1, 0}, {1, 0}, {1, 0}, {1, 0}};
        for (std::size_t i = 0; i < steps.size(); ++i) {
            QCOMPARE(steps[i].status, i == 6 ? orvel::StepStatus::NotReached : orvel::StepStatus::Done);
            QCOMPARE(steps[i].tries, expected[i][0]);
            QCOMPARE(steps[i].wrongBeforePass, expected[i][1]);
        }
        QCOMPARE(steps[5].definition, orvel::DefinitionCheck::Matches);
        QCOMPARE(steps[6].mode, orvel::ConvMode::TwoSequences);
        QCOMPARE(steps.back().definition, orvel::DefinitionCheck::Matches);
        QVERIFY(!orvel::workComplete(steps));
        QCOMPARE(r.testWrongAnswers(), std::vector<int>{2});
        QCOMPARE(r.walkRow(3), std::optional<orvel::FastRow>(orvel::FastRow{"10", "7", "15", "6"}));
        QCOMPARE(r.parameters()->invN, 13);
        QCOMPARE(r.rejected().size(), std::size_t{1});
        QCOMPARE(*r.askedSpectrumValue(), 15);
        QVERIFY(!r.run(orvel::ConvMode::TwoSequences));
    }

    // A bad cell at the input step leaves the counter at 0: that press is a
    // failed try of step 0, and the corrected press passes it with its row.
    void walkStepLeftByABadCell()
    {
        LabRecord r;
        r.walkTried(0); // the press stops on a bad cell: no walkReached
        r.walkTried(0);
        r.walkReached(1, {"1", "2", "3", "4"});
        QCOMPARE(r.tally(orvel::walkStep(0)).tries, 2);
        QCOMPARE(r.tally(orvel::walkStep(0)).wrongBeforePass(), 1);
        QVERIFY(r.tally(orvel::walkStep(0)).passed());
        QCOMPARE(r.walkRow(0), std::optional<orvel::FastRow>(orvel::FastRow{"1", "2", "3", "4"}));
        QCOMPARE(r.tally(orvel::walkStep(1)).tries, 0);
        r.walkTried(9); // beyond the walk: ignored
        QCOMPARE(r.tally(LabStep::Walk7).tries, 0);
    }

    // The page hands every press to the record, also after the walk: such a
    // press reaches nothing, whatever an earlier press left half done.
    void pressBeyondTheWalkReachesNothing()
    {
        LabRecord r;
        r.walkTried(7); // stopped on a bad cell: no walkReached
        r.walkTried(8);
        r.walkReached(8, {"9", "11", "9", "3"});
        QCOMPARE(r.tally(LabStep::Walk7).tries, 1);
        QVERIFY(!r.tally(LabStep::Walk7).passed());
        QVERIFY(!r.walkRow(7));
    }

    void period_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("period");
        QTest::newRow("2 mod 5") << 2 << 5 << 4;
        QTest::newRow("4 mod 17") << 4 << 17 << 4;
        QTest::newRow("2 mod 257") << 2 << 257 << 16;
        QTest::newRow("-2 mod 5, negative remainders") << -2 << 5 << 4;
        QTest::newRow("7 mod 5, a above M") << 7 << 5 << 4;
        QTest::newRow("2 mod 6 never returns to 1") << 2 << 6 << 0;
        QTest::newRow("M = 0") << 2 << 0 << 0;
        QTest::newRow("M = 1") << 2 << 1 << 0;
        QTest::newRow("INT_MIN mod -1") << std::numeric_limits<int>::min() << -1 << 0;
    }
    void period()
    {
        QFETCH(int, a);
        QFETCH(int, m);
        QFETCH(int, period);
        QCOMPARE(orvel::powerSeriesPeriod(a, m), period);
    }

    void cleanLine_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("max");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("Cyrillic kept") << QByteArray("Иванов Иван") << 100 << QByteArray("Иванов Иван");
        QTest::newRow("white space collapsed and trimmed")
            << QByteArray("  Петров\t\n  Пётр  ") << 100 << QByteArray("Петров Пётр");
        QTest::newRow("controls dropped") << QByteArray("a\x01\x7f" "b\xc2\x85" "c", 7) << 100 << QByteArray("ab c");
        QTest::newRow("right-to-left override dropped, Hebrew kept")
            << QByteArray("\xe2\x80\xae" "שלום" "\xe2\x81\xa6" "x" "\xe2\x81\xa9") << 100 << QByteArray("שלוםx");
        QTest::newRow("invalid UTF-8 replaced")
            << QByteArray("a\xff" "b\xc0\xaf" "c\xed\xa0\x80") << 100
            << QByteArray("a\xef\xbf\xbd" "b\xef\xbf\xbd\xef\xbf\xbd" "c\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");
        QTest::newRow("cut marks the cut") << QByteArray("абвгдеж") << 4 << QByteArray("абвг…");
        QTest::newRow("four-byte characters count once")
            << QByteArray("\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80") << 2
            << QByteArray("\xf0\x9f\x98\x80\xf0\x9f\x98\x80…");
        QTest::newRow("truncated sequence at the end") << QByteArray("ab\xd0") << 100 << QByteArray("ab\xef\xbf\xbd");
    }
    void cleanLine()
    {
        QFETCH(QByteArray, input);
        QFETCH(int, max);
        const std::string out = orvel::cleanLine(input.toStdString(), static_cast<std::size_t>(max));
        QFETCH(QByteArray, expected);
        QCOMPARE(QByteArray::fromStdString(out), expected);
    }

    void tenThousandCharactersAreCut()
    {
        std::string name;
        for (int i = 0; i < 10000; ++i)
            name += "Щ";
        const std::string out = orvel::cleanLine(name, orvel::kMaxStudentChars);
        QCOMPARE(codePoints(out), orvel::kMaxStudentChars + 1); // with the "…"
    }

    void studentTextIsEscapedInTheHtml()
    {
        orvel::ReportHeader header;
        header.student = "<img src=x onerror=alert(1)> & \"Ли\"";
        header.group = std::string(10000, 'G');
        const std::string html = orvel::reportHtml(completeRecord(), header);
        QVERIFY(!contains(html, "<img src=x"));
        QVERIFY(contains(html, "&lt;img src=x onerror=alert(1)&gt; &amp; &quot;Ли&quot;"));
        QVERIFY(contains(html, std::string(orvel::kMaxGroupChars, 'G') + "…"));
        QVERIFY(!contains(html, std::string(orvel::kMaxGroupChars + 1, 'G')));
    }

    void completeReportHasEveryPart()
    {
        const std::string html = orvel::reportHtml(completeRecord(), {});
        // The two-sequence convolution was not done.
        QVERIFY(!contains(html, "Все этапы лабораторной работы выполнены."));
        QVERIFY(contains(html, "Выполнено этапов: 14 из 15. Работа не завершена."));
        QVERIFY(contains(html, "Полученная свёртка: <b>9 11 9 3</b>"));
        QVERIFY(contains(html, orvel::kGraphAutomaticUrl));
        QVERIFY(!contains(html, orvel::kGraphTwoSequencesUrl));
        QVERIFY(contains(html, "вытянуто тестов до прохождения — <b>2</b>"));
        QVERIFY(contains(html, "a = 2, N = 4, M = 17: N не является порядком"));
        QVERIFY(contains(html, orvel::kForwardMatrixUrl));
        QVERIFY(contains(html, orvel::kNegativeMatrixUrl));
        QCOMPARE(orvel::reportMatrix(completeRecord(), true)[1], (orvel::IntRow{1, 4, -1, -4}));
        QVERIFY(contains(html, "свёртка двух последовательностей</td><td bgcolor=\"#ffffff\">не выполнен</td>"));
    }

    // A report from the middle of the lab: parameters accepted, matrix row
    // tried but not right yet.
    void midLabReportListsLaterStepsAsNotDone()
    {
        LabRecord r;
        r.testGraded(0);
        orvel::LabState lab;
        r.tried(LabStep::Parameters);
        orvel::checkParameters(lab, "2", "4", "5");
        r.parametersAccepted(lab);
        r.tried(LabStep::MatrixRow);
        const std::vector<orvel::ReportStepRow> steps = orvel::reportSteps(r, orvel::Language::Russian);
        QCOMPARE(steps[2].status, orvel::StepStatus::Started);
        for (std::size_t i = 3; i < steps.size(); ++i)
            QCOMPARE(steps[i].status, orvel::StepStatus::NotReached);
        const std::string html = orvel::reportHtml(r, {});
        QVERIFY(contains(html, "Выполнено этапов: 2 из 15. Работа не завершена."));
        QVERIFY(contains(html, "не выполнен (начат)"));
        QVERIFY(!contains(html, "orvel-graph:"));
        QVERIFY(!contains(html, "orvel-matrix:"));
        QVERIFY(orvel::reportMatrix(r, false).empty());
    }

    // The parameter page's presses: each keeps its texts as typed until the
    // check decides; an accepted press leaves no entry, a rejected one its
    // reasons, and one stopped by an input error (an empty M) stays as typed.
    void parameterPressesAsTyped()
    {
        LabRecord r;
        orvel::LabState lab;
        r.parametersTried("2", "4", ""); // the conversion of M throws: no decision follows
        r.parametersTried(" 2", "4", "17");
        orvel::checkParameters(lab, "2", "4", "17");
        r.parametersRejected(lab, {orvel::kLineNotTheOrder});
        r.parametersTried("4", "4", "17");
        orvel::checkParameters(lab, "4", "4", "17");
        r.parametersAccepted(lab);

        QCOMPARE(r.tally(LabStep::Parameters).tries, 3);
        QCOMPARE(r.tally(LabStep::Parameters).triesToPass, 3);
        QCOMPARE(r.rejected().size(), std::size_t{2});
        const orvel::RejectedParameters &stopped = r.rejected()[0];
        QVERIFY(stopped.typed && stopped.stopped);
        QCOMPARE(stopped.aText, std::string("2"));
        QCOMPARE(stopped.mText, std::string());
        QVERIFY(stopped.reasons.empty());
        const orvel::RejectedParameters &rejected = r.rejected()[1];
        QVERIFY(rejected.typed && !rejected.stopped);
        QCOMPARE(rejected.aText, std::string(" 2"));
        QCOMPARE(rejected.m, 17);
        QCOMPARE(rejected.reasons, std::vector<std::string>{orvel::kLineNotTheOrder});

        const std::string html = orvel::reportHtml(r, {});
        QVERIFY(contains(html, "Не приняты наборы параметров (попыток: 2)"));
        QVERIFY(contains(html, "a = «2», N = «4», M = «»: проверка остановлена ошибкой ввода"));
        // The leading space typed is shown, and what the mark means is said.
        QVERIFY(contains(html, "a = «·2», N = «4», M = «17»: N не является порядком"));
        QVERIFY(contains(html, "«·» — пробел"));
    }

    // Typed texts are bounded and cut at a character boundary; past the
    // kept number of presses, presses are only counted, and the report says
    // how many it does not list.
    void parameterPressesAreBounded()
    {
        LabRecord r;
        const std::string longText(300, '\xD0'); // not UTF-8 at all
        std::string cyrillic;
        for (int i = 0; i < 100; ++i)
            cyrillic += "Ж";
        r.parametersTried(longText, cyrillic, "");
        QCOMPARE(r.rejected()[0].aText.size(), orvel::kMaxTypedParameterBytes);
        QCOMPARE(r.rejected()[0].nText, cyrillic.substr(0, orvel::kMaxTypedParameterBytes));
        const std::size_t more = LabRecord::kMaxRejectedKept + 5;
        for (std::size_t i = 1; i < more; ++i)
            r.parametersTried("x", "4", "17");
        QCOMPARE(r.rejected().size(), LabRecord::kMaxRejectedKept);
        QCOMPARE(r.tally(LabStep::Parameters).tries, static_cast<int>(more));
        const std::string html = orvel::reportHtml(r, {});
        QVERIFY(contains(html, "Ещё 5 попыток не перечислены."));
    }

    // The product sequence's presses are counted per mode as well as for the
    // step; the report shows them apart.
    void productPressesPerMode()
    {
        LabRecord r;
        orvel::LabState lab;
        orvel::checkParameters(lab, "4", "4", "17");
        r.parametersAccepted(lab);
        r.tried(LabStep::MatrixRow);
        r.passed(LabStep::MatrixRow);
        r.productTried(orvel::ConvMode::TwoSequences);
        r.productTried(orvel::ConvMode::TwoSequences);
        r.productTried(orvel::ConvMode::Automatic);
        r.convolutionDone(lab, orvel::LabArray{}, orvel::ConvMode::Automatic);
        r.productTried(orvel::ConvMode::TwoSequences);
        QCOMPARE(r.tally(LabStep::Product).tries, 4);
        QCOMPARE(r.tally(LabStep::Product).triesToPass, 3);
        const orvel::StepTally &automatic = r.productTally(orvel::ConvMode::Automatic);
        const orvel::StepTally &two = r.productTally(orvel::ConvMode::TwoSequences);
        QCOMPARE(automatic.tries, 1);
        QCOMPARE(automatic.wrongBeforePass(), 0);
        QCOMPARE(two.tries, 3);
        QVERIFY(!two.passed());
        QCOMPARE(r.run(orvel::ConvMode::Automatic)->m, 17);
        const std::string html = orvel::reportHtml(r, {});
        const std::vector<orvel::ReportStepRow> steps = orvel::reportSteps(r, orvel::Language::Russian);
        QCOMPARE(steps[5].status, orvel::StepStatus::Done);
        QCOMPARE(steps[5].tries, 1);
        QCOMPARE(steps[6].status, orvel::StepStatus::Started);
        QCOMPARE(steps[6].tries, 3);
        QVERIFY(contains(html, "свёртка двух последовательностей</td><td bgcolor=\"#ffffff\">не выполнен (начат)</td>"));
        QVERIFY(contains(html, "Последовательность P(k) не указана верно (попыток: 3)."));
    }

    // Every change of the record moves its revision on; reading does not.
    void revisionFollowsEveryChange()
    {
        LabRecord r;
        orvel::LabState lab;
        std::uint64_t last = r.revision();
        const auto changed = [&] {
            const bool moved = r.revision() > last;
            last = r.revision();
            return moved;
        };
        r.testGraded(1);
        QVERIFY(changed());
        r.parametersTried("", "", "");
        QVERIFY(changed());
        r.parametersRejected(lab, {});
        QVERIFY(changed());
        r.parametersAccepted(lab);
        QVERIFY(changed());
        r.productTried(orvel::ConvMode::Automatic);
        QVERIFY(changed());
        r.convolutionDone(lab, {}, orvel::ConvMode::Automatic);
        QVERIFY(changed());
        r.walkTried(0);
        QVERIFY(changed());
        r.walkReached(1, {"1", "2", "3", "4"});
        QVERIFY(changed());
        (void)orvel::reportHtml(r, {});
        (void)r.tally(LabStep::Walk0);
        QVERIFY(!changed());
    }

    // The student's name in a file name: no characters a file name cannot
    // hold on a lab computer, no controls, trimmed, cut with "…".
    void fileNamePart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("part");
        QTest::newRow("plain") << "Петров Пётр" << "Петров Пётр";
        QTest::newRow("every forbidden character") << "a/b\\c:d*e?f\"g<h>i|j" << "a b c d e f g h i j";
        QTest::newRow("path climbing") << "../../etc/passwd" << ".. .. etc passwd";
        QTest::newRow("controls and line breaks") << "  Петров\r\n\tПётр\x01\x7f  " << "Петров Пётр";
        QTest::newRow("only forbidden") << " / : * " << "";
        QTest::newRow("long") << QString(61, QChar(u'Ю')) << QString(60, QChar(u'Ю')) + "…";
    }
    void fileNamePart()
    {
        QFETCH(QString, text);
        QFETCH(QString, part);
        QCOMPARE(QString::fromStdString(orvel::fileNamePart(text.toStdString(), orvel::kMaxFileNameStudentChars)),
                 part);
    }

    // The report begins a page for a section only when the section before
    // has content enough: an early report does not spread over mostly empty
    // pages.
    void pageBreaksFollowTheProgress()
    {
        LabRecord early;
        orvel::LabState lab;
        orvel::checkParameters(lab, "4", "4", "17");
        early.parametersAccepted(lab);
        const auto breaks = [](const std::string &html) {
            std::size_t n = 0;
            for (std::size_t at = html.find("page-break-before"); at != std::string::npos;
                 at = html.find("page-break-before", at + 1))
                ++n;
            return n;
        };
        QCOMPARE(breaks(orvel::reportHtml(early, {})), std::size_t{1});
        QCOMPARE(breaks(orvel::reportHtml(completeRecord(), {})), std::size_t{3});
        const std::string html = orvel::reportHtml(completeRecord(), {});
        QVERIFY(contains(html, "протокол выполнения лабораторной работы"));
        QVERIFY(contains(html, "выводы.</p>"));
    }

    // The convolution of the complete lab and of its walk agree with the
    // definition; a composite modulus that passes the page does not.
    void convolutionsAgainstTheDefinition()
    {
        const std::string complete = orvel::reportHtml(completeRecord(), {});
        QVERIFY(contains(complete, "(по вычетам) <b>совпадает</b>"));
        QVERIFY(contains(complete, "S*(j) = Σ S(i)·S((j − i) mod 4) mod 17: 9 11 9 3 — <b>совпадает</b>"));
        QVERIFY(!contains(complete, "не совпадает"));

        LabRecord r;
        orvel::LabState lab;
        QVERIFY(orvel::checkParameters(lab, "2", "4", "15").accepted);
        r.parametersAccepted(lab);
        r.tried(LabStep::MatrixRow);
        r.passed(LabStep::MatrixRow);
        lab.SeqS = {1, 0, 0, 0};
        orvel::computeSpectra(lab, orvel::ConvMode::Automatic);
        const orvel::LabArray specP = orvel::productSequence(lab, orvel::ConvMode::Automatic);
        orvel::computeConvolution(lab, specP);
        r.convolutionDone(lab, specP, orvel::ConvMode::Automatic);
        const std::string html = orvel::reportHtml(r, {});
        QVERIFY(contains(html, "Полученная свёртка: <b>1 0 10 0</b>"));
        // The cause is named: 2^2 - 1 = 3 shares the factor 3 with 15.
        QVERIFY(contains(html, "<b>не совпадает с определением</b>: a<sup>2</sup> − 1 не обратимо по модулю M "
                               "(НОД(a<sup>2</sup> − 1, M) = 3)"));
    }

    // The report's definition row is exact: S = h = 65536 (that is -1) with
    // M = 65537 gives 4 4 4 4, and the convolution agrees with it.
    void definitionRowIsExact()
    {
        LabRecord r;
        orvel::LabState lab;
        QVERIFY(orvel::checkParameters(lab, "256", "4", "65537").accepted);
        r.parametersAccepted(lab);
        r.tried(LabStep::MatrixRow);
        r.passed(LabStep::MatrixRow);
        lab.SeqS = {65536, 65536, 65536, 65536};
        lab.SeqH = lab.SeqS;
        orvel::computeSpectra(lab, orvel::ConvMode::TwoSequences);
        const orvel::LabArray specP = orvel::productSequence(lab, orvel::ConvMode::TwoSequences);
        orvel::computeConvolution(lab, specP);
        r.convolutionDone(lab, specP, orvel::ConvMode::TwoSequences);
        const std::string html = orvel::reportHtml(r, {});
        QVERIFY(contains(html, "Полученная свёртка: <b>4 4 4 4</b>"));
        QVERIFY(contains(html, "(по вычетам) <b>совпадает</b>"));
        QVERIFY(!contains(html, "не совпадает"));
    }

    // A mismatch with a prime modulus has no cause to name: the verdict
    // then says no more than that it differs.
    void mismatchWithoutCauseBlamesNothing()
    {
        LabRecord r;
        orvel::LabState lab;
        QVERIFY(orvel::checkParameters(lab, "4", "4", "17").accepted);
        r.parametersAccepted(lab);
        r.tried(LabStep::MatrixRow);
        r.passed(LabStep::MatrixRow);
        lab.SeqS = {1, 2, 3, 4};
        orvel::computeSpectra(lab, orvel::ConvMode::Automatic);
        const orvel::LabArray specP = orvel::productSequence(lab, orvel::ConvMode::Automatic);
        orvel::computeConvolution(lab, specP);
        lab.ConvY[0] = 10; // a convolution that is not the one by definition
        r.convolutionDone(lab, specP, orvel::ConvMode::Automatic);
        const std::string html = orvel::reportHtml(r, {});
        QVERIFY(contains(html, "<b>не совпадает с определением</b>."));
        QVERIFY(!contains(html, "составной"));
        QVERIFY(!contains(html, "не обратимо"));
    }
};

QTEST_APPLESS_MAIN(LabRecordTest)
#include "test_labrecord.moc"
