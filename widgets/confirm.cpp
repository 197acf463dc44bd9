/*
 * Shows a modal box with two buttons, blocks in exec() until it closes, and reports whether `goOn`
 * was clicked.
 */
#include "widgets/confirm.h"

#include "widgets/handlerguard.h"

#include <QMessageBox>
#include <QPushButton>

namespace orvel::ui {

bool askInBox(QWidget *parent, const Question &question)
{
    QMessageBox box(QMessageBox::Question, QString::fromLatin1(kProgramName), question.text, QMessageBox::NoButton,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton *goOn = box.addButton(question.goOn, QMessageBox::AcceptRole);
    QPushButton *stay = box.addButton(question.stay, QMessageBox::RejectRole);
    box.setDefaultButton(stay);
    box.setEscapeButton(stay);
    box.exec();
    // Esc or closing the box counts as a click on `stay`, giving false.
    return box.clickedButton() == goOn;
}

} // namespace orvel::ui
