// The manual window's tool bar: every command defined once, as an action
// that carries its text, tooltip and keys, and shown as a button where it has
// one; the find field between them.
#pragma once

#include <QToolBar>

class QAction;
class QLineEdit;
class QToolButton;

namespace orvel::manual {

class ManualToolBar : public QToolBar {
    Q_OBJECT

public:
    // The actions' keys work anywhere in `window`.
    explicit ManualToolBar(QWidget *window);

    QAction *back = nullptr;
    QAction *forward = nullptr;
    QAction *find = nullptr; // Ctrl+F: to the find field (no button)
    QAction *findPrevious = nullptr;
    QAction *findNext = nullptr;
    QAction *zoomOut = nullptr;
    QAction *zoomReset = nullptr;
    QAction *zoomIn = nullptr;
    QAction *print = nullptr;
    QAction *exportPdf = nullptr;
    QAction *close = nullptr;
    QLineEdit *findEdit = nullptr;

    // The zoom shown on the reset button, which keeps one width for all.
    void showZoom(int percent);
    // The bar's controls in keyboard order, left to right.
    QList<QWidget *> keyboardOrder() const;
    // The narrowest the bar can be with every button shown (the find field
    // at its narrowest): no command goes behind the overflow button.
    int widthForEveryButton() const;

private:
    QAction *command(const char *name, const QString &text, const QString &tip, const QList<QKeySequence> &keys,
                     const QIcon &icon = QIcon());
    QToolButton *buttonOf(QAction *action) const;

    QWidget *window_;
    QList<QWidget *> order_;
};

} // namespace orvel::manual
