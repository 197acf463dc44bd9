// Icons whose pictures are read when first drawn or measured. Qt reads and
// decodes every picture file of an icon as soon as the file is added, and a
// style's standard icon adds several: for windows and buttons that are not
// shown at start-up that work is put off until they are.
#pragma once

#include <QIcon>

#include <functional>

namespace orvel::ui {

// An icon that calls `make` once, when its pictures are first needed, and
// then behaves as the icon made. It counts as not null before that.
QIcon lazyIcon(std::function<QIcon()> make);

// The program's icon at 32 and 64 px (the larger for screens at 150 % and
// 200 %), for every window of the program.
QIcon programIcon();

// How many icons from lazyIcon have made their pictures so far.
int lazyIconsMade();

} // namespace orvel::ui
