#include "handlerguard.h"

#include "runerror.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

namespace orvel::ui {

namespace {

void defaultPresenter(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QString::fromLatin1(kProgramName), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

ErrorBoxPresenter &presenter()
{
    static ErrorBoxPresenter current = defaultPresenter;
    return current;
}

} // namespace

ErrorBoxPresenter setErrorBoxPresenter(ErrorBoxPresenter next)
{
    ErrorBoxPresenter previous = presenter();
    presenter() = next ? std::move(next) : ErrorBoxPresenter(defaultPresenter);
    return previous;
}

void showErrorBox(const QString &message)
{
    presenter()(message + QLatin1Char('.'));
}

void runGuarded(const std::function<void()> &body)
{
    QString message;
    try {
        body();
        return;
    } catch (const orvel::ConvertError &e) {
        // Built from the text itself rather than what(): typed text may hold
        // a NUL, which would cut a C string short.
        message = QLatin1Char('\'') + QString::fromStdString(e.text())
                  + QStringLiteral("' is not a valid integer value");
    } catch (const orvel::RunError &e) {
        message = QString::fromUtf8(e.what());
    } catch (const std::exception &e) {
        // Not expected from any handler; still never let it reach Qt.
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("Unknown error");
    }
    showErrorBox(message);
}

} // namespace orvel::ui
