#include "widgets/confirm.h"

#include "widgets/handlerguard.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace orvel::ui {

namespace {

QPointer<QWidget> g_parent;

bool defaultPresenter(const Question &question)
{
    QMessageBox box(QMessageBox::Question, QString::fromLatin1(kProgramName), question.text, QMessageBox::NoButton,
                    g_parent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton *goOn = box.addButton(question.goOn, QMessageBox::AcceptRole);
    QPushButton *stay = box.addButton(question.stay, QMessageBox::RejectRole);
    box.setDefaultButton(stay);
    box.setEscapeButton(stay);
    box.exec();
    return box.clickedButton() == goOn;
}

QuestionPresenter &presenter()
{
    static QuestionPresenter current = defaultPresenter;
    return current;
}

} // namespace

QuestionPresenter setQuestionPresenter(QuestionPresenter next)
{
    QuestionPresenter previous = presenter();
    presenter() = next ? std::move(next) : QuestionPresenter(defaultPresenter);
    return previous;
}

bool askToGoOn(QWidget *parent, const Question &question)
{
    g_parent = parent;
    const bool goOn = presenter()(question);
    g_parent = nullptr;
    return goOn;
}

} // namespace orvel::ui
