// The secondary windows build their contents after the main window's first
// frame (isBuilt, buildContents, contentsBuilt). What works on those
// contents runs through whenBuilt: at once if they are there, otherwise when
// they come.
#pragma once

#include <QObject>
#include <QPointer>

#include <utility>

namespace orvel::ui {

// Calls apply(window) now if the window's contents are built, otherwise once
// they are, while both the window and `context` live.
template <typename Window, typename Apply>
void whenBuilt(Window &window, QObject *context, Apply apply)
{
    const QPointer<Window> guarded(&window);
    const auto run = [guarded, apply = std::move(apply)] {
        if (guarded)
            apply(*guarded);
    };
    if (window.isBuilt())
        run();
    else
        QObject::connect(&window, &Window::contentsBuilt, context, run);
}

} // namespace orvel::ui
