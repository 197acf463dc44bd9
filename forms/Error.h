// The error window: a modeless window whose memo lists the findings of the
// latest check. Checks clear the list, add lines and show the window; OK
// only hides it. A list longer than the memo scrolls, starting at its top.
// Enter anywhere in the window presses OK, Esc closes the window too, and
// the keyboard then goes back to the main window. Once a check that showed
// the window has added all its lines, screen readers are alerted to them.
#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace Ui {
class TErrorForm;
class TErrorList;
}
class QPlainTextEdit;
namespace orvel::ui {
class Announcer;
class Prompts;
}

class TErrorForm : public QWidget {
    Q_OBJECT

public:
    // OK's handler is guarded by `prompts`, which outlives the window.
    explicit TErrorForm(const orvel::ui::Prompts &prompts, QWidget *parent = nullptr);
    ~TErrorForm() override;

    // Where the window's alerts to screen readers go (see announceLines);
    // the owner's announcer outlives the window.
    void setAnnouncer(const orvel::ui::Announcer *announcer) { announcer_ = announcer; }

    void ClearList();
    void AddLine(const QString &line);
    // Adds the lines a check of the core reports, in their order.
    void AddLines(const std::vector<std::string> &lines);
    // Shows the window without waiting and brings it to the front.
    void ShowWindow();
    QStringList Lines() const;
    // The message list.
    QPlainTextEdit *memo() const;

public slots:
    void BitBtn1Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void announceLines();
    void keepListTopInView();

    const std::unique_ptr<Ui::TErrorForm> ui;
    const std::unique_ptr<Ui::TErrorList> listUi_;

    bool announcePending_ = false;
    const orvel::ui::Announcer *announcer_ = nullptr;
    const orvel::ui::Prompts &prompts_;
};

extern TErrorForm *ErrorForm;
