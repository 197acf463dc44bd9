// Knowledge test page: a question of the bank replaced, and the test graded.
#include "forms/OrvelUnit.h"

#include "forms/Error.h"
#include "forms/testpage.h"
#include "widgets/prompts.h"
#include "forms/OrvelUnitControls.h"

void TForm1::SetQuestion(int n, const QString &text, const QString &a1, const QString &a2, const QString &a3)
{
    // Only bank numbers 1..10 exist; anything else would write outside the bank.
    if (n < 1 || n > 10)
        return;
    orvel::Question &q = session_.Questions[static_cast<std::size_t>(n)];
    q.Text = text.toStdString();
    q.Answers = {a1.toStdString(), a2.toStdString(), a3.toStdString()};
}

void TForm1::Button1Click()
{
    prompts_.runGuarded([this] {
        ErrorForm->ClearList();
        const orvel::TestResult out = session_.answerTest(orvel::ui::selectedAnswers(*ui));
        ErrorForm->AddLines(out.lines);
        if (out.passed) {
            showPage(out.next);
            return;
        }
        ErrorForm->ShowWindow();
        orvel::ui::showTestDraw(*ui, *out.redraw);
    });
    emit recordChanged();
}
