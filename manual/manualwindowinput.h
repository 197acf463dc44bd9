// What the manual window watches of the keyboard and the mouse before its
// controls see it: a click or Enter in a document (which may follow a link,
// so the place read then is what "back" returns to), Ctrl with the wheel
// (zoom in the window's steps), and Esc in the find field while it holds
// text (it clears the field, and the window stays).
#pragma once

#include <QObject>

#include <functional>

class QLineEdit;
class QTextEdit;

namespace orvel::manual {

class ManualInput : public QObject {
public:
    struct Handlers {
        std::function<void(int document)> pressed; // a click or Enter in a document
        std::function<void(int steps)> zoom;       // +1 in, -1 out
        std::function<void()> clearFind;
    };

    ManualInput(QObject *parent, QLineEdit *find, Handlers handlers);
    // Watches the view of document `document`.
    void watch(QTextEdit *view, int document);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *find_;
    Handlers handlers_;
    QList<QTextEdit *> views_;
};

} // namespace orvel::manual
