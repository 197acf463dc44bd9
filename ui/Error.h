// The error window: a modeless window whose memo lists the findings of the
// latest check. Checks clear the list, add lines and show the window; OK
// only hides it. A list longer than the memo scrolls, starting at its top.
#pragma once

#include <QStringList>
#include <QWidget>

namespace Ui {
class TErrorForm;
}

class TErrorForm : public QWidget {
    Q_OBJECT

public:
    explicit TErrorForm(QWidget *parent = nullptr);
    ~TErrorForm() override;

    void ClearList();
    void AddLine(const QString &line);
    // Shows the window without waiting and brings it to the front.
    void ShowWindow();
    QStringList Lines() const;

    Ui::TErrorForm *ui;

public slots:
    void BitBtn1Click();
};

extern TErrorForm *ErrorForm;
