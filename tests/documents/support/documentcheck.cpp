// What the documents' test checks the three documents with, against the
// program itself: every program text they quote, every marked arithmetic
// claim, every worked example, and everything that the document viewer (a
// QTextBrowser) could not show.
//
// Markup the documents use (the viewer ignores unknown attributes):
//
//   <span class="calc" data-mod="17">4·13 = 52 = 3·17 + 1 ≡ 1</span>
//       An arithmetic chain. The visible text is evaluated: numbers, + − · × /
//       (exact), mod and div (the program's own remainder and quotient),
//       powers written with <sup>, НОД(x, y), φ(n), parentheses. Links:
//       = ≠ < > ≤ ≥ compare integers, ≡ ≢ compare modulo data-mod (or a
//       trailing "(mod M)"), → means "reduces to", i.e. ≡ and within 0..M−1.
//       A congruence without its own "(mod M)" stands where its block has
//       named that modulus before it ("(mod 17)", "по модулю 17", "modulo
//       17", "M = 17"); a table's data-mod names it for all its cells.
//       A part holding a letter (a variable) is not evaluated, but at least
//       one link of every chain must be checked.
//   <span data-msg="KEY">text</span>
//       A text of the program, compared with the program's own string for
//       KEY (see programText). Every «…» in a document must be exactly one
//       such span, and every such span stands in «…». "ui:NAME" is a text of
//       the interface, keyed by the control that shows it: a widget of the
//       forms (its text, title, caption or tab title) or one of the texts the
//       interface sets in code (kCodeTexts).
//   data-check="…" on a span or table: a worked example, recomputed with the
//       core's rules or, for pure mathematics (orders, primes, convolutions
//       by their definition), from the definitions (see verify()).
//   data-question="n": the passage of the theory that answers test question n.
//
// The theory's section with the anchor "s20" is the assignment table: every
// set it lists is accepted by the program, and its numbered rows are the
// program's own table (core/variants.h), in both editions.
//
// Each document has a Russian and an English edition (core/documentfiles.h).
// The English ones are checked by the same rules, against the program's
// English texts; they quote program texts in “…” where the Russian ones use
// «…», and write НОД as gcd.
//
// Arithmetic outside the marks is refused (a relation or product between
// plain numbers), so that no number in the prose goes unchecked.
#include "documentcheck.h"
#include "chaincalc.h"

#include "core/arith.h"
#include "core/convert.h"
#include "core/convolution.h"
#include "core/documentfiles.h"
#include "core/labstate.h"
#include "core/language.h"
#include "core/matrices.h"
#include "core/params.h"
#include "core/questions.h"
#include "core/runerror.h"
#include "core/transform.h"
#include "core/variants.h"
#include "core/walkthrough.h"
#include "faststeplog.h"
#include "labarray.h"
#include "paramcheck.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace documentcheck {

QString fileName(DocumentFile d, Language l)
{
    const std::string_view n = orvel::documentFileName(d, l);
    return QString::fromUtf8(n.data(), static_cast<qsizetype>(n.size()));
}

// Every document of both languages, Russian first.
QStringList allDocuments()
{
    QStringList out;
    for (Language l : kLanguages)
        for (DocumentFile d : kDocumentKinds)
            out << fileName(d, l);
    return out;
}

struct DocumentId {
    DocumentFile file = DocumentFile::MatrixNote;
    Language language = Language::Russian;
};

DocumentId identify(const QString &name)
{
    for (Language l : kLanguages)
        for (DocumentFile d : kDocumentKinds)
            if (fileName(d, l) == name)
                return {d, l};
    throw std::runtime_error("not a document of the program: " + name.toStdString());
}

Language languageOf(const QString &name)
{
    return identify(name).language;
}

const char *languageName(Language l)
{
    return l == Language::English ? "English" : "Russian";
}

// The marks around a quoted program text.
QChar openQuote(Language l)
{
    return l == Language::English ? QChar(u'“') : QChar(u'«');
}
QChar closeQuote(Language l)
{
    return l == Language::English ? QChar(u'”') : QChar(u'»');
}

// The interface sources the documents are checked against, relative to the
// source root. When files move, only this block changes.
const char *const kInterfaceForms[] = {
    "forms/OrvelUnit.ui", "forms/TabSheet1.ui", "forms/TabSheet2.ui",  "forms/TabSheet3.ui", "forms/TabSheet4.ui",
    "forms/TabSheet5.ui", "forms/TabSheet6.ui", "forms/TabSheet7.ui",  "forms/Table.ui",     "forms/TableGrid.ui",
    "forms/Error.ui",     "forms/ErrorList.ui", "forms/Graphik.ui",    "forms/GraphChart.ui"};

const CodeText kCodeTexts[] = {
    {"manualWindow", "manual", "ManualWindow", "Методические указания"}, // window title (F1)
    {"reportButton", "report", "ReportSaver", "Сохранить отчёт (Ctrl+S)"}, // tool tip of the corner button
    {"reportAction", "report", "ReportSaver", "Сохранить отчёт"},
    {"reportCloseBox", "report", "ReportSaver", "Сохранить отчёт?"}, // title of the question on closing
};

std::span<const CodeText> codeTexts()
{
    return kCodeTexts;
}

// ---------------------------------------------------------------------------
// The program's English texts: the one place that knows where they come from.
//
// Interface captions are the translations in <folder>/i18n/<folder>_en.ts.
//
// The core's messages: where the core has an overload taking a Language
// (forwardPrompt(k, Language), inversePrompt, wrongForwardLine,
// wrongInverseLine, checkIdxCaption, wrongSpectrumElementLine,
// wrongAnswerLine, fastWrongColumnLine), the core's own text is used; the
// other messages (the parameter check's lines, the convolution page's two
// fixed lines, the walk's captions) are translated here from the core's
// Russian text with the agreed wording, which then also stands in for the
// overloads the core does not have yet.

struct Caption {
    const char *russian;
    const char *english;
};

// One library's translation file: the English translations by source text,
// and the messages it holds as "context\nsource". Unfinished entries count
// once they have a text (lrelease builds them in), vanished and obsolete ones
// do not: those are texts the sources no longer have.
struct Catalogue {
    QHash<QString, QString> translations;
    QSet<QString> messages;
};

const Catalogue &catalogue(const QString &folder)
{
    static QHash<QString, Catalogue> cache;
    if (const auto found = cache.constFind(folder); found != cache.constEnd())
        return *found;
    Catalogue out;
    QFile file(sourcePath(folder + QStringLiteral("/i18n/") + folder + QStringLiteral("_en.ts")));
    if (file.open(QIODevice::ReadOnly)) {
        QXmlStreamReader xml(&file);
        QString context;
        QString source;
        bool inContext = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("context")) {
                inContext = true;
            } else if (xml.name() == QLatin1String("name") && inContext) {
                context = xml.readElementText();
                inContext = false;
            } else if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const QString type = xml.attributes().value(QStringLiteral("type")).toString();
                const QString text = xml.readElementText();
                if (!text.isEmpty() && type != QLatin1String("vanished") && type != QLatin1String("obsolete")) {
                    out.translations.insert(source, text);
                    out.messages.insert(context + QLatin1Char('\n') + source);
                }
            }
        }
    }
    return *cache.insert(folder, out);
}

// The English translations of one library's translation file, by source text.
QHash<QString, QString> translations(const QString &folder)
{
    return catalogue(folder).translations;
}

bool catalogueHolds(const CodeText &t)
{
    return catalogue(QString::fromLatin1(t.folder))
        .messages.contains(QString::fromLatin1(t.context) + QLatin1Char('\n') + QString::fromUtf8(t.text));
}

// The English caption of an interface text of a library (its folder).
std::optional<QString> englishCaption(const QString &folder, const QString &russian)
{
    const QHash<QString, QString> done = translations(folder);
    if (done.contains(russian))
        return done.value(russian);
    return std::nullopt;
}

// The core's fixed lines, Russian beside English, as the core's own tables
// give them.
std::vector<std::pair<std::string, std::string>> coreLinePairs()
{
    const Language ru = Language::Russian;
    const Language en = Language::English;
    std::vector<std::pair<std::string, std::string>> pairs;
    using orvel::ParamsLine;
    for (const ParamsLine l : {ParamsLine::NTooLarge, ParamsLine::NLowered, ParamsLine::WrongOrder,
                               ParamsLine::NoInverse, ParamsLine::NotTheOrder})
        pairs.emplace_back(orvel::paramsLine(l, ru), orvel::paramsLine(l, en));
    using orvel::ConvolutionLine;
    for (const ConvolutionLine l : {ConvolutionLine::WrongInverseN, ConvolutionLine::WrongProduct})
        pairs.emplace_back(orvel::convolutionLine(l, ru), orvel::convolutionLine(l, en));
    for (const orvel::ConvMode m : {orvel::ConvMode::Automatic, orvel::ConvMode::TwoSequences})
        pairs.emplace_back(orvel::productCaption(m, ru), orvel::productCaption(m, en));
    for (std::int32_t step = 0; step <= orvel::kFastLastStep; ++step) {
        const std::vector<std::string> r = orvel::fastCaptionAfter(step, ru);
        const std::vector<std::string> e = orvel::fastCaptionAfter(step, en);
        for (std::size_t i = 0; i < r.size() && i < e.size(); ++i)
            pairs.emplace_back(r[i], e[i]);
    }
    return pairs;
}

// A fixed line of the core in the given language.
QString coreLine(const std::string &russian, Language l)
{
    if (l == Language::Russian)
        return QString::fromStdString(russian);
    static const std::vector<std::pair<std::string, std::string>> pairs = coreLinePairs();
    for (const auto &[r, e] : pairs)
        if (r == russian)
            return QString::fromStdString(e);
    throw std::runtime_error("no English wording for the core's line \"" + russian + "\"");
}

// A numbered message of the core in English: the core's own overload when it
// has one, else the agreed wording. `name` is the data-msg key.
template <typename L> std::optional<std::string> englishNumbered(const QString &name, std::int32_t n, [[maybe_unused]] L lang)
{
    const auto is = [&](const char *key) { return name == QLatin1String(key); };
    const auto agreed = [&](const char *before, const char *after) { return before + orvel::intToStr(n) + after; };
    if (is("forward-prompt")) {
        if constexpr (requires { orvel::forwardPrompt(n, lang); })
            return orvel::forwardPrompt(n, lang);
        return agreed("Enter row ", " of the NTT matrix");
    }
    if (is("inverse-prompt")) {
        if constexpr (requires { orvel::inversePrompt(n, lang); })
            return orvel::inversePrompt(n, lang);
        return agreed("Enter row ", " of the inverse NTT matrix");
    }
    if (is("wrong-forward")) {
        if constexpr (requires { orvel::wrongForwardLine(n, lang); })
            return orvel::wrongForwardLine(n, lang);
        return agreed("Element ", " of the forward NTT matrix is wrong");
    }
    if (is("wrong-inverse")) {
        if constexpr (requires { orvel::wrongInverseLine(n, lang); })
            return orvel::wrongInverseLine(n, lang);
        return agreed("Element ", " of the inverse NTT matrix is wrong");
    }
    if (is("check-caption")) {
        if constexpr (requires { orvel::checkIdxCaption(n, lang); })
            return orvel::checkIdxCaption(n, lang);
        return agreed("Element ", " of the NTT of {S(n)}");
    }
    if (is("conv-wrong-element")) {
        if constexpr (requires { orvel::wrongSpectrumElementLine(n, lang); })
            return orvel::wrongSpectrumElementLine(n, lang);
        return agreed("Element ", " of the spectral sequence is wrong");
    }
    if (is("test-wrong")) {
        if constexpr (requires { orvel::wrongAnswerLine(n, lang); })
            return orvel::wrongAnswerLine(n, lang);
        return agreed("Wrong answer to question ", "");
    }
    if (is("walk-wrong")) {
        if constexpr (requires { orvel::fastWrongColumnLine(n, lang); })
            return orvel::fastWrongColumnLine(n, lang);
        return agreed("Element ", " is wrong");
    }
    return std::nullopt;
}

// Anchors the manual window opens at, by document.
QStringList requiredAnchors(DocumentFile d)
{
    switch (d) {
    case DocumentFile::Theory:
        return {QStringLiteral("parameters"), QStringLiteral("matrices"), QStringLiteral("convolution")};
    case DocumentFile::FastTransform:
        return {QStringLiteral("walkthrough")};
    case DocumentFile::MatrixNote:
        break;
    }
    return {};
}

constexpr qint64 kMaxDocumentBytes = 300 * 1024;
constexpr int kMaxDepth = 16;

QString sourcePath(const QString &relative)
{
    return QStringLiteral(ORVEL_SOURCE_DIR "/") + relative;
}

QString documentPath(const QString &name)
{
    return sourcePath(QStringLiteral("documents/") + name);
}

// ---------------------------------------------------------------------------
// A small element tree of a well-formed XHTML document.

std::shared_ptr<Document> parse(const QString &name)
{
    auto doc = std::make_shared<Document>();
    doc->name = name;
    QFile file(documentPath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        doc->error = QStringLiteral("cannot open ") + name;
        return doc;
    }
    const QByteArray bytes = file.readAll();
    doc->bytes = bytes.size();
    QXmlStreamReader xml(bytes);
    Node *current = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            auto node = std::make_unique<Node>();
            node->tag = xml.name().toString();
            node->line = xml.lineNumber();
            for (const QXmlStreamAttribute &a : xml.attributes())
                node->attrs.insert(a.name().toString(), a.value().toString());
            node->parent = current;
            Node *raw = node.get();
            if (current)
                current->kids.push_back(std::move(node));
            else
                doc->root = std::move(node);
            current = raw;
        } else if (xml.isEndElement()) {
            current = current ? current->parent : nullptr;
        } else if (xml.isCharacters() && current) {
            auto node = std::make_unique<Node>();
            node->isText = true;
            node->text = xml.text().toString();
            node->parent = current;
            current->kids.push_back(std::move(node));
        }
    }
    if (xml.hasError())
        doc->error = QStringLiteral("%1 at line %2").arg(xml.errorString()).arg(xml.lineNumber());
    else if (!doc->root)
        doc->error = QStringLiteral("no root element");
    return doc;
}

// Parsed once per run.
std::shared_ptr<Document> document(const QString &name)
{
    static QHash<QString, std::shared_ptr<Document>> cache;
    if (!cache.contains(name))
        cache.insert(name, parse(name));
    return cache.value(name);
}

QList<const Node *> elements(const Document &doc, const std::function<bool(const Node &)> &pred)
{
    QList<const Node *> out;
    if (doc.root)
        forEachElement(*doc.root, [&](const Node &n) {
            if (pred(n))
                out.append(&n);
        });
    return out;
}

bool isCalc(const Node &n)
{
    return n.tag == QLatin1String("span") && n.attr("class") == QLatin1String("calc");
}

constexpr QChar kCalcMarker(0xE001);
constexpr QChar kCheckMarker(0xE002);

void collectText(const Node &node, TextMode mode, QString &out, bool inCheckedTable)
{
    if (node.isText) {
        out += node.text;
        return;
    }
    if (node.tag == QLatin1String("style") || node.tag == QLatin1String("title") || node.tag == QLatin1String("head"))
        return;
    if (mode == TextMode::Lint) {
        if (isCalc(node)) {
            out += kCalcMarker;
            return;
        }
        if (node.has("data-msg")) {
            out += kMsgMarker;
            return;
        }
        if (node.has("data-check") && node.tag != QLatin1String("table")) {
            out += kCheckMarker;
            return;
        }
        if (inCheckedTable && node.tag == QLatin1String("td")) {
            out += kCheckMarker;
            return;
        }
        if (node.tag == QLatin1String("sub")) {
            out += QStringLiteral("_s");
            return;
        }
    }
    const bool sup = node.tag == QLatin1String("sup") && mode != TextMode::Plain;
    if (sup)
        out += QStringLiteral("^(");
    const bool checkedTable = inCheckedTable || (node.tag == QLatin1String("table") && node.has("data-check"));
    for (const auto &kid : node.kids)
        collectText(*kid, mode, out, checkedTable);
    if (sup)
        out += QLatin1Char(')');
    // Block elements end a line of text.
    static const QSet<QString> blocks{QStringLiteral("p"), QStringLiteral("li"), QStringLiteral("td"),
                                      QStringLiteral("th"), QStringLiteral("tr"), QStringLiteral("h1"),
                                      QStringLiteral("h2"), QStringLiteral("h3"), QStringLiteral("pre"),
                                      QStringLiteral("br")};
    if (blocks.contains(node.tag))
        out += QLatin1Char('\n');
}

QString textOf(const Node &node, TextMode mode)
{
    QString out;
    for (const auto &kid : node.kids)
        collectText(*kid, mode, out);
    return normalizeSpaces(out);
}

// ---------------------------------------------------------------------------
// Program texts.

// The texts a control of the interface forms shows: its text, title,
// caption, plain text or window title, or the title of its tab. Only the
// control's own properties count, not those of the widgets inside it. In
// English, the captions are the translations of these (englishCaption).
QStringList uiControlTexts(const QString &control, Language language)
{
    static const QSet<QString> shown{QStringLiteral("text"), QStringLiteral("title"), QStringLiteral("plainText"),
                                     QStringLiteral("windowTitle")};
    QStringList out;
    for (const char *form : kInterfaceForms) {
        QFile f(sourcePath(QString::fromLatin1(form)));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&f);
        QStringList widgets; // the stack of enclosing widget names
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == QLatin1String("widget")) {
                widgets.removeLast();
                continue;
            }
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("widget")) {
                widgets.append(xml.attributes().value(QStringLiteral("name")).toString());
                continue;
            }
            const bool property = xml.name() == QLatin1String("property") || xml.name() == QLatin1String("attribute");
            if (property && !widgets.isEmpty() && widgets.last() == control
                && shown.contains(xml.attributes().value(QStringLiteral("name")).toString())) {
                if (xml.readNextStartElement() && xml.name() == QLatin1String("string"))
                    out.append(xml.readElementText());
            }
        }
    }
    if (language == Language::English) {
        QStringList english;
        for (const QString &t : out)
            if (const std::optional<QString> e = englishCaption(QStringLiteral("forms"), t))
                english.append(*e);
        out = english;
    }
    for (const CodeText &t : kCodeTexts) {
        if (control != QLatin1String(t.control))
            continue;
        const QString text = QString::fromUtf8(t.text);
        if (language == Language::Russian) {
            out.append(text);
        } else if (const std::optional<QString> e = englishCaption(QString::fromLatin1(t.folder), text)) {
            out.append(*e);
        }
    }
    return out;
}

// The text of a widget's plainText property in the main window's form.
QString uiWidgetText(const QString &widget, Language language)
{
    return uiControlTexts(widget, language).value(0);
}

// What the walkthrough reports, step by step, for the input 1 2 3 4.
struct WalkRecord {
    std::vector<std::vector<std::string>> captions; // after step s
    std::vector<std::vector<std::string>> labels;   // node labels of step s
};

const WalkRecord &walkRecord()
{
    static const WalkRecord record = [] {
        WalkRecord r;
        std::int32_t step = 0;
        orvel::LabArray seq{};
        orvel::FastRow row{"1", "2", "3", "4"};
        for (int s = 0; s <= orvel::kFastLastStep; ++s) {
            if (s > 0)
                for (int i = 0; i < 4; ++i)
                    row[static_cast<std::size_t>(i)] = orvel::intToStr(seq[static_cast<std::size_t>(i)]);
            orvel::FastStepLog log;
            orvel::fastWalkStep(step, seq, row, log, orvel::Language::Russian);
            r.captions.push_back(log.caption.value_or(std::vector<std::string>{}));
            std::vector<std::string> labels;
            for (const orvel::FastNodeText &node : log.nodes)
                labels.push_back(node.label);
            r.labels.push_back(labels);
        }
        return r;
    }();
    return record;
}

QString joined(const std::vector<std::string> &lines, Language language)
{
    QStringList out;
    for (const std::string &l : lines)
        out.append(coreLine(l, language));
    return out.join(QLatin1Char(' '));
}

// The program's text for a data-msg key; nullopt for an unknown key. Keys
// "ui:NAME" are handled by the caller.
std::optional<QString> programText(const QString &key, Language language)
{
    const QString name = key.section(QLatin1Char(':'), 0, 0);
    const QString arg = key.section(QLatin1Char(':'), 1);
    const auto num = [&](int field) { return key.section(QLatin1Char(':'), field, field).toInt(); };
    const auto q = [](const std::string &s) { return QString::fromStdString(s); };
    const auto fixed = [&](const char *russian) { return coreLine(russian, language); };
    if (language == Language::English)
        if (const std::optional<std::string> numbered = englishNumbered(name, num(1), language))
            return q(*numbered);
    if (name == QLatin1String("param-too-large"))
        return fixed(orvel::kLineNTooLarge);
    if (name == QLatin1String("param-lowered"))
        return fixed(orvel::kLineNLowered);
    if (name == QLatin1String("param-wrong-order"))
        return fixed(orvel::kLineWrongOrder);
    if (name == QLatin1String("param-no-inverse"))
        return fixed(orvel::kLineNoInverse);
    if (name == QLatin1String("param-not-order"))
        return fixed(orvel::kLineNotTheOrder);
    if (name == QLatin1String("forward-prompt"))
        return q(orvel::forwardPrompt(num(1), orvel::Language::Russian));
    if (name == QLatin1String("inverse-prompt"))
        return q(orvel::inversePrompt(num(1), orvel::Language::Russian));
    if (name == QLatin1String("wrong-forward"))
        return q(orvel::wrongForwardLine(num(1), orvel::Language::Russian));
    if (name == QLatin1String("wrong-inverse"))
        return q(orvel::wrongInverseLine(num(1), orvel::Language::Russian));
    if (name == QLatin1String("check-caption"))
        return q(orvel::checkIdxCaption(num(1), orvel::Language::Russian));
    if (name == QLatin1String("walk-wrong"))
        return q(orvel::fastWrongColumnLine(num(1), orvel::Language::Russian));
    if (name == QLatin1String("walk-prompt")) {
        const int step = num(1);
        if (step == 0)
            return uiWidgetText(QStringLiteral("Memo2"), language);
        if (step < 1 || step > orvel::kFastLastStep)
            return std::nullopt;
        return joined(walkRecord().captions[static_cast<std::size_t>(step - 1)], language);
    }
    if (name == QLatin1String("walk-label")) {
        const int step = num(1);
        const int row = num(2);
        if (step < 0 || step > orvel::kFastLastStep || row < 0 || row > 3)
            return std::nullopt;
        return q(walkRecord().labels[static_cast<std::size_t>(step)][static_cast<std::size_t>(row)]);
    }
    if (name == QLatin1String("convert-error"))
        return QString::fromUtf8(orvel::ConvertError(arg.toStdString()).what()) + kUiErrorBoxEnd;
    if (name == QLatin1String("division-by-zero"))
        return QString::fromUtf8(orvel::DivisionByZero().what()) + kUiErrorBoxEnd;
    if (name == QLatin1String("test-wrong"))
        return q(orvel::wrongAnswerLine(num(1), orvel::Language::Russian));
    if (name == QLatin1String("conv-wrong-element"))
        return q(orvel::wrongSpectrumElementLine(num(1), orvel::Language::Russian));
    if (name == QLatin1String("conv-wrong-inverse"))
        return fixed(orvel::kLineWrongInverseN);
    if (name == QLatin1String("conv-wrong-sequence"))
        return fixed(orvel::kLineWrongProduct);
    return std::nullopt;
}

QString checkProgramText(const Node &span, Language language)
{
    const QString key = span.attr("data-msg");
    const QString shown = textOf(span);
    if (key.startsWith(QLatin1String("ui:"))) {
        const QString control = key.mid(3);
        const QStringList texts = uiControlTexts(control, language);
        if (texts.isEmpty())
            return QStringLiteral("no control \"%1\" with a text in the interface").arg(control);
        for (const QString &t : texts)
            if (normalizeSpaces(t) == shown)
                return {};
        return QStringLiteral("\"%1\" is not what %2 shows (\"%3\")").arg(shown, control, texts.join(QStringLiteral("\", \"")));
    }
    const std::optional<QString> expected = programText(key, language);
    if (!expected)
        return QStringLiteral("unknown program text \"%1\"").arg(key);
    if (normalizeSpaces(*expected) != shown)
        return QStringLiteral("the document quotes \"%1\", the program says \"%2\"").arg(shown, *expected);
    return {};
}

// ---------------------------------------------------------------------------
// Worked examples, recomputed with the core.

orvel::LabState labFor(std::int64_t a, std::int64_t n, std::int64_t m, orvel::ParamResult *result)
{
    orvel::LabState lab;
    const orvel::ParamResult r = orvel::checkParameters(lab, std::to_string(a), std::to_string(n), std::to_string(m));
    if (result)
        *result = r;
    return lab;
}

std::int64_t attrNumber(const Node &n, const char *name)
{
    if (!n.has(name))
        throw std::runtime_error(std::string("missing attribute ") + name);
    return parseNumber(n.attr(name));
}

orvel::LabState labFor(const Node &n)
{
    return labFor(attrNumber(n, "data-a"), attrNumber(n, "data-n"), attrNumber(n, "data-m"));
}

QList<Row> rowsOf(const Node &table)
{
    QList<Row> rows;
    forEachElement(table, [&](const Node &n) {
        if (n.tag != QLatin1String("tr"))
            return;
        Row row{&n, {}, {}};
        for (const auto &kid : n.kids) {
            if (kid->isText)
                continue;
            if (kid->tag == QLatin1String("td"))
                row.cells.append(kid.get());
            else if (kid->tag == QLatin1String("th"))
                row.labels.append(textOf(*kid));
        }
        if (!row.cells.isEmpty())
            rows.append(row);
    });
    return rows;
}

QList<std::int64_t> cellNumbers(const Row &row)
{
    QList<std::int64_t> out;
    for (const Node *c : row.cells)
        out.append(parseNumber(textOf(*c)));
    return out;
}

orvel::LabArray labArray(const QList<std::int64_t> &v)
{
    orvel::LabArray out{};
    for (qsizetype i = 0; i < v.size() && i < orvel::kLabArraySize; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(v[i]);
    return out;
}

QString verifyMatrix(const Node &table, const QString &kind)
{
    const orvel::LabState lab = labFor(table);
    orvel::IntMatrix expected;
    if (kind == QLatin1String("forward-matrix")) {
        expected = orvel::forwardMatrix(lab);
    } else if (kind == QLatin1String("negative-matrix")) {
        expected = orvel::negativeResidueMatrix(lab);
    } else {
        for (std::int32_t r = 0; r < lab.DimN; ++r) {
            orvel::IntRow row;
            for (std::int32_t c = 0; c < lab.DimN; ++c)
                row.push_back(orvel::inverseElement(lab, r, c));
            expected.push_back(row);
        }
    }
    const QList<Row> rows = rowsOf(table);
    if (rows.size() != static_cast<qsizetype>(expected.size()))
        return QStringLiteral("expected %1 rows, found %2").arg(expected.size()).arg(rows.size());
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const auto &e = expected[static_cast<std::size_t>(r)];
        const QString msg = compare(QStringLiteral("row %1").arg(r), cellNumbers(rows[r]), QList<std::int64_t>(e.begin(), e.end()));
        if (!msg.isEmpty())
            return msg;
    }
    return {};
}

QString verifyRow(const Node &n, const QString &kind)
{
    const orvel::LabState lab = labFor(n);
    const std::int64_t k = attrNumber(n, "data-k");
    if (k != orvel::promptRow(lab.DimN))
        return QStringLiteral("row %1 is not the row the page asks for (%2)").arg(k).arg(orvel::promptRow(lab.DimN));
    const QList<std::int64_t> shown = n.tag == QLatin1String("table") ? cellNumbers(rowsOf(n).value(0)) : parseNumbers(textOf(n));
    const orvel::IntRow e = kind == QLatin1String("forward-row") ? orvel::expectedForwardRow(lab) : orvel::expectedInverseRow(lab);
    return compare(kind, shown, QList<std::int64_t>(e.begin(), e.end()));
}

QString verifyTrace(const Node &table)
{
    const orvel::LabState lab = labFor(table);
    const QList<std::int64_t> x = parseNumbers(table.attr("data-x"));
    const std::int64_t k = attrNumber(table, "data-k");
    // The running sum after term n is the transform of x cut after n: the
    // remaining terms are 0 and leave the sum as it is.
    QList<std::int64_t> expected;
    for (qsizetype n = 0; n < x.size(); ++n) {
        QList<std::int64_t> cut = x.mid(0, n + 1);
        const orvel::LabArray spectrum = orvel::forwardTransform(lab, labArray(cut));
        expected.append(spectrum[static_cast<std::size_t>(k)]);
    }
    const QList<Row> rows = rowsOf(table);
    if (rows.size() != 1)
        return QStringLiteral("expected one row of partial sums");
    return compare(QStringLiteral("partial sums"), cellNumbers(rows.first()), expected);
}

QString verifyConvolution(const Node &table)
{
    orvel::LabState lab = labFor(table);
    const std::int64_t n = lab.DimN;
    const std::int64_t m = lab.ModM;
    QHash<QString, QList<std::int64_t>> rows;
    for (const Row &row : rowsOf(table))
        rows.insert(row.tr->attr("data-row"), cellNumbers(row));
    const bool two = table.attr("data-mode") == QLatin1String("two");
    const QList<std::int64_t> s = rows.value(QStringLiteral("S"));
    const QList<std::int64_t> h = two ? rows.value(QStringLiteral("h")) : s;
    if (s.size() != n || h.size() != n)
        return QStringLiteral("the input sequences need %1 values").arg(n);
    const orvel::ConvMode mode = two ? orvel::ConvMode::TwoSequences : orvel::ConvMode::Automatic;
    lab.SeqS = labArray(s);
    lab.SeqH = labArray(h);
    orvel::computeSpectra(lab, mode);
    const orvel::LabArray specP = orvel::productSequence(lab, mode);
    orvel::computeConvolution(lab, specP);
    const QHash<QString, orvel::LabArray> computed{{QStringLiteral("SpecS"), lab.SpecS},
                                                    {QStringLiteral("SpecH"), lab.SpecH},
                                                    {QStringLiteral("SpecP"), specP},
                                                    {QStringLiteral("ConvY"), lab.ConvY}};
    int compared = 0;
    for (auto it = computed.cbegin(); it != computed.cend(); ++it) {
        if (!rows.contains(it.key()))
            continue;
        ++compared;
        const QString msg = compare(it.key(), rows.value(it.key()), labtest::head<QList<std::int64_t>>(it.value(), n));
        if (!msg.isEmpty())
            return msg;
    }
    if (compared == 0)
        return QStringLiteral("no result row to compare");
    // The spectrum is the transform by its definition, up to the residue class.
    for (std::int64_t k = 0; k < n; ++k) {
        std::int64_t sum = 0;
        std::int64_t w = 1;
        const std::int64_t step = canonical(orvel::powAt(lab, 1), m);
        std::int64_t wk = 1;
        for (std::int64_t i = 0; i < k; ++i)
            wk = wk * step % m;
        for (std::int64_t j = 0; j < n; ++j) {
            sum = canonical(sum + canonical(s[j], m) * w, m);
            w = w * wk % m;
        }
        if (canonical(lab.SpecS[static_cast<std::size_t>(k)] - sum, m) != 0)
            return QStringLiteral("spectrum element %1 is not the transform by its definition").arg(k);
    }
    if (!rows.contains(QStringLiteral("ConvY")))
        return {};
    // The convolution against its definition.
    const QString claim = table.attr("data-definition");
    const QList<std::int64_t> definition = cyclicConvolution(s, h, m);
    const QList<std::int64_t> program = labtest::head<QList<std::int64_t>>(lab.ConvY, n);
    if (claim == QLatin1String("agrees")) {
        if (program != definition)
            return compare(QStringLiteral("convolution by its definition"), program, definition);
    } else if (claim == QLatin1String("differs")) {
        if (program == definition)
            return QStringLiteral("the table says the program goes wrong, but it agrees with the definition");
        if (isPrime(m) && m <= 1291)
            return QStringLiteral("a prime modulus up to 1291 cannot make the program go wrong");
    } else {
        return QStringLiteral("a convolution needs data-definition=\"agrees\" or \"differs\"");
    }
    if (table.attr("data-linear") == QLatin1String("yes")) {
        // Zero padding: the cyclic result is the exact linear one.
        for (qsizetype j = 0; j < n; ++j) {
            std::int64_t exact = 0;
            for (qsizetype i = 0; i <= j; ++i)
                exact += s[i] * h[j - i];
            for (qsizetype i = j + 1; i < n; ++i)
                if (s[i] * h[n + j - i] != 0)
                    return QStringLiteral("the padding is too short: element %1 wraps around").arg(j);
            if (exact != program[j])
                return QStringLiteral("element %1 is not the linear convolution %2").arg(j).arg(exact);
        }
    }
    return {};
}

// Whether the transform with these parameters is a true one: a^N ≡ 1 modulo
// M and a of order N modulo every prime factor of M.
bool exactTransform(std::int64_t a, std::int64_t n, std::int64_t m)
{
    if (m < 2 || n < 1 || powMod(a, n, m) != 1)
        return false;
    for (std::int64_t p : primeFactors(m))
        if (orderOf(a, p) != n)
            return false;
    return true;
}

// How a verdict says that a set is accepted, that it is not, and that an
// accepted set computes wrongly.
struct VerdictWords {
    QRegularExpression accepted;
    QRegularExpression negated;
    QString wrong;
};

const VerdictWords &verdictWords(Language language)
{
    static const VerdictWords russian{QRegularExpression(QStringLiteral("(?<!не )принят")),
                                      QRegularExpression(QStringLiteral("не\\s+принят")), QStringLiteral("неверн")};
    static const VerdictWords english{QRegularExpression(QStringLiteral("(?<!not )\\baccepted")),
                                      QRegularExpression(QStringLiteral("\\bnot\\s+accepted")), QStringLiteral("wrong")};
    return language == Language::English ? english : russian;
}

QString verifyParams(const Node &table, Language language)
{
    const QList<Row> rows = rowsOf(table);
    if (rows.isEmpty())
        return QStringLiteral("no rows");
    for (const Row &row : rows) {
        const Node &tr = *row.tr;
        const std::int64_t a = attrNumber(tr, "data-a");
        const std::int64_t n = attrNumber(tr, "data-n");
        const std::int64_t m = attrNumber(tr, "data-m");
        orvel::ParamResult result;
        const orvel::LabState lab = labFor(a, n, m, &result);
        const QString at = QStringLiteral("a = %1, N = %2, M = %3: ").arg(a).arg(n).arg(m);
        for (const Node *cell : row.cells) {
            const QString col = cell->attr("data-col");
            const QString text = textOf(*cell);
            if (col == QLatin1String("a") || col == QLatin1String("n") || col == QLatin1String("m")) {
                const std::int64_t expected = col == QLatin1String("a") ? a : col == QLatin1String("n") ? n : m;
                if (parseNumber(text) != expected)
                    return at + QStringLiteral("the cell shows %1").arg(text);
            } else if (col == QLatin1String("powers")) {
                static const QRegularExpression list(QStringLiteral("^[-−0-9, ]+$"));
                if (!list.match(text).hasMatch())
                    continue; // abbreviated or described in words
                const QString msg = compare(at + QStringLiteral("powers"), parseNumbers(text), labtest::head<QList<std::int64_t>>(lab.PowA, lab.DimN + 1).mid(1));
                if (!msg.isEmpty())
                    return msg;
            } else if (col == QLatin1String("inv")) {
                const std::int64_t shown = text == QStringLiteral("—") ? 0 : parseNumber(text);
                if (shown != lab.InvN)
                    return at + QStringLiteral("the inverse of N is %1").arg(lab.InvN);
            } else if (col == QLatin1String("k")) {
                if (parseNumber(text) != orvel::promptRow(lab.DimN))
                    return at + QStringLiteral("the row to type is %1").arg(orvel::promptRow(lab.DimN));
            } else if (col == QLatin1String("verdict")) {
                QStringList shownLines;
                forEachElement(*cell, [&](const Node &e) {
                    if (e.has("data-msg"))
                        shownLines.append(textOf(e));
                });
                QStringList lines;
                for (const std::string &l : result.lines)
                    lines.append(coreLine(l, language));
                if (shownLines != lines)
                    return at + QStringLiteral("the program lists \"%1\"").arg(lines.join(QStringLiteral("\" \"")));
                // "принято" ("accepted") claims acceptance unless negated
                // ("не принято", "not accepted").
                const VerdictWords &say = verdictWords(language);
                const bool saysAccepted = say.accepted.match(text).hasMatch();
                if (saysAccepted != result.accepted || (result.accepted && say.negated.match(text).hasMatch()))
                    return at + (result.accepted ? QStringLiteral("the program accepts") : QStringLiteral("the program rejects"));
                // An accepted set that computes wrongly says so, and only such a set.
                const bool saysWrong = text.contains(say.wrong);
                if (result.accepted && saysWrong == exactTransform(a, lab.DimN, m))
                    return at + (saysWrong ? QStringLiteral("the transform is exact") : QStringLiteral("the convolution comes out wrong"));
            } else {
                return at + QStringLiteral("a cell without a known data-col");
            }
        }
        if (!result.accepted && (tr.attr("data-exact") == QLatin1String("yes")))
            return at + QStringLiteral("marked as a working set, but rejected");
        const bool exact = result.accepted && exactTransform(a, lab.DimN, m);
        if (tr.attr("data-exact") != (exact ? QLatin1String("yes") : QLatin1String("no")))
            return at + QStringLiteral("data-exact should be \"%1\"").arg(exact ? QStringLiteral("yes") : QStringLiteral("no"));
    }
    return {};
}

QString verifyWalkthrough(const Node &table)
{
    const QList<Row> rows = rowsOf(table);
    if (rows.size() != 8)
        return QStringLiteral("expected the rows of steps 0 to 7, found %1").arg(rows.size());
    std::int32_t step = 0;
    orvel::LabArray seq{};
    for (int i = 0; i < 8; ++i) {
        const Row &row = rows[i];
        if (row.tr->attr("data-step") != QString::number(i) || row.cells.size() != 4)
            return QStringLiteral("row %1 is not step %1 with four values").arg(i);
        orvel::FastRow typed;
        for (int col = 0; col < 4; ++col) {
            QString t = textOf(*row.cells[col]);
            t.replace(QChar(0x2212), QLatin1Char('-'));
            typed[static_cast<std::size_t>(col)] = t.toStdString();
        }
        orvel::FastStepLog log;
        orvel::fastWalkStep(step, seq, typed, log, orvel::Language::Russian);
        if (!log.accepted() || !log.wrongColumns.empty()) {
            QStringList wrong;
            for (int col : log.wrongColumns)
                wrong << QString::number(col);
            return QStringLiteral("step %1: the program refuses columns %2").arg(i).arg(wrong.join(QLatin1Char(' ')));
        }
    }
    if (step != 8)
        return QStringLiteral("the walk did not end");
    const QList<std::int64_t> x = cellNumbers(rows[0]);
    return compare(QStringLiteral("self-convolution by its definition"), cellNumbers(rows[7]), cyclicConvolution(x, x, 17));
}

// The row the walkthrough expects at step `step` for the given input: every
// earlier step is typed right.
QList<std::int64_t> walkRow(const QList<std::int64_t> &input, int step)
{
    std::int32_t counter = 0;
    orvel::LabArray seq{};
    orvel::FastRow row;
    for (int i = 0; i < 4; ++i)
        row[static_cast<std::size_t>(i)] = std::to_string(input.value(i));
    for (int s = 0; s < step; ++s) {
        orvel::FastStepLog log;
        orvel::fastWalkStep(counter, seq, row, log, orvel::Language::Russian);
        if (!log.accepted())
            throw std::runtime_error("the walk refused its own row");
        for (int i = 0; i < 4; ++i)
            row[static_cast<std::size_t>(i)] = orvel::intToStr(seq[static_cast<std::size_t>(i)]);
    }
    return labtest::head<QList<std::int64_t>>(seq, 4);
}

QString verifyComplexity(const Node &table)
{
    for (const Row &row : rowsOf(table)) {
        const QList<std::int64_t> v = cellNumbers(row);
        if (v.size() != 3)
            return QStringLiteral("expected N, N², (N/2)·log2 N");
        const std::int64_t n = v[0];
        int log2 = 0;
        while ((std::int64_t{1} << log2) < n)
            ++log2;
        if ((std::int64_t{1} << log2) != n)
            return QStringLiteral("%1 is no power of two").arg(n);
        const QString msg = compare(QStringLiteral("N = %1").arg(n), v, {n, n * n, n / 2 * log2});
        if (!msg.isEmpty())
            return msg;
    }
    return {};
}

QString verifyBitReverse(const Node &table)
{
    const QList<Row> rows = rowsOf(table);
    QHash<QString, QStringList> byName;
    for (const Row &row : rows) {
        QStringList cells;
        for (const Node *c : row.cells)
            cells.append(textOf(*c));
        byName.insert(row.tr->attr("data-row"), cells);
    }
    const qsizetype n = byName.value(QStringLiteral("place")).size();
    int bits = 0;
    while ((1 << bits) < n)
        ++bits;
    for (int i = 0; i < n; ++i) {
        const QString binary = QString::number(i, 2).rightJustified(bits, QLatin1Char('0'));
        QString reversed = binary;
        std::reverse(reversed.begin(), reversed.end());
        if (byName.value(QStringLiteral("binary")).value(i) != binary
            || byName.value(QStringLiteral("reversed")).value(i) != reversed
            || byName.value(QStringLiteral("place")).value(i) != QString::number(reversed.toInt(nullptr, 2)))
            return QStringLiteral("column %1 should read %2, %3, %4").arg(i).arg(binary, reversed).arg(reversed.toInt(nullptr, 2));
    }
    return n == 0 ? QStringLiteral("no columns") : QString();
}

// The table of walkthrough steps written in symbols: "what to type" at step
// s as formulas in c0 … c3, the row of step s - 1. Each formula row is
// evaluated for a few rows c and compared with what the core's walk expects.
QString verifyWalkFormulas(const Node &table)
{
    using Op = void (*)(orvel::LabArray &);
    // The operation after step s - 1 that gives the row of step s.
    const Op ops[8] = {nullptr, orvel::fastBitReverse, orvel::fastFirstStage, orvel::fastSecondStage,
                       orvel::fastSquareStep, orvel::fastBitReverse, orvel::fastFirstStage, orvel::fastSecondStage};
    int evaluated = 0;
    for (const Row &row : rowsOf(table)) {
        if (row.cells.size() < 3)
            continue;
        const std::int64_t step = parseNumber(textOf(*row.cells[0]));
        QString formulas = textOf(*row.cells[2], TextMode::Calc).section(QChar(u'—'), 0, 0);
        static const QRegularExpression variable(QStringLiteral("\\bc\\d"));
        if (!variable.match(formulas).hasMatch() || step < 1 || step > 7)
            continue; // words, not formulas
        formulas.replace(QChar(0x2212), QLatin1Char('-'));
        formulas.replace(QChar(0x00B7), QLatin1Char('*'));
        static const QRegularExpression implicit(QStringLiteral("(\\d)\\s*c"));
        formulas.replace(implicit, QStringLiteral("\\1*c"));
        const QStringList parts = formulas.split(QLatin1Char(','));
        if (parts.size() != 4)
            return QStringLiteral("step %1: expected four formulas").arg(step);
        for (const std::array<std::int32_t, 4> &c : {std::array<std::int32_t, 4>{1, 2, 3, 4},
                                                     std::array<std::int32_t, 4>{16, 0, 9, 5},
                                                     std::array<std::int32_t, 4>{7, 13, 2, 11}}) {
            orvel::LabArray v{};
            for (std::size_t i = 0; i < 4; ++i)
                v[i] = c[i];
            ops[step](v);
            for (int i = 0; i < 4; ++i) {
                QString e = parts[i];
                for (int j = 0; j < 4; ++j)
                    e.replace(QStringLiteral("c%1").arg(j), QStringLiteral("(%1)").arg(c[static_cast<std::size_t>(j)]));
                const std::optional<std::int64_t> value = evaluate(e);
                if (!value)
                    return QStringLiteral("step %1: \"%2\" does not evaluate").arg(step).arg(parts[i]);
                if (canonical(*value, orvel::kFastModulus) != canonical(v[static_cast<std::size_t>(i)], orvel::kFastModulus))
                    return QStringLiteral("step %1, column %2: \"%3\" is not what the walk expects").arg(step).arg(i).arg(parts[i].trimmed());
            }
        }
        ++evaluated;
    }
    return evaluated == 0 ? QStringLiteral("no formulas") : QString();
}

QString verify(const Node &n, Language language)
{
    const QString k = n.attr("data-check");
    const QString text = textOf(n);
    if (k == QLatin1String("inverse")) {
        const std::int64_t num = attrNumber(n, "data-n");
        const std::int64_t m = attrNumber(n, "data-m");
        const std::int64_t shown = parseNumber(text);
        if (canonical(num * shown, m) != 1 % m)
            return QStringLiteral("%1·%2 is not 1 modulo %3").arg(num).arg(shown).arg(m);
        return compare(k, {shown}, {orvel::inverseSearch(static_cast<std::int32_t>(num), static_cast<std::int32_t>(m))});
    }
    if (k == QLatin1String("row-index"))
        return compare(k, {parseNumber(text)}, {orvel::promptRow(static_cast<std::int32_t>(attrNumber(n, "data-n")))});
    if (k == QLatin1String("order"))
        return compare(QStringLiteral("order of %1 modulo %2").arg(n.attr("data-a"), n.attr("data-m")), {parseNumber(text)},
                       {orderOf(attrNumber(n, "data-a"), attrNumber(n, "data-m"))});
    if (k == QLatin1String("power-list")) {
        // a^1, a^2, ... (a^0, a^1, ... with data-from="0") modulo m, by
        // definition, as far as the list goes.
        const std::int64_t a = attrNumber(n, "data-a");
        const std::int64_t m = attrNumber(n, "data-m");
        const QList<std::int64_t> shown = parseNumbers(text);
        QList<std::int64_t> expected;
        std::int64_t p = n.attr("data-from") == QLatin1String("0") ? 1 % m : canonical(a, m);
        for (qsizetype i = 0; i < shown.size(); ++i) {
            expected.append(p);
            p = mulMod(p, canonical(a, m), m);
        }
        return compare(QStringLiteral("powers of %1 modulo %2").arg(a).arg(m), shown, expected);
    }
    if (k == QLatin1String("round-trip")) {
        // x → X → x by the definitions: X(k) = Σ x(n)·a^(nk), then
        // N^-1·Σ X(k)·(a^-1)^(nk), with the true inverses modulo m.
        const std::int64_t a = attrNumber(n, "data-a");
        const std::int64_t len = attrNumber(n, "data-n");
        const std::int64_t m = attrNumber(n, "data-m");
        const QList<std::int64_t> x = parseNumbers(n.attr("data-x"));
        const std::int64_t aInv = orvel::inverseSearch(static_cast<std::int32_t>(a), static_cast<std::int32_t>(m));
        const std::int64_t nInv = orvel::inverseSearch(static_cast<std::int32_t>(len), static_cast<std::int32_t>(m));
        if (canonical(a * aInv, m) != 1 || canonical(len * nInv, m) != 1 || x.size() != len)
            return QStringLiteral("no inverse of a or N, or not N values");
        const auto transform = [&](const QList<std::int64_t> &v, std::int64_t w) {
            QList<std::int64_t> out;
            for (std::int64_t kk = 0; kk < len; ++kk) {
                std::int64_t sum = 0;
                for (std::int64_t j = 0; j < len; ++j)
                    sum = canonical(sum + mulMod(canonical(v[j], m), powMod(w, j * kk, m), m), m);
                out.append(sum);
            }
            return out;
        };
        QList<std::int64_t> back = transform(transform(x, a), aInv);
        for (std::int64_t &v : back)
            v = mulMod(v, nInv, m);
        return compare(QStringLiteral("x after the transform and its inverse"), parseNumbers(text), back);
    }
    if (k == QLatin1String("correlation")) {
        // r(j) = Σ S(i)·h((i + j) mod N) by its definition, and the same as the
        // cyclic convolution of S((-n) mod N) with h.
        const QList<std::int64_t> sq = parseNumbers(n.attr("data-s"));
        const QList<std::int64_t> h = parseNumbers(n.attr("data-h"));
        const std::int64_t m = attrNumber(n, "data-m");
        const qsizetype len = sq.size();
        QList<std::int64_t> r;
        QList<std::int64_t> reversed;
        for (qsizetype j = 0; j < len; ++j) {
            std::int64_t sum = 0;
            for (qsizetype i = 0; i < len; ++i)
                sum += sq[i] * h[(i + j) % len];
            r.append(canonical(sum, m));
            reversed.append(sq[(len - j) % len]);
        }
        QList<std::int64_t> viaConvolution(len, 0);
        for (qsizetype j = 0; j < len; ++j) {
            std::int64_t sum = 0;
            for (qsizetype i = 0; i < len; ++i)
                sum += reversed[i] * h[((j - i) % len + len) % len];
            viaConvolution[j] = canonical(sum, m);
        }
        if (viaConvolution != r)
            return QStringLiteral("the reversed convolution is not the correlation");
        return compare(QStringLiteral("correlation"), parseNumbers(text), r);
    }
    if (k == QLatin1String("bound")) {
        const std::int64_t b = parseNumber(text);
        const QString what = n.attr("data-bound");
        if (what == QLatin1String("length"))
            return compare(QStringLiteral("the longest N"), {b}, {orvel::kLabArraySize - 1});
        return QStringLiteral("unknown bound \"%1\"").arg(what);
    }
    if (k == QLatin1String("prime"))
        return isPrime(parseNumber(text)) ? QString() : text + QStringLiteral(" is not prime");
    if (k == QLatin1String("cyclic")) {
        const QList<std::int64_t> s = parseNumbers(n.attr("data-s"));
        return compare(QStringLiteral("cyclic convolution"), parseNumbers(text), cyclicConvolution(s, s, attrNumber(n, "data-m")));
    }
    if (k == QLatin1String("walk-row"))
        return compare(k, parseNumbers(text), walkRow(parseNumbers(n.attr("data-input")), static_cast<int>(attrNumber(n, "data-step"))));
    if (k == QLatin1String("powers")) {
        const orvel::LabState lab = labFor(n);
        const QList<Row> rows = rowsOf(n);
        if (rows.size() != 1)
            return QStringLiteral("expected one row of powers");
        return compare(k, cellNumbers(rows.first()), labtest::head<QList<std::int64_t>>(lab.PowA, lab.DimN + 1));
    }
    if (k == QLatin1String("forward-matrix") || k == QLatin1String("inverse-matrix") || k == QLatin1String("negative-matrix"))
        return verifyMatrix(n, k);
    if (k == QLatin1String("forward-row") || k == QLatin1String("inverse-row"))
        return verifyRow(n, k);
    if (k == QLatin1String("trace"))
        return verifyTrace(n);
    if (k == QLatin1String("convolution"))
        return verifyConvolution(n);
    if (k == QLatin1String("params"))
        return verifyParams(n, language);
    if (k == QLatin1String("walkthrough"))
        return verifyWalkthrough(n);
    if (k == QLatin1String("complexity"))
        return verifyComplexity(n);
    if (k == QLatin1String("bit-reverse"))
        return verifyBitReverse(n);
    if (k == QLatin1String("walk-formulas"))
        return verifyWalkFormulas(n);
    return QStringLiteral("unknown check \"%1\"").arg(k);
}

// ---------------------------------------------------------------------------
// What the viewer can show.

const QSet<QString> &viewerTags()
{
    static const QSet<QString> tags = [] {
        QSet<QString> s;
        for (const char *t : {"html", "head", "meta", "title", "style", "body", "h1", "h2", "h3", "h4", "p", "br",
                              "span", "b", "i", "u", "em", "strong", "sub", "sup", "small", "big", "code", "tt", "pre",
                              "a", "ul", "ol", "li", "table", "thead", "tbody", "tr", "td", "th", "div", "blockquote"})
            s.insert(QString::fromLatin1(t));
        return s;
    }();
    return tags;
}

const QSet<QString> &viewerCss()
{
    static const QSet<QString> props = [] {
        QSet<QString> s;
        for (const char *p : {"font-family", "font-size", "font-weight", "font-style", "color", "background-color",
                              "text-align", "text-indent", "margin-top", "margin-bottom", "margin-left", "margin-right",
                              "padding-left", "padding-right", "padding-top", "padding-bottom", "padding", "border",
                              "border-collapse", "border-width", "border-style", "border-color", "text-decoration",
                              "white-space", "vertical-align", "line-height"})
            s.insert(QString::fromLatin1(p));
        return s;
    }();
    return props;
}

QStringList cssProblems(const QString &css)
{
    QStringList out;
    if (css.contains(QLatin1String("url(")) || css.contains(QLatin1Char('@')))
        out.append(QStringLiteral("external resource or at-rule in CSS"));
    QString body = css;
    // Only the declarations: drop the selectors before each block.
    static const QRegularExpression selector(QStringLiteral("[^{}]*\\{"));
    body.replace(selector, QStringLiteral(";"));
    body.remove(QLatin1Char('}'));
    for (const QString &d : body.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString prop = d.section(QLatin1Char(':'), 0, 0).trimmed().toLower();
        if (!prop.isEmpty() && !viewerCss().contains(prop))
            out.append(QStringLiteral("CSS property \"%1\"").arg(prop));
    }
    return out;
}

bool viewerCannotShow(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x20 && u != u'\n' && u != u'\r' && u != u'\t')
        return true;
    return (u >= 0x2070 && u <= 0x209F) // superscript and subscript letters and digits: use <sup>/<sub>
           || u == 0x00B2 || u == 0x00B3 || u == 0x00B9 || (u >= 0x0300 && u <= 0x036F) // combining marks
           || (u >= 0xE000 && u <= 0xF8FF) || u == 0xFFFD;
}

QStringList viewerProblems(const Document &doc)
{
    QStringList out;
    if (doc.bytes > kMaxDocumentBytes)
        out.append(QStringLiteral("%1 bytes, more than %2").arg(doc.bytes).arg(kMaxDocumentBytes));
    QSet<QString> anchors;
    QStringList links;
    bool utf8 = false;
    std::function<void(const Node &, int, int, int)> walk = [&](const Node &n, int depth, int scripts, int tables) {
        if (n.isText) {
            for (qsizetype i = 0; i < n.text.size(); ++i) {
                const QChar c = n.text[i];
                // A tilde over a Latin letter (S̃) is drawn in place by the
                // document fonts; other combining marks are not used.
                if (c == QChar(0x0303) && i > 0 && n.text[i - 1].script() == QChar::Script_Latin)
                    continue;
                if (viewerCannotShow(c)) {
                    out.append(QStringLiteral("line %1: character U+%2").arg(n.parent ? n.parent->line : 0).arg(static_cast<uint>(c.unicode()), 4, 16, QLatin1Char('0')));
                    break;
                }
            }
            if (n.parent && n.parent->tag == QLatin1String("style"))
                out.append(cssProblems(n.text));
            return;
        }
        const QString at = QStringLiteral("line %1: ").arg(n.line);
        if (!viewerTags().contains(n.tag))
            out.append(at + QStringLiteral("<%1> is not shown by the viewer").arg(n.tag));
        if (depth > kMaxDepth)
            out.append(at + QStringLiteral("nested deeper than %1").arg(kMaxDepth));
        const bool script = n.tag == QLatin1String("sup") || n.tag == QLatin1String("sub");
        if (script && scripts > 0)
            out.append(at + QStringLiteral("<%1> inside <sup>/<sub> is flattened by the viewer").arg(n.tag));
        const bool table = n.tag == QLatin1String("table");
        if (table && tables > 0)
            out.append(at + QStringLiteral("a table inside a table"));
        for (auto it = n.attrs.cbegin(); it != n.attrs.cend(); ++it) {
            if (it.key().startsWith(QLatin1String("on")))
                out.append(at + QStringLiteral("script attribute %1").arg(it.key()));
            if (it.key() == QLatin1String("src"))
                out.append(at + QStringLiteral("external resource %1").arg(it.value()));
            if (it.key() == QLatin1String("style"))
                out.append(cssProblems(it.value()));
        }
        if (n.tag == QLatin1String("meta") && n.attr("content").contains(QLatin1String("charset=utf-8"), Qt::CaseInsensitive))
            utf8 = true;
        if (n.tag == QLatin1String("a")) {
            if (n.has("name"))
                anchors.insert(n.attr("name"));
            if (n.has("href"))
                links.append(n.attr("href"));
        }
        if (n.has("id"))
            anchors.insert(n.attr("id"));
        for (const auto &kid : n.kids)
            walk(*kid, depth + 1, scripts + (script ? 1 : 0), tables + (table ? 1 : 0));
    };
    walk(*doc.root, 1, 0, 0);
    if (!utf8)
        out.append(QStringLiteral("no charset=utf-8 declared"));
    for (const QString &link : links) {
        if (!link.startsWith(QLatin1Char('#')))
            out.append(QStringLiteral("link outside the document: %1").arg(link));
        else if (!anchors.contains(link.mid(1)))
            out.append(QStringLiteral("link to a missing anchor: %1").arg(link));
    }
    for (const QString &anchor : requiredAnchors(identify(doc.name).file))
        if (!anchors.contains(anchor))
            out.append(QStringLiteral("the anchor \"%1\" is missing").arg(anchor));
    return out;
}

// Words of four letters and more, with look-alike Latin letters read as
// Cyrillic and ё as е, for comparing a passage with an answer of the test.
QStringList words(const QString &text)
{
    static const QHash<QChar, QChar> alike{{u'a', u'а'}, {u'e', u'е'}, {u'o', u'о'}, {u'p', u'р'}, {u'c', u'с'},
                                           {u'x', u'х'}, {u'y', u'у'}, {u'k', u'к'}, {u'm', u'м'}, {u't', u'т'},
                                           {u'h', u'н'}, {u'b', u'в'}, {u'ё', u'е'}};
    QStringList out;
    QString word;
    const auto flush = [&] {
        if (word.size() >= 4)
            out.append(word);
        word.clear();
    };
    for (QChar c : text.toLower()) {
        if (c.isLetter())
            word += alike.value(c, c);
        else
            flush();
    }
    flush();
    return out;
}

// ---------------------------------------------------------------------------
// Table shapes, stated moduli and the assignment section.

// The cells of a row as the row lays them out: a label (th) or a value
// (td, with its data-col when it has one), each as many times as it spans.
QStringList rowLayout(const Node &tr)
{
    QStringList out;
    for (const auto &kid : tr.kids) {
        if (kid->isText || (kid->tag != QLatin1String("td") && kid->tag != QLatin1String("th")))
            continue;
        const QString cell = kid->tag == QLatin1String("th") ? QStringLiteral("label") : QStringLiteral("value ") + kid->attr("data-col");
        const int span = kid->has("colspan") ? static_cast<int>(parseNumber(kid->attr("colspan"))) : 1;
        for (int i = 0; i < span; ++i)
            out << cell;
    }
    return out;
}

// The rows of a table that do not fit under its header: a row spans as many
// columns as the header, and every row below the header lays its cells out
// as the first one does, so that a row pasted from another table shows up
// even when its count happens to agree. Rows of tables nested in a cell
// belong to those tables.
QStringList misshapenRows(const Node &table)
{
    QList<const Node *> rows;
    const std::function<void(const Node &)> collect = [&](const Node &n) {
        for (const auto &kid : n.kids) {
            if (kid->isText || kid->tag == QLatin1String("table"))
                continue;
            if (kid->tag == QLatin1String("tr"))
                rows.append(kid.get());
            else
                collect(*kid);
        }
    };
    collect(table);
    QStringList out;
    if (rows.size() < 2)
        return out;
    const qsizetype header = rowLayout(*rows.first()).size();
    const QStringList body = rowLayout(*rows[1]);
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QStringList layout = rowLayout(*rows[i]);
        if (layout.size() != header)
            out << QStringLiteral("line %1: %2 cells under a header of %3").arg(rows[i]->line).arg(layout.size()).arg(header);
        else if (layout != body)
            out << QStringLiteral("line %1: cells \"%2\" where the rows above have \"%3\"")
                       .arg(rows[i]->line)
                       .arg(layout.join(QStringLiteral(", ")), body.join(QStringLiteral(", ")));
    }
    return out;
}

bool isTextBlock(const Node &n)
{
    static const QSet<QString> blocks{QStringLiteral("p"),  QStringLiteral("li"), QStringLiteral("td"),
                                      QStringLiteral("th"), QStringLiteral("h1"), QStringLiteral("h2"),
                                      QStringLiteral("h3")};
    return blocks.contains(n.tag);
}

bool isCongruence(const QString &chain)
{
    return chain.contains(QChar(u'≡')) || chain.contains(QChar(u'≢')) || chain.contains(QChar(u'→'));
}

// The modulus a chain names at its end, "… (mod 17)".
std::optional<std::int64_t> trailingModulus(const QString &chain)
{
    static const QRegularExpression suffix(QStringLiteral("\\(mod\\s*([\\d\\x{202F}\\x{2009}]+)\\)\\s*$"));
    const QRegularExpressionMatch m = suffix.match(chain);
    if (!m.hasMatch())
        return std::nullopt;
    return parseNumber(m.captured(1));
}

// Every congruence of a block (paragraph, list item, cell, heading) that
// does not end in its own "(mod M)" must carry data-mod equal to the
// modulus that the block named last before it: "(mod 17)", "по модулю 17",
// "modulo 17" or "M = 17", in the prose or at the end of an earlier chain
// ("x mod 4" is the remainder, not a modulus). The cells of a table with a
// data-mod start from that modulus: the table names it once for all of
// them. Returns one line per congruence that breaks this.
QStringList unstatedModuli(const Node &block)
{
    // The block's text with each chain replaced by one marker.
    QString flat;
    QList<const Node *> chains;
    const std::function<void(const Node &)> walk = [&](const Node &n) {
        for (const auto &kid : n.kids) {
            if (kid->isText) {
                flat += kid->text;
            } else if (isCalc(*kid)) {
                flat += kCalcMarker;
                chains.append(kid.get());
            } else if (!isTextBlock(*kid) && kid->tag != QLatin1String("table")) {
                walk(*kid); // a block inside is checked on its own
            }
        }
    };
    walk(block);
    flat = normalizeSpaces(flat);
    flat.remove(kGroupSpace);
    flat.remove(kThinSpace);
    static const QRegularExpression stated(
        QStringLiteral("(?:\\(mod\\s*|по модулю\\s+|\\bmodulo\\s+|\\bM\\s*=\\s*)(\\d+)"));
    QStringList out;
    std::optional<std::int64_t> last;
    if (block.tag == QLatin1String("td") || block.tag == QLatin1String("th"))
        for (const Node *p = block.parent; p; p = p->parent)
            if (p->tag == QLatin1String("table")) {
                if (p->has("data-mod"))
                    last = parseNumber(p->attr("data-mod"));
                break;
            }
    qsizetype pos = 0;
    for (const Node *chain : chains) {
        const qsizetype at = flat.indexOf(kCalcMarker, pos);
        for (const QRegularExpressionMatch &m : stated.globalMatch(flat.mid(pos, at - pos)))
            last = m.captured(1).toLongLong();
        pos = at + 1;
        const QString text = textOf(*chain, TextMode::Calc);
        if (const std::optional<std::int64_t> own = trailingModulus(text)) {
            last = own;
            continue;
        }
        if (!isCongruence(text))
            continue;
        if (!chain->has("data-mod")) {
            out << QStringLiteral("line %1: \"%2\" has no modulus").arg(chain->line).arg(text);
        } else if (!last) {
            out << QStringLiteral("line %1: \"%2\" (mod %3), but no modulus is named before it")
                       .arg(chain->line).arg(text, chain->attr("data-mod"));
        } else if (*last != parseNumber(chain->attr("data-mod"))) {
            out << QStringLiteral("line %1: \"%2\" is taken mod %3, but the text before it names %4")
                       .arg(chain->line).arg(text, chain->attr("data-mod")).arg(*last);
        }
    }
    return out;
}

// The tables of the assignment section: from the heading that holds the
// anchor "s20" to the next heading of the same level.
QList<const Node *> assignmentTables(const Document &doc)
{
    QList<const Node *> tables;
    bool inside = false;
    for (const Node *n : elements(doc, [](const Node &e) {
             return e.tag == QLatin1String("h2") || e.tag == QLatin1String("table");
         })) {
        if (n->tag == QLatin1String("h2")) {
            bool anchor = false;
            forEachElement(*n, [&](const Node &e) {
                anchor = anchor || (e.tag == QLatin1String("a") && e.attr("name") == QLatin1String("s20"));
            });
            inside = anchor;
        } else if (inside) {
            tables.append(n);
        }
    }
    return tables;
}

// Whether a, N, M give a transform by the rules of the lab, decided here
// without the core: a of order N as exactTransform asks, and N invertible
// modulo M.
bool isTransformSet(std::int64_t a, std::int64_t n, std::int64_t m)
{
    return exactTransform(a, n, m) && std::gcd(n, m) == 1;
}
} // namespace documentcheck
