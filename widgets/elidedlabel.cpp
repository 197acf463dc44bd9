#include "widgets/elidedlabel.h"

#include <QFontMetrics>
#include <QStringList>

#include <algorithm>

namespace orvel::ui {

ElidedLabel::ElidedLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ElidedLabel::setFullText(const QString &text)
{
    // One line: any line break in a message is shown as a space.
    QString line = text;
    for (QChar &c : line) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2028) || c == QChar(0x2029))
            c = QLatin1Char(' ');
    }
    full_ = line;
    elide();
}

QSize ElidedLabel::minimumSizeHint() const
{
    return QSize(0, fontMetrics().height() + 4);
}

QSize ElidedLabel::sizeHint() const
{
    return minimumSizeHint();
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}

namespace {

// text cut in the middle to fit `room`, at spaces only: the words at its
// start and its end that fit, with "…" between them. A text whose first or
// last word alone does not fit is cut inside words, as Qt cuts it.
QString elideAtWords(const QString &text, const QFontMetrics &metrics, int room)
{
    if (metrics.horizontalAdvance(text) <= room)
        return text;
    const QString ellipsis(QChar(0x2026));
    const QStringList words = text.split(QLatin1Char(' '));
    qsizetype head = 0;            // words taken from the start
    qsizetype tail = words.size(); // first word taken at the end
    QString front;
    QString back;
    bool grew = true;
    while (grew && head < tail) {
        grew = false;
        // The shorter side grows first, so that both ends of the text show.
        const bool frontFirst = metrics.horizontalAdvance(front) <= metrics.horizontalAdvance(back);
        for (const bool atFront : {frontFirst, !frontFirst}) {
            if (head >= tail)
                break;
            const QString tryFront = atFront ? front + words.at(head) + QLatin1Char(' ') : front;
            const QString tryBack = atFront ? back : QLatin1Char(' ') + words.at(tail - 1) + back;
            if (metrics.horizontalAdvance(tryFront + ellipsis + tryBack) > room)
                continue;
            front = tryFront;
            back = tryBack;
            if (atFront)
                ++head;
            else
                --tail;
            grew = true;
            break;
        }
    }
    if (head == 0 && tail == words.size())
        return metrics.elidedText(text, Qt::ElideMiddle, room);
    return front + ellipsis + back;
}

} // namespace

void ElidedLabel::elide()
{
    const int room = std::max(0, contentsRect().width() - 2 * margin() - 2);
    const QString shown = elideAtWords(full_, fontMetrics(), room);
    setText(shown);
    setToolTip(shown == full_ ? QString() : full_);
}

} // namespace orvel::ui
