// The main window: eight pages of one page control, shown one at a time in a
// fixed order, and the handlers of every page. The handlers of each page live
// in a source file of their own (OrvelUnit*.cpp); each reads the controls,
// calls the core and writes the results back.
#pragma once

#include "core/labrecord.h"
#include "core/labstate.h"
#include "core/questions.h"
#include "core/random.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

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
    // The slots by page, in the order the pages are shown, with their
    // buttons' captions and the source file of their handlers.

    // Start-up: the documents, the test and the title page (OrvelUnit.cpp).
    void FormCreate();

    // Title page, "Далее" (OrvelUnit.cpp).
    void Button13Click();
    // Theory page, "Далее" (OrvelUnit.cpp).
    void Button12Click();

    // Knowledge test page, "Далее" (OrvelUnitQuestions.cpp).
    void Button1Click();

    // Parameters page, "Далее" (OrvelUnitParameters.cpp).
    void Button2Click();

    // Matrix page, "Проверить" and then "Далее" (OrvelUnitMatrices.cpp).
    void Button3Click();
    void Button8Click();

    // Convolution page (OrvelUnitConvolution.cpp): "Автосверка" (check box),
    // "Выполнить ТЧП", "Проверить ", "Выполнить обратное ТЧП", "График".
    void CheckBox1Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button10Click();
    // Convolution page, "Далее": on to the fast-transform theory page, and
    // the walkthrough's diagram drawn ahead (OrvelUnitWalkthrough.cpp).
    void Button7Click();

    // Fast-transform theory page, "Далее" (OrvelUnit.cpp).
    void Button11Click();

    // Walkthrough page, "Далее" (OrvelUnitWalkthrough.cpp).
    void Button9Click();

private:
    void connectHandlers();

    // The designed controls. Code outside the window finds them by their
    // object names.
    const std::unique_ptr<Ui::TForm1> ui;
    orvel::ui::PageGate *pageGate_ = nullptr;
};

extern TForm1 *Form1;
