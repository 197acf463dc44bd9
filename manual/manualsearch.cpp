/*
 * Builds a tolerant regular expression from typed text and searches a document with it, going on
 * once from the other end. findInView notes the cursor and the visible range, searchStart picks
 * the starting position from them, findText searches, and findInView selects the match and scrolls
 * to it. The selection left by one search is where the next one starts.
 */
#include "manual/manualsearch.h"

#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace orvel::manual {

QRegularExpression searchPattern(const QString &text)
{
    static const QString minusSigns = QStringLiteral("-\u2212\u207B\u208B\u2010\u2011\u2013");
    static const QString plusSigns = QStringLiteral("+\u207A\u208A");
    // The index in these two strings is the digit's value, so their order matters: a superscript
    // two, at index 2, gives a set of the plain, raised and lowered 2.
    static const QString superscripts = QStringLiteral("\u2070\u00B9\u00B2\u00B3\u2074\u2075\u2076\u2077\u2078\u2079");
    static const QString subscripts = QStringLiteral("\u2080\u2081\u2082\u2083\u2084\u2085\u2086\u2087\u2088\u2089");

    QString pattern;
    QString plain;
    // Ordinary characters wait in `plain`; they must be flushed before a space or a set is
    // appended, or the pattern would come out in the wrong order. Typed "x  2" becomes x, \s+ and
    // the set for 2.
    auto flush = [&] {
        pattern += QRegularExpression::escape(plain);
        plain.clear();
    };
    bool lastWasSpace = false;
    for (const QChar ch : text) {
        const bool space = ch.isSpace();
        if (space) {
            if (!lastWasSpace) {
                flush();
                pattern += QStringLiteral("\\s+");
            }
            lastWasSpace = true;
            continue;
        }
        lastWasSpace = false;
        int digit = -1;
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            digit = ch.unicode() - '0';
        else if (superscripts.contains(ch))
            digit = int(superscripts.indexOf(ch));
        else if (subscripts.contains(ch))
            digit = int(subscripts.indexOf(ch));
        QString set;
        if (digit >= 0)
            set = QString(QChar(u'0' + digit)) + superscripts.at(digit) + subscripts.at(digit);
        else if (minusSigns.contains(ch))
            set = minusSigns;
        else if (plusSigns.contains(ch))
            set = plusSigns;
        else if (ch == u'е' || ch == u'ё' || ch == u'Е' || ch == u'Ё')
            set = QStringLiteral("еёЕЁ");
        if (set.isEmpty()) {
            plain += ch;
            continue;
        }
        flush();
        // Members are escaped, since a bare minus between two others could be read as a range.
        pattern += QLatin1Char('[');
        for (const QChar c : set)
            pattern += QRegularExpression::escape(QString(c));
        pattern += QLatin1Char(']');
    }
    flush();
    // Unicode properties make \s match a no-break space as well.
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption
                                           | QRegularExpression::UseUnicodePropertiesOption);
}

int searchStart(const ReadingPlace &place, bool backward, bool again)
{
    if (!place.cursorInView)
        return backward ? place.viewBottom : place.viewTop;
    // With "ma" found at 10 to 12, typing "mat" searches from 10 again and can find the same word;
    // from 12 it would skip it.
    if (again)
        return place.selectionStart;
    return backward ? place.selectionStart : place.selectionEnd;
}

FindResult findText(const QTextDocument *doc, const QString &text, int from, bool backward)
{
    if (!doc || text.isEmpty())
        return {};
    const QRegularExpression pattern = searchPattern(text);
    if (!pattern.isValid())
        return {};
    const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    // The count includes the final paragraph separator, so the last valid position is one less; an
    // empty document gives 0.
    const int last = std::max(0, doc->characterCount() - 1);
    FindResult result;
    result.match = doc->find(pattern, std::clamp(from, 0, last), flags);
    if (result.match.isNull()) {
        result.match = doc->find(pattern, backward ? last : 0, flags);
        result.wrapped = !result.match.isNull();
    }
    return result;
}

FindResult findInView(QTextEdit *view, const QString &text, bool backward, bool again)
{
    // From the match or cursor in view, else from what is being read.
    const QTextCursor cursor = view->textCursor();
    const QRect shown = view->viewport()->rect();
    ReadingPlace place;
    place.selectionStart = cursor.selectionStart();
    place.selectionEnd = cursor.selectionEnd();
    place.cursorInView = shown.intersects(view->cursorRect(cursor));
    place.viewTop = view->cursorForPosition(shown.topLeft()).position();
    place.viewBottom = view->cursorForPosition(shown.bottomRight()).position();
    const FindResult result = findText(view->document(), text, searchStart(place, backward, again), backward);
    // A failed search leaves selection and scrolling as they were, so the next one starts from the
    // same place.
    if (result.match.isNull())
        return result;
    view->setTextCursor(result.match);
    // cursorRect is relative to the viewport: in a view 600 high, a match at 900 moves the bar by
    // 900 - 200 = 700 and lands at 200.
    if (!shown.contains(view->cursorRect())) {
        QScrollBar *bar = view->verticalScrollBar();
        bar->setValue(bar->value() + view->cursorRect().top() - view->viewport()->height() / 3);
    }
    // Also scrolls sideways when the match lies beyond the width.
    view->ensureCursorVisible();
    return result;
}

} // namespace orvel::manual
