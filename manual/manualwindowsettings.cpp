// The manual window's place on the screen and what it keeps between runs:
// size, position, zoom and current document, in the user's settings file,
// read and written only when that file is a regular file (or missing), and
// held to the screen before the window is shown.
#include "manual/manualwindow.h"

#include "manual/manualtoolbar.h"
#include "manual/manualzoom.h"
#include "widgets/placement.h"
#include "widgets/safesettings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>

namespace {

const QString kGeometryKey = QStringLiteral("ManualWindow/geometry");
const QString kDocumentKey = QStringLiteral("ManualWindow/document");
const QString kZoomKey = QStringLiteral("ManualWindow/zoom");

// Beside the lab window the manual may be narrowed to this width rather
// than cover any of it.
constexpr int kNarrowestBeside = 480;

// The window frame's width at each side; before a window is first shown
// the window system has not told it, and `stand-in`'s is taken.
QMargins frameMargins(const QWidget *window, const QWidget *standIn)
{
    for (const QWidget *w : {window, standIn}) {
        if (!w)
            continue;
        const QRect frame = w->frameGeometry();
        const QRect inner = w->geometry();
        const QMargins m(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                         frame.bottom() - inner.bottom());
        if (!m.isNull())
            return m;
    }
    return {};
}

} // namespace

QString ManualWindow::settingsFile()
{
    return orvel::ui::SafeSettings::userFile(QStringLiteral("OrvelProject"), QStringLiteral("OrvelProject"));
}

void ManualWindow::restoreSettings()
{
    const orvel::ui::SafeSettings settings(settingsFile());
    const QByteArray geometry = settings.value(kGeometryKey).toByteArray();
    const QSize designed = size();
    placed_ = !geometry.isEmpty() && restoreGeometry(geometry);
    // A remembered size below the smallest the window can be was shaped by
    // hand: the window keeps its designed size and place instead.
    const QSize least = minimumSizeHint().expandedTo(minimumSize());
    if (placed_ && (width() < least.width() || height() < least.height())) {
        resize(designed);
        placed_ = false;
    }
    if (placed_)
        keepOnScreen();
    bool ok = false;
    const int zoom = settings.value(kZoomKey, 100).toInt(&ok);
    zoom_ = ok ? orvel::manual::nextZoomStep(zoom, 0) : 100;
    bar_->showZoom(zoom_);
    const QString last = settings.value(kDocumentKey).toString();
    for (int d = 0; d < kDocumentCount; ++d) {
        // The document last read, in either language's documents.
        if (last == fileName(d, orvel::Language::Russian) || last == fileName(d, orvel::Language::English)) {
            switching_ = true;
            tabs_->setCurrentIndex(d);
            switching_ = false;
        }
    }
}

void ManualWindow::saveSettings() const
{
    orvel::ui::SafeSettings settings(settingsFile());
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kDocumentKey, fileName(currentDocument(), language_));
    settings.setValue(kZoomKey, zoom_);
    // A settings file that cannot be written costs only the window's place
    // next time.
    settings.save();
}

void ManualWindow::keepOnScreen()
{
    // A remembered place from another screen, or a settings file shaped by
    // hand, may put the window anywhere and at any size: it is held to the
    // available area of the screen it is on (else the primary screen).
    const QMargins margins = frameMargins(this, nullptr);
    const QRect frame = geometry().marginsAdded(margins);
    const QScreen *screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize least = minimumSizeHint().expandedTo(minimumSize()).grownBy(margins);
    const QRect fitted = orvel::ui::fitInside(frame, screen->availableGeometry(), least);
    const QSize inner = fitted.size().shrunkBy(margins).boundedTo(maximumSize());
    resize(inner);
    move(fitted.topLeft());
}

void ManualWindow::placeNear(const QWidget *other)
{
    // The first time, without a remembered place: beside the window the
    // student works in, on its side with more room, inside the screen.
    const QScreen *screen = other ? other->screen() : this->screen();
    if (!screen)
        return;
    const QMargins margins = frameMargins(this, other);
    const QRect anchor = other ? other->frameGeometry() : QRect();
    const QSize narrowest = QSize(kNarrowestBeside, 0).expandedTo(minimumSizeHint()).grownBy(margins);
    const QRect placed =
        orvel::ui::placeBeside(anchor, size().grownBy(margins), screen->availableGeometry(), narrowest);
    resize(placed.size().shrunkBy(margins).expandedTo(minimumSizeHint()));
    move(placed.topLeft());
}
