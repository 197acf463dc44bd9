// The main window: eight pages of one page control, shown one at a time in a
// fixed order, and the handlers of every page. The handlers of each page live
// in a source file of their own (OrvelUnit*.cpp); each reads the controls,
// calls the core and writes the results back.
#pragma once

#include "labrecord.h"
#include "labstate.h"
#include "questions.h"
#include "random.h"

#include <QWidget>

#include <array>
#include <cstdint>

namespace Ui {
class TForm1;
}
namespace orvel::ui {
class PageGate;
}

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    Ui::TForm1 *ui;

    // Program state: the lab state, the one pseudo-random generator and the
    // knowledge test.
    orvel::LabState lab;
    orvel::LabRecord labRecord; // what the student did, for the lab report
    orvel::Random rng;
    orvel::QuestionBank Questions;
    std::array<bool, 11> QuestionUsed{};
    std::array<std::int32_t, 6> RightPos{}; // 1..5 used

    // Shows or hides the tab of one page; the displayed page is always the
    // one visible tab. This is the only way the displayed page changes: the
    // page gate undoes or stops every other.
    void SetTabVisible(QWidget *sheet, bool visible);

    // Knowledge test.
    void SetQuestion(int n, const QString &text, const QString &a1, const QString &a2, const QString &a3);
    void NewTest();

    // Matrix page set-up, run when the parameters are accepted.
    void MatrixPageSetup();

    // Walkthrough.
    void DrawButterflies();
    void ClearInputRow();
    void NormalizeResidues();

public slots:
    void FormCreate();
    void Button13Click();
    void Button12Click();
    void Button11Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button8Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void CheckBox1Click();
    void Button10Click();
    void Button7Click();
    void Button9Click();

private:
    void connectHandlers();

    orvel::ui::PageGate *pageGate_ = nullptr;
};

extern TForm1 *Form1;
