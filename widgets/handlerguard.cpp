#include "widgets/handlerguard.h"

#include <QMessageBox>

#include <algorithm>

namespace orvel::ui {

namespace {

// Limits of a message shown whole. A typed number is a dozen characters; a
// longer text was pasted, and its middle is left out of the box.
constexpr qsizetype kMaxChars = 240;
constexpr qsizetype kMaxLines = 4;
constexpr qsizetype kMaxLineChars = 100;
// What stays of a cut message: its beginning, with at most this many line
// breaks, and its end up to the last line break (which keeps the closing
// words of the message and its full stop).
constexpr qsizetype kHeadChars = 80;
constexpr qsizetype kHeadBreaks = 2;
constexpr qsizetype kTailChars = 50;

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

} // namespace

QString errorBoxText(const QString &text)
{
    qsizetype lines = 1;
    qsizetype lineChars = 0;
    qsizetype longest = 0;
    for (const QChar c : text) {
        if (isLineBreak(c)) {
            ++lines;
            lineChars = 0;
        } else {
            longest = std::max(longest, ++lineChars);
        }
    }
    if (text.size() <= kMaxChars && lines <= kMaxLines && longest <= kMaxLineChars)
        return text;

    qsizetype headEnd = 0;
    for (qsizetype breaks = 0; headEnd < text.size() && headEnd < kHeadChars; ++headEnd) {
        if (isLineBreak(text[headEnd]) && ++breaks > kHeadBreaks)
            break;
    }
    qsizetype tailStart = text.size();
    while (tailStart > headEnd && text.size() - tailStart < kTailChars && !isLineBreak(text[tailStart - 1]))
        --tailStart;
    // Never split a surrogate pair.
    if (headEnd > 0 && text[headEnd - 1].isHighSurrogate())
        --headEnd;
    if (tailStart < text.size() && text[tailStart].isLowSurrogate())
        ++tailStart;
    return text.left(headEnd) + QChar(0x2026) + text.mid(tailStart);
}

std::unique_ptr<QMessageBox> makeErrorBox(const QString &text, QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, QString::fromLatin1(kProgramName),
                                             errorBoxText(text), QMessageBox::Ok, parent);
    // The message may quote what the student typed: never read it as markup.
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

} // namespace orvel::ui
