/*
 * Carries a window's frame, zoom and document name between the settings file and a plain value,
 * and applies a frame to a widget. Reading and writing share the same three keys, so what one
 * stores the other finds again. Restoring a frame reports whether the kept one was usable; placing
 * beside another window works out a new frame without touching the settings.
 */
#include "manual/manualwindowsettings.h"

#include "widgets/placement.h"
#include "files/safesettings.h"
#include "widgets/screenfit.h"

#include <QScreen>
#include <QWidget>

namespace orvel::manual {

namespace {

const QString kGeometryKey = QStringLiteral("ManualWindow/geometry");
const QString kDocumentKey = QStringLiteral("ManualWindow/document");
const QString kZoomKey = QStringLiteral("ManualWindow/zoom");

} // namespace

QString ManualSettings::defaultFile()
{
    return orvel::ui::SafeSettings::userFile(QStringLiteral("OrvelProject"), QStringLiteral("OrvelProject"));
}

ManualSettings::ManualSettings(QString file) : file_(std::move(file)) {}

ManualKept ManualSettings::read() const
{
    const orvel::ui::SafeSettings settings(file_);
    ManualKept kept;
    kept.geometry = settings.value(kGeometryKey).toByteArray();
    // When the stored value does not convert to an integer, zoomValid is false and zoom is 0, not
    // 100, so zoom has to be checked before use.
    kept.zoom = settings.value(kZoomKey, 100).toInt(&kept.zoomValid);
    kept.document = settings.value(kDocumentKey).toString();
    return kept;
}

void ManualSettings::write(const ManualKept &kept) const
{
    orvel::ui::SafeSettings settings(file_);
    settings.setValue(kGeometryKey, kept.geometry);
    settings.setValue(kDocumentKey, kept.document);
    settings.setValue(kZoomKey, kept.zoom);
    settings.save();
}

bool restoreFrame(QWidget *window, const QByteArray &geometry)
{
    // Taken before restoreGeometry, which has already resized the window by the time the frame
    // proves too small.
    const QSize designed = window->size();
    if (geometry.isEmpty() || !window->restoreGeometry(geometry))
        return false;
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    if (window->width() < least.width() || window->height() < least.height()) {
        window->resize(designed);
        return false;
    }
    // A remembered place from another screen, or a settings file shaped by
    // hand, may put the window anywhere and at any size.
    orvel::ui::fitWithinScreen(window);
    return true;
}

void placeBesideWindow(QWidget *window, const QWidget *other)
{
    const QScreen *screen = other ? other->screen() : window->screen();
    if (!screen)
        return;
    const QMargins margins = orvel::ui::windowFrame(window);
    const QRect anchor = other ? other->frameGeometry() : QRect();
    // Placement works with outer sizes, frame included: with side margins of 8 each, a width of
    // 480 counts as 496. The margins come off again before resize, which takes the inner size.
    const QSize narrowest = QSize(480, 0).expandedTo(window->minimumSizeHint()).grownBy(margins);
    const QRect placed =
        orvel::ui::placeBeside(anchor, window->size().grownBy(margins), screen->availableGeometry(), narrowest);
    window->resize(placed.size().shrunkBy(margins).expandedTo(window->minimumSizeHint()));
    window->move(placed.topLeft());
}

} // namespace orvel::manual
