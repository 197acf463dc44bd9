// What the manual window keeps between runs: size and position, zoom and the
// document last read, in the user's settings file, read and written only
// when that file is a regular file (or missing).
#pragma once

#include <QByteArray>
#include <QString>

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

} // namespace orvel::manual
