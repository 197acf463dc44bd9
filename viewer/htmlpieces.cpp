#include "viewer/htmlpieces.h"

#include <QSet>

#include <vector>

namespace orvel::ui {

namespace {

// Elements that make a block of their own at the body's top level.
bool isBlock(const QString &name)
{
    static const QSet<QString> blocks = {
        QStringLiteral("p"),       QStringLiteral("h1"),      QStringLiteral("h2"),     QStringLiteral("h3"),
        QStringLiteral("h4"),      QStringLiteral("h5"),      QStringLiteral("h6"),     QStringLiteral("table"),
        QStringLiteral("ul"),      QStringLiteral("ol"),      QStringLiteral("dl"),     QStringLiteral("div"),
        QStringLiteral("pre"),     QStringLiteral("blockquote"), QStringLiteral("hr"),  QStringLiteral("center"),
        QStringLiteral("address"), QStringLiteral("section"), QStringLiteral("article")};
    return blocks.contains(name);
}

// Elements without content or end tag.
bool isVoid(const QString &name)
{
    static const QSet<QString> voids = {QStringLiteral("br"),   QStringLiteral("img"),  QStringLiteral("hr"),
                                        QStringLiteral("meta"), QStringLiteral("link"), QStringLiteral("input"),
                                        QStringLiteral("col"),  QStringLiteral("area"), QStringLiteral("wbr"),
                                        QStringLiteral("base"), QStringLiteral("source")};
    return voids.contains(name);
}

// Elements whose content is not markup: a page holding them in its body is
// not cut.
bool isRawText(const QString &name)
{
    return name == u"script" || name == u"style" || name == u"textarea" || name == u"title" || name == u"xmp";
}

// The end of the tag that starts at `from` (the index after its '>'), its
// quoted values skipped; -1 when it does not end.
qsizetype tagEnd(const QString &html, qsizetype from, qsizetype end)
{
    QChar quote;
    for (qsizetype i = from; i < end; ++i) {
        const QChar c = html.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return i + 1;
        }
    }
    return -1;
}

// The lower-case name of the tag whose name starts at `from`.
QString tagName(const QString &html, qsizetype from, qsizetype end)
{
    qsizetype i = from;
    while (i < end && (html.at(i).isLetterOrNumber() || html.at(i) == u'-' || html.at(i) == u':'))
        ++i;
    return html.mid(from, i - from).toLower();
}

// Where the top-level blocks of html[from, end) start; empty when that
// stretch cannot be cut safely.
std::vector<qsizetype> blockStarts(const QString &html, qsizetype from, qsizetype end)
{
    std::vector<qsizetype> starts;
    std::vector<QString> open;
    qsizetype i = from;
    while (i < end) {
        const qsizetype lt = html.indexOf(u'<', i);
        const qsizetype textEnd = lt < 0 || lt > end ? end : lt;
        if (open.empty()) {
            for (qsizetype k = i; k < textEnd; ++k) {
                if (!html.at(k).isSpace())
                    return {}; // text at the top level
            }
        }
        if (textEnd == end)
            break;
        if (html.mid(lt, 4) == u"<!--") {
            const qsizetype close = html.indexOf(QStringLiteral("-->"), lt + 4);
            if (close < 0 || close + 3 > end)
                return {};
            i = close + 3;
            continue;
        }
        const qsizetype after = tagEnd(html, lt + 1, end);
        if (after < 0)
            return {};
        const QChar kind = lt + 1 < end ? html.at(lt + 1) : QChar();
        if (kind == u'!' || kind == u'?') {
            i = after;
            continue;
        }
        if (kind == u'/') {
            const QString name = tagName(html, lt + 2, end);
            if (open.empty() || open.back() != name)
                return {}; // an end tag out of order, or one left implied
            open.pop_back();
            i = after;
            continue;
        }
        const QString name = tagName(html, lt + 1, end);
        if (name.isEmpty() || isRawText(name))
            return {};
        const bool selfClosed = html.at(after - 2) == u'/';
        if (open.empty()) {
            if (!isBlock(name))
                return {}; // inline markup at the top level
            starts.push_back(lt);
        }
        if (!isVoid(name) && !selfClosed)
            open.push_back(name);
        i = after;
    }
    if (!open.empty())
        return {};
    return starts;
}

} // namespace

HtmlPieces cutHtml(const QString &html, qsizetype target)
{
    HtmlPieces out;
    const qsizetype bodyTag = html.indexOf(QStringLiteral("<body"), 0, Qt::CaseInsensitive);
    const qsizetype bodyEnd = html.lastIndexOf(QStringLiteral("</body"), -1, Qt::CaseInsensitive);
    const qsizetype contentFrom = bodyTag < 0 ? -1 : tagEnd(html, bodyTag + 5, html.size());
    if (bodyTag < 0 || bodyEnd < 0 || contentFrom < 0 || contentFrom > bodyEnd
        || html.indexOf(QStringLiteral("<body"), bodyTag + 5, Qt::CaseInsensitive) >= 0) {
        out.pieces << html;
        return out;
    }
    const std::vector<qsizetype> starts = blockStarts(html, contentFrom, bodyEnd);
    if (starts.size() < 2) {
        out.pieces << html;
        return out;
    }
    out.head = html.left(contentFrom);
    out.tail = html.mid(bodyEnd);
    qsizetype pieceFrom = contentFrom;
    for (const qsizetype start : starts) {
        if (start - pieceFrom >= target) {
            out.pieces << html.mid(pieceFrom, start - pieceFrom);
            pieceFrom = start;
        }
    }
    out.pieces << html.mid(pieceFrom, bodyEnd - pieceFrom);
    return out;
}

} // namespace orvel::ui
