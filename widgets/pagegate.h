// The gate of the page control: the displayed page changes only while the
// program's own page-sequence code holds the gate open. Everything else that
// Qt offers for switching tabs (Ctrl+Tab, Ctrl+PgUp/PgDown, the arrow, Home
// and End keys on the tab bar, the mouse wheel over it, accessibility
// actions, a stray setCurrentIndex) is either stopped before it reaches the
// tab widget or undone at once.
//
// The gate also remembers when the page last changed: a press on a button of
// the new page that arrives within the double-click interval is the second
// half of a double click on the previous page's button, and is dropped.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QTabWidget;

namespace orvel::ui {

class PageGate : public QObject {
    Q_OBJECT

public:
    // Guards `pages`; the page displayed now is the allowed one.
    explicit PageGate(QTabWidget *pages);

    // Holds the gate open for its lifetime; nests.
    class Passage {
    public:
        explicit Passage(PageGate &gate);
        ~Passage();
        Passage(const Passage &) = delete;
        Passage &operator=(const Passage &) = delete;

    private:
        PageGate &gate_;
    };

    // Drops mouse presses on `button` that arrive within the double-click
    // interval after the displayed page changed.
    void guardPresses(QAbstractButton *button);

    // True while a press would still belong to a double click begun before
    // the latest page change.
    bool pageJustChanged() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onCurrentChanged();
    void close();

    QTabWidget *pages_;
    QPointer<QWidget> allowed_;
    int open_ = 0;
    bool restoring_ = false;
    QElapsedTimer changed_;
};

} // namespace orvel::ui
