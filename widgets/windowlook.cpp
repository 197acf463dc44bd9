#include "widgets/windowlook.h"

#include "widgets/lazyicon.h"

#include <QWidget>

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

void applyWindowLook(QWidget *window, const WindowLook &look)
{
    if (look.closeButtonOnly) {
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
