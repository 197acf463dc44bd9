// Find in a manual document: the pattern for a typed text, where a search
// starts, and the search itself with its wrap at either end.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QTextCursor>

class QTextDocument;
class QTextEdit;

namespace orvel::manual {

// The search pattern for a typed text: letters of either case, "е" and "ё",
// superscript and subscript digits, minus and plus signs and their plain
// forms, and any run of spaces each match one another.
QRegularExpression searchPattern(const QString &text);

// What the reader has in front of them when a search starts.
struct ReadingPlace {
    int selectionStart = 0; // the cursor, or the current match
    int selectionEnd = 0;
    bool cursorInView = false; // the cursor or match is in the visible part
    int viewTop = 0;           // first character in view
    int viewBottom = 0;        // last character in view
};

// Where a search starts: at the current match or cursor when it is in view
// (after it going forward, before it going backward), else at the reading
// place: the top of the view going forward, its bottom going backward.
// A search as one types (`again`) starts at the beginning of the match in
// view, so that it grows with the typed text.
int searchStart(const ReadingPlace &place, bool backward, bool again = false);

struct FindResult {
    QTextCursor match;    // null when the text is nowhere
    bool wrapped = false; // found only after continuing from the other end
};

// Finds `text` from character `from` on (or backward), continuing from the
// other end of the document when the end is reached.
FindResult findText(const QTextDocument *doc, const QString &text, int from, bool backward);

// Finds `text` in the document `view` shows, from what the reader has in
// front of them (see searchStart), and selects the match: one out of view
// comes up to a third of the height, with the text before it in sight.
FindResult findInView(QTextEdit *view, const QString &text, bool backward, bool again);

} // namespace orvel::manual
