// The checks a document passes before the viewer sees it: what a file holds,
// how deeply its HTML nests as Qt's reader would nest it, how many of the
// things Qt lays out one by one it holds, which picture paths are allowed,
// and Russian text in windows-1251.
#include "doccheck/documentpolicy.h"
#include "core/documentfiles.h"

#include <QFile>
#include <QTest>

#include <string>
#include <string_view>

using orvel::doc::Format;
using orvel::doc::HtmlProblem;
using orvel::doc::PathVerdict;

// Needed for these enums to serve as test data columns. Like the function type in the other test,
// they have to be declared at global scope.
Q_DECLARE_METATYPE(Format)
Q_DECLARE_METATYPE(HtmlProblem)
Q_DECLARE_METATYPE(PathVerdict)

namespace {

// A count of zero or less gives an empty string. The nesting tests use it to write an opening tag
// many times over.
std::string repeat(const std::string &s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Returns a copy with the length given explicitly, despite the name. Built from the pointer alone,
// the string would stop at the first NUL, and the UTF-16 and binary samples would reach the code
// under test cut short.
std::string view(const QByteArray &b)
{
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

// Uses the default limits, the same ones from which the data functions work out how many items to
// write. The two must stay in step for the cases at a limit to mean anything.
orvel::doc::HtmlScan scan(const std::string &html)
{
    return orvel::doc::scanHtml(html, orvel::doc::Limits{});
}

} // namespace

class DocumentPolicyTest : public QObject {
    Q_OBJECT

private slots:
    void sniffTellsWhatAFileHolds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Format>("format");
        QTest::newRow("nothing") << QByteArray() << Format::Empty;
        // White space alone counts as no content, the same as a file of zero bytes.
        QTest::newRow("white space") << QByteArray(" \r\n\t ") << Format::Empty;
        QTest::newRow("html") << QByteArray("<!DOCTYPE html><html><body>Текст</body></html>") << Format::Html;
        QTest::newRow("html with bom") << QByteArray("\xEF\xBB\xBF<p>x</p>") << Format::Html;
        // These bytes are not valid UTF-8, yet the file must still count as a page; which encoding
        // it is in is settled by other functions, tested at the end of this class.
        QTest::newRow("cp1251 html") << QByteArray("<p>\xD2\xE5\xEE\xF0\xE8\xFF</p>") << Format::Html;
        // Text without a single tag is also taken as HTML, so there is no separate format for it
        // here.
        QTest::newRow("plain text") << QByteArray("просто текст\n") << Format::Html;
        // The samples holding NUL bytes give their length, because QByteArray would otherwise end
        // at the first NUL. Here that is a two-byte mark and four little-endian characters, 8
        // bytes.
        QTest::newRow("utf-16 html") << (QByteArray("\xFF\xFE", 2) + QByteArray("<\0p\0>\0x\0", 8)) << Format::Html;
        // Nine bytes after the mark make four characters and one byte left over. A single stray
        // byte must not turn a readable page into a binary file.
        QTest::newRow("utf-16 html, one odd byte at the end")
            << (QByteArray("\xFF\xFE", 2) + QByteArray("<\0p\0>\0x\0\n", 9)) << Format::Html;
        QTest::newRow("utf-16 big-endian, one odd byte at the end")
            << (QByteArray("\xFE\xFF", 2) + QByteArray("\0<\0p\0>\0x\0", 9)) << Format::Html;
        // The last two bytes read as 0xD83D, the first half of a surrogate pair, and the second
        // half is missing. Unlike a stray odd byte, this makes the file binary.
        QTest::newRow("utf-16 ending in half a pair") << (QByteArray("\xFF\xFE", 2) + QByteArray("x\0\x3D\xD8", 4))
                                                      << Format::Binary;
        // A UTF-16 mark is not enough by itself: the characters after it are control codes 1, 2, 3
        // and 0, so the content is not text.
        QTest::newRow("utf-16 binary") << (QByteArray("\xFF\xFE", 2) + QByteArray("\x01\0\x02\0\x03\0\0\0", 8))
                                       << Format::Binary;
        QTest::newRow("word 97") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\x5A\x5A", 10) << Format::Word97;
        // The eight signature bytes decide alone. A damaged document is still named as Word 97 and
        // does not fall through to binary.
        QTest::newRow("truncated word 97") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) << Format::Word97;
        QTest::newRow("rtf") << QByteArray("{\\rtf1\\ansi Hello}") << Format::Rtf;
        // White space before the signature is skipped, as RTF is recognised by its opening
        // "{\rtf".
        QTest::newRow("rtf after space") << QByteArray("\r\n{\\rtf1}") << Format::Rtf;
        QTest::newRow("docx") << QByteArray("PK\x03\x04\x14\x00\x06\x00", 8) << Format::Zip;
        // An archive with no entries starts with its end record, "PK" 5 6, and not with the "PK" 3
        // 4 of a first entry, so both openings have to be known.
        QTest::newRow("empty zip") << QByteArray("PK\x05\x06", 4) << Format::Zip;
        QTest::newRow("pdf") << QByteArray("%PDF-1.4\n") << Format::Pdf;
        QByteArray random(4096, '\0');
        // A fixed seed makes the same 4096 bytes on every run, so a failure can be repeated.
        quint32 x = 12345;
        for (char &c : random) {
            x = x * 1103515245u + 12345u;
            // Takes the top byte, because the low bits of such a generator repeat after a short
            // cycle. The unsigned multiplication above wraps at 2^32, which is well defined.
            c = static_cast<char>(x >> 24);
        }
        QTest::newRow("random binary") << random << Format::Binary;
        QByteArray noNul = random;
        // With every NUL replaced, the verdict has to rest on the other bytes; a check that looked
        // for NUL alone would pass the row above and fail this one.
        noNul.replace('\0', 'a');
        QTest::newRow("random without NUL") << noNul << Format::Binary;
        // One NUL in otherwise good text is enough for binary. The 16 counts the whole sample,
        // including the NUL and the closing tag.
        QTest::newRow("one NUL in text") << QByteArray("<p>text\0more</p>", 16) << Format::Binary;
    }

    void sniffTellsWhatAFileHolds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Format, format);
        QCOMPARE(orvel::doc::sniff(view(bytes)), format);
    }

    // The shipped documents pass with room to spare on every limit.
    void shippedDocumentsPass_data()
    {
        QTest::addColumn<QString>("name");
        // Both editions of each document.
        for (const orvel::Language l : {orvel::Language::Russian, orvel::Language::English})
            for (const std::string_view n : orvel::documentFiles(l)) {
                // The view need not end in NUL, so its size is passed along. Some names are
                // Cyrillic, hence UTF-8 both here and for the row name.
                const QString name = QString::fromUtf8(n.data(), static_cast<qsizetype>(n.size()));
                QTest::newRow(name.toUtf8().constData()) << name;
            }
    }

    void shippedDocumentsPass()
    {
        QFETCH(QString, name);
        // The path is looked up from the place of this test source, not from the working
        // directory. If nothing is found the name is empty, and the open below fails.
        QFile f(QFINDTESTDATA(QStringLiteral("../../documents/") + name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const orvel::doc::Limits limits;
        // Four times the size must still fit, so at least three quarters of the limit stay unused.
        // The checks below use the same factor, or 2 for the depths and the block count, where
        // half the limit is room enough.
        QVERIFY(static_cast<size_t>(bytes.size()) * 4 < limits.maxHtmlBytes);
        // Goes by the bytes and not by the name: a shipped document must hold HTML whatever its
        // extension says.
        QCOMPARE(orvel::doc::sniff(view(bytes)), Format::Html);
        const orvel::doc::HtmlScan s = orvel::doc::scanHtml(view(bytes), limits);
        QCOMPARE(s.problem, HtmlProblem::None);
        QVERIFY(s.visible);
        QVERIFY2(s.depth * 2 <= limits.maxDepth, qPrintable(QString::number(s.depth)));
        QVERIFY2(s.blockDepth * 2 <= limits.maxBlockDepth, qPrintable(QString::number(s.blockDepth)));
        // The nesting rows further down show that 6 tables pass and 7 do not, so a shipped
        // document may nest at most 3: 3 * 2 = 6 still fits, 4 * 2 = 8 does not.
        QVERIFY2(s.tableDepth * 2 <= limits.maxTableDepth, qPrintable(QString::number(s.tableDepth)));
        QVERIFY(s.tableCost * 4 <= limits.maxTableCost);
        QVERIFY(s.paragraphBytes * 4 <= limits.maxParagraphBytes);
        QVERIFY2(s.anchors * 4 <= limits.maxAnchors, qPrintable(QString::number(s.anchors)));
        QVERIFY2(s.links * 4 <= limits.maxLinks, qPrintable(QString::number(s.links)));
        QVERIFY2(s.formats * 4 <= limits.maxFormats, qPrintable(QString::number(s.formats)));
        QVERIFY2(s.blocks * 2 <= limits.maxBlocks, qPrintable(QString::number(s.blocks)));
        QVERIFY(s.paragraphPictures * 4 <= limits.maxParagraphPictures);
        QVERIFY(s.pictures * 4 <= limits.maxPictures);
        QVERIFY2(s.styleRules * 4 <= limits.maxStyleRules, qPrintable(QString::number(s.styleRules)));
        // The style limit is on the product of rules and elements, since each rule is tried on
        // each element. A document may therefore be well within the rule limit and still too
        // costly; the message prints both factors.
        QVERIFY2(s.styleRules * s.elements * 4 <= limits.maxStyleWork,
                 qPrintable(QStringLiteral("%1 x %2").arg(s.styleRules).arg(s.elements)));
        QVERIFY(s.marks * 4 <= limits.maxMarks);
        QVERIFY2(s.unbrokenRun * 4 <= limits.maxUnbrokenRun, qPrintable(QString::number(s.unbrokenRun)));
    }

    // What Qt's reader pays for by itself, beyond layout items: pictures in
    // one paragraph (their cost grows with the square of their number) and
    // in the document, style rules and the rules tried on every element,
    // combining marks stacked on one character, and runs of text with no
    // place to break a line. Each row gives a document that passes and one,
    // just past the limit, that is refused.
    void readerCostsOverALimitAreRefused_data()
    {
        QTest::addColumn<QByteArray>("passes");
        QTest::addColumn<QByteArray>("refused");
        QTest::addColumn<HtmlProblem>("problem");
        const orvel::doc::Limits l;
        // The counts come from the limits as size_t, while repeated() takes a signed size. Working
        // from the limits keeps these rows right when a limit is changed.
        const auto times = [](const QByteArray &item, std::size_t n) { return item.repeated(static_cast<qsizetype>(n)); };
        const QByteArray img("<img src=s.png>");
        QTest::newRow("pictures in one paragraph")
            << "<p>x" + times(img, l.maxParagraphPictures) << "<p>x" + times(img, l.maxParagraphPictures + 1)
            << HtmlProblem::TooManyParagraphPictures;
        // A line break does not start a new paragraph for this count, although it does count as a
        // block in the layout test below.
        QTest::newRow("pictures in one paragraph, line breaks between")
            << "<p>x" + times(img + "<br>", l.maxParagraphPictures)
            << "<p>x" + times(img + "<br>", l.maxParagraphPictures + 1) << HtmlProblem::TooManyParagraphPictures;
        // Kept small so that no single paragraph reaches its own picture limit first. The refused
        // document adds one picture to maxPictures / 100 full paragraphs, which goes over the
        // limit only while maxPictures is a multiple of 100.
        const std::size_t perParagraph = 100;
        QTest::newRow("pictures in the document")
            << times("<p>x" + times(img, perParagraph), l.maxPictures / perParagraph)
            << times("<p>x" + times(img, perParagraph), l.maxPictures / perParagraph) + "<p>" + img
            << HtmlProblem::TooManyPictures;
        // Fills the rule limit exactly, with a different class for each rule. The empty bodies
        // count all the same.
        QByteArray rules;
        for (std::size_t i = 0; i < l.maxStyleRules; ++i)
            rules += ".c" + QByteArray::number(qulonglong(i)) + " {}\n";
        // The extra rule stands in a second style element, so the count has to run on from one
        // block to the next.
        QTest::newRow("style rules") << "<style>" + rules + "</style><p>x"
                                     << "<style>" + rules + "</style><style>a{}</style><p>x"
                                     << HtmlProblem::TooManyStyleRules;
        // Adds one selector and no new braces. The space after ".c0" matters: it matches the first
        // rule alone, not ".c00" or longer names. The replacement is made on a copy, because
        // replace() changes its object and rules is needed intact.
        QTest::newRow("style rules, selectors split by commas")
            << "<style>" + rules + "</style><p>x" << "<style>" + QByteArray(rules).replace(".c0 ", ".c0, .d ") + "</style><p>x"
            << HtmlProblem::TooManyStyleRules;
        const std::size_t fewRules = 100;
        // 99 times "p, " and a last "p" give 100 selectors sharing one body, which count as 100
        // rules.
        const QByteArray hundred = "<style>" + times("p, ", fewRules - 1) + "p {}</style>";
        const std::size_t elements = static_cast<std::size_t>(l.maxStyleWork / fewRules);
        // The wrapper and the style element are elements too. Ten places are left free for them in
        // the document that passes; in the other, the spans use up the whole allowance by
        // themselves.
        QTest::newRow("style rules times elements")
            << hundred + times("<span>x</span> ", elements - 10) << hundred + times("<span>x</span> ", elements)
            << HtmlProblem::StyleTooComplex;
        // The same totals in the other order. The product cannot be settled while reading the
        // spans, as the rules are not known until after them, so it has to be checked again when a
        // style block ends.
        QTest::newRow("style block after the elements")
            << times("<span>x</span> ", elements - 10) + hundred << times("<span>x</span> ", elements) + hundred
            << HtmlProblem::StyleTooComplex;
        // U+0301, the combining acute accent, as its two UTF-8 bytes. The limit counts marks, not
        // bytes.
        const QByteArray acute("\xCC\x81");
        // The document that passes holds twice the limit in marks, split over two letters: a new
        // base character starts the count again.
        QTest::newRow("combining marks") << "<p>a" + times(acute, l.maxMarks) + " a" + times(acute, l.maxMarks)
                                         << "<p>a" + times(acute, l.maxMarks + 1) << HtmlProblem::TooManyMarks;
        // Entities are decoded before marks are counted, in decimal and in hexadecimal: 769 and
        // 0x301 are the same accent.
        QTest::newRow("combining marks as entities") << "<p>a" + times("&#769;", l.maxMarks)
                                                     << "<p>a" + times("&#x301;", l.maxMarks + 1)
                                                     << HtmlProblem::TooManyMarks;
        // Inline tags put nothing between the marks on screen, so they must not start the count
        // again.
        QTest::newRow("combining marks across tags") << "<p>a" + times(acute, l.maxMarks)
                                                     << "<p>a" + times("<b>" + acute + "</b>", l.maxMarks + 1)
                                                     << HtmlProblem::TooManyMarks;
        const QByteArray run(static_cast<qsizetype>(l.maxUnbrokenRun), 'x');
        // The space is a place to break, so two runs at the limit pass side by side, while one
        // more letter without a space does not.
        QTest::newRow("run with no break point") << "<p>" + run + " " + run << "<p>" + run + "x"
                                                 << HtmlProblem::RunTooLong;
        // A no-break space looks like a gap but allows no break, so it belongs to the run. A new
        // paragraph does end it.
        QTest::newRow("run joined by a no-break space") << "<p>" + run + "<p>" + run
                                                        << "<p>" + run + "&nbsp;x" << HtmlProblem::RunTooLong;
        // A line break ends the run; a bold tag does not, as the text flows on through it.
        QTest::newRow("run across tags") << "<p>" + run + "<br>" + run << "<p>" + run + "<b>x</b>"
                                         << HtmlProblem::RunTooLong;
    }

    void readerCostsOverALimitAreRefused()
    {
        QFETCH(QByteArray, passes);
        QFETCH(QByteArray, refused);
        QFETCH(HtmlProblem, problem);
        // The passing document is checked first: it shows that the refusal below comes from the
        // small addition and not from something both documents share.
        const orvel::doc::HtmlScan ok = scan("<html><body>" + passes.toStdString() + "</body></html>");
        QCOMPARE(ok.problem, HtmlProblem::None);
        QCOMPARE(scan("<html><body>" + refused.toStdString() + "</body></html>").problem, problem);
    }

    // Rules are counted as Qt's style engine tries them: one per selector,
    // rules inside @media too, nothing inside comments or strings;
    // @import is seen.
    void styleRulesAreCounted_data()
    {
        QTest::addColumn<QByteArray>("css");
        QTest::addColumn<int>("rules");
        QTest::addColumn<bool>("imports");
        QTest::newRow("one rule") << QByteArray("p { color: red }") << 1 << false;
        // Each comma-separated selector counts, with or without spaces around the comma, and an
        // empty body makes no difference.
        QTest::newRow("selectors") << QByteArray("h1, h2 ,h3{}") << 3 << false;
        // The @media line is no rule itself: p gives 1, and a with b gives 2, so 3 in all.
        QTest::newRow("media group") << QByteArray("@media print { p {} a, b {} }") << 3 << false;
        QTest::newRow("comment") << QByteArray("/* a, b {} */ p {}") << 1 << false;
        // Read without regard to the quotes, the string would close the rule and open another.
        // Skipped as a string, it leaves two rules, p and a.
        QTest::newRow("braces in a string") << QByteArray("p { content: \"}{\" } a {}") << 2 << false;
        // The import is reported through its own flag and not as a rule, so the count is 1 for p.
        QTest::newRow("import") << QByteArray("@import \"b.css\";\np {}") << 1 << true;
        QTest::newRow("import, upper case") << QByteArray("@IMPORT url(b.css);") << 0 << true;
        // A rule cut off by the end of the text counts with both its selectors, so leaving out the
        // closing brace does not hide it.
        QTest::newRow("unclosed rule") << QByteArray("a, b { color: red") << 2 << false;
    }

    void styleRulesAreCounted()
    {
        QFETCH(QByteArray, css);
        QFETCH(int, rules);
        QFETCH(bool, imports);
        const orvel::doc::StyleCount count = orvel::doc::countStyleRules(view(css));
        QCOMPARE(count.rules, static_cast<std::size_t>(rules));
        QCOMPARE(count.imports, imports);
    }

    // What Qt builds and lays out item by item is counted: anchors (their
    // cost grows with the square of their number), links, distinct
    // character formats and blocks. At the limit a document passes; one
    // more is refused.
    void layoutItemsOverALimitAreRefused_data()
    {
        QTest::addColumn<QByteArray>("item"); // %1 is the item's number
        QTest::addColumn<int>("limit");
        QTest::addColumn<HtmlProblem>("problem");
        const orvel::doc::Limits l;
        const int anchors = static_cast<int>(l.maxAnchors);
        const int links = static_cast<int>(l.maxLinks);
        const int formats = static_cast<int>(l.maxFormats);
        const int blocks = static_cast<int>(l.maxBlocks);
        QTest::newRow("named anchors") << QByteArray("<a name=\"n%1\"></a>w ") << anchors << HtmlProblem::TooManyAnchors;
        QTest::newRow("named anchors, upper case") << QByteArray("<A NAME=n%1>w</A>") << anchors
                                                   << HtmlProblem::TooManyAnchors;
        // An id on any element makes an anchor, just like a named a element, and is counted under
        // the same limit.
        QTest::newRow("ids") << QByteArray("<span id=\"i%1\">w</span>") << anchors << HtmlProblem::TooManyAnchors;
        // Anchors are counted by occurrence: repeating one name saves nothing. Formats behave
        // differently, as the test of distinct formats shows.
        QTest::newRow("same anchor name") << QByteArray("<a name=\"n\"></a>w ") << anchors
                                          << HtmlProblem::TooManyAnchors;
        QTest::newRow("links") << QByteArray("<a href=\"#n%1\">w</a> ") << links << HtmlProblem::TooManyLinks;
        // The number makes each style text different, so every item brings a new format. The same
        // holds for the font colours and the classes in the next rows.
        QTest::newRow("styles") << QByteArray("<span style=\"color:#%1\">w</span>") << formats
                                << HtmlProblem::TooManyFormats;
        QTest::newRow("font colours") << QByteArray("<font color=\"#%1\">w</font>") << formats
                                      << HtmlProblem::TooManyFormats;
        QTest::newRow("classes") << QByteArray("<b class=\"c%1\">w</b>") << formats << HtmlProblem::TooManyFormats;
        QTest::newRow("paragraphs") << QByteArray("<p>w%1</p>") << blocks << HtmlProblem::TooManyBlocks;
        QTest::newRow("line breaks") << QByteArray("w%1<br>") << blocks << HtmlProblem::TooManyBlocks;
        // The items are left open and stand outside any list. Each start tag counts as a block,
        // and since an item closes the one before it, the nesting limit is not met first.
        QTest::newRow("list items") << QByteArray("<li>w%1") << blocks << HtmlProblem::TooManyBlocks;
        QTest::newRow("headings") << QByteArray("<h2>w%1</h2>") << blocks << HtmlProblem::TooManyBlocks;
    }

    void layoutItemsOverALimitAreRefused()
    {
        QFETCH(QByteArray, item);
        QFETCH(int, limit);
        QFETCH(HtmlProblem, problem);
        // Puts the running number in place of %1, or leaves the item as it is when it has no %1,
        // as with the repeated anchor name.
        const auto build = [&item](int n) {
            std::string html = "<html><body>";
            for (int i = 0; i < n; ++i)
                html += QString::fromUtf8(item).arg(i).toStdString();
            return html + "</body></html>";
        };
        // Body and html count as blocks too.
        const int room = problem == HtmlProblem::TooManyBlocks ? 2 : 0;
        // For blocks the two wrapper elements take two places: with a limit of 1000, 998 items and
        // the wrapper make 1000 and pass. For the other limits room is 0, as the wrapper adds no
        // anchor, link or format.
        const orvel::doc::HtmlScan atLimit = scan(build(limit - room));
        QCOMPARE(atLimit.problem, HtmlProblem::None);
        QCOMPARE(scan(build(limit + 1)).problem, problem);
    }

    // The same format spelt the same way is one format however often it
    // is used, and lines of preformatted text are blocks each.
    void formatsAreDistinctAndPreformattedLinesAreBlocks()
    {
        const orvel::doc::Limits l;
        // Twenty thousand uses of one style text, which must be counted once. A count by
        // occurrence would not give 1 below.
        const orvel::doc::HtmlScan same = scan(repeat("<span style=\"color:red\">w</span> ", 20000));
        QCOMPARE(same.problem, HtmlProblem::None);
        QCOMPARE(same.formats, std::size_t{1});
        // There are no tags inside the pre element, so the blocks can come from the line ends
        // alone.
        QCOMPARE(scan("<pre>" + repeat("line\n", static_cast<int>(l.maxBlocks) + 1) + "</pre>").problem,
                 HtmlProblem::TooManyBlocks);
        // Outside pre, line ends are only spaces.
        QCOMPARE(scan("<p>" + repeat("line\n", static_cast<int>(l.maxBlocks) * 2) + "</p>").problem,
                 HtmlProblem::None);
    }

    // Hostile nesting is refused by the scan itself, before any layout.
    void nestingOverALimitIsRefused_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<HtmlProblem>("problem");
        // Left open on purpose: each repetition starts its table inside the cell before it, so n
        // repetitions nest n tables deep.
        const std::string cell = "<table><tr><td>x";
        QTest::newRow("tables 3") << QByteArray::fromStdString(repeat(cell, 3)) << HtmlProblem::None;
        // With the next row this fixes the table limit: six levels pass, seven are refused.
        QTest::newRow("tables 6") << QByteArray::fromStdString(repeat(cell, 6)) << HtmlProblem::None;
        QTest::newRow("tables 7") << QByteArray::fromStdString(repeat(cell, 7)) << HtmlProblem::TablesTooDeep;
        // Closing everything properly afterwards does not help; what counts is the greatest depth
        // reached, not the depth at the end.
        QTest::newRow("tables 20") << QByteArray::fromStdString(repeat(cell, 20) + "deep" +
                                                               repeat("</td></tr></table>", 20))
                                   << HtmlProblem::TablesTooDeep;
        QTest::newRow("tables 25") << QByteArray::fromStdString(repeat(cell, 25)) << HtmlProblem::TablesTooDeep;
        QTest::newRow("tables 3000") << QByteArray::fromStdString(repeat(cell, 3000)) << HtmlProblem::TablesTooDeep;
        // Five hundred tables one after another reach a depth of 1, since each is closed before
        // the next begins.
        QTest::newRow("closed tables stay shallow")
            << QByteArray::fromStdString(repeat("<table><tr><td>x</td></tr></table>", 500)) << HtmlProblem::None;
        QTest::newRow("divs 17") << QByteArray::fromStdString(repeat("<div>", 17)) << HtmlProblem::BlocksTooDeep;
        // Blocks and inline elements have limits of their own: lists and divs run into the block
        // depth, while the spans below, being no blocks, run into the overall depth.
        QTest::newRow("lists 3000") << QByteArray::fromStdString(repeat("<ul><li>", 3000)) << HtmlProblem::BlocksTooDeep;
        QTest::newRow("spans 3000") << QByteArray::fromStdString(repeat("<span>", 3000)) << HtmlProblem::TooDeep;
        // A tag the reader does not know still opens a level, so it cannot be left out of the
        // depth.
        QTest::newRow("unknown tags 101") << QByteArray::fromStdString(repeat("<x>", 101)) << HtmlProblem::TooDeep;
        // A new paragraph closes the open one together with the b inside it. If they stayed open,
        // these 180 elements would lie far deeper than the 101 levels refused above.
        QTest::newRow("unclosed paragraphs do not nest") << QByteArray::fromStdString(repeat("<p><b>x", 90))
                                                         << HtmlProblem::None;
        QTest::newRow("unclosed list items do not nest")
            << QByteArray::fromStdString("<ul>" + repeat("<li>x", 500)) << HtmlProblem::None;
        // A td closes the cell before it and a tr the row before it, so 300 rows with 600 unclosed
        // cells stay at one level of table.
        QTest::newRow("unclosed cells do not nest")
            << QByteArray::fromStdString("<table>" + repeat("<tr><td>a<td>b", 300)) << HtmlProblem::None;
        // The > inside the quoted title does not end the tag, and the stray </p> closes nothing,
        // so seven tables nest here. A reader that stopped at the first > would lose its place.
        QTest::newRow("tables hidden from a naive reader")
            << QByteArray::fromStdString(repeat("<table title='>'><tr><td><!-- x --></p>", 7))
            << HtmlProblem::TablesTooDeep;
        // The end tags stand inside comments. Counting them would bring the depth back to zero
        // after each table and let all seven through.
        QTest::newRow("close tags in comments close nothing")
            << QByteArray::fromStdString(repeat("<table><tr><td><!--</table>-->", 7)) << HtmlProblem::TablesTooDeep;
        // &#97; is the letter a, so the name reads as "table" once decoded. It has to be decoded
        // before it is looked up.
        QTest::newRow("entity in a tag name counts as a table")
            << QByteArray::fromStdString(repeat("<t&#97;ble>", 7)) << HtmlProblem::TablesTooDeep;
        QTest::newRow("space after <") << QByteArray::fromStdString(repeat("< table>< tr>< td>", 7))
                                       << HtmlProblem::TablesTooDeep;
        QTest::newRow("upper case") << QByteArray::fromStdString(repeat("<TABLE><TR><TD>", 7))
                                    << HtmlProblem::TablesTooDeep;
        QTest::newRow("self-closed tables do not nest") << QByteArray::fromStdString(repeat("<table/>", 50))
                                                        << HtmlProblem::None;
        QTest::newRow("wide flat table") << QByteArray::fromStdString("<table>" + repeat("<tr><td>1</td><td>2</td><td>3</td></tr>", 250) + "</table>")
                                         << HtmlProblem::None;
        // Five open tables and one more inside make six levels, so the depth is allowed. The cost
        // is refused although there are about 205 cells, while the 750 cells of the flat table
        // above pass: cells weigh more the deeper they lie.
        QTest::newRow("too many cells in nested tables")
            << QByteArray::fromStdString(repeat(cell, 5) + repeat("<table><tr><td>x</td></tr></table>", 200))
            << HtmlProblem::TableTooLarge;
    }

    void nestingOverALimitIsRefused()
    {
        QFETCH(QByteArray, html);
        QFETCH(HtmlProblem, problem);
        // Passes the markup without html and body around it, so the depths in these rows are those
        // of the tags written there.
        const orvel::doc::HtmlScan s = scan(view(html));
        QCOMPARE(s.problem, problem);
    }

    // One 50 MB paragraph: the scan stops at the paragraph limit, long
    // before the end of the text.
    void longParagraphIsRefused()
    {
        const orvel::doc::Limits limits;
        std::string words;
        // Five bytes ten million times over. The spaces matter: without them the limit on unbroken
        // runs would have something to say before the paragraph limit.
        for (int i = 0; i < 10 * 1024 * 1024; ++i)
            words += "word ";
        std::string html = "<p>" + words + "</p>";
        // The verdict names the paragraph, which shows that this limit was met before any other.
        QCOMPARE(orvel::doc::scanHtml(html, limits).problem, HtmlProblem::ParagraphTooLong);
        // Paragraphs of normal length, even many, pass.
        std::string many;
        for (int i = 0; i < 2000; ++i)
            many += "<p>" + std::string(200, 'y') + "</p>\n";
        const orvel::doc::HtmlScan s = orvel::doc::scanHtml(many, limits);
        QCOMPARE(s.problem, HtmlProblem::None);
        // The figure is that of the longest paragraph, not the sum of 400,000 bytes, and it leaves
        // out the tags and the line ends between paragraphs.
        QCOMPARE(s.paragraphBytes, size_t{200});
    }

    void visibleContent_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<bool>("visible");
        QTest::newRow("text") << QByteArray("<p>a</p>") << true;
        // A picture is enough to make a page visible, with no text at all.
        QTest::newRow("picture only") << QByteArray("<p><img src=\"a.png\"></p>") << true;
        // The title is text, but it is not shown on the page, and the line end in the body is
        // white space.
        QTest::newRow("empty body") << QByteArray("<html><head><title>Untitled</title></head><body>\n</body></html>")
                                    << false;
        QTest::newRow("only a comment") << QByteArray("<body><!-- <p>old text</p> --></body>") << false;
        // The same character in three spellings: named entity, numeric entity and raw UTF-8. All
        // are blank on the page, so decoding has to come before the test for visible text.
        QTest::newRow("only no-break spaces") << QByteArray("<p>&nbsp;&#160;\xC2\xA0</p>") << false;
        QTest::newRow("style only") << QByteArray("<style>p { color: red }</style>") << false;
    }

    void visibleContent()
    {
        QFETCH(QByteArray, html);
        QFETCH(bool, visible);
        QCOMPARE(scan(view(html)).visible, visible);
    }

    void referencesAreCollected()
    {
        const orvel::doc::HtmlScan s =
            scan("<img src=\"a.png\"><IMG SRC='b&#46;png'><img src=a.png><table background=\"/etc/x\"><tr><td>t"
                 "</td></tr></table><link rel=stylesheet type=\"text/css\" href=\"s.css\"><a href=\"http://x/\">l</a>");
        // In order of first use, with entities decoded, as &#46; is a dot, and with the second
        // a.png dropped. The link's address is not listed, since showing the page does not load
        // it. The absolute path is listed too: the scan collects, and checkResourcePath judges.
        const std::vector<std::string> expected{"a.png", "b.png", "/etc/x", "s.css"};
        QCOMPARE(s.resources, expected);
        using orvel::doc::ResourceKind;
        // Runs parallel to the resources, entry by entry, so both lists must be added to together.
        // A table background counts as a picture.
        const std::vector<ResourceKind> kinds{ResourceKind::Picture, ResourceKind::Picture, ResourceKind::Picture,
                                              ResourceKind::StyleSheet};
        QVERIFY(s.resourceKinds == kinds);
        std::string many;
        // Every name is different, since repeats would be merged, and every picture has its own
        // paragraph, so that the limit on pictures in one paragraph is not met first.
        for (int i = 0; i < 1001; ++i)
            many += "<p><img src=\"p" + std::to_string(i) + ".png\">";
        QCOMPARE(scan(many).problem, HtmlProblem::TooManyResources);
    }

    void resourcePaths_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<PathVerdict>("verdict");
        QTest::newRow("plain") << "picture.png" << PathVerdict::Ok;
        QTest::newRow("subfolder") << "Теория.files/image001.png" << PathVerdict::Ok;
        QTest::newRow("dot part") << "./a.png" << PathVerdict::Ok;
        // Two dots mean the parent folder when they are a whole part of the path; inside a name
        // they are ordinary characters.
        QTest::newRow("dots in a name") << "a..b.png" << PathVerdict::Ok;
        QTest::newRow("fragment") << "a.png#x" << PathVerdict::Ok;
        QTest::newRow("empty") << "" << PathVerdict::Empty;
        QTest::newRow("absolute") << "/etc/shadow" << PathVerdict::Absolute;
        QTest::newRow("absolute after spaces") << "  /etc/shadow" << PathVerdict::Absolute;
        QTest::newRow("device") << "/dev/zero" << PathVerdict::Absolute;
        QTest::newRow("parent") << "../../etc/shadow" << PathVerdict::Parent;
        QTest::newRow("parent inside") << "a/../../b.png" << PathVerdict::Parent;
        // Refused although the path would stay inside the starting folder: any ".." part is
        // enough, and the parts are not added up.
        QTest::newRow("parent at the end") << "a/.." << PathVerdict::Parent;
        // Percent codes are decoded before the parts are examined. Checked in the other order,
        // this would look like an ordinary folder name.
        QTest::newRow("encoded parent") << "%2e%2e/etc/passwd" << PathVerdict::Parent;
        QTest::newRow("encoded slash") << "%2fetc/passwd" << PathVerdict::Absolute;
        // A backslash separates parts here, so the ".." is seen and Parent is the verdict. Without
        // a ".." the backslash makes the path Invalid, as in the next row.
        QTest::newRow("backslash parent") << "..\\x.png" << PathVerdict::Parent;
        QTest::newRow("backslash") << "a\\b.png" << PathVerdict::Invalid;
        // Two leading slashes name a host, so this has to be asked before the test for a single
        // one, which would call it Absolute. The form with backslashes is treated the same way.
        QTest::newRow("host") << "//tmp/x.png" << PathVerdict::Host;
        QTest::newRow("unc") << "\\\\server\\share\\x.png" << PathVerdict::Host;
        QTest::newRow("file url") << "file:///etc/shadow" << PathVerdict::Scheme;
        QTest::newRow("http") << "http://example.com/a.png" << PathVerdict::Scheme;
        // A letter and a colon look like a URL scheme, but a single letter is taken as a drive.
        QTest::newRow("drive") << "C:/Windows/a.png" << PathVerdict::Absolute;
        // Decodes to a NUL, a control character that would end the name early for a function
        // taking C strings.
        QTest::newRow("control") << "a%00.png" << PathVerdict::Invalid;
        QTest::newRow("too long") << QString(2000, QLatin1Char('a')) << PathVerdict::Invalid;
    }

    void resourcePaths()
    {
        QFETCH(QString, reference);
        QFETCH(PathVerdict, verdict);
        QCOMPARE(orvel::doc::checkResourcePath(reference.toStdString()), verdict);
    }

    // Every spelling of one file gives one path, so that it is counted and
    // unpacked once.
    void spellingsOfAPathAreOnePath_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "a.png" << "a.png";
        QTest::newRow("dot") << "./a.png" << "a.png";
        QTest::newRow("dots") << "././././a.png" << "a.png";
        // The empty part between two slashes is dropped like a dot part.
        QTest::newRow("double slash") << ".//a.png" << "a.png";
        // Decoding comes first here too: "%2E" becomes a dot part and vanishes, and "a%2epng"
        // becomes a.png.
        QTest::newRow("encoded dot") << "%2E/a%2epng" << "a.png";
        QTest::newRow("spaces around") << "  ./a.png " << "a.png";
        // The query and the fragment are no part of the file name and are cut off.
        QTest::newRow("query and fragment") << "./a.png?v=2#top" << "a.png";
        QTest::newRow("folder") << "pics/./b.png" << "pics/b.png";
        // Dropping the dot must take the slash before it along, or "pics/" and "pics" would be two
        // paths.
        QTest::newRow("trailing dot part") << "pics/." << "pics";
        // The decoded bytes are put together as UTF-8, two for each of the three letters, and not
        // read as six separate characters.
        QTest::newRow("Cyrillic, encoded") << "%D1%80%D0%B8%D1%81.png" << "рис.png";
    }

    void spellingsOfAPathAreOnePath()
    {
        QFETCH(QString, reference);
        QFETCH(QString, path);
        QCOMPARE(QString::fromStdString(orvel::doc::normalResourcePath(reference.toStdString())), path);
    }

    // Russian text saved in windows-1251 without a charset is told from
    // UTF-8 and from other 8-bit text, and read right.
    void windows1251Text_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("cyrillic");
        QTest::addColumn<QString>("text"); // as read, when cyrillic
        // Besides the letters this covers characters outside the main alphabet block: 0x97 is the
        // long dash, 0xAB and 0xBB the quotation marks, 0xB8 the letter ё and 0xB9 the number
        // sign.
        QTest::newRow("page") << QByteArray("<p>\xD2\xE5\xEE\xF0\xE8\xFF \xF7\xE8\xF1\xE5\xEB \x97 \xAB\xB8\xEB\xEA\xE0\xBB \xB9 1</p>")
                              << true << QStringLiteral("<p>Теория чисел — «ёлка» № 1</p>");
        QTest::newRow("capitals") << QByteArray("\xC0\xC1\xC2 \xA8\xDF") << true << QStringLiteral("АБВ ЁЯ");
        QTest::newRow("UTF-8") << QByteArray("<p>Теория</p>") << false << QString();
        // Plain ASCII reads the same in both encodings, so there is nothing to convert and the
        // answer is false.
        QTest::newRow("ASCII") << QByteArray("<p>text</p>") << false << QString();
        // 0x98 has no character in windows-1251. One such byte rules the encoding out, even among
        // good Cyrillic letters.
        QTest::newRow("undefined byte") << QByteArray("\xD2\xE5\x98\xEE") << false << QString();
        // Four of the five bytes are dashes, dots and signs, and one is a letter. Russian text
        // would be mostly letters, so the share of letters decides.
        QTest::newRow("mostly symbols") << QByteArray("\x97\x96\x85\xB1\xE0") << false << QString();
    }

    void windows1251Text()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, cyrillic);
        QFETCH(QString, text);
        const std::string raw = view(bytes);
        QCOMPARE(orvel::doc::looksLikeWindows1251(raw), cyrillic);
        // The text column is left empty in the refused rows, since the conversion is meant for
        // text that passed the check above.
        if (cyrillic)
            QCOMPARE(QString::fromStdString(orvel::doc::windows1251ToUtf8(raw)), text);
    }
};

// Creates a core application without a display, so the test also runs on a machine with no screen.
QTEST_GUILESS_MAIN(DocumentPolicyTest)
#include "test_documentpolicy.moc"
