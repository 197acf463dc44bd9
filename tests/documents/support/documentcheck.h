// The three documents read as the test reads them: each as a small element
// tree, its text taken out in the ways the checks need, and the checks of
// the documents against the program (its texts, its rules, its table of
// variants) and against what the document viewer can show. The markup the
// documents use for this is described at the top of documentcheck.cpp.
#pragma once

#include "core/documentfiles.h"
#include "core/labstate.h"
#include "core/language.h"
#include "core/questions.h"
#include "paramcheck.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

Q_DECLARE_METATYPE(orvel::Language)
Q_DECLARE_METATYPE(orvel::DocumentFile)

namespace documentcheck {

using orvel::DocumentFile;
using orvel::Language;

inline constexpr Language kLanguages[] = {Language::Russian, Language::English};
inline constexpr DocumentFile kDocumentKinds[] = {DocumentFile::MatrixNote, DocumentFile::Theory,
                                                  DocumentFile::FastTransform};

QString fileName(DocumentFile d, Language l);
// Every document of both languages, Russian first.
QStringList allDocuments();
Language languageOf(const QString &name);
const char *languageName(Language l);
// The marks around a quoted program text.
QChar openQuote(Language l);
QChar closeQuote(Language l);

// A file of the source tree, and a document, by their paths from the root.
QString sourcePath(const QString &relative);
QString documentPath(const QString &name);

// The error box shows the run-time message followed by a full stop.
inline const QString kUiErrorBoxEnd = QStringLiteral(".");

// Texts the interface sets in code, by the control that shows them, with
// the library (folder) and the translation context of the class that sets
// them.
struct CodeText {
    const char *control;
    const char *folder;
    const char *context;
    const char *text;
};
std::span<const CodeText> codeTexts();
// Whether the library's translation file holds the text as a message of
// its context: lupdate takes the file's messages from the sources, so a
// text the program no longer sets is not among them.
bool catalogueHolds(const CodeText &t);

// Question n of the core's bank in a language.
inline const orvel::Question &questionIn(int n, Language lang)
{
    return orvel::standardQuestion(n, lang);
}

// ---------------------------------------------------------------------------
// A small element tree of a well-formed XHTML document.

struct Node {
    bool isText = false;
    QString text; // text nodes
    QString tag;  // elements
    QHash<QString, QString> attrs;
    qint64 line = 0;
    Node *parent = nullptr;
    std::vector<std::unique_ptr<Node>> kids;

    QString attr(const char *name) const { return attrs.value(QString::fromLatin1(name)); }
    bool has(const char *name) const { return attrs.contains(QString::fromLatin1(name)); }
};

struct Document {
    QString name;
    QString error;
    qint64 bytes = 0;
    std::unique_ptr<Node> root;
};

// A document of the program by its file name, parsed once per run.
std::shared_ptr<Document> document(const QString &name);

template <typename F> void forEachElement(const Node &node, F &&f)
{
    if (node.isText)
        return;
    f(node);
    for (const auto &kid : node.kids)
        forEachElement(*kid, f);
}

QList<const Node *> elements(const Document &doc, const std::function<bool(const Node &)> &pred);
bool isCalc(const Node &n);

// How text is taken out of an element.
enum class TextMode {
    Plain, // the text as shown
    Calc,  // superscripts as ^(…), for the arithmetic of a calc span
    Lint,  // the prose outside the marks: calc spans, quoted program texts and
           // checked numbers are replaced by markers, subscripts by a letter
};

// What stands for a quoted program text in TextMode::Lint.
inline constexpr QChar kMsgMarker(0xE000);

void collectText(const Node &node, TextMode mode, QString &out, bool inCheckedTable = false);
QString textOf(const Node &node, TextMode mode = TextMode::Plain);

// ---------------------------------------------------------------------------
// The checks.

// Empty when a data-msg span quotes the program's text exactly, else what
// differs.
QString checkProgramText(const Node &span, Language language);

// The lab after the parameter check of a, N, M (and the check's result).
orvel::LabState labFor(std::int64_t a, std::int64_t n, std::int64_t m, orvel::ParamResult *result = nullptr);
std::int64_t attrNumber(const Node &n, const char *name);

struct Row {
    const Node *tr = nullptr;
    QList<const Node *> cells; // <td>
    QStringList labels;        // <th> texts
};
QList<Row> rowsOf(const Node &table);
QList<std::int64_t> cellNumbers(const Row &row);

// Empty when the worked example (a data-check element) is what the program
// or the definitions give, else what differs. Throws on what it cannot read.
QString verify(const Node &n, Language language);

// Everything the document viewer could not show as the document means it.
QStringList viewerProblems(const Document &doc);

// Words of four letters and more, with look-alike Latin letters read as
// Cyrillic and ё as е, for comparing a passage with an answer of the test.
QStringList words(const QString &text);

// The rows of a table that do not fit under its header.
QStringList misshapenRows(const Node &table);

// Paragraphs, list items, cells and headings.
bool isTextBlock(const Node &n);
// One line per congruence of the block whose modulus is not stated.
QStringList unstatedModuli(const Node &block);

// The tables of the assignment section: from the heading that holds the
// anchor "s20" to the next heading of the same level.
QList<const Node *> assignmentTables(const Document &doc);
// Whether a, N, M give a transform by the rules of the lab, decided without
// the core.
bool isTransformSet(std::int64_t a, std::int64_t n, std::int64_t m);

} // namespace documentcheck
