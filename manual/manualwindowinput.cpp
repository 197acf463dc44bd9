/*
 * Filters events ahead of the find field and the document views and turns them into calls of the
 * handlers given at construction. Each view is kept under its document number, which the press
 * handler receives. Only Esc in a filled find field and Ctrl with the wheel are consumed.
 */
#include "manual/manualwindowinput.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>
#include <QWheelEvent>

namespace orvel::manual {

ManualInput::ManualInput(QObject *parent, QLineEdit *find, Handlers handlers)
    : QObject(parent), find_(find), handlers_(std::move(handlers))
{
    find->installEventFilter(this);
}

void ManualInput::watch(QTextEdit *view, int document)
{
    // Documents may come in any order: watching 2 first makes three entries, and the filter skips
    // the null ones.
    if (views_.size() <= document)
        views_.resize(document + 1);
    views_[document] = view;
    view->viewport()->installEventFilter(this);
    view->installEventFilter(this);
}

bool ManualInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == find_ && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && !find_->text().isEmpty()) {
            // An accepted ShortcutOverride makes Qt deliver Esc as a key press instead of
            // triggering a shortcut; that press then clears the field.
            event->accept();
            if (event->type() == QEvent::KeyPress)
                handlers_.clearFind();
            return true;
        }
    }
    for (qsizetype d = 0; d < views_.size(); ++d) {
        QTextEdit *view = views_[d];
        if (!view || (watched != view && watched != view->viewport()))
            continue;
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            // Runs before the view handles the release, so a link has not yet moved the text.
            handlers_.pressed(int(d));
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                handlers_.pressed(int(d));
            break;
        }
        case QEvent::Wheel: {
            auto *wheel = static_cast<QWheelEvent *>(event);
            if (watched == view->viewport() && (wheel->modifiers() & Qt::ControlModifier)) {
                const int delta = wheel->angleDelta().y();
                // One event is one step whatever its size: 240 gives +1, -15 gives -1.
                if (delta != 0)
                    handlers_.zoom(delta > 0 ? +1 : -1);
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orvel::manual
