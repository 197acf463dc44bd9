// An HTML page cut into pieces that Qt can parse one at a time: the head (up
// to and including the body's start tag), the body's content cut only
// between its top-level block elements, and the tail. Setting
// head + first piece + tail and then inserting head + piece + tail for each
// following piece at the end builds the same document as setting the page
// at once, a slice at a time.
#pragma once

#include <QString>
#include <QStringList>

namespace orvel::ui {

struct HtmlPieces {
    QString head;       // up to and including <body ...>
    QStringList pieces; // the body's content; one piece when it cannot be cut
    QString tail;       // </body></html>

    // The page made of head, piece i and tail.
    QString page(qsizetype i) const { return head + pieces.at(i) + tail; }
};

// html cut into pieces of about `target` characters: consecutive top-level
// blocks are joined until a piece reaches it; a longer block stays whole.
// (The caller puts an empty block between pieces while it joins them: see
// DocumentPane::appendPiece.) A page whose body cannot be told apart, or whose top level holds text or
// inline elements between blocks, or whose tags do not close in order, is
// one piece (the whole page as the head's and tail's caller would set it).
HtmlPieces cutHtml(const QString &html, qsizetype target);

} // namespace orvel::ui
