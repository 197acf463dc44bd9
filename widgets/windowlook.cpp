/*
 * Builds the shared fonts and icon and applies a WindowLook to a window. Flags come first, then
 * the closing behaviour, font, position and icon.
 */
#include "widgets/windowlook.h"

#include <QCoreApplication>
#include <QIcon>
#include <QWidget>

#include <utility>

namespace orvel::ui {

QFont serifFont(int pixels)
{
    QFont f(QStringLiteral("Times New Roman"));
    f.setStyleHint(QFont::Serif);
    f.setPixelSize(pixels);
    return f;
}

QFont sansFont(int pixels)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    return f;
}

QIcon programIcon()
{
    // One icon shared by the windows, so its pictures are read once. It goes
    // with the application object: pictures must not outlive it.
    static QIcon *shared = nullptr;
    if (!shared) {
        shared = new QIcon;
        shared->addFile(QStringLiteral(":/icons/orvelproject.png"), QSize(32, 32));
        shared->addFile(QStringLiteral(":/icons/orvelproject@2x.png"), QSize(64, 64));
        // Runs as the application object is destroyed. The exchange leaves `shared` null, so a
        // later call would build a new icon instead of using a deleted one.
        qAddPostRoutine([] { delete std::exchange(shared, nullptr); });
    }
    return *shared;
}

void applyWindowLook(QWidget *window, const WindowLook &look)
{
    if (look.closeButtonOnly) {
        // Replaces all the window's flags and hides a window already shown, so the look belongs
        // before show().
        window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                               | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    }
    window->setAttribute(Qt::WA_QuitOnClose, look.quitOnClose);
    window->setFont(look.font);
    window->move(look.position);
    if (look.programIcon)
        window->setWindowIcon(orvel::ui::programIcon());
}

} // namespace orvel::ui
