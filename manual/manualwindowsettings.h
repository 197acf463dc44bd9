// What the manual window keeps between runs: size and position, zoom and the
// document last read, in the user's settings file, read and written only
// when that file is a regular file (or missing); and where the window goes
// when it has no place of its own.
#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

namespace orvel::manual {

struct ManualKept {
    QByteArray geometry; // as QWidget::saveGeometry gives it; empty for none
    int zoom = 100;      // as stored: the window takes the nearest step
    bool zoomValid = false;
    QString document;    // the file name of the document last read
};

class ManualSettings {
public:
    // The user's settings file of the program.
    static QString defaultFile();

    explicit ManualSettings(QString file = defaultFile());

    ManualKept read() const;
    // A settings file that cannot be written costs only the window's place
    // next time.
    void write(const ManualKept &kept) const;

private:
    QString file_;
};

// Gives `window` the remembered frame `geometry`, held to the screen. False,
// and the window keeps its size, where there is none or it is smaller than
// the window can be (a settings file shaped by hand).
bool restoreFrame(QWidget *window, const QByteArray &geometry);

// The first time, without a remembered place: beside `other` (the window
// the student works in), on its side with more room, inside the screen;
// `window` may be narrowed to 480 pixels rather than cover any of `other`.
void placeBesideWindow(QWidget *window, const QWidget *other);

} // namespace orvel::manual
