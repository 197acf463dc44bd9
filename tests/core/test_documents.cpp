// Every worked example in the three documents is recomputed with the core's
// own rules, so that a document can never teach a number the program would
// mark wrong. Examples carry their parameters in data-* attributes:
//
//   <span data-check="mod" data-x="-7" data-m="5">−2</span>
//   <span data-check="inverse" data-n="4" data-m="17">13</span>
//   <span data-check="row-index" data-n="7">4</span>
//   <table data-check="powers|forward-matrix|inverse-matrix|negative-matrix" data-a data-n data-m>
//   <table|span data-check="forward-row|inverse-row" data-a data-n data-m data-k>
//   <table data-check="trace" data-a data-n data-m data-k data-x="4 4 -4 0">
//   <table data-check="convolution" data-mode="auto|two" data-a data-n data-m>
//       rows <tr data-row="S|h|SpecS|SpecH|SpecP|ConvY">
//   <table data-check="params"> rows <tr data-a data-n data-m data-verdict="ok|order inverse power">
//   <table data-check="walkthrough"> rows <tr data-step="0".."7">
//
// Numbers are the <td> cells of a row (<th> cells are labels) or the words of
// a span; a minus may be written as U+2212.
#include "arith.h"
#include "convolution.h"
#include "labstate.h"
#include "transform.h"
#include "walkthrough.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// The names hold Cyrillic letters, so documentPath() and the tests decode them with fromUtf8.
// Whatever the extension, each document is read as XML by parseDocument().
const char *const kDocuments[] = {"HTMLText1.html", "Теория.doc", "Быстрое ТЧП.doc"};

// One table row as readTable() leaves it. Since labels and cells are kept apart, cells[0] is the
// first number of a row even when a <th> stands before it.
struct Row {
    QHash<QString, QString> attrs;
    QStringList cells; // texts of the <td> cells
    QStringList labels; // texts of the <th> cells
};

// One element with a data-check attribute. A table fills rows and leaves text empty; other
// elements do the reverse. verifyRow() relies on this to accept both forms.
struct Check {
    QString document;
    QString kind;
    QHash<QString, QString> attrs;
    QString text;      // spans
    QList<Row> rows;   // tables: rows that hold at least one <td>
    // Line of the element's start tag. It goes into the test row's name, so that a failing example
    // can be found in its document.
    qint64 line = 0;
};

// Result of one pass over a document. An empty error means that the file opened and was read to
// its end as well-formed XML; checks found before an error stay in the list.
struct Parsed {
    QString error;
    QList<Check> checks;
    QStringList externalRefs;
    bool utf8Declared = false;
};

// Gives an empty string when the file is not found; wellFormedAndSelfContained() tests for that
// before it parses.
QString documentPath(const char *name)
{
    return QFINDTESTDATA(QStringLiteral("../../documents/") + QString::fromUtf8(name));
}

QHash<QString, QString> attributes(const QXmlStreamReader &xml)
{
    QHash<QString, QString> out;
    for (const QXmlStreamAttribute &a : xml.attributes())
        out.insert(a.name().toString(), a.value().toString());
    return out;
}

// Brings document text to a form toInt() can read: "−2" written with U+2212 becomes "-2", and runs
// of white space shrink to one space with none at the ends.
QString simplified(const QString &text)
{
    QString t = text;
    t.replace(QChar(0x2212), QLatin1Char('-'));
    t.replace(QChar(0x00A0), QLatin1Char(' '));
    return t.simplified();
}

// Reads the table under the reader (positioned on its start tag).
QList<Row> readTable(QXmlStreamReader &xml)
{
    QList<Row> rows;
    Row row;
    // The table's own start tag has already been read, so the count starts at 1 and reaches 0 on
    // its end tag. atEnd() also becomes true on an XML error, which ends the loop on a broken
    // table; parseDocument() then reports the error.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString tag = xml.name().toString();
            if (tag == QLatin1String("tr")) {
                // Starting a fresh Row drops the cells of the previous one and keeps the data-*
                // attributes of this <tr>, which the params, convolution and walkthrough checks
                // need.
                row = Row{attributes(xml), {}, {}};
                ++depth;
            } else if (tag == QLatin1String("td") || tag == QLatin1String("th")) {
                // readElementText() consumes the cell up to and including its end tag, so cells
                // must not change depth. IncludeChildElements keeps text inside inner markup
                // instead of raising an error on it.
                const QString text = simplified(xml.readElementText(QXmlStreamReader::IncludeChildElements));
                (tag == QLatin1String("td") ? row.cells : row.labels).append(text);
            } else {
                ++depth;
            }
        } else if (xml.isEndElement()) {
            // A row is stored on its end tag, and only if it has a <td>. Heading rows made of <th>
            // alone therefore don't shift the indexes: rows[0] is the first row of numbers.
            --depth;
            if (xml.name() == QLatin1String("tr") && !row.cells.isEmpty())
                rows.append(row);
        }
    }
    return rows;
}

// Walks the document once, collecting the references and the checks as it meets them. A checked
// element is consumed to its end tag, after which the loop goes on behind it.
Parsed parseDocument(const QString &path, const QString &name)
{
    Parsed out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.error = QStringLiteral("cannot open ") + path;
        return out;
    }
    // The raw bytes are kept because they are used twice: by the XML reader and by the plain text
    // search for @import below.
    const QByteArray bytes = file.readAll();
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QHash<QString, QString> attrs = attributes(xml);
        const QString tag = xml.name().toString();
        if (tag == QLatin1String("meta")
            && attrs.value(QStringLiteral("content")).contains(QLatin1String("charset=utf-8"), Qt::CaseInsensitive))
            out.utf8Declared = true;
        // A value that starts with '#' points inside the same document and is allowed. Other
        // values, an empty one included, are recorded as external.
        for (const QString &key : {QStringLiteral("src"), QStringLiteral("href")}) {
            const QString ref = attrs.value(key);
            if (attrs.contains(key) && !ref.startsWith(QLatin1Char('#')))
                out.externalRefs.append(tag + QLatin1Char(' ') + key + QLatin1Char('=') + ref);
        }
        // These elements are recorded by their mere presence, even without src or href. One that
        // also has such an attribute can appear twice in the list.
        if (tag == QLatin1String("link") || tag == QLatin1String("img") || tag == QLatin1String("script")
            || tag == QLatin1String("object") || tag == QLatin1String("iframe"))
            out.externalRefs.append(tag);
        if (!attrs.contains(QStringLiteral("data-check")))
            continue;
        // The line number must be taken here, before the element's content is read and the reader
        // moves on.
        Check check{name, attrs.value(QStringLiteral("data-check")), attrs, {}, {}, xml.lineNumber()};
        if (tag == QLatin1String("table"))
            check.rows = readTable(xml);
        else
            check.text = simplified(xml.readElementText(QXmlStreamReader::IncludeChildElements));
        out.checks.append(check);
    }
    if (xml.hasError())
        out.error = QStringLiteral("%1 at line %2").arg(xml.errorString()).arg(xml.lineNumber());
    // A style sheet import is plain text to the XML reader, neither an element nor an attribute,
    // so it has to be searched for in the text.
    if (QString::fromUtf8(bytes).contains(QLatin1String("@import")))
        out.externalRefs.append(QStringLiteral("@import"));
    return out;
}

// Throws when the text is not an integer, so that a stray word in a cell fails its example instead
// of counting as 0. examplesAgreeWithTheProgram() catches the exception and shows its message.
std::int32_t number(const QString &text)
{
    bool ok = false;
    // Inner spaces are removed too, so "- 2" reads as -2 and "1 000" as 1000.
    const int v = simplified(text).remove(QLatin1Char(' ')).toInt(&ok);
    if (!ok)
        throw std::runtime_error("not an integer: " + text.toStdString());
    return v;
}

QList<std::int32_t> numbers(const QStringList &texts)
{
    QList<std::int32_t> out;
    for (const QString &t : texts)
        out.append(number(t));
    return out;
}

QList<std::int32_t> words(const QString &text)
{
    return numbers(simplified(text).split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

// Throws when the attribute is missing, so a misspelled data-* name is reported and not taken for
// 0.
std::int32_t attr(const Check &c, const char *name)
{
    const QString key = QString::fromLatin1(name);
    if (!c.attrs.contains(key))
        throw std::runtime_error(std::string("missing attribute ") + name);
    return number(c.attrs.value(key));
}

// The inverse of N modulo M as the parameter page searches it: the last i in
// 1..M with (N * i) mod M = 1, or 0.
std::int32_t inverseOf(std::int32_t n, std::int32_t m)
{
    // For N = 4, M = 17 the product 4 * 13 = 52 leaves 1, which gives 13. For N = 2, M = 4 the
    // remainders are 2, 0, 2, 0, so the result stays 0, which verifyParams() reads as "no
    // inverse". M of 0 or less skips the loop.
    std::int32_t inv = 0;
    for (std::int32_t i = 1; m > 0 && i <= m; ++i) {
        if (orvel::mod(orvel::wrapMul(n, i), m) == 1)
            inv = i;
    }
    return inv;
}

// Builds the state the checks compute from. The parameters have to be set before fillPowerTable(),
// which receives nothing but lab; InvN is filled separately.
orvel::LabState labFor(std::int32_t a, std::int32_t n, std::int32_t m)
{
    orvel::LabState lab;
    lab.ElemA = a;
    lab.DimN = n;
    lab.ModM = m;
    orvel::fillPowerTable(lab);
    lab.InvN = inverseOf(n, m);
    return lab;
}

orvel::LabState labFor(const Check &c)
{
    return labFor(attr(c, "data-a"), attr(c, "data-n"), attr(c, "data-m"));
}

// Cuts a fixed-size array down to the part a document shows. n must not be negative or exceed the
// array's size.
QList<std::int32_t> head(const orvel::LabArray &v, std::int32_t n)
{
    return QList<std::int32_t>(v.begin(), v.begin() + n);
}

QString show(const QList<std::int32_t> &v)
{
    QStringList s;
    for (std::int32_t x : v)
        s.append(QString::number(x));
    return s.join(QLatin1Char(' '));
}

// Compares a row of the document with the program's values; returns a
// message on a mismatch.
QString compare(const QString &what, const QList<std::int32_t> &shown, const QList<std::int32_t> &expected)
{
    // List equality covers the length as well, so a missing or extra cell is a mismatch even if
    // the other numbers agree.
    if (shown == expected)
        return {};
    return QStringLiteral("%1: the document shows %2, the program computes %3").arg(what, show(shown), show(expected));
}

// Positions without a value are zero, and values beyond kLabArraySize are not copied.
orvel::LabArray array(const QList<std::int32_t> &v)
{
    orvel::LabArray out{};
    for (qsizetype i = 0; i < v.size() && i < orvel::kLabArraySize; ++i)
        out[static_cast<std::size_t>(i)] = v[i];
    return out;
}

// Checks the three matrix kinds against an N by N table and returns the first row that differs. An
// empty result means agreement, as in the other verify functions.
QString verifyMatrix(const Check &c, const orvel::LabState &lab)
{
    const std::int32_t n = lab.DimN;
    if (c.rows.size() != n)
        return QStringLiteral("expected %1 rows, found %2").arg(n).arg(c.rows.size());
    for (std::int32_t r = 0; r < n; ++r) {
        QList<std::int32_t> expected;
        for (std::int32_t col = 0; col < n; ++col) {
            std::int32_t v = 0;
            if (c.kind == QLatin1String("inverse-matrix")) {
                v = orvel::inverseElement(lab, r, col);
            } else {
                v = orvel::forwardElement(lab, r, col);
                // The negative form subtracts M from each element except 1 and those equal to a.
                // With a = 2, M = 5 an element 4 is expected as -1 and 3 as -2, while 1 and 2 stay
                // as they are.
                if (c.kind == QLatin1String("negative-matrix") && v != lab.ElemA && v != 1)
                    v = orvel::wrapSub(v, lab.ModM);
            }
            expected.append(v);
        }
        const QString msg = compare(QStringLiteral("row %1").arg(r), numbers(c.rows[r].cells), expected);
        if (!msg.isEmpty())
            return msg;
    }
    return {};
}

// Checks one row of a forward or inverse matrix, given as a table or as a span.
QString verifyRow(const Check &c, const orvel::LabState &lab)
{
    const std::int32_t k = attr(c, "data-k");
    // The row number is fixed by N: for N = 4 only data-k = 3 is accepted, since 4 div 2 + 1 = 3.
    if (k != orvel::quot(lab.DimN, 2) + 1)
        return QStringLiteral("row %1 is not the row N div 2 + 1 that the page asks for").arg(k);
    const QList<std::int32_t> shown = c.rows.isEmpty() ? words(c.text) : numbers(c.rows.first().cells);
    QList<std::int32_t> expected;
    for (std::int32_t col = 0; col < lab.DimN; ++col)
        expected.append(c.kind == QLatin1String("forward-row") ? orvel::forwardElement(lab, k, col)
                                                              : orvel::inverseElement(lab, k, col));
    return compare(c.kind, shown, expected);
}

// Recomputes the running sum of one transform value, with one partial sum for each input element.
// N must be at least 1, because the last sum is used below.
QString verifyTrace(const Check &c, const orvel::LabState &lab)
{
    const orvel::LabArray x = array(words(c.attrs.value(QStringLiteral("data-x"))));
    const std::int32_t k = attr(c, "data-k");
    QList<std::int32_t> expected;
    std::int32_t acc = 0;
    for (std::int32_t n = 0; n < lab.DimN; ++n) {
        // The sum is reduced after each addition, so the document must show reduced partial sums.
        // With row elements 1 3 4 2, x = 4 4 -4 0 and M = 5: 4, then 12 + 4 = 16 gives 1, then -16
        // + 1 = -15 gives 0, then 0.
        acc = orvel::mod(orvel::wrapAdd(orvel::wrapMul(orvel::forwardElement(lab, k, n), x[static_cast<std::size_t>(n)]), acc),
                         lab.ModM);
        expected.append(acc);
    }
    if (c.rows.size() != 1)
        return QStringLiteral("expected one row of partial sums");
    // Ties the loop above to the program: both must reach the same value for index k before the
    // document's numbers are compared.
    if (orvel::forwardTransform(lab, x)[static_cast<std::size_t>(k)] != expected.last())
        return QStringLiteral("the trace does not end on the transform's value");
    return compare(QStringLiteral("partial sums"), numbers(c.rows.first().cells), expected);
}

// Takes lab by value because the input sequences, spectra and result are written into it.
QString verifyConvolution(const Check &c, orvel::LabState lab)
{
    // Rows are found by their data-row name, so their order in the table doesn't matter. If a name
    // occurs twice, the later row counts.
    QHash<QString, QList<std::int32_t>> rows;
    for (const Row &row : c.rows)
        rows.insert(row.attrs.value(QStringLiteral("data-row")), numbers(row.cells));
    // Any data-mode other than "two" selects the automatic mode, for which a row S is enough.
    const bool two = c.attrs.value(QStringLiteral("data-mode")) == QLatin1String("two");
    if (!rows.contains(QStringLiteral("S")) || (two && !rows.contains(QStringLiteral("h"))))
        return QStringLiteral("the input sequence is missing");
    const orvel::ConvMode mode = two ? orvel::ConvMode::TwoSequences : orvel::ConvMode::Automatic;
    lab.SeqS = array(rows.value(QStringLiteral("S")));
    if (two)
        lab.SeqH = array(rows.value(QStringLiteral("h")));
    // The order matters: the product is formed from the spectra, and the convolution from the
    // product. The results are read from lab only after all three calls.
    orvel::computeSpectra(lab, mode);
    const orvel::LabArray specP = orvel::productSequence(lab, mode);
    orvel::computeConvolution(lab, specP);
    const QHash<QString, orvel::LabArray> computed{{QStringLiteral("SpecS"), lab.SpecS},
                                                    {QStringLiteral("SpecH"), lab.SpecH},
                                                    {QStringLiteral("SpecP"), specP},
                                                    {QStringLiteral("ConvY"), lab.ConvY}};
    // Result rows are optional, but at least one must be present. Without this count a table with
    // misspelled row names would pass with nothing compared.
    int compared = 0;
    for (auto it = computed.cbegin(); it != computed.cend(); ++it) {
        if (!rows.contains(it.key()))
            continue;
        ++compared;
        const QString msg = compare(it.key(), rows.value(it.key()), head(it.value(), lab.DimN));
        if (!msg.isEmpty())
            return msg;
    }
    return compared == 0 ? QStringLiteral("no result row to compare") : QString();
}

// Decides for each row whether its parameters are acceptable, then compares the verdict, the
// listed powers and the inverse with what the row shows.
QString verifyParams(const Check &c)
{
    if (c.rows.isEmpty())
        return QStringLiteral("no rows");
    for (const Row &row : c.rows) {
        // Here the parameters stand on each <tr>, not on the table, so the row's attributes are
        // wrapped in a Check to reuse labFor().
        Check one{c.document, c.kind, row.attrs, {}, {}, c.line};
        const orvel::LabState lab = labFor(one);
        const std::int32_t n = lab.DimN;
        // No power before a^N may be 1. With a = 4, N = 4, M = 5 the square 16 leaves 1 already at
        // k = 2, so the verdict is "order"; a^4 is also 1 and 4 has the inverse 4, so nothing else
        // is added.
        bool orderOk = true;
        for (std::int32_t k = 1; k < n; ++k)
            orderOk = orderOk && lab.PowA[static_cast<std::size_t>(k)] != 1;
        // The reasons are added in the fixed sequence order, inverse, power and joined by spaces;
        // data-verdict must list them in the same sequence. "ok" appears only when no reason was
        // found.
        QStringList verdict;
        if (!orderOk)
            verdict << QStringLiteral("order");
        if (lab.InvN == 0)
            verdict << QStringLiteral("inverse");
        if (orvel::powAt(lab, n) != 1)
            verdict << QStringLiteral("power");
        if (verdict.isEmpty())
            verdict << QStringLiteral("ok");
        const QString where = QStringLiteral("a = %1, N = %2, M = %3: ").arg(lab.ElemA).arg(n).arg(lab.ModM);
        if (verdict.join(QLatin1Char(' ')) != simplified(row.attrs.value(QStringLiteral("data-verdict"))))
            return where + QStringLiteral("the program decides \"%1\"").arg(verdict.join(QLatin1Char(' ')));
        // The powers a^1..a^N, unless the cell abbreviates them.
        if (row.cells.size() >= 4 && !row.cells[3].contains(QChar(0x2026))) {
            // The table of powers starts at a^0, which the cell leaves out; mid(1) drops it. For a
            // = 2, N = 4, M = 5 the cell must list 2, 4, 3, 1.
            const QString msg = compare(where + QStringLiteral("powers"),
                                        numbers(row.cells[3].split(QLatin1Char(','), Qt::SkipEmptyParts)),
                                        head(orvel::LabArray(lab.PowA), n + 1).mid(1));
            if (!msg.isEmpty())
                return msg;
        }
        // "принято, N^-1 = 4": the inverse the convolution page expects.
        static const QRegularExpression inverseShown(QStringLiteral("= (\\d+)$"));
        // value(4) yields an empty string when the row has fewer than five cells, so the match
        // fails without an index error. The pattern is tied to the end of the cell, and only its
        // last number is taken.
        const QRegularExpressionMatch m = inverseShown.match(row.cells.value(4));
        // Only accepted rows must name the inverse; the last cell of a rejected row is free text.
        if (verdict.first() == QLatin1String("ok")) {
            if (!m.hasMatch())
                return where + QStringLiteral("the accepted row does not name the inverse of N");
            if (number(m.captured(1)) != lab.InvN)
                return where + QStringLiteral("the inverse of N is %1").arg(lab.InvN);
        }
    }
    return {};
}

// Plays the document's rows through the program's own step checker as if a user had typed them,
// then verifies the final row by a separate calculation.
QString verifyWalkthrough(const Check &c)
{
    if (c.rows.size() != 8)
        return QStringLiteral("expected the rows of steps 0 to 7, found %1").arg(c.rows.size());
    // step and seqS live outside the loop because they carry the state of the walk from one
    // fastWalkStep() call to the next.
    std::int32_t step = 0;
    orvel::LabArray seqS{};
    for (int i = 0; i < 8; ++i) {
        const Row &row = c.rows[i];
        // The rows must stand in step order, and the four cells are required before they are
        // indexed below.
        if (row.attrs.value(QStringLiteral("data-step")) != QString::number(i) || row.cells.size() != 4)
            return QStringLiteral("row %1 is not step %1 with four values").arg(i);
        // The cells are passed on as text, not as numbers, so the program's own reading of typed
        // input is tested too. Minus signs are already plain '-' thanks to simplified().
        orvel::FastRow typed;
        for (int col = 0; col < 4; ++col)
            typed[static_cast<std::size_t>(col)] = row.cells[col].toStdString();
        orvel::FastStepLog log;
        orvel::fastWalkStep(step, seqS, typed, log);
        if (!log.accepted() || !log.wrongColumns.empty()) {
            QStringList wrong;
            for (int col : log.wrongColumns)
                wrong << QString::number(col);
            return QStringLiteral("step %1: the program rejects columns %2").arg(i).arg(wrong.join(QLatin1Char(' ')));
        }
    }
    if (step != 8)
        return QStringLiteral("the walk did not end");
    // The last row is the cyclic self-convolution of the input modulo 17.
    const QList<std::int32_t> x = numbers(c.rows[0].cells);
    // Computed straight from the definition, without the core's functions. For the input 1 2 3 4
    // the sums are 26, 28, 26, 20, which leave 9 11 9 3 modulo 17.
    QList<std::int32_t> direct;
    for (int n = 0; n < 4; ++n) {
        std::int64_t sum = 0;
        // Adding 4 keeps the index from going negative: n = 0, m = 3 gives (0 - 3 + 4) % 4 = 1.
        // The 64-bit sum leaves room for products of 32-bit values.
        for (int m = 0; m < 4; ++m)
            sum += std::int64_t{x[m]} * x[(n - m + 4) % 4];
        // The second addition of 17 brings negative remainders into 0..16: a sum of -7 becomes 10.
        direct.append(static_cast<std::int32_t>(((sum % 17) + 17) % 17));
    }
    return compare(QStringLiteral("self-convolution"), numbers(c.rows[7].cells), direct);
}

// Picks the check by the data-check value. An empty string means that the example agrees;
// otherwise the text is the failure message. Malformed numbers and missing attributes leave by
// exception instead.
QString verify(const Check &c)
{
    const QString &k = c.kind;
    if (k == QLatin1String("mod"))
        return compare(k, {number(c.text)}, {orvel::mod(attr(c, "data-x"), attr(c, "data-m"))});
    if (k == QLatin1String("inverse"))
        return compare(k, {number(c.text)}, {inverseOf(attr(c, "data-n"), attr(c, "data-m"))});
    if (k == QLatin1String("row-index"))
        return compare(k, {number(c.text)}, {orvel::quot(attr(c, "data-n"), 2) + 1});
    if (k == QLatin1String("powers")) {
        const orvel::LabState lab = labFor(c);
        if (c.rows.size() != 1)
            return QStringLiteral("expected one row of powers");
        // The row of powers runs from a^0 to a^N, hence N + 1 cells.
        return compare(k, numbers(c.rows.first().cells), head(lab.PowA, lab.DimN + 1));
    }
    if (k == QLatin1String("forward-matrix") || k == QLatin1String("inverse-matrix")
        || k == QLatin1String("negative-matrix"))
        return verifyMatrix(c, labFor(c));
    if (k == QLatin1String("forward-row") || k == QLatin1String("inverse-row"))
        return verifyRow(c, labFor(c));
    if (k == QLatin1String("trace"))
        return verifyTrace(c, labFor(c));
    if (k == QLatin1String("convolution"))
        return verifyConvolution(c, labFor(c));
    if (k == QLatin1String("params"))
        return verifyParams(c);
    if (k == QLatin1String("walkthrough"))
        return verifyWalkthrough(c);
    // A misspelled kind fails here, so an example can't drop out of the checking unnoticed.
    return QStringLiteral("unknown check \"%1\"").arg(k);
}

} // namespace

// Lets a Check be stored as a test data column and fetched again with QFETCH. The macro must stand
// at global scope, outside the unnamed namespace, and before those uses.
Q_DECLARE_METATYPE(Check)

class DocumentsTest : public QObject {
    Q_OBJECT

private slots:
    void wellFormedAndSelfContained_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : kDocuments)
            QTest::newRow(name) << QString::fromUtf8(name);
    }

    void wellFormedAndSelfContained()
    {
        QFETCH(QString, name);
        const QString path = documentPath(name.toUtf8().constData());
        QVERIFY2(!path.isEmpty(), qPrintable(name + " not found"));
        const Parsed doc = parseDocument(path, name);
        QVERIFY2(doc.error.isEmpty(), qPrintable(doc.error));
        QVERIFY2(doc.utf8Declared, "the document does not declare charset=utf-8");
        QVERIFY2(doc.externalRefs.isEmpty(), qPrintable(doc.externalRefs.join(QLatin1String(", "))));
        // Guards against a document that passes only because nothing in it is marked for checking.
        QVERIFY2(!doc.checks.isEmpty(), "the document has no checked example");
    }

    // The examples the pages are built around must stay in the documents.
    void keyExamplesArePresent()
    {
        QStringList kinds;
        QStringList walkInputs;
        for (const char *name : kDocuments) {
            const Parsed doc = parseDocument(documentPath(name), QString::fromUtf8(name));
            for (const Check &c : doc.checks) {
                QString params;
                if (c.attrs.contains(QStringLiteral("data-a")))
                    params = QStringLiteral(" %1/%2/%3").arg(c.attrs.value(QStringLiteral("data-a")),
                                                           c.attrs.value(QStringLiteral("data-n")),
                                                           c.attrs.value(QStringLiteral("data-m")));
                // Builds entries such as "Теория.doc forward-row 2/4/5", or without the last part
                // if the element has no data-a. The lookups below compare the whole string, so
                // this format and theirs must change together.
                kinds << QString::fromUtf8(name) + QLatin1Char(' ') + c.kind + params;
                if (c.kind == QLatin1String("walkthrough") && !c.rows.isEmpty())
                    walkInputs << c.rows.first().cells.join(QLatin1Char(' '));
            }
        }
        // The leading space is part of the parameter text built above.
        for (const char *params : {" 2/4/5", " 4/4/17"}) {
            for (const char *kind : {"forward-matrix", "inverse-matrix", "negative-matrix", "forward-row", "inverse-row",
                                     "convolution"})
                QVERIFY2(kinds.contains(QStringLiteral("Теория.doc ") + QLatin1String(kind) + QLatin1String(params)),
                         qPrintable(QLatin1String(kind) + QLatin1String(params)));
        }
        QVERIFY(kinds.contains(QStringLiteral("HTMLText1.html forward-row 2/4/5")));
        QVERIFY(kinds.contains(QStringLiteral("HTMLText1.html inverse-row 2/4/5")));
        QVERIFY(walkInputs.contains(QStringLiteral("1 2 3 4")));
    }

    // Makes a separate test row of each example, so one wrong number doesn't hide the others.
    // Parse errors are not looked at here; wellFormedAndSelfContained() reports them.
    void examplesAgreeWithTheProgram_data()
    {
        QTest::addColumn<Check>("check");
        for (const char *name : kDocuments) {
            const Parsed doc = parseDocument(documentPath(name), QString::fromUtf8(name));
            for (const Check &c : doc.checks) {
                const QString tag = QStringLiteral("%1:%2 %3").arg(c.document).arg(c.line).arg(c.kind);
                QTest::newRow(qPrintable(tag)) << c;
            }
        }
    }

    void examplesAgreeWithTheProgram()
    {
        QFETCH(Check, check);
        QString msg;
        // number() and attr() throw on bad input. Turning the exception into a message makes only
        // this example fail and lets the remaining rows run.
        try {
            msg = verify(check);
        } catch (const std::exception &e) {
            msg = QString::fromStdString(e.what());
        }
        QVERIFY2(msg.isEmpty(), qPrintable(msg));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its generated moc code has to be included
// here, after the definition.
QTEST_MAIN(DocumentsTest)
#include "test_documents.moc"
