/*
 * Runs handler bodies and turns what they throw into a message for the error box. Presenters given
 * at construction replace the modal boxes; without them the box blocks until it is closed.
 */
#include "widgets/prompts.h"

#include "core/runerror.h"
#include "widgets/handlerguard.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <memory>

namespace orvel::ui {

Prompts::Prompts(ErrorBoxPresenter errorBox, QuestionPresenter question)
    : errorBox_(std::move(errorBox)), question_(std::move(question))
{
}

void Prompts::showErrorBox(const QString &message) const
{
    const QString text = message + QLatin1Char('.');
    if (errorBox_) {
        errorBox_(text);
        return;
    }
    const std::unique_ptr<QMessageBox> box = makeErrorBox(text, QApplication::activeWindow());
    box->exec();
}

bool Prompts::askToGoOn(QWidget *parent, const Question &question) const
{
    return question_ ? question_(question) : askInBox(parent, question);
}

void Prompts::runGuarded(const std::function<void()> &body) const
{
    runGuarded(body, {});
}

void Prompts::runGuarded(const std::function<void()> &body, const std::function<void()> &afterBox) const
{
    QString message;
    try {
        body();
        return;
    } catch (const orvel::RunError &e) {
        message = QString::fromStdString(e.message());
    } catch (const std::exception &e) {
        // Not expected from any handler; still never let it reach Qt.
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("Unknown error");
    }
    // Reached only after a catch block has ended, so the exception is no longer being handled
    // while the box runs its event loop.
    showErrorBox(message);
    // Guarded too, but without a follow-up of its own: an error here shows one more box and the
    // chain ends.
    if (afterBox)
        runGuarded(afterBox);
}

} // namespace orvel::ui
