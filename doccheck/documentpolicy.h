// Checks a document file must pass before the viewer sees it. Documents are
// files a teacher replaces, so they are untrusted: these functions tell what
// kind of file it is, measure how deeply its HTML nests (Qt's rich-text
// layout grows steeply with nested tables and deep element chains), and judge
// the paths of the pictures and style sheets it refers to.
//
// Everything here works on bytes and never touches the file system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::doc {

struct Limits {
    // HTML text that reaches the viewer (an HTML file, or a Word file's
    // conversion).
    std::size_t maxHtmlBytes = 1024 * 1024;
    // A Word 97-2003 file handed to the converter (pictures make these larger).
    std::size_t maxWordBytes = 8 * 1024 * 1024;
    // One picture or style sheet file, and all of them together.
    std::size_t maxImageBytes = 4 * 1024 * 1024;
    std::size_t maxImagesTotalBytes = 32 * 1024 * 1024;
    // Width times height of one picture.
    std::uint64_t maxImagePixels = 4096ULL * 4096ULL;
    // Elements open inside one another, as Qt's HTML reader nests them.
    int maxDepth = 100;
    // Tables, lists, quotations, divisions and preformatted blocks inside
    // one another.
    int maxBlockDepth = 16;
    // Tables inside tables: each level doubles the layout work.
    int maxTableDepth = 6;
    // Work of laying out one outermost table: every element and text run in
    // it weighs 2^(table depth - 1).
    std::uint64_t maxTableCost = 4096;
    // Text of one paragraph: it is laid out in one piece.
    std::size_t maxParagraphBytes = 64 * 1024;
    // Distinct pictures and style sheets one document may refer to.
    std::size_t maxResources = 1000;
    // Things Qt's rich-text layout pays for one by one, some of them more
    // than once each (anchors cost about the square of their number when
    // the document is built). Chosen from timings so that the largest
    // document these allow is built and laid out in well under 100 ms.
    // Anchors: name attributes of links and id attributes.
    std::size_t maxAnchors = 400;
    // Links: href attributes.
    std::size_t maxLinks = 1000;
    // Distinct character formats: distinct style, class, colour, face and
    // size attributes.
    std::size_t maxFormats = 1000;
    // Blocks: paragraphs, headings, list items, table rows and cells, line
    // breaks and the lines of preformatted text.
    std::size_t maxBlocks = 5000;
    // Pixels of all the pictures of one document together, each file
    // counted once however it is spelt (each is unpacked once).
    std::uint64_t maxImagesTotalPixels = 2 * 4096ULL * 4096ULL;
    // Pictures in one paragraph: Qt lays out a paragraph's pictures at a
    // cost that grows with the square of their number (3,000 took over a
    // second). Every picture of the document, shown however often.
    std::size_t maxParagraphPictures = 500;
    std::size_t maxPictures = 2000;
    // Style rules (each selector of a rule counts) in the document's style
    // blocks and the style sheets it links, and those rules times the
    // elements they could match: Qt tries the rules on every element, at
    // about 0.4 us a try (32,000 rules on 15,000 elements took 40 s;
    // 500,000 tries take about 0.2 s).
    std::size_t maxStyleRules = 4000;
    std::uint64_t maxStyleWork = 500'000;
    // Combining marks (accents and the like) on one character: Qt shapes a
    // character with all its marks in one piece, at a cost that grows
    // steeply with their number (30,000 on one letter took 0.7 s); a
    // document full of letters with 64 marks each takes four times as long
    // as one of plain words.
    std::size_t maxMarks = 16;
    // Characters of one run of text with no point to break a line at (no
    // space between them): Qt tries every place in such a run when it
    // breaks lines. The largest document of such runs takes about twice as
    // long as one of words at 1,000 characters a run, eight times at 16,000.
    std::size_t maxUnbrokenRun = 1000;
};

enum class Format {
    Empty,  // nothing but white space
    Html,   // text (HTML, or plain text read as HTML)
    Word97, // OLE compound document, the container of Word 97-2003
    Rtf,    // Rich Text Format
    Zip,    // ZIP archive: DOCX, ODT and the like
    Pdf,
    Binary, // anything else that is not text
};

// What the bytes hold. Text is UTF-8 or an 8-bit code page, or UTF-16 with a
// byte-order mark; text with NUL bytes or many control characters is Binary.
Format sniff(std::string_view bytes);

enum class HtmlProblem {
    None,
    TooDeep,          // maxDepth
    BlocksTooDeep,    // maxBlockDepth
    TablesTooDeep,    // maxTableDepth
    TableTooLarge,    // maxTableCost
    ParagraphTooLong, // maxParagraphBytes
    TooManyResources, // maxResources
    TooManyAnchors,   // maxAnchors
    TooManyLinks,     // maxLinks
    TooManyFormats,   // maxFormats
    TooManyBlocks,    // maxBlocks
    TooManyParagraphPictures, // maxParagraphPictures
    TooManyPictures,          // maxPictures
    TooManyStyleRules,        // maxStyleRules
    StyleTooComplex,          // maxStyleWork
    TooManyMarks,             // maxMarks
    RunTooLong,               // maxUnbrokenRun
};

enum class ResourceKind {
    Picture,    // img src, background attributes
    StyleSheet, // <link rel=stylesheet type="text/css" href=...>
};

struct HtmlScan {
    HtmlProblem problem = HtmlProblem::None;
    // Largest figures seen (up to the point where a limit stopped the scan).
    int depth = 0;
    int blockDepth = 0;
    int tableDepth = 0;
    std::uint64_t tableCost = 0;
    std::size_t paragraphBytes = 0;
    std::size_t anchors = 0;
    std::size_t links = 0;
    std::size_t formats = 0;
    std::size_t blocks = 0;
    std::size_t paragraphPictures = 0; // the most in one paragraph
    std::size_t pictures = 0;
    // Style rules of the style blocks, and the elements they are tried on.
    std::size_t styleRules = 0;
    std::size_t elements = 0;
    std::size_t marks = 0;        // most combining marks on one character
    std::size_t unbrokenRun = 0;  // longest run without a break point
    // Some text or picture would show.
    bool visible = false;
    // Picture and style-sheet references (img src, background attributes,
    // style sheet links), entities decoded, each once, in order.
    std::vector<std::string> resources;
    // What each of resources is, in the same order.
    std::vector<ResourceKind> resourceKinds;
};

// Reads HTML the way Qt's rich-text reader does (every '<' opens a tag, the
// same rules for quotes, comments, self-closing tags, implied table rows and
// cells, and paragraphs that do not nest), so that the nesting it measures is
// never less than the nesting Qt would build. Works on UTF-8.
HtmlScan scanHtml(std::string_view utf8, const Limits &limits);

// The rules of a style sheet, as Qt's style engine tries them: one per
// selector of every rule, nested rules (@media) included.
struct StyleCount {
    std::size_t rules = 0;
    bool imports = false; // an @import rule
};
StyleCount countStyleRules(std::string_view css);

// The problem, if any, of a document whose style blocks and linked style
// sheets hold `rules` rules in all, tried on `elements` elements.
HtmlProblem checkStyleWork(std::size_t rules, std::size_t elements, const Limits &limits);

enum class PathVerdict {
    Ok,       // a relative path inside the document's folder
    Empty,
    Absolute, // starts with / or names a drive
    Parent,   // has a .. part
    Host,     // //host/... or \\host\...
    Scheme,   // http:, file:, data: and the like
    Invalid,  // control characters, backslashes, too long
};

// A reference to a picture or style sheet, as written in the document (after
// entity decoding, before URL percent-decoding). Fragments (#...) and
// queries (?...) are not part of the path and are cut off first.
PathVerdict checkResourcePath(std::string_view reference);

// The path part of a reference: up to the first '?' or '#'.
std::string_view resourcePath(std::string_view reference);

// The file a reference names, spelt one way: the path part, trimmed and
// percent-decoded, without empty and "." parts ("./a.png", ".//a.png" and
// "a%2Epng" all give "a.png"). Meant for a reference checkResourcePath
// accepts.
std::string normalResourcePath(std::string_view reference);

// Text in an 8-bit Cyrillic code page --------------------------------------

// True when bytes are not valid UTF-8 but read as Russian text in
// windows-1251: most bytes over 0x7F are Cyrillic letters, the rest common
// punctuation, and none is a byte windows-1251 leaves undefined.
bool looksLikeWindows1251(std::string_view bytes);

// bytes read as windows-1251, in UTF-8.
std::string windows1251ToUtf8(std::string_view bytes);

// True when bytes are valid UTF-8.
bool isValidUtf8(std::string_view bytes);

} // namespace orvel::doc
